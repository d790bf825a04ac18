#pragma once
// An exclusive lock that installers running at the same time take before they read and write a
// file they share (the uninstall list of one target): a lock file beside it, held with flock()
// and removed again by its holder, so that nothing stays behind in the install folder.
#include <QString>

#include <string>

namespace vk::setup {

class FileLock {
public:
    // Waits until the lock of file is free and takes it. On failure ok() is false and reason()
    // says why (one German sentence, Windows-1252).
    explicit FileLock(const QString& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool ok() const { return fd_ >= 0; }
    const std::string& reason() const { return reason_; }

    // The lock file's name beside file.
    static QString lockFileOf(const QString& file);

private:
    QString lockFile_;
    int fd_ = -1;
    std::string reason_;
};

} // namespace vk::setup
