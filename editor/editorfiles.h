#pragma once
// The editor's file commands: load (from the file chooser or the recent-file list), append, save
// and save as, with the recent-file list. They work on the editor state and show what they did
// in the editor window, through its public calls; the window owns them and its menu and tool
// bar reach them.
#include "editor/recentfiles.h"

#include <QString>

#include <functional>

namespace vk {

class Tformedit;
class TladenForm;
struct EditorState;
struct EditorWindowControls;

class EditorFiles {
public:
    // `chooser` is the editor's file chooser, none until the program's start hands it in (and in
    // tests that open none).
    EditorFiles(Tformedit& editor, EditorState& state, const EditorWindowControls& controls, TladenForm* const& chooser);

    // Asks for the path of "save as"; empty when cancelled. Tests put their answer here.
    std::function<QString()> askSaveFileName;

    const RecentFileList& recentFiles() const { return recentFiles_; }

    void Rtseldateiladen1Click();
    void History8Click(int k); // k = the item's tag, 1..8
    void Dateikonkatisieren1Click();
    void Rtseldateispeichern1Click();
    void Rtseldateispeichernunter1Click();
    void LoadHistory();
    void UpdateHistoryMenu();
    // Loads a puzzle file once unsaved changes may go; `remember` puts it on the recent-file list.
    void LoadFile(const QString& path, bool remember);

private:
    void RefreshAfterFileRead();
    bool SaveTo(const QString& path);
    // Asks before a save would drop what the file at path holds behind its counted puzzles.
    bool SavingFewerAllowed(const QString& path);
    // Asks before a save would write over what someone else wrote into the file since.
    bool SavingOverOtherChangesAllowed(const QString& path);
    QString AskSaveFileNameWithDialog();
    bool DiscardChangesAllowed();

    Tformedit& editor_;
    EditorState& state_;
    const EditorWindowControls& controls_;
    TladenForm* const& chooser_;
    RecentFileList recentFiles_;
};

} // namespace vk
