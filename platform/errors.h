#pragma once
// Errors that our code raises to its callers, each with the class name that failure boxes
// show in front of the message ("%s/%s"). Plain C++: usable below Qt too.
#include <stdexcept>
#include <string>
#include <utility>

namespace vk {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    // A message that names a file or folder: `message` is the Windows-1252 text that what() gives,
    // `spelled` the same text in UTF-8 with every name as it is spelled (a box shows that one).
    Error(const std::string& message, std::string spelled) : std::runtime_error(message), spelled_(std::move(spelled)) {}
    virtual const char* className() const noexcept { return "Exception"; }
    // The UTF-8 text with names as spelled; empty when what() holds the whole message.
    const std::string& spelled() const noexcept { return spelled_; }

private:
    std::string spelled_;
};

// A text that is no integer where one was expected.
class ConvertError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EConvertError"; }
};

// Bytes that are no valid picture.
class GraphicsError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EInvalidGraphic"; }
};

// A file that cannot be opened, read or written.
class FileError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EFOpenError"; }
};

// A file that opened but whose contents cannot be read as what it should be (damaged, cut short).
class ReadError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EReadError"; }
};

// Class name of any exception, for "%s/%s" boxes.
inline const char* exceptionClassName(const std::exception& e) noexcept
{
    if (auto* own = dynamic_cast<const Error*>(&e))
        return own->className();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return "EOutOfMemory";
    return "Exception";
}

} // namespace vk
