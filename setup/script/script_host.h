#pragma once
// What the install scripts' engine needs from the program around it: a way to show its own
// message boxes (syntax errors, the pre-check, variable boxes) and the error it raises to stop a
// run. Plain C++: the installer wires the boxes to its message-box service.
//
// Every text here is a string of Windows-1252 bytes, like the script it comes from.
#include "platform/errors.h"

#include <functional>
#include <string>

namespace vk::script {

enum class BoxIcon { None, Error };

// Shows one box with an OK button and returns when it is closed.
using MessageHook =
    std::function<void(const std::string& caption, const std::string& text, BoxIcon icon)>;

// An error that stops the running script: run-time errors of the interpreter (operands that do
// not fit, division by zero, too deep calls). The class name is the one failure boxes show.
class ScriptError : public Error {
public:
    explicit ScriptError(const std::string& message, const char* className = "Exception")
        : Error(message), className_(className)
    {
    }
    const char* className() const noexcept override { return className_; }

private:
    const char* className_;
};

} // namespace vk::script
