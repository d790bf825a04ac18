#pragma once
// Runs an install script the way the installer does (scan, parse, prepare, pre-check, call
// "main"), with a few plain built-ins for trying scripts: messageBox(s1) writes s1 and a line
// feed, inttostr(i1) gives the decimal text, setArraySize(name, arraysize) resizes an array.
// Every box of the engine, and every error that stops the run, becomes one output line
// "caption|text" with line breaks shown as \n.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace vk::script {

enum RunStatus { MainReturned = 0, PreparationFailed = 1, RuntimeError = 2 };

struct RunOptions {
    std::uint64_t stepLimit = 0; // 0: no budget
    std::size_t stackBytes = 0;  // 0: the interpreter's own
};

RunStatus runScript(std::string_view source, std::ostream& out, const RunOptions& options = {});

// "caption|text", every CR LF, CR or LF of either shown as \n.
std::string boxLine(std::string_view caption, std::string_view text);

} // namespace vk::script
