#pragma once
// The wave-file chooser: a dialog component that lets the user pick a wave file (or a whole
// folder of them), showing each clicked file's frequency, resolution, channels and length and
// playing it at once; and its form THilfsForm, made anew for every run.
#include "components/folderlists.h"
#include "gameview/waveplayer.h"

#include <QDialog>
#include <QObject>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace vk {

class TLabel90;
class TVKButton;

class THilfsForm : public QDialog {
    Q_OBJECT
public:
    explicit THilfsForm(QWidget* parent = nullptr);

    // Resets the results and shows the form modally.
    void RunHilfsForm();

    // Called by the lists, and by tests that stand in for the user.
    void DirectoryChange(const QString& folder);
    void FileClick(const QString& path);
    void AllSoundsClick();
    void UpdateOkButton();
    void OkClick();
    void CancelClick();

    TLabel90* Label901;
    TDriveComboBox* DriveComboBox1;
    TDirectoryListBox* DirectoryListBox1;
    TFileListBox* FileListBox1;
    QGroupBox* GroupBox1;
    QLabel* Label5; // samples per second
    QLabel* Label6; // bits per sample
    QLabel* Label7; // channels
    QLabel* Label8; // length
    QCheckBox* alleklaenge;
    QLabel* Label9; // full path of the clicked file
    TVKButton* VKButton1; // OK
    TVKButton* VKButton2; // Abbruch
    TSoundAusgabe* SoundAusgabe1;

    bool Ergebnis = false;
    QString FileName;
    QString Directory;
    bool AllFiles = false;

private:
    void showNoInfo();
};

class TOpenWaveDialog : public QObject {
    Q_OBJECT
public:
    explicit TOpenWaveDialog(QObject* owner = nullptr);

    // 0 cancelled, 1 a file chosen (FileName), 2 the whole folder chosen (Directory).
    int RunOpenWaveDialog();

    QString Title = QStringLiteral("Klang laden...");
    QString InitialDir;
    bool AllowAllFilesInDir = false;

    QString FileName;
    QString Directory;
};

} // namespace vk
