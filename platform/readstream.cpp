/*
 * Reads a file through a buffer that holds the unread bytes plus one chunk of room. The
 * constructor opens the file through openFileForReading, so the size limit is enforced at that
 * point. peek calls fill until enough bytes are buffered, take and read move past them, and skip
 * moves within the buffer or seeks past it. A failed read stores its reason through fail and makes
 * opened() false.
 */
#include "platform/readstream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vk {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

} // namespace

FileStream::FileStream(const QString& path, std::uint64_t maxBytes)
{
    fd_ = openFileForReading(path, maxBytes, false, failure_, size_);
    failed_ = fd_ < 0;
}

FileStream::~FileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FileStream::fail(int error)
{
    failed_ = true;
    failure_ = ReadResult{};
    failure_.error = error;
    failure_.reason = readErrorReason(error);
}

// Returns false at the end of the file or on an error. Returns true when at least one new byte
// arrived.
bool FileStream::fill()
{
    if (!opened())
        return false;
    // The bytes not yet taken go to the front; the buffer keeps its size, so that its bytes are
    // cleared only when it grows, not at every read.
    const std::size_t had = bufferEnd_ - bufferPos_;
    // Example: with bufferPos_ 60000 and bufferEnd_ 65536, the 5536 unread bytes move to the front
    // and the next read lands right after them.
    if (bufferPos_ > 0 && had > 0)
        std::memmove(buffer_.data(), buffer_.data() + bufferPos_, had);
    bufferPos_ = 0;
    bufferEnd_ = had;
    if (buffer_.size() < had + ChunkSize)
        buffer_.resize(had + ChunkSize);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + had, ChunkSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fail(errno);
            return false;
        }
        bufferEnd_ = had + static_cast<std::size_t>(got);
        return got > 0;
    }
}

bool FileStream::read(std::size_t n, std::string& out)
{
    std::string_view bytes;
    if (!take(n, bytes))
        return false;
    out.append(bytes);
    return true;
}

bool FileStream::peek(std::size_t n, std::string_view& out)
{
    // A request larger than one chunk takes several fills. At the end of the file the buffered
    // bytes stay in place and nothing is consumed.
    while (bufferEnd_ - bufferPos_ < n)
        if (!fill())
            return false;
    out = std::string_view(buffer_.data() + bufferPos_, n);
    return true;
}

bool FileStream::take(std::size_t n, std::string_view& out)
{
    if (!peek(n, out))
        return false;
    bufferPos_ += n;
    position_ += n;
    return true;
}

bool FileStream::skip(std::uint64_t n)
{
    const std::size_t buffered = bufferEnd_ - bufferPos_;
    if (n <= buffered) {
        bufferPos_ += static_cast<std::size_t>(n);
        position_ += n;
        return true;
    }
    if (!opened())
        return false;
    // Past the buffer: the file is not read, only its end is checked.
    const std::uint64_t beyond = n - buffered;
    // remaining() counts from the size seen at opening, so a skip past that end fails even if the
    // file has since grown. lseek alone would accept it.
    const std::uint64_t unread = remaining() > buffered ? remaining() - buffered : 0;
    if (beyond > unread)
        return false;
    if (::lseek(fd_, static_cast<off_t>(beyond), SEEK_CUR) < 0) {
        fail(errno);
        return false;
    }
    // The seek moved beyond everything that was buffered, so the buffer is emptied.
    bufferPos_ = 0;
    bufferEnd_ = 0;
    position_ += n;
    return true;
}

} // namespace vk
