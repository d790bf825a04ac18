#pragma once
// Reading a large file piece by piece, for a format whose header says how much of it matters:
// the same checks as readFileLimited (a regular file only, opened without blocking, refused above
// the limit for its kind), but only a small buffer is held, so a file of gigabytes costs no more
// memory than one of kilobytes.
//
//     FileStream file(path, maxBytes);
//     if (!file.opened())
//         report(file.failure().reason);
//     std::string header;
//     if (!file.read(84, header)) ...            // fewer bytes than asked: the file ended
//     std::string_view record;
//     while (file.take(81, record)) use(record);  // in place, nothing copied
//     if (file.failed()) report(file.failure().reason);
#include "platform/readfile.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

class FileStream {
public:
    FileStream(const QString& path, std::uint64_t maxBytes);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool opened() const { return fd_ >= 0 && !failed_; }
    // Set when opening or a later read failed; its reason is readFileLimited's.
    bool failed() const { return failed_; }
    const ReadResult& failure() const { return failure_; }

    // The file's size when it was opened, and how far it was read.
    std::uint64_t size() const { return size_; }
    std::uint64_t position() const { return position_; }
    std::uint64_t remaining() const { return position_ < size_ ? size_ - position_ : 0; }

    // The next n bytes, appended to out; false when the file ends before them or a read fails.
    bool read(std::size_t n, std::string& out);
    // The next n bytes in place, without copying them: peek leaves them to be read, take steps
    // over them. The view holds until the next call of the stream. False when the file ends
    // before them or a read fails.
    bool peek(std::size_t n, std::string_view& out);
    bool take(std::size_t n, std::string_view& out);
    // Steps over the next n bytes; false when the file ends before them or a read fails.
    bool skip(std::uint64_t n);

private:
    bool fill();
    void fail(int error);

    int fd_ = -1;
    bool failed_ = false;
    ReadResult failure_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    std::string buffer_; // bytes read from bufferPos_ to bufferEnd_, room behind them
    std::size_t bufferPos_ = 0;
    std::size_t bufferEnd_ = 0;
};

} // namespace vk
