#pragma once
// A folder of this process's own for scratch files (the wave files of the sound player, for
// example): made on first use with mkdtemp as "PREFIX-PID-XXXXXX" (mode 0700, a new name no one
// else can have made)
// in the user's runtime folder or, without one, the temporary folder, and removed with what it
// holds when the object ends. Files in it are created exclusively and never through a link.
//
//     PrivateFolder scratch("wirbelrund-klaenge");
//     QString path;
//     if (const SaveResult written = scratch.writeNewFile("klang_1.wav", bytes, path); !written)
//         ... written.reason says why (full, read-only, ...); nothing was left behind
#include "platform/safesave.h"

#include <QString>

#include <string_view>

namespace vk {

class PrivateFolder {
public:
    // `prefix` starts the folder's name; `base` is where it is made (empty: the runtime folder
    // from XDG_RUNTIME_DIR when it is a usable folder, else the system's temporary folder).
    explicit PrivateFolder(QString prefix, QString base = {});
    // Removes the files in the folder and the folder.
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Writes a new file of that name (no folder part) into the folder, making the folder first
    // when it does not exist yet. `path` gets the file's full path. On any failure nothing of
    // the file is left and the result says why in German.
    SaveResult writeNewFile(const QString& name, std::string_view bytes, QString& path);
    // Deletes a file of the folder; false when it could not be deleted.
    bool removeFile(const QString& path);
    // The folder, empty until it was made.
    const QString& path() const { return path_; }
    // Where folders are made when no base is given.
    static QString defaultBase();
    // Removes the folders with this prefix in `base` (empty: the default) that processes left
    // which no longer run (killed before they could remove them), with the files in them. The
    // folders of running processes, other users' and anything that is not such a folder stay.
    static void removeFoldersOfEndedProcesses(const QString& prefix, const QString& base = {});

private:
    SaveResult make();

    QString prefix_;
    QString base_;
    QString path_;
};

} // namespace vk
