#pragma once
// Runs an install script the way the installer does (scan, parse, prepare, pre-check, call
// "main"). The host's constants and built-ins come from RunOptions::registerHost; without one a
// few plain built-ins serve the engine's tests: messageBox(s1) writes s1 and a line feed,
// inttostr(i1) gives the decimal text, setArraySize(name, arraysize) resizes an array.
// Every box of the engine, and every error that stops the run, becomes one output line
// "caption|text" with line breaks shown as \n. The output is UTF-8.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace vk::script {

class TCInterpreterEx;

enum RunStatus { MainReturned = 0, PreparationFailed = 1, RuntimeError = 2 };

struct RunOptions {
    std::uint64_t stepLimit = 0; // 0: no budget
    std::size_t stackBytes = 0;  // 0: the interpreter's own
    // Registers the host's constants and built-ins (the interpreter's OnInitialize).
    std::function<void(TCInterpreterEx&)> registerHost = {};
};

RunStatus runScript(std::string_view source, std::ostream& out, const RunOptions& options = {});

// "caption|text" in UTF-8 from Windows-1252 bytes, every CR LF, CR or LF of either shown as \n.
std::string boxLine(std::string_view caption, std::string_view text);
// The same for texts that are Unicode already.
std::string boxLineUtf8(std::string_view caption, std::string_view text);

} // namespace vk::script
