// The editor's file commands: load, load from the recent-file list, append, save and save as.
// A load or append that fails leaves the editor on its current file; a save that fails keeps the
// modified mark, and the old file stays whole (the store writes through a temporary file).
#include "components/vkedit.h"
#include "components/formparts.h"
#include "editor/editorstate.h"
#include "editor/editorfiles.h"
#include "editor/formedit.h"
#include "editor/puzzlefiledialog.h"
#include "puzzles/puzzlestore.h"
#include "platform/folders.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

namespace vk {

namespace {

// "120 Bytes (1 weiteres Rätsel)": what a file holds after its counted records.
QString restText(const PuzzleFileRest& rest)
{
    QString text = QStringLiteral("%1 Bytes").arg(rest.bytes);
    if (rest.moreRecords)
        text += QStringLiteral(" (mindestens %1 weitere Rätsel)").arg(rest.records);
    else if (rest.records == 1)
        text += QStringLiteral(" (1 weiteres Rätsel)");
    else if (rest.records > 1)
        text += QStringLiteral(" (%1 weitere Rätsel)").arg(rest.records);
    return text;
}

// A file that holds more than its header counts: said once, when it is read.
void reportFileRest(const QString& path, int counted, const PuzzleFileRest& rest)
{
    if (rest.empty())
        return;
    messageBox(QStringLiteral("Hinweis"),
               QStringLiteral("Die Rätseldatei \"%1\" enthält mehr, als ihr Kopf angibt: hinter den %2 gezählten "
                              "Rätseln folgen noch %3.\r\nDieser Teil wurde nicht geladen.")
                   .arg(QFileInfo(path).fileName(), QString::number(counted), restText(rest)),
               MsgIcon::Warning);
}

} // namespace

EditorFiles::EditorFiles(Tformedit& editor, EditorState& state, const EditorWindowControls& controls, TladenForm* const& chooser)
    : editor_(editor), state_(state), controls_(controls), chooser_(chooser)
{
    askSaveFileName = [this] { return AskSaveFileNameWithDialog(); };
}

void EditorFiles::LoadHistory()
{
    recentFiles_.readSettings();
    UpdateHistoryMenu();
}

void EditorFiles::UpdateHistoryMenu()
{
    for (int k = 1; k <= RecentFileList::MaxEntries; ++k) {
        QAction* item = controls_.History[static_cast<std::size_t>(k - 1)];
        item->setVisible(k <= recentFiles_.count());
        if (k <= recentFiles_.count())
            item->setText(RecentFileList::menuCaption(recentFiles_.file(k)));
    }
}

bool EditorFiles::DiscardChangesAllowed()
{
    if (!state_.EditorModified)
        return true;
    return askYesDefaultNo(QStringLiteral("Aktuelle Datei wurde noch nicht gespeichert!\r\nÄnderungen verwerfen?"));
}

void EditorFiles::Rtseldateiladen1Click()
{
    if (!chooser_)
        return; // the program start makes it
    chooser_->setWindowTitle(QStringLiteral("Rätseldatei laden..."));
    if (!AskPuzzleFile(*chooser_))
        return;
    LoadFile(chooser_->Dateiname, true);
}

void EditorFiles::History8Click(int k)
{
    if (k < 1 || k > recentFiles_.count())
        return;
    LoadFile(recentFiles_.file(k), false);
}

void EditorFiles::LoadFile(const QString& path, bool remember)
{
    // The question comes after the file was chosen.
    if (!DiscardChangesAllowed())
        return;
    editor_.CloseOverview();
    editor_.repaint(); // drawn before the possibly long load
    PuzzleFileRest rest;
    if (!LoadPuzzleFile(path, state_.store, &rest)) {
        // The store said why; the editor stays on the file it had.
        editor_.ShowCurrentPuzzle();
        return;
    }
    state_.EditorFileName = path;
    editor_.UpdateEditorCaption();
    RefreshAfterFileRead();
    editor_.ClearModifiedMark();
    reportFileRest(path, GetPuzzleCount(state_.store), rest);
    if (remember) {
        recentFiles_.remember(path);
        UpdateHistoryMenu();
        recentFiles_.writeSettings();
    }
}

void EditorFiles::Dateikonkatisieren1Click()
{
    if (!chooser_)
        return; // the program start makes it
    chooser_->setWindowTitle(QStringLiteral("Rätseldatei hinten anhängen..."));
    if (!AskPuzzleFile(*chooser_))
        return;
    editor_.CloseOverview();
    editor_.repaint();
    const QString path = chooser_->Dateiname;
    const int before = GetPuzzleCount(state_.store);
    const int inFile = IsPuzzleFile(path) ? FilePuzzleCount(path) : 0;
    PuzzleFileRest rest;
    if (!AppendPuzzleFile(path, state_.store, &rest))
        return; // the store said why and holds what it held
    const int taken = GetPuzzleCount(state_.store) - before;
    const bool whole = taken >= inFile;
    if (whole) {
        // The appended file becomes the current file: a later save writes the combined store into it.
        state_.EditorFileName = path;
        editor_.UpdateEditorCaption();
    }
    RefreshAfterFileRead();
    editor_.SetModifiedMark();
    reportFileRest(path, inFile, rest);
    if (!whole) {
        // Saving the cut store into the appended file would lose its last puzzles: the current file
        // stays the one it was.
        messageBox(QStringLiteral("Hinweis"),
                   QStringLiteral("Die Rätseldatei \"%1\" enthält %2 Rätsel, angehängt wurden nur %3: eine Rätseldatei "
                                  "fasst höchstens %4 Rätsel.\r\n%5 Rätsel wurden nicht übernommen.\r\n"
                                  "Die angehängte Datei wird deshalb nicht zur aktuellen Datei.")
                       .arg(QFileInfo(path).fileName(), QString::number(inFile), QString::number(taken),
                            QString::number(MaxPuzzles), QString::number(inFile - taken)),
                   MsgIcon::Warning);
    }
}

void EditorFiles::RefreshAfterFileRead()
{
    // An empty file still gives the editor a puzzle to show; it is no change of the file.
    AddBlankPuzzleIfEmpty(state_.store);
    controls_.VKEdit1->clearWords();
    controls_.VKEdit1->beginUpdate();
    for (int k = 1; k <= GetPuzzleCount(state_.store); ++k)
        controls_.VKEdit1->addWord(GetSachgebiet(k, state_.store));
    controls_.VKEdit1->endUpdate();
    state_.CurrentPuzzle = 1;
    editor_.ShowCurrentPuzzle();
    controls_.StatusPanels[2]->setText(QStringLiteral("Rätseldatei wurde geladen - %1 Einträge").arg(GetPuzzleCount(state_.store)));
}

void EditorFiles::Rtseldateispeichern1Click()
{
    if (state_.EditorFileName.isEmpty()) {
        Rtseldateispeichernunter1Click();
        return;
    }
    editor_.repaint();
    editor_.UpdateEditorCaption();
    if (state_.store.fileChangedSinceKnown(state_.EditorFileName)) {
        if (!SavingOverOtherChangesAllowed(state_.EditorFileName))
            return;
    } else if (!SavingFewerAllowed(state_.EditorFileName)) {
        return;
    }
    SaveTo(state_.EditorFileName);
}

bool EditorFiles::SavingFewerAllowed(const QString& path)
{
    // Puzzles the user deleted are meant to go; what is asked about is only what the file holds
    // that never reached the editor: the bytes after its counted puzzles, which no load takes in.
    // Both are known from the load, without reading the file again.
    const KnownPuzzleFile& known = state_.store.knownFile();
    if (known.path != path || known.rest.empty())
        return true;
    return askYesDefaultNo(QStringLiteral("Die Datei \"%1\" enthält hinter ihren %2 Rätseln noch %3, die beim "
                                          "Speichern verloren gingen.\r\nWollen Sie die Datei trotzdem überschreiben?")
                               .arg(QFileInfo(path).fileName(), QString::number(known.counted), restText(known.rest)));
}

bool EditorFiles::SavingOverOtherChangesAllowed(const QString& path)
{
    // Another editor or program may have written the file since it was loaded or saved here;
    // writing now would lose what it wrote.
    if (!state_.store.fileChangedSinceKnown(path))
        return true;
    return askYesDefaultNo(QStringLiteral("Die Datei \"%1\" wurde seit dem Laden verändert. Trotzdem speichern?")
                               .arg(QFileInfo(path).fileName()));
}

void EditorFiles::Rtseldateispeichernunter1Click()
{
    const QString path = askSaveFileName ? askSaveFileName() : QString();
    if (path.isEmpty())
        return;
    editor_.repaint();
    if (!SaveTo(path))
        return;
    state_.EditorFileName = path;
    editor_.UpdateEditorCaption();
}

bool EditorFiles::SaveTo(const QString& path)
{
    // A failed write is reported by the store; the file stays changed and the old file whole.
    if (!SavePuzzleFile(path, state_.store)) {
        controls_.StatusPanels[2]->setText(QStringLiteral("Rätseldatei wurde nicht gespeichert"));
        return false;
    }
    controls_.StatusPanels[2]->setText(QStringLiteral("Rätseldatei wurde gespeichert"));
    editor_.ClearModifiedMark();
    return true;
}

QString EditorFiles::AskSaveFileNameWithDialog()
{
    QFileDialog dialog(&editor_, QStringLiteral("Rätseldatei speichern unter..."), programFolder() + QLatin1Char('/'),
                       QStringLiteral("Lunara Kreis-Rätseldateien (*.wbr)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // runs modally like every dialog here
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked below, through the message boxes
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("wbr"));
    while (execModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().front();
        if (!QFileInfo::exists(path))
            return path;
        if (askYesDefaultNo(QStringLiteral("Die Datei \"%1\" ist schon vorhanden.\r\nSoll sie ersetzt werden?")
                                .arg(QFileInfo(path).fileName())))
            return path;
    }
    return {};
}

} // namespace vk
