#pragma once
// The folder an install writes into, reached so that nothing is written outside the folders the
// script names: the standard folder the path lies in (home, desktop, menu, programs and the other
// XDG folders) is taken as the system finds it, and below it every folder is opened one by one
// without following a symbolic link. A link on the way is refused, naming it.
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>

namespace vk::setup {

// An open folder descriptor, closed with the object.
class FolderHandle {
public:
    FolderHandle() = default;
    explicit FolderHandle(int fd) : fd_(fd) {}
    FolderHandle(FolderHandle&& other) noexcept : fd_(other.release()) {}
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

struct InstallFolder {
    FolderHandle folder;  // open when every folder of the path is there and could be opened
    std::string failed;   // why it is not (Windows-1252), when it is not
    std::string link;     // the refusal of a link on the way (Windows-1252); then nothing was made
};

// Called for each folder of the path that was missing, made or not: its path in the script's
// form (ending in "/"), and whether it is a standard folder or one above one (isSharedBaseFolder).
using MissingFolder = std::function<void(const std::string& scriptForm, bool shared)>;

// Opens the folder of a normalised install path (installPath's form, ending in "/"), making the
// missing ones when `missing` is given. Without it nothing is made: the walk stops at the first
// missing folder, and only a link on the way up to there counts.
InstallFolder openInstallFolder(std::string_view normalisedFolder, const MissingFolder& missing = {});

// The home folder's standard folders (the XDG base and user folders, and the folders that the
// installer is told to use for programs, menu entries and links): other programs share them.
QStringList standardFolders();
// True for a standard folder and for every folder above one: an uninstall must never remove it.
bool isSharedBaseFolder(const QString& folder, const QStringList& standard);

} // namespace vk::setup
