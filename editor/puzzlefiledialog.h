#pragma once
// The puzzle-file chooser: a modal dialog that lists the puzzle files (".wbr") of a folder with
// the date, the number of puzzles and the version from each file's header, so the user sees what
// a file holds before loading it. The editor loads and appends files through it, the game's
// new-game dialog chooses the file of the next game with it.
//
//     dialog.setWindowTitle("Rätseldatei auswählen...");
//     if (AskPuzzleFile(dialog)) use(dialog.Dateiname);
#include <QDialog>
#include <QString>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace vk {

class TDirectoryListBox;
class TDriveComboBox;
class TLabel90;
class TVKButton;

class TladenForm : public QDialog {
public:
    explicit TladenForm(QWidget* parent = nullptr);
    ~TladenForm() override;

    // True when the dialog ended with an existing file chosen.
    bool Ergebnis = false;
    // Full path of the chosen entry (folder, separator, file name).
    QString Dateiname;

    TLabel90* Label901;
    TDriveComboBox* DriveComboBox1;
    TDirectoryListBox* DirectoryListBox1;
    QTreeWidget* ListView1; // "Dateiname", "Datum", "Anzahl Worträtsel", "Version"
    QLabel* Label1;
    QLabel* Label2; // full path of the selected entry
    TVKButton* OKbutton;
    TVKButton* ABBRUCHbutton;

    // The folder that the folder list shows.
    QString folder() const;

    // Handlers, also called by tests that stand in for the user.
    void FormShow();
    void DirectoryListBox1Change();
    void ListView1SelectItem(QTreeWidgetItem* item);
    void ListView1DblClick(QTreeWidgetItem* item);
    void OKbuttonClick();
    void ABBRUCHbuttonClick();

    // Whether the chosen entry can still be read as a file; when not (it went since it was
    // listed), says why as a load would, disables OK and answers false: the dialog stays open.
    bool ChosenFileStillThere();

    // Fills the list with the puzzle files of the folder shown.
    void ListPuzzleFiles();
    // One row: the file name; for a valid puzzle file also its date, count and version.
    void AddPuzzleFileToList(const QString& path);
};

// Runs the dialog modally in the program's folder. True when an existing file was chosen; its
// path is then in dialog.Dateiname. A failure while it runs is shown ("Fehler beim Laden: ...")
// and answers false.
bool AskPuzzleFile(TladenForm& dialog);

} // namespace vk
