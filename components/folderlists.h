#pragma once
// The three linked lists of a file chooser, on Linux folders: the "drives" (the home folder and
// the mount points), the folder list (the path down to the current folder, then its
// subfolders) and the file list of one folder under a mask.
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>

namespace vk {

// The home folder first, then every mounted volume, by path.
QStringList driveRoots();
// The entry of roots that holds path (the longest one that is a prefix of it), or -1.
int driveIndexOf(const QStringList& roots, const QString& path);
// Subfolders of folder, hidden ones left out, sorted by name without regard to case.
QStringList subfolderNames(const QString& folder);
// Files of folder whose names end in suffix (compared without regard to case), sorted by
// name without regard to case.
QStringList fileNamesWithSuffix(const QString& folder, const QString& suffix);

class TDriveComboBox : public QComboBox {
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);
    // Selects the drive that holds path.
    void showDriveOf(const QString& path);
    QString drive() const;
    // The user chose another drive.
    std::function<void(const QString& root)> OnChange;

private:
    QStringList roots_;
};

class TDirectoryListBox : public QListWidget {
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);
    QString directory() const { return directory_; }
    // Shows the folder (the nearest existing folder above it when it is missing).
    void setDirectory(const QString& folder);
    // The folder shown has changed.
    std::function<void(const QString& folder)> OnChange;

private:
    QString directory_;
};

class TFileListBox : public QListWidget {
public:
    explicit TFileListBox(QWidget* parent = nullptr);
    // Mask of the form "*.ext".
    void setMask(const QString& mask);
    void setDirectory(const QString& folder);
    QString directory() const { return directory_; }
    QString fileName(int row) const;
    // A file was clicked, or reached with the keys: its full path.
    std::function<void(const QString& path)> OnFileClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refill();
    QString directory_;
    QString suffix_;
};

} // namespace vk
