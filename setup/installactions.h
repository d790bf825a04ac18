#pragma once
// What install scripts do to the system: files from the package, links, strings in the settings
// store, the uninstall list, and where the program, start-menu and desktop folders are. Every
// file, link and folder made and every key created is recorded in the uninstall list.
#include "platform/keptfile.h"
#include "setup/installfolder.h"
#include "setup/uninstalllist.h"

#include "platform/safesave.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {
class TXML;
}

namespace vk::setup {

// Largest uninstall list that is read to be joined with a new one.
inline constexpr std::uint64_t MaxUninstallListBytes = 256 * 1024 * 1024;

class InstallActions {
public:
    InstallActions(const TXML& package, UninstallList& uninstallList);
    // The files written are flushed to their disks.
    ~InstallActions();
    InstallActions(const InstallActions&) = delete;
    InstallActions& operator=(const InstallActions&) = delete;
    // Flushes every file system that installed files were written to since the last flush;
    // false, with the reason, when a disk reported a failure.
    bool flushInstalledFiles(std::string& reason);

    // The bytes at the package path into the file target, its missing folders made first.
    // A package path without a value, a refused target or a failed write: FileCreateError,
    // naming why.
    void installFile(std::string_view packagePath, std::string_view target);
    // A desktop entry in linkFile that starts (a program) or opens target; a linkFile named like
    // a Windows link (".lnk") is written as ".desktop". Recorded also when it could not be
    // written, which is not reported. A refused linkFile: FileCreateError.
    void createLink(std::string_view linkFile, std::string_view target);
    // "ROOT\key\...\value name" := value, in the settings store; missing keys are made and
    // recorded. A failure shows the "Unkritischer Fehler" box and the script goes on.
    void writeRegistryString(std::string_view path, std::string_view value);
    // A section or entry with a line break is refused with the "Unkritischer Fehler" box, and the
    // script goes on.
    void addToUninstallData(std::string_view section, std::string_view entry);
    // Writes the uninstall list to file, joined with the list that file already holds (another
    // install into the same target), under a lock that other installers take too. A file there
    // that is no uninstall list of ours is kept as a copy beside it ("FILE.damaged") before it is
    // replaced, and not replaced when no copy can be made; one that cannot be read is left alone.
    // A failure: FileCreateError, naming why.
    void saveUninstallData(std::string_view file);
    // While another install holds the list's lock: `waiting` is called as it is waited for (false
    // cancels the save), `over` once the wait has ended either way. Without them the wait is
    // bounded (DefaultLockWaitMs).
    void setLockWaiting(FileLock::Waiting waiting, std::function<void()> over)
    {
        lockWaiting_ = std::move(waiting);
        lockWaitOver_ = std::move(over);
    }
    // Makes every missing folder of a normalised path ending in "/" and records each one, made or
    // not, except the home folder's standard folders and their parents, which other programs share.
    // The folder opened (openInstallFolder), or why the first folder that could not be made
    // failed; a link on the way: FileCreateError of scriptPath, naming the link.
    InstallFolder forceFolders(std::string_view folderPath, std::string_view scriptPath);

    static std::string getProgramFilesDir();
    static std::string getStartmenuDir();
    static std::string getDesktopDir();
    // Names of the start-menu folder's sub-folders as the file system lists them, at most room.
    static std::vector<std::string> startmenuItems(std::size_t room);
    static bool directoryExists(std::string_view dir);
    // "C:" of "C:\x", "\\server\share" of a network path ("/" separates too); else "".
    static std::string extractFileDrive(std::string_view name);

private:
    void rememberUnflushed(int folder);
    // Writes bytes to the normalised path, into its folder made and opened by forceFolders.
    SaveResult writeBelowTarget(const std::string& path, std::string_view scriptPath, std::string_view bytes,
                                bool executable, std::string& folderFailure);

    const TXML& package_;
    UninstallList& list_;
    // The folder written last, kept open: a run that fills one folder opens it once.
    QString lastFolderPath_;
    FolderHandle lastFolder_;
    // One open folder of each file system written to and not yet flushed.
    std::vector<FolderHandle> unflushed_;
    FileLock::Waiting lockWaiting_;
    std::function<void()> lockWaitOver_;
};

} // namespace vk::setup
