#pragma once
// Reading a file that the programs read: every reader goes through here.
//
//     const ReadResult read = readFileLimited(path, maxBytes);
//     if (!read)
//         messageBox(caption, "Die Datei ... kann nicht gelesen werden: " + read.text(), ...);
//
// Only a regular file is read (a link to one is followed). It is opened without blocking, so that a
// FIFO, a device or a socket in its place never freezes the program, and a file larger than the
// limit for its kind is refused before anything is allocated.
#include "platform/text.h"

#include <QString>

#include <cstdint>
#include <string>

namespace vk {

struct ReadResult {
    bool ok = false;
    int error = 0;      // the system's error number, 0 for the refusals of our own below
    bool tooLarge = false;
    bool notRegular = false;
    std::string bytes;  // the whole file when ok
    std::string reason; // why it failed, one German sentence (Windows-1252)

    explicit operator bool() const { return ok; }
    // The reason as a box shows it.
    QString text() const { return fromAnsi(reason); }
};

ReadResult readFileLimited(const QString& path, std::uint64_t maxBytes);

// Opens a file for one of the readers above, with their checks: a regular file only, opened
// without blocking, and (unless `startOnly`) refused when larger than maxBytes. Returns the open
// descriptor and the size seen, or -1 with `failure` saying why.
int openFileForReading(const QString& path, std::uint64_t maxBytes, bool startOnly, ReadResult& failure,
                       std::uint64_t& size);

// The first bytes of a file, at most `count` of them (fewer when the file is shorter), opened
// and checked as readFileLimited does (a regular file only, without blocking): for a header that
// tells how large the whole file may be, or for a listing that shows headers only.
ReadResult readFileStart(const QString& path, std::uint64_t count);

// The German sentence for a system error number met while reading.
std::string readErrorReason(int error);

// "Die Datei ist größer als 12 MB." and the like, for a refused size.
std::string tooLargeReason(std::uint64_t maxBytes);

} // namespace vk
