#pragma once
// The folder chooser: a small modal window, built anew for every run, with a drive box, the
// folder list and, when allowed, a button that makes a new folder in the current one. The
// chosen folder always ends with "/".
#include <QDialog>
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vk {

class TLabel90;
class TDriveComboBox;
class TDirectoryListBox;

namespace setup {

class TFolderForm : public QDialog {
public:
    TFolderForm(const QString& title, bool allowNewDir);

    TLabel90* Label901;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    TDriveComboBox* DriveComboBox1;
    QToolButton* NewFolderButton = nullptr; // only when new folders are allowed
    TDirectoryListBox* DirectoryListBox1;
    QLabel* FolderLabel;

    bool Result = false;
    // The current folder with its trailing "/"; empty until the list has shown one.
    QString CurrentFolder;

    // Shows folder, with its "/", as the current folder.
    void DirectoryChanged();
};

class TNewFolderForm : public QDialog {
public:
    TNewFolderForm();

    QLineEdit* Edit;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    bool Result = false;
};

class TVKOrdnerDialog : public QObject {
public:
    explicit TVKOrdnerDialog(QObject* owner = nullptr);

    QString InitialDir;
    QString Directory; // set by a confirmed Execute
    QString Title;
    bool AllowNewDir = true;

    // True when the user confirmed with "Okay"; Directory then holds the folder.
    bool Execute();

private:
    void NewFolderClick(TFolderForm& form);
};

// A name under which a new folder may be made: not empty, not "." or "..", no separator.
bool isPlainFolderName(const QString& name);

} // namespace setup
} // namespace vk
