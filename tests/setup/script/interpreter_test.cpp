// The interpreter as the installer drives it: preparation with constants and built-ins, calls in
// both directions, the named accessors, and the limits that keep a broken script from crashing.
#include "script_fixtures.h"

#include "setup/script/c_interpreter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk::script::test {
namespace {

// A prepared script with a host whose built-ins are given per test.
struct Host {
    using BuiltIn = std::function<std::unique_ptr<TCVariable>(TCInterpreterEx&, TCVariable*)>;

    // Held by pointer and declared before the interpreter, so it is built first and its log hook
    // can be passed on.
    std::unique_ptr<ParsedScript> script;
    TCInterpreterEx interpreter;
    std::vector<std::string> calls; // names that reached the host, in order
    // Searched in order by name; the first match handles the call.
    std::vector<std::pair<std::string, BuiltIn>> builtIns;
    // Each is registered as returning void, whatever its handler returns.
    std::vector<std::pair<std::string, std::vector<TCParamDesc>>> signatures;
    // Optional; it runs before the built-ins are registered.
    std::function<void(TCInterpreterEx&)> constants;

    explicit Host(const std::string& source)
        : script(std::make_unique<ParsedScript>(source)), interpreter(script->log.hook())
    {
        EXPECT_TRUE(script->ok) << script->parser->ParseErrorText;
        // Constants first, then registrations. This order places the constants after the script's
        // globals in the global list.
        interpreter.OnInitialize = [this](TCInterpreterEx& sender) {
            if (constants)
                constants(sender);
            for (const auto& [name, params] : signatures)
                sender.registerFunction(name, ckVoid, params);
        };
        // Every name is recorded before lookup, so calls without a handler also show up in calls.
        // An unknown name gives no result.
        interpreter.OnExecuteCustomFunction = [this](TCInterpreterEx& sender, const std::string& name,
                                                     TCVariable* arguments) -> std::unique_ptr<TCVariable> {
            calls.push_back(name);
            for (auto& [builtInName, builtIn] : builtIns)
                if (builtInName == name)
                    return builtIn(sender, arguments);
            return nullptr;
        };
    }

    // Registration happens inside OnInitialize, so built-ins must be added before prepare.
    void addBuiltIn(const std::string& name, std::vector<TCParamDesc> params, BuiltIn builtIn)
    {
        signatures.emplace_back(name, std::move(params));
        builtIns.emplace_back(name, std::move(builtIn));
    }

    void prepare() { interpreter.Prepare(script->root()); }

    // A missing function is reported, yet the call is still made with a null definition.
    TCValue run(const std::string& function)
    {
        const TCNode* definition = interpreter.FindFunction(function);
        EXPECT_NE(definition, nullptr) << function;
        TCVariable* out = nullptr;
        return interpreter.CallFunction(definition, nullptr, out);
    }

    std::vector<Box>& boxes() { return script->log.boxes; }
    std::int32_t globalInt(const std::string& name) { return interpreter.GetInt(interpreter.Globals(), name); }
};

// Builds a host result of the given kind from raw slots.
std::unique_ptr<TCVariable> resultOf(TCKind kind, Slots value)
{
    auto v = std::make_unique<TCVariable>();
    v->kind = kind;
    v->value = std::move(value);
    return v;
}

// Walks the next chain, so names come in list order and duplicates appear twice.
std::vector<std::string> globalNames(const TCInterpreterEx& interpreter)
{
    std::vector<std::string> names;
    for (const TCVariable* v = interpreter.Globals(); v; v = v->next)
        names.push_back(v->name);
    return names;
}

// Script globals come first (b, alAll), then constants in definition order. The duplicate alAll is
// kept, so the list has four names.
TEST(Interpreter, GlobalsAndFunctionsComeBeforeTheHostsOwn)
{
    Host host("int b; string alAll; void messageBox(string s1) { b = 7; }\n"
              "void main() { messageBox(\"x\"); }");
    host.constants = [](TCInterpreterEx& i) {
        i.DefineConstant("alTop", 1);
        i.DefineConstant("alAll", 4);
    };
    host.addBuiltIn("messageBox", {makeParam("s1", ckStringType)}, nullptr);
    host.prepare();
    EXPECT_EQ(globalNames(host.interpreter), (std::vector<std::string>{"b", "alAll", "alTop", "alAll"}));
    EXPECT_EQ(host.globalInt("alTop"), 1);
    // The script's function stands first in the table and hides the built-in.
    EXPECT_EQ(host.interpreter.functionIndex("messageBox"), 1);
    EXPECT_EQ(host.interpreter.FunctionCount(), 3);
    EXPECT_EQ(host.interpreter.functionIndex("main"), 2);
    EXPECT_EQ(host.interpreter.functionIndex("MessageBox"), 0);
    host.run("main");
    // The script's messageBox ran instead of the host's, so no call reached the host.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.globalInt("b"), 7);
    // The script's alAll hides the constant; the constant's value went to the first of the name.
    std::string text = "unchanged";
    host.interpreter.GetString(host.interpreter.Globals(), "alAll", text);
    EXPECT_EQ(text, std::string(4, '\0')); // length byte 4, then the int's three zero bytes and one more
}

// Without script globals the constants alone make up the list, in definition order.
TEST(Interpreter, ConstantsExistWithoutScriptGlobals)
{
    Host host("void main() { }");
    host.constants = [](TCInterpreterEx& i) {
        i.DefineConstant("vk_return", 13);
        i.DefineConstant("vk_tab", 9);
    };
    host.prepare();
    EXPECT_EQ(globalNames(host.interpreter), (std::vector<std::string>{"vk_return", "vk_tab"}));
    EXPECT_EQ(host.globalInt("vk_return"), 13);
    EXPECT_EQ(host.globalInt("vk_tab"), 9);
}

// This OnInitialize replaces the Host's, so these registrations alone apply.
TEST(Interpreter, BuiltInsGetTheirArgumentsByParameterNameAndKeepTheirKinds)
{
    // show has one registered parameter and gets two arguments. The second one, and boom inside
    // it, is never evaluated, so boom is never seen.
    Host host("int r; void main() { r = twice(21); show(5, \"not evaluated\" + boom()); }");
    host.interpreter.OnInitialize = [&](TCInterpreterEx& i) {
        i.registerFunction("twice", ckInt, {makeParam("i1", ckInt)});
        i.registerFunction("show", ckVoid, {makeParam("s1", ckStringType)});
        i.registerFunction("boom", ckStringType, {});
    };
    std::vector<std::string> seen;
    host.interpreter.OnExecuteCustomFunction = [&](TCInterpreterEx& i, const std::string& name,
                                                   TCVariable* args) -> std::unique_ptr<TCVariable> {
        seen.push_back(name);
        if (name == "twice")
            return resultOf(ckInt, TCInterpreterEx::NewInt(2 * i.GetInt(args, "i1")));
        if (name == "show") {
            EXPECT_EQ(args->name, "s1");
            EXPECT_EQ(args->kind, ckInt); // an int where a string is registered stays an int
            EXPECT_EQ(args->next, nullptr);
            EXPECT_EQ(i.GetInt(args, "s1"), 5);
        }
        return nullptr;
    };
    host.prepare();
    ASSERT_TRUE(host.interpreter.PreCheck());
    host.run("main");
    // Only twice and show reached the host.
    EXPECT_EQ(seen, (std::vector<std::string>{"twice", "show"}));
    EXPECT_EQ(host.globalInt("r"), 42);
}

// Called with no arguments, three shows one error box without caption. Its parameters stay empty:
// a is 0, c false and d "", so n becomes 0, b false and s "!".
TEST(Interpreter, TooFewArgumentsAreReportedAndLeftEmpty)
{
    Host host("int n; bool b; string s;\n"
              "void three(int a, bool c, string d) { n = a; b = c; s = d + \"!\"; }\n"
              "void main() { n = 1; b = true; three(); }");
    host.prepare();
    host.run("main");
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text, "Anzahl der Parameter falsch! Funktionsname: three");
    EXPECT_EQ(host.boxes()[0].caption, "");
    EXPECT_EQ(host.boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(host.globalInt("n"), 0);
    EXPECT_FALSE(host.interpreter.GetBool(host.interpreter.Globals(), "b"));
    std::string s;
    host.interpreter.GetString(host.interpreter.Globals(), "s", s);
    EXPECT_EQ(s, "!");
}

// For main the missing arguments raise no box: a is 0, so seen is 5.
TEST(Interpreter, MainWithParametersRunsWithEmptyOnes)
{
    Host host("int seen; void main(int a, string b) { seen = a + 5; }");
    host.prepare();
    host.run("main");
    EXPECT_EQ(host.globalInt("seen"), 5);
    EXPECT_TRUE(host.boxes().empty());
}

// The host builds a string array of size 3 with elements 1 and 3 set, then returns a copy of its
// value.
TEST(Interpreter, ArrayResultOfABuiltInGivesItsSizeAndElements)
{
    Host host("string s[]; int n[]; void main() { s = items(); n[0] = 9; n = items(); }");
    host.addBuiltIn("items", {}, [](TCInterpreterEx& i, TCVariable*) {
        auto v = resultOf(ckStringType, {});
        v->name = "array";
        v->isArray = 1;
        TCVariable* list = nullptr;
        list = i.AddOrReplaceVar(list, v.release());
        i.SetArraySize(list, "array", 3);
        i.SetString(list, "array", 1, "Spiele");
        i.SetString(list, "array", 3, "Zubeh\xF6r");
        auto result = std::make_unique<TCVariable>();
        // Only the value part is copied into the result before the list is freed.
        static_cast<TCValue&>(*result) = static_cast<TCValue&>(*list);
        i.freeVarList(list);
        return result;
    });
    host.prepare();
    host.run("main");
    TCInterpreterEx& i = host.interpreter;
    // Element 2 was never set and reads empty.
    EXPECT_EQ(i.GetArraySize(i.Globals(), "s"), 3);
    std::string element;
    i.GetString(i.Globals(), "s", element, 3);
    EXPECT_EQ(element, "Zubeh\xF6r");
    i.GetString(i.Globals(), "s", element, 2);
    EXPECT_EQ(element, "");
    // Into an int array the strings go with the string accessor, inside each int slot.
    EXPECT_EQ(i.GetArraySize(i.Globals(), "n"), 3);
    EXPECT_EQ(i.GetInt(i.Globals(), "n", 0), 9);
    EXPECT_EQ(i.GetInt(i.Globals(), "n", 1), 6 | ('S' << 8) | ('p' << 16) | ('i' << 24));
}

// CallHandler calls a script function by name with the name as argument. nowhere is no script
// function, so only it reaches the host, and no box appears.
TEST(Interpreter, ControlEventsCallTheHandlerWithTheControlsName)
{
    Host host("string got; int plain;\n"
              "void onOk(string name) { got = name; }\n"
              "void onPlain() { plain++; }\n"
              "void main() { }");
    host.prepare();
    host.interpreter.CallHandler("onOk", "ButtonOk");
    host.interpreter.CallHandler("onPlain", "Label1");
    host.interpreter.CallHandler("nowhere", "Label1");
    std::string got;
    host.interpreter.GetString(host.interpreter.Globals(), "got", got);
    EXPECT_EQ(got, "ButtonOk");
    EXPECT_EQ(host.globalInt("plain"), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"nowhere"}));
    EXPECT_TRUE(host.boxes().empty());
}

// Each shape must reach 100,000 levels on the default stack without a box.
TEST(Interpreter, AHundredThousandNestedCallsWork)
{
    // Through an expression, a loop and a compound assignment, on the stack a run gets by default.
    for (const char* f : {"int f(int n) { if (n > 0) return f(n - 1) + 1; else return 0; }",
                          "int f(int n) { int r; r = 0; while (n > 0) { r = f(n - 1) + 1; n = 0; } return r; }",
                          "int f(int n) { int r; if (n > 0) { r += f(n - 1); r++; } return r; }"}) {
        SCOPED_TRACE(f);
        Host host(std::string("int depth; ") + f + "\nvoid main() { depth = f(100000); }");
        host.prepare();
        host.run("main");
        EXPECT_EQ(host.globalInt("depth"), 100000);
        EXPECT_TRUE(host.boxes().empty());
    }
}

// Nesting that never ends, on a stack small enough for a quick test.
constexpr std::size_t SmallStack = std::size_t{16} << 20;

// The text of the run-time error that ends the function's run; a run without one fails.
std::string runError(Host& host, const std::string& function)
{
    try {
        host.run(function);
    } catch (const ScriptError& e) {
        return e.what();
    }
    ADD_FAILURE() << function << " ended without an error";
    return {};
}

// The stack error names the function. The depth shows that over a thousand calls ran first.
TEST(Interpreter, RecursionBeyondTheStackEndsWithAClearMessageAndLeavesTheInterpreterWhole)
{
    Host host("int depth; void f() { depth++; f(); }\nvoid reset() { depth = 0; }\nvoid main() { f(); }");
    // Set before prepare so that the run uses the 16 MiB stack.
    host.interpreter.StackBytes = SmallStack;
    host.prepare();
    const std::string message = "Laufzeitfehler im C-Interpreter:\rZu viele verschachtelte "
                                "Funktionsaufrufe (Funktion f): der Speicher reicht nicht aus.";
    EXPECT_EQ(runError(host, "main"), message);
    EXPECT_GT(host.globalInt("depth"), 1000);
    // reset still runs after the error, and depth goes back to 0.
    host.run("reset");
    EXPECT_EQ(host.globalInt("depth"), 0);
    // A second run of the same recursion ends the same way: nothing was left behind.
    EXPECT_EQ(runError(host, "main"), message);
}

// A script's call holds little of the native stack, so that a runaway recursion reaches the
// stack's end, and its message, soon and on little memory. Frames of unoptimised and sanitizer
// builds are several times larger; there the figures say nothing.
TEST(Interpreter, EachNestedCallHoldsLittleStack)
{
#if !defined(__OPTIMIZE__) || defined(__SANITIZE_ADDRESS__)
    // Skipped in unoptimised builds or under AddressSanitizer.
    GTEST_SKIP() << "frame sizes are measured in optimised builds";
#endif
    // Each shape names a function and the most bytes one nesting level may take.
    struct Shape {
        const char* function;
        std::size_t bytesPerCall; // most a nesting level may take
    };
    for (const Shape& shape :
         {Shape{"void f() { depth++; f(); }", 320},
          Shape{"int f() { depth++; return f() + 1; }", 600},
          Shape{"void f() { int r; while (true) { depth++; r = f(); } }", 1000},
          Shape{"void f() { int r; depth++; if (true) { r += f(); r++; } }", 1000}}) {
        SCOPED_TRACE(shape.function);
        Host host(std::string("int depth; ") + shape.function + "\nvoid main() { f(); }");
        host.interpreter.StackBytes = SmallStack;
        host.prepare();
        EXPECT_NE(runError(host, "main").find("Zu viele verschachtelte Funktionsaufrufe (Funktion f)"),
                  std::string::npos);
        // All but an eighth of the stack (room for the host's own frames) holds script calls.
        const std::size_t usable = SmallStack - SmallStack / 8;
        // usable is 16,777,216 − 2,097,152 = 14,680,064 bytes. At 320 bytes per call f must reach
        // 45,875 levels; at 1000 bytes, 14,680.
        EXPECT_GE(static_cast<std::size_t>(host.globalInt("depth")), usable / shape.bytesPerCall);
    }
}

// showModal calls onClick through CallHandler, and onClick calls showModal again. Host calls and
// script calls thus alternate on one stack until it ends.
TEST(Interpreter, CallsThatReEnterFromDialogsNestOnTheSameStack)
{
    // A built-in that shows a "dialog" whose event calls a handler that shows the dialog again.
    Host host("int depth; void onClick(string name) { depth++; showModal(name); }\n"
              "void reset(string name) { depth = 0; }\n"
              "void main() { showModal(\"Form1\"); }");
    host.interpreter.StackBytes = SmallStack;
    // The built-in reads its argument by its parameter name and hands it to the handler.
    host.addBuiltIn("showModal", {makeParam("name", ckStringType)}, [](TCInterpreterEx& i, TCVariable* args) {
        std::string name;
        i.GetString(args, "name", name);
        i.CallHandler("onClick", name);
        return std::unique_ptr<TCVariable>();
    });
    host.prepare();
    EXPECT_NE(runError(host, "main").find("Zu viele verschachtelte Funktionsaufrufe"), std::string::npos);
    // Each level is two nested calls: well over a thousand of them, ended only by the stack.
    EXPECT_GT(host.globalInt("depth"), 500);
    // The interpreter is whole again afterwards.
    host.interpreter.CallHandler("reset", "again");
    EXPECT_EQ(host.globalInt("depth"), 0);
}

TEST(Interpreter, DeepExpressionsInDeepRecursionStopBeforeTheStackEnds)
{
    // 900 nested parentheses around the recursive call, within up to 999 levels of recursion. The
    // expression limit is hit before the stack runs out, with its own message.
    std::string nested = "f(n - 1)";
    for (int i = 0; i < 900; ++i)
        nested = "(0 + " + nested + ")";
    Host host("int f(int n) { if (n > 0) return " + nested + "; else return 0; }\n"
              "void main() { f(999); }");
    host.interpreter.StackBytes = SmallStack;
    host.prepare();
    EXPECT_EQ(runError(host, "main"), "Laufzeitfehler im C-Interpreter:\rAusf\xFC" "hrung zu tief verschachtelt.");
    // Shallow enough, the same function runs.
    Host shallow("int r; int f(int n) { if (n > 0) return " + nested + "; else return 0; }\n"
                 "void main() { r = f(3); }");
    shallow.prepare();
    shallow.run("main");
    EXPECT_EQ(shallow.globalInt("r"), 0);
}

// 100,000 additions in one expression give 100,001, with no error.
TEST(Interpreter, LongOperatorChainsRunWithoutDeepRecursion)
{
    std::string sum = "1";
    for (int i = 0; i < 100000; ++i)
        sum += " + 1";
    Host host("int r; void main() { r = " + sum + "; }");
    host.prepare();
    host.run("main");
    EXPECT_EQ(host.globalInt("r"), 100001);
}

// 10,000 steps end the endless loop with a ScriptError.
TEST(Interpreter, StepBudgetEndsAnEndlessLoop)
{
    Host host("void main() { while (true) { } }");
    host.interpreter.StepLimit = 10000;
    host.prepare();
    EXPECT_THROW(host.run("main"), ScriptError);
}

// The body is executed with a local list owned by the caller, who must free it. Declarations
// inside the loop make each variable once.
TEST(Interpreter, DeclarationsRunAgainDoNotGrowTheLocalList)
{
    Host host("void f() { int i; for (i = 0; i < 1000; i++) { int k; string s[]; k++; } }");
    host.prepare();
    TCVariable* locals = nullptr;
    host.interpreter.Execute(TCInterpreterEx::findBody(host.interpreter.FindFunction("f")), nullptr, locals);
    std::vector<std::string> names;
    for (const TCVariable* v = locals; v; v = v->next)
        names.push_back(v->name);
    EXPECT_EQ(names, (std::vector<std::string>{"i", "k", "s"}));
    // k went up by one in each of the 1000 passes, so the one k ends at 1000.
    EXPECT_EQ(host.interpreter.GetInt(locals, "k"), 1000); // one variable, kept from pass to pass
    host.interpreter.freeVarList(locals);
}

// Each call has its own mine. After the recursion, log grows from f(0) outwards: 0, 1, 12, then
// 123.
TEST(Interpreter, RecursionSeesAFreshLocalListPerCall)
{
    Host host("int log; int f(int n) { int mine; mine = n; if (n > 0) f(n - 1); log = log * 10 + mine; }\n"
              "void main() { f(3); }");
    host.prepare();
    host.run("main");
    EXPECT_EQ(host.globalInt("log"), 123);
}

// --- the named accessors ---

struct AccessorFixture : ::testing::Test {
    // Globals of each kind, int and string arrays included; SetUp prepares them before each test.
    Host host{"int i; int ia[]; bool b; string s; string sa[]; void main() { }"};
    TCInterpreterEx& in = host.interpreter;
    void SetUp() override { host.prepare(); }
    TCVariable* g() { return in.Globals(); }
    // "untouched" shows whether GetString wrote its output at all.
    std::string str(const std::string& name, std::int32_t index = -1)
    {
        std::string out = "untouched";
        in.GetString(g(), name, out, index);
        return out;
    }
};

TEST_F(AccessorFixture, WritesOfAnotherKindCopyOnlyWhatFits)
{
    in.SetInt(g(), "b", -1, 0x1234);     // the low byte into the one-byte bool
    // 0x1234 keeps its low byte 0x34.
    EXPECT_EQ(in.GetInt(g(), "b"), 0x34);
    in.SetString(g(), "i", -1, "abcdef"); // length byte and three characters
    // 6 is the length of "abcdef"; 'a', 'b' and 'c' fill the other three bytes.
    EXPECT_EQ(in.GetInt(g(), "i"), 6 | ('a' << 8) | ('b' << 16) | ('c' << 24));
    EXPECT_EQ(str("i"), "abc");
    in.SetString(g(), "b", -1, "xyz"); // only the length byte fits
    EXPECT_EQ(str("b"), "");
    // The length byte 3 is not zero, so b reads true.
    EXPECT_TRUE(in.GetBool(g(), "b"));
    // The low byte 2 is read as the length, so s reads "hi".
    in.SetInt(g(), "s", -1, 2 | ('h' << 8) | ('i' << 16));
    EXPECT_EQ(str("s"), "hi");
    in.SetBool(g(), "i", -1, false); // one byte of the int
    // The length byte is cleared to 0; the three characters stay.
    EXPECT_EQ(in.GetInt(g(), "i"), ('a' << 8) | ('b' << 16) | ('c' << 24));
    EXPECT_TRUE(host.boxes().empty());
}

// Scalars have only index 1 outside them; ia and sa also have 101, −2 and 2,000,000,000. Reads
// give 0, "" and false; each of the three writes shows one box.
TEST_F(AccessorFixture, IndexesOutsideTheStorageReadEmptyAndAreNotWritten)
{
    struct Case {
        std::string name;
        std::int32_t index;
    };
    for (const Case& c : {Case{"ia", 101}, Case{"ia", -2}, Case{"ia", 2000000000}, Case{"i", 1},
                          Case{"sa", 101}, Case{"s", 1}, Case{"b", 1}}) {
        SCOPED_TRACE(c.name + "[" + std::to_string(c.index) + "]");
        host.boxes().clear();
        EXPECT_EQ(in.GetInt(g(), c.name, c.index), 0);
        EXPECT_EQ(str(c.name, c.index), "");
        EXPECT_FALSE(in.GetBool(g(), c.name, c.index));
        in.SetInt(g(), c.name, c.index, 1);
        in.SetString(g(), c.name, c.index, "x");
        in.SetBool(g(), c.name, c.index, true);
        ASSERT_EQ(host.boxes().size(), 3u);
        for (const Box& box : host.boxes())
            EXPECT_EQ(box.text, "Konnte Var " + c.name + " nicht setzen!");
        // A copy of such an element is either empty or holds 0.
        EXPECT_FALSE(in.CopyVar(g(), c.name, c.index).hasValue() && readInt(in.CopyVar(g(), c.name, c.index), 0));
    }
    // Index 100 is inside a declared array, unlike 101.
    in.SetInt(g(), "ia", 100, 5);
    EXPECT_EQ(in.GetInt(g(), "ia", 100), 5);
}

// Reads of a missing name give 0 or false with one box each. GetString leaves its output
// untouched, and setters and CopyVar box too.
TEST_F(AccessorFixture, MissingVariablesAreReportedAndGiveEmptyValues)
{
    EXPECT_EQ(in.GetInt(g(), "nix"), 0);
    EXPECT_FALSE(in.GetBool(g(), "nix"));
    EXPECT_EQ(str("nix"), "untouched");
    in.SetInt(g(), "nix", -1, 1);
    EXPECT_FALSE(in.CopyVar(g(), "nix", -1).hasValue());
    EXPECT_EQ(in.GetArraySize(g(), "nix"), 0);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", "FEHLER: Konnte variable nix nicht finden!"},
        {"", "FEHLER: Konnte variable nix nicht finden!"},
        {"", "FEHLER: Konnte variable nix nicht finden!"},
        {"", "Konnte Var nix nicht setzen!"},
        {"", "Konnte Var nix nicht kopieren!"},
        {"getarraysize", "variable nix nicht gefunden"}};
    ASSERT_EQ(host.boxes().size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(host.boxes()[k].caption, expected[k].first);
        EXPECT_EQ(host.boxes()[k].text, expected[k].second);
    }
}

// Resizing a string array empties its strings. Writes reach size plus 10, so index 12 works at
// size 3.
TEST_F(AccessorFixture, SetArraySizeEmptiesStringsAndKeepsInts)
{
    in.SetString(g(), "sa", 1, "gone");
    in.SetArraySize(g(), "sa", 3);
    EXPECT_EQ(in.GetArraySize(g(), "sa"), 3);
    EXPECT_EQ(str("sa", 1), "");
    in.SetString(g(), "sa", 12, "last of size + 10");
    EXPECT_EQ(str("sa", 12), "last of size + 10");

    in.SetInt(g(), "ia", 7, 77);
    // Int elements survive shrinking to 3 and growing to 1000; index 1000 can be written.
    in.SetArraySize(g(), "ia", 3);
    EXPECT_EQ(in.GetInt(g(), "ia", 7), 77);
    in.SetArraySize(g(), "ia", 1000);
    EXPECT_EQ(in.GetInt(g(), "ia", 7), 77);
    in.SetInt(g(), "ia", 1000, 5);
    EXPECT_EQ(in.GetInt(g(), "ia", 1000), 5);
    EXPECT_TRUE(host.boxes().empty());

    // A negative size throws and leaves the size at 1000.
    EXPECT_THROW(in.SetArraySize(g(), "ia", -1), ScriptError);
    EXPECT_EQ(in.GetArraySize(g(), "ia"), 1000);
}

TEST_F(AccessorFixture, SetArraySizeTakesWhatMemoryHoldsAndNamesWhatItCannot)
{
    // Far beyond 65,536 elements: the array grows, keeps its elements and reaches its new end.
    in.SetInt(g(), "ia", 7, 77);
    // Element 7 (77) is kept and index 5,000,000 takes 9, so the two read 86.
    in.SetArraySize(g(), "ia", 5'000'000);
    EXPECT_EQ(in.GetArraySize(g(), "ia"), 5'000'000);
    in.SetInt(g(), "ia", 5'000'000, 9);
    EXPECT_EQ(in.GetInt(g(), "ia", 5'000'000) + in.GetInt(g(), "ia", 7), 86);
    in.SetArraySize(g(), "sa", 200'000);
    // 200,009 is size plus 9 and within reach.
    in.SetString(g(), "sa", 200'009, "last");
    EXPECT_EQ(str("sa", 200'009), "last");
    EXPECT_TRUE(host.boxes().empty());

    // More than any machine holds: a run-time error that says so, and the array as it was.
    try {
        // The largest int32 size fails with a message naming the count and the variable; the array
        // keeps its size and elements.
        in.SetArraySize(g(), "sa", 2147483647);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "Laufzeitfehler im C-Interpreter:\rZu wenig Arbeitsspeicher f\xFC"
                                         "r 2147483647 Elemente der Variable sa.");
    }
    EXPECT_EQ(in.GetArraySize(g(), "sa"), 200'000);
    EXPECT_EQ(str("sa", 200'009), "last");

    // A missing variable is named as missing, whatever the size.
    for (std::int32_t size : {100'000, 2147483647, -1}) {
        host.boxes().clear();
        in.SetArraySize(g(), "fehlt", size);
        ASSERT_FALSE(host.boxes().empty()) << size;
        EXPECT_EQ(host.boxes()[0].caption, "setarraysize");
        EXPECT_EQ(host.boxes()[0].text, "Variable fehlt nicht gefunden!");
    }
}

// An element copy is a scalar int with one slot; the whole copy stays an array of the declared
// size.
TEST_F(AccessorFixture, CopyVarOfAnElementIsAScalar)
{
    in.SetInt(g(), "ia", 5, 55);
    const TCValue element = in.CopyVar(g(), "ia", 5);
    EXPECT_EQ(element.kind, ckInt);
    EXPECT_EQ(element.isArray, 0);
    EXPECT_EQ(readInt(element, 0), 55);
    EXPECT_EQ(slotCount(element), 1u);
    const TCValue whole = in.CopyVar(g(), "ia", -1);
    EXPECT_EQ(whole.isArray, 1);
    EXPECT_EQ(whole.arraySize, DeclaredArraySize);
    EXPECT_EQ(readInt(whole, 5), 55);
}

// odd has string kind but only a one-byte slot, and it lives in a private list, not in the
// globals.
TEST_F(AccessorFixture, HostValuesWithTooLittleStorageReadEmpty)
{
    TCVariable* list = nullptr;
    auto odd = std::make_unique<TCVariable>();
    odd->name = "odd";
    odd->kind = ckStringType;
    odd->value = TCInterpreterEx::NewBool(true); // one byte where a string slot needs 256
    list = in.AddOrReplaceVar(list, odd.release());
    EXPECT_EQ(str("odd"), "untouched"); // not a global: looked up in Globals only
    std::string out = "x";
    // Too little storage for a string: the read gives "".
    in.GetString(list, "odd", out);
    EXPECT_EQ(out, "");
    // The write fails and shows a box.
    in.SetString(list, "odd", -1, "no room");
    EXPECT_EQ(host.boxes().back().text, "Konnte Var odd nicht setzen!");
    in.freeVarList(list);
}

// Each new value has the slot size of its kind. A 300-character string's length byte is 255; a new
// empty string's is 0.
TEST_F(AccessorFixture, NewValuesHoldTheirKindsSlot)
{
    EXPECT_EQ(TCInterpreterEx::NewInt(-2).size(), IntSlotSize);
    EXPECT_EQ(TCInterpreterEx::NewBool(true).size(), BoolSlotSize);
    const Slots text = TCInterpreterEx::NewString(std::string(300, 'x'));
    ASSERT_EQ(text.size(), StringSlotSize);
    EXPECT_EQ(text.data()[0], 255);
    EXPECT_EQ(TCInterpreterEx::newValue(ckStringType).data()[0], 0);
}

// main calls first(second()). first is reported and second is not, so the outer call is checked
// before its arguments and the check stops at the first miss. The unknown a is not reported.
TEST(Interpreter, PreCheckReportsTheFirstUnknownCall)
{
    Host host("void main() { if (a) { known(); } else { first(second()); } }\nvoid known() { }");
    host.prepare();
    EXPECT_FALSE(host.interpreter.PreCheck());
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].caption, "Vorpr\xFC" "fung");
    EXPECT_EQ(host.boxes()[0].text, "Funktion first nicht gefunden!");
}

} // namespace
} // namespace vk::script::test
