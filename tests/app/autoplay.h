#pragma once
// Playing whole games through the real main window as a person would: the new-game dialog filled
// in seat by seat, the puzzle file chosen in the game's own chooser, the other forms answered by
// their default button; and a log of what the player sees, one line per event. vkautoplay and
// the whole-game tests use it.
#include "rules/displaytee.h"
#include "rules/gamestate.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QDialog;
class QWidget;

namespace vk {

class Tformneuspiel;
class TladenForm;

namespace autoplay {

// One seat of the new-game dialog.
struct Seat {
    QString name;
    bool computer = false;
};

// A left click in the middle of the widget.
void click(QWidget* widget);

// The person's part in the new-game dialog: each seat's name field typed anew (seats beyond the
// list emptied), its "Computerspieler" box ticked as asked, the puzzle file chosen through "..."
// (the chooser then opens modally: answer it with choosePuzzleFile), and "Start!" clicked. When
// the dialog did not take that puzzle file, "Abbruch" is clicked instead and the result is false:
// a game of another file is no game of this one.
bool fillNewGame(Tformneuspiel& dialog, const std::vector<Seat>& seats, const QString& puzzleFile);

// The person's part in the puzzle-file chooser: goes to the file's folder, clicks its row and
// "OK". False, with the chooser cancelled, when the chooser does not list the file or cannot load
// it; `reason` then says why.
bool choosePuzzleFile(TladenForm& chooser, const QString& path, std::string* reason = nullptr);

// Answers every modal form of a game as a person would by default: the new-game dialog and the
// chooser as above, the comment box "Weiter", the highscore table "Schließen"; the standings
// close by themselves when only computers play, otherwise their button is clicked as soon as it
// is enabled. Unknown forms are closed. Installs itself as the modal hook for its lifetime.
class DialogAnswers {
public:
    DialogAnswers(std::vector<Seat> seats, QString puzzleFile);
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // Problems met on the way (a file the chooser did not list, an unknown form), for stderr.
    const std::vector<std::string>& problems() const { return problems_; }
    // The new-game dialog did not get the puzzle file (the chooser did not list it or cannot load
    // it): no game was started.
    bool puzzleFileMissed() const { return puzzleFileMissed_; }

private:
    struct StandingsClicker;
    void answer(QDialog& dialog);

    std::vector<Seat> seats_;
    QString puzzleFile_;
    std::vector<std::string> problems_;
    bool puzzleFileMissed_ = false;
    std::unique_ptr<StandingsClicker> clicker_;
    ModalHook previous_;
};

// The first 24 entries of a fresh highscore table after these (name, total) entries were added in
// this order: each new total goes into entry 21 and is sorted in below the entries of equal total
// above it; what sinks below entry 24 is gone.
std::vector<std::pair<std::string, std::int32_t>> highscoreAfter(const std::vector<std::pair<std::string, std::int32_t>>& added);

// A text as one line of the log: UTF-8 of the text, each line break (CR LF, CR or LF) as "\n".
std::string logText(const QString& text);

// What the player sees, one line per event, in order:
//   box|caption|text   a message box (answered with its default button)
//   zeile|text         a new text of the message line
//   blase|text         a speech bubble
//   kommentar|text     the comment box
//   runde|n            a round starts (the bonus round carries its number too)
// While it lives it answers the message boxes, from the moment it is made, so that a box shown
// while the forms are made (a damaged file, a settings problem) is logged and answered too. It
// observes the game's display once it follows the game's state.
class EventLog : public GameDisplayObserver, public MessageBoxService {
public:
    using Sink = std::function<void(const std::string& line)>;
    explicit EventLog(Sink sink);
    // The state of the game whose rounds it logs.
    void follow(const GameState& state) { state_ = &state; }
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The message line has said "Das war's! Game over...".
    bool gameOver() const { return gameOver_; }
    // The text of the first box shown (a puzzle file the game could not load says why there).
    const std::string& firstBoxText() const { return firstBoxText_; }

    MsgAnswer show(const MessageBoxRequest& request) override;
    void MessageShown(const std::string& text) override;
    void SpeechBubbleShown(int player, int raise, const std::string& text) override;
    void CommentShown(const std::string& text) override;
    bool PuzzleCommentShown(const std::string& text) override;
    void RoundShown(const std::string& text) override;

private:
    void line(const std::string& kind, const std::string& text);

    const GameState* state_ = nullptr;
    Sink sink_;
    bool gameOver_ = false;
    std::string firstBoxText_;
};

} // namespace autoplay
} // namespace vk
