/*
 * Runs a script source through scanner, parser and interpreter in turn and reports how far the run
 * got. Everything the script or the host would show in a box goes to one stream, one line per box
 * as caption|text. Scan errors and runtime exceptions are caught and printed as boxes under the
 * runner's caption, while parser and interpreter report through the same box hook. Without a host
 * registration the interpreter knows three built-ins, whose declared parameter names
 * executeBuiltIn reads back by name.
 */
#include "tests/support/script_runner.h"

#include "platform/text.h"
#include "setup/script/c_interpreter.h"
#include "setup/script/c_parser.h"
#include "setup/script/c_scanner.h"

#include <exception>
#include <memory>
#include <new>

namespace vk::script {

namespace {

// Caption of the boxes in which the host shows errors that stop a run.
constexpr std::string_view RunnerTitle = "vkscript";

// Each CR, LF or CR LF pair becomes a backslash followed by n, so a box stays on one output line;
// for example "a", CR LF, "b", CR, "c" gives a\nb\nc, and the CR LF pair counts as a single break.
std::string escapedLineBreaks(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string utf8(std::string_view ansi) { return fromAnsi(ansi).toStdString(); }

void registerPlainBuiltIns(TCInterpreterEx& interpreter)
{
    // The parameter names s1, i1, name and arraysize are the keys executeBuiltIn looks up, so
    // renaming one here needs the same change there.
    interpreter.registerFunction("messageBox", ckVoid, {makeParam("s1", ckStringType)});
    interpreter.registerFunction("inttostr", ckStringType, {makeParam("i1", ckInt)});
    interpreter.registerFunction("setArraySize", ckVoid,
                                 {makeParam("name", ckStringType), makeParam("arraysize", ckInt)});
}

std::unique_ptr<TCVariable> result(TCKind kind, Slots value)
{
    auto variable = std::make_unique<TCVariable>();
    variable->kind = kind;
    variable->value = std::move(value);
    return variable;
}

std::unique_ptr<TCVariable> executeBuiltIn(TCInterpreterEx& interpreter, const std::string& name,
                                           TCVariable* arguments, std::ostream& out)
{
    if (name == "messageBox") {
        std::string text;
        interpreter.GetString(arguments, "s1", text);
        out << utf8(text) << '\n';
    } else if (name == "inttostr") {
        return result(ckStringType, TCInterpreterEx::NewString(std::to_string(interpreter.GetInt(arguments, "i1"))));
    } else if (name == "setArraySize") {
        std::string variable;
        interpreter.GetString(arguments, "name", variable);
        interpreter.SetArraySize(arguments, variable, interpreter.GetInt(arguments, "arraysize"));
    }
    // messageBox, setArraySize and any name not handled above all give nullptr.
    return nullptr;
}

} // namespace

std::string boxLineUtf8(std::string_view caption, std::string_view text)
{
    return escapedLineBreaks(caption) + "|" + escapedLineBreaks(text);
}

std::string boxLine(std::string_view caption, std::string_view text)
{
    // This takes ANSI texts; boxLineUtf8 takes texts already in UTF-8, such as the results of
    // errorText.
    return boxLineUtf8(utf8(caption), utf8(text));
}

RunStatus runScript(std::string_view source, std::ostream& out, const RunOptions& options)
{
    const MessageHook showBox = [&out](const std::string& caption, const std::string& text, BoxIcon) {
        out << boxLine(caption, text) << '\n';
    };
    Scanner scanner;
    try {
        scanner.scanSource(splitSourceLines(source));
    } catch (const std::exception& e) {
        out << boxLineUtf8(RunnerTitle, errorText(e).toStdString()) << '\n';
        // Scanner failures arrive as exceptions, unlike the parser, which reports through showBox
        // itself and only returns false.
        return PreparationFailed;
    }
    Parser parser(showBox);
    if (!parser.parseProgram(scanner.TokenList))
        return PreparationFailed;

    TCInterpreterEx interpreter(showBox);
    interpreter.StepLimit = options.stepLimit;
    // A zero stackBytes keeps the interpreter's own stack size, while stepLimit is always copied.
    if (options.stackBytes)
        interpreter.StackBytes = options.stackBytes;
    if (options.registerHost)
        interpreter.OnInitialize = options.registerHost;
    else
        interpreter.OnInitialize = registerPlainBuiltIns;
    // Custom function calls always go to executeBuiltIn, even when registerHost replaced the plain
    // registration.
    interpreter.OnExecuteCustomFunction = [&out](TCInterpreterEx& sender, const std::string& name,
                                                 TCVariable* arguments) {
        return executeBuiltIn(sender, name, arguments, out);
    };
    try {
        interpreter.Prepare(parser.ProgramRoot);
        if (!interpreter.PreCheck())
            return PreparationFailed;
        const TCNode* main = interpreter.FindFunction("main");
        if (!main) {
            out << boxLine("Fataler Fehler", "Main-Funktion nicht gefunden") << '\n';
            return PreparationFailed;
        }
        TCVariable* locals = nullptr;
        interpreter.CallFunction(main, nullptr, locals);
    } catch (const std::bad_alloc&) {
        out << boxLine(RunnerTitle, "Zu wenig Arbeitsspeicher") << '\n';
        return RuntimeError;
    } catch (const std::exception& e) {
        out << boxLineUtf8(RunnerTitle, errorText(e).toStdString()) << '\n';
        return RuntimeError;
    }
    interpreter.FreeGlobals();
    return MainReturned;
}

} // namespace vk::script
