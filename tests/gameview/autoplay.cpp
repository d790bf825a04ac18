/*
 * Plays the game's dialogs the way a user would, with QTest mouse and key events, and records what
 * the game shows. DialogAnswers puts its own modal hook in place on construction and restores the
 * previous one on destruction. Each modal dialog is answered according to its type, and the
 * standings form is watched by a timer until its button becomes enabled. EventLog takes over as
 * message box service for its lifetime and sends every shown text to a sink as a "kind|text" line.
 * highscoreAfter builds the table a run is expected to leave.
 */
#include "autoplay.h"

#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "components/folderlists.h"
#include "editor/puzzlefiledialog.h"
#include "gameview/highscoreform.h"
#include "gameview/kommentar.h"
#include "gameview/neuspiel.h"
#include "gameview/zwischenst.h"
#include "platform/widgets/modal.h"
#include "platform/text.h"
#include "platform/timer.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace vk::autoplay {

// A left click at the widget's centre goes through the widget's own mouse handling, as a real
// click would, instead of calling a slot directly.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Seats are numbered from 1 to MaxSpieler, matching the edit and comp arrays. Seats beyond the
// given vector get an empty name and no computer. Button1 opens the file chooser, which the modal
// hook answers before VKButton1 is clicked.
void fillNewGame(Tformneuspiel& dialog, const std::vector<Seat>& seats)
{
    for (int sitz = 1; sitz <= MaxSpieler; ++sitz) {
        const std::size_t i = static_cast<std::size_t>(sitz - 1);
        const QString name = i < seats.size() ? seats[i].name : QString();
        QLineEdit* feld = dialog.edit[sitz]->lineEdit();
        feld->setFocus();
        feld->selectAll();
        // Select all and Backspace clear the old text through key events, just as typing replaces
        // it.
        QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, name);
        // The field's completion may have added the rest of a longer remembered name.
        if (dialog.edit[sitz]->currentText() != name) {
            // Example: typing "Ann" when "Anna" is remembered leaves "Anna". The range from 3 to 4
            // is selected and deleted, which leaves "Ann".
            feld->setSelection(static_cast<int>(name.size()), static_cast<int>(feld->text().size()));
            QTest::keyClick(feld, Qt::Key_Delete);
        }
        const bool computer = i < seats.size() && seats[i].computer;
        // A click toggles the box, so it is clicked only when the state differs from the wanted
        // one.
        if (dialog.comp[sitz]->checked() != computer)
            click(dialog.comp[sitz]);
    }
    click(dialog.Button1); // "...": the chooser
    click(dialog.VKButton1);
}

// Shows the file's folder and looks for its exact name in column 0. If the name is not listed, the
// chooser is cancelled so that its modal loop still ends, and false is returned.
bool choosePuzzleFile(TladenForm& chooser, const QString& path)
{
    const QFileInfo datei(path);
    chooser.DirectoryListBox1->setDirectory(datei.absolutePath());
    const QList<QTreeWidgetItem*> zeilen = chooser.ListView1->findItems(datei.fileName(), Qt::MatchExactly, 0);
    if (zeilen.isEmpty()) {
        click(chooser.ABBRUCHbutton);
        return false;
    }
    // The row is scrolled into view first, so that its rectangle lies inside the viewport and the
    // click lands on it.
    chooser.ListView1->scrollToItem(zeilen.front());
    const QRect zeile = chooser.ListView1->visualItemRect(zeilen.front());
    QTest::mouseClick(chooser.ListView1->viewport(), Qt::LeftButton, {}, zeile.center());
    click(chooser.OKbutton);
    return true;
}

// Clicks the standings' button once it is enabled, as a person waits for the totals.
struct DialogAnswers::StandingsClicker {
    // QPointer turns null if the form is destroyed, which the timer tests before touching it.
    QPointer<Tformzwistand> form;
    // answer switches this on when a standings form appears with a human seat, and onTimer
    // switches it off again.
    Timer poll{100, false};
};

// The previous hook is kept so that the destructor can put it back. The timer is switched off
// before the click, so a click that opens the next dialog cannot make the same handler click a
// second time.
DialogAnswers::DialogAnswers(std::vector<Seat> seats, QString puzzleFile)
    : seats_(std::move(seats)), puzzleFile_(std::move(puzzleFile)), clicker_(std::make_unique<StandingsClicker>())
{
    previous_ = setModalHook([this](QDialog& dialog) { answer(dialog); });
    clicker_->poll.onTimer = [this] {
        if (!clicker_->form || !clicker_->form->isVisible()) {
            clicker_->poll.setEnabled(false);
        } else if (clicker_->form->VKButton1->isEnabled()) {
            clicker_->poll.setEnabled(false);
            click(clicker_->form->VKButton1);
        }
    };
}

DialogAnswers::~DialogAnswers()
{
    setModalHook(std::move(previous_));
}

// Each dialog is answered according to its dynamic type. Any other form is recorded in problems_
// and rejected, so an unexpected dialog cannot leave the run stuck in a modal loop.
void DialogAnswers::answer(QDialog& dialog)
{
    if (auto* neu = dynamic_cast<Tformneuspiel*>(&dialog)) {
        fillNewGame(*neu, seats_);
    } else if (auto* wahl = dynamic_cast<TladenForm*>(&dialog)) {
        if (!choosePuzzleFile(*wahl, puzzleFile_)) {
            puzzleFileMissed_ = true;
            problems_.push_back("the puzzle-file chooser does not list " + puzzleFile_.toStdString());
        }
    } else if (auto* kommentar = dynamic_cast<TformKommentar*>(&dialog)) {
        click(kommentar->VKButton1);
    } else if (auto* tabelle = dynamic_cast<Tformhigh*>(&dialog)) {
        click(tabelle->VKButton3);
    } else if (auto* stand = dynamic_cast<Tformzwistand*>(&dialog)) {
        bool mensch = false;
        for (const Seat& sitz : seats_)
            mensch = mensch || !sitz.computer;
        // With computer seats only, no click is arranged.
        if (mensch) {
            clicker_->form = stand;
            clicker_->poll.setEnabled(true);
        }
    } else {
        problems_.push_back("closed an unexpected form: " + dialog.windowTitle().toStdString());
        dialog.reject();
    }
}

// Starts from 24 "Unbelegt" rows scoring 99 down to 76. Each added entry overwrites row index 20
// and the table is sorted again, stably and in descending order. Example: adding ("A", 90)
// replaces the 79 and lands right after the existing 90, since stability keeps older equal scores
// first.
std::vector<std::pair<std::string, std::int32_t>> highscoreAfter(const std::vector<std::pair<std::string, std::int32_t>>& added)
{
    std::vector<std::pair<std::string, std::int32_t>> table;
    for (int k = 1; k <= 24; ++k)
        table.emplace_back("Unbelegt", 100 - k);
    for (const auto& entry : added) {
        table[20] = entry;
        std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    return table;
}

// Line breaks become a literal \n so that each event stays on one log line. CRLF is replaced
// first, so that it gives one marker, not two.
std::string logText(const QString& text)
{
    QString zeile = text;
    zeile.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    zeile.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    zeile.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return zeile.toUtf8().toStdString();
}

// Registers itself as message box service, and the destructor removes it again with nullptr. An
// EventLog must therefore not outlive a later service that was set.
EventLog::EventLog(const GameState& state, Sink sink) : state_(state), sink_(std::move(sink))
{
    setMessageBoxService(this);
}

EventLog::~EventLog()
{
    setMessageBoxService(nullptr);
}

void EventLog::line(const std::string& kind, const std::string& text)
{
    sink_(kind + "|" + text);
}

// Each box is logged and answered with its default answer, so the game goes on without anyone
// there.
MsgAnswer EventLog::show(const MessageBoxRequest& request)
{
    line("box", logText(request.caption) + "|" + logText(request.text));
    return defaultAnswer(request);
}

// The flag is set only on this exact text; any other wording leaves gameOver_ unchanged.
void EventLog::MessageShown(const std::string& text)
{
    line("zeile", logText(fromAnsi(text)));
    if (text == "Das war's! Game over...")
        gameOver_ = true;
}

void EventLog::SpeechBubbleShown(int, int, const std::string& text)
{
    line("blase", logText(fromAnsi(text)));
}

void EventLog::CommentShown(const std::string& text)
{
    line("kommentar", logText(fromAnsi(text)));
}

// Logged under the same kind as CommentShown; the caller always gets false.
bool EventLog::PuzzleCommentShown(const std::string& text)
{
    line("kommentar", logText(fromAnsi(text)));
    return false;
}

// The prefix test rfind(normal, 0) == 0 checks only the start of the text. "Runde 3" logs
// "runde|3" and "Runde 0" logs nothing. Any other text, such as "Bonusr.", logs the round counter
// from the game state.
void EventLog::RoundShown(const std::string& text)
{
    // "Runde n" opens round n, "Bonusr." the bonus round, which is the round the counter names;
    // "Runde 0" closes the game.
    const std::string normal = "Runde ";
    if (text.rfind(normal, 0) == 0) {
        const std::string nummer = text.substr(normal.size());
        if (nummer != "0")
            line("runde", nummer);
        return;
    }
    line("runde", std::to_string(state_.Rundenzaehler));
}

} // namespace vk::autoplay
