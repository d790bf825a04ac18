#pragma once
// The puzzle editor: a window in which the user writes and changes the puzzles of one puzzle
// file (the 4 x 15 board, the category, the comment shown after solving, the difficulty). It
// works on the puzzle store of the editor state it is given directly: every edit changes the
// store's record at once. Its code is split by concern: formedit.cpp (opening, closing, caption, modified mark),
// editlayout.cpp (its components and menu), editpuzzle.cpp (the board's keys, the fields,
// navigation, new puzzle, row moves, centring, range deletion), edittools.cpp (the tool windows
// it opens); its file commands (load, append, save and the recent-file list) are a part of their
// own, EditorFiles (editorfiles.h).
//
// The main window opens it with OpenEditor() and hides itself; OnEditorClosed tells it that the
// editor has closed, so it shows itself again.
#include "editor/editorfiles.h"
#include "editor/recentfiles.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;

namespace vk {

class TBoardGrid;
class TDrehRegler;
class TFloat;
class TLabel90;
class TTexturpanel;
class TVKButton;
class TVKEdit;
class TVKSiebenSeg2;
class PuzzleStore;
struct EditorState;
class TvkPanel;
class TformDoppelteFinden;
class TladenForm;
class Tformratloesch;
class Tformstatis;
class Tformuebersic;

// The editor window's components; only the window itself (and a test's probe) reaches them.
struct EditorWindowControls {
    TTexturpanel* Texturpanel2 = nullptr; // tool bar
    TLabel90* Label901 = nullptr;         // side title
    TTexturpanel* Texturpanel1 = nullptr; // client area
    TBoardGrid* DrawGrid1 = nullptr;      // the board
    TVKEdit* VKEdit1 = nullptr;           // category
    TVKEdit* VKEdit2 = nullptr;           // comment
    QLabel* Label2 = nullptr;             // "Sachgebiet" below the category
    QComboBox* ComboBox1 = nullptr;       // difficulty
    TvkPanel* Panel1 = nullptr;
    TVKSiebenSeg2* siebenseg1 = nullptr;  // number of the current puzzle
    TVKButton* VKButton6 = nullptr;       // "<<"
    TDrehRegler* DrehRegler1 = nullptr;
    TVKButton* VKButton7 = nullptr;       // ">>"
    QSpinBox* SpinEdit1 = nullptr;
    TVKButton* VKButton1 = nullptr;       // "Gehe zu"
    std::array<QLabel*, 3> StatusPanels{}; // the status bar's three panels
    TFloat* Float2 = nullptr; // "Datei laden"
    TFloat* Float1 = nullptr; // "Datei sichern"
    TFloat* Float8 = nullptr; // "Neues Rätsel"
    TFloat* Float7 = nullptr; // "Übersicht"
    TFloat* Float6 = nullptr; // "Statistik"
    TFloat* Float4 = nullptr; // "Hilfe"
    TFloat* Float5 = nullptr; // "Minimieren"
    TFloat* Float3 = nullptr; // "Beenden"

    QAction* Rtseldateiladen1 = nullptr;
    QAction* Dateikonkatisieren1 = nullptr;
    QAction* Rtseldateispeichern1 = nullptr;
    QAction* Rtseldateispeichernunter1 = nullptr;
    std::array<QAction*, RecentFileList::MaxEntries> History{}; // History1 .. History8
    QAction* Rtseleditorbeenden1 = nullptr;
    QAction* NeuesRtsel1 = nullptr;
    QAction* Wortrtsellschen1 = nullptr;
    QAction* Zeilehoch1 = nullptr;
    QAction* Zeilerunter1 = nullptr;
    QAction* Horizontalausrichten1 = nullptr;
    QAction* bersicht1 = nullptr;
    QAction* Statistik1 = nullptr;
    QAction* DoppelteRtselfinden1 = nullptr;
    QAction* Help1 = nullptr;
};

// Window caption: this, then "[ file name ]" or "[ Keine Datei ]".
inline const QString EditorCaptionPrefix = QStringLiteral("Lunara Kreis - Rätseleditor ");

class Tformedit : public QMainWindow, private EditorWindowControls {
public:
    // The state (with its puzzle store) is the program's and outlives the window.
    explicit Tformedit(EditorState& state, QWidget* parent = nullptr);
    ~Tformedit() override;

    // Opens the editor on a fresh store (one welcome puzzle) with the jog dial's sensitivity
    // (degrees per step, 1..90) and shows it centred. A puzzle file given here is loaded at once,
    // without the open dialog (the file named on the command line). Restoring the window from the
    // task bar later opens nothing anew.
    void OpenEditor(const QString& puzzleFile, int sensitivity);
    // Called once the editor window has closed (the main window shows itself again).
    std::function<void()> OnEditorClosed;
    // Whether the editor stands asking whether to close without saving the changed file.
    bool IsAskingToClose() const { return askingToClose_; }
    // A request to end the program that came while that question stood: nothing is torn down
    // without the user's answer. "Yes" closes the editor and then calls OnClosedToEnd in place
    // of OnEditorClosed; "No" keeps both the editor and the program.
    void EndAfterAnswer() { endAfterAnswer_ = true; }
    std::function<void()> OnClosedToEnd;

    // The system's beep (a go-to number outside the store); tests count it.
    std::function<void()> beep;
    // ---- Life, caption and modified mark (formedit.cpp) -------------------------------------------
    void ShowCurrentPuzzle();
    void UpdateEditorCaption();
    void SetModifiedMark();
    void ClearModifiedMark();
    QString statusText(int panel) const;
    // Characters a field refused (the file cannot hold them): a short hint in the status bar's
    // middle panel, until the next puzzle is shown, and whole in a tip below the field.
    void ShowRefusalHint(QWidget* field, const QString& characters);
    // "Minimieren": the whole application leaves the screen, the overview included; restoring the
    // editor brings the windows back.
    void MinimiseApplication();
    bool FormCloseQuery();
    void FormClose();

    // ---- Puzzle editing and navigation (editpuzzle.cpp) --------------------------------------------
    // A character typed into the board, the category or the comment (Windows-1252 code).
    void KeyPressed(QWidget* field, char ch);
    // A key other than a character on the board: Insert and Delete; true when it was taken.
    bool KeyDown(QWidget* field, int key);
    void VKEdit1Change();
    void VKEdit2Change();
    void ComboBox1Change(int index);
    void GoToFirst();
    void GoToLast();
    void StepUp();
    void StepDown();
    void GoToClick();
    void NewPuzzle1Click();
    void RowsUpClick();
    void RowsDownClick();
    void CentreClick();
    void Wortrtsellschen1Click();

    // ---- File commands (editorfiles.h) -----------------------------------------------------------
    EditorFiles& files() { return files_; }

    // ---- Tool windows (edittools.cpp) -------------------------------------------------------------
    // The windows the editor opens: the overview, the statistics and the duplicate search, the
    // file chooser and the range deletion. The program's start makes them once and hands them
    // in; an editor without them (in tests) opens none.
    struct Tools {
        Tformuebersic* overview = nullptr;
        Tformstatis* statistics = nullptr;
        TformDoppelteFinden* duplicates = nullptr;
        TladenForm* puzzleFiles = nullptr;
        Tformratloesch* deleteRange = nullptr;
    };
    void setTools(const Tools& tools) { tools_ = tools; }
    // Each forwards to the tool window that does the work.
    void ShowOverview();
    void ShowStatistics();
    void FindDuplicates();
    // Closes the overview window when it is visible.
    void CloseOverview();
    // Tests put these in place of the tool windows to see which one a command reaches.
    std::function<void()> overviewRequested;
    std::function<void()> statisticsRequested;
    std::function<void()> duplicatesRequested;
    std::function<void()> overviewCloseRequested;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class EditorWindowProbe; // tests look at the components and play the user on them

    // editlayout.cpp
    void BuildWindow();
    void BuildMenu();
    void BuildToolbar();
    void BuildBoardArea();
    void BuildFieldsArea();
    void BuildNavigation();
    void BuildStatusBar();
    // formedit.cpp
    void FormCreate();
    void ResetStore();
    // editpuzzle.cpp
    using FieldGetter = std::function<std::string(int, const PuzzleStore&)>;
    using FieldSetter = std::function<void(int, std::string_view, PuzzleStore&)>;
    // Writes a field's text into the record shown when it differs; a change marks the file.
    void FieldChanged(const QString& shown, const FieldGetter& get, const FieldSetter& set);
    void GoTo(int number);
    void ChangeBoardText(const std::function<void(std::string&)>& change, bool markModified);
    // Runs a handler; an error it raises is shown and the editor goes on.
    void Guarded(const std::function<void()>& handler);

    EditorState& state_;
    Tools tools_;
    EditorFiles files_;
    // The other windows that MinimiseApplication took off the screen.
    std::vector<QPointer<QWidget>> minimisedWindows_;
    bool askingToClose_ = false;
    bool endAfterAnswer_ = false;
    QImage steintextur;
    QImage steindunkel;
};

} // namespace vk
