#pragma once
// The windows of the game and of the puzzle editor, each made once at the program start in a
// fixed order behind the splash window. They all live until the program ends and are freed
// once, the last one made first. This is the one place that knows them all: once every form is
// made, each is handed the others it opens (the main window its dialogs and the way into the
// editor, the editor its tool windows), so nothing makes a second one on demand and no window
// looks another up.
#include "editor/editorstate.h"
#include "puzzles/puzzlestore.h"

#include <QString>

#include <functional>
#include <memory>

namespace vk {

class TformPasswortAbfrage;
class TformKommentar;
class TformDoppelteFinden;
class Tformmain;
class Tformneuspiel;
class Tformueber;
class Tformedit;
class Tformzwistand;
class Tformuebersic;
class Tformstatis;
class Tformhigh;
class Tformfort;
class Tformoptio;
class TladenForm;
class Tformratloesch;
class TformHighLoesch;

class GameForms {
public:
    GameForms();
    ~GameForms();
    GameForms(const GameForms&) = delete;
    GameForms& operator=(const GameForms&) = delete;

    // One step of the splash window: its status text, shown before the form is made.
    using ProgressStep = std::function<void(const QString& text)>;

    // Makes the password prompt, the comment box and the duplicate search, then every form of
    // the start table with its step, then hands each form the others it uses. Called once.
    void CreateForms(const ProgressStep& step);
    // The last step: the main window is shown (its first show reads the settings).
    void ShowMainWindow(const ProgressStep& step);

    // A request to end the program from outside (a logout, Ctrl+C): the editor with unsaved
    // changes is asked first, as at the user's own Quit; a running game ends without a question
    // (nobody clicked), and the main window closes, writing the settings and releasing the sound,
    // once the editor agreed. A request that comes while the editor stands asking waits for the
    // answer: "Yes" closes the editor and ends the program, "No" keeps both. False when the
    // program goes on (for now); then nothing was torn down.
    bool EndOnRequest();

    // The puzzle store the game draws from and the editor works on (never both at once), and
    // what the editor and its tools share; made before the forms and freed after them.
    PuzzleStore PuzzleTable;
    EditorState editorState{PuzzleTable};

    // In the order they are made; freed in reverse.
    std::unique_ptr<TformPasswortAbfrage> formPasswortAbfrage;
    std::unique_ptr<TformKommentar> formKommentar;
    std::unique_ptr<TformDoppelteFinden> formDoppelteFinden;
    std::unique_ptr<Tformmain> formmain;
    std::unique_ptr<Tformneuspiel> formneuspiel;
    std::unique_ptr<Tformueber> formueber;
    std::unique_ptr<Tformedit> formedit;
    std::unique_ptr<Tformzwistand> formzwistand;
    std::unique_ptr<Tformuebersic> formuebersic;
    std::unique_ptr<Tformstatis> formstatis;
    std::unique_ptr<Tformhigh> formhigh;
    std::unique_ptr<Tformfort> formfort;
    std::unique_ptr<Tformoptio> formoptio;
    std::unique_ptr<TladenForm> ladenForm;
    std::unique_ptr<Tformratloesch> formratloesch;
    std::unique_ptr<TformHighLoesch> formHighLoesch;

private:
    void connectForms();
};

} // namespace vk
