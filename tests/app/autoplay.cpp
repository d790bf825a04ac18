/*
 * Drives the game's modal forms with simulated mouse and key events, and turns what the game shows
 * into log lines. DialogAnswers puts itself in the modal hook and hands each form to fillNewGame
 * or choosePuzzleFile by its type, or clicks its default button. A timer waits for the standings
 * button to become enabled. Clicking "..." in fillNewGame opens the chooser modally, so the hook
 * answers it (and may set puzzleFileMissed_) before fillNewGame reads the chosen file back.
 * EventLog writes every message box and display callback to its sink as "kind|text" lines, and
 * notes the game's end and the first box text.
 */
#include "autoplay.h"

#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "components/folderlists.h"
#include "editor/puzzlefiledialog.h"
#include "gameview/highscoreform.h"
#include "gameview/commentbox.h"
#include "gameview/newgamedialog.h"
#include "gameview/standingsform.h"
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

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

namespace {

// The same entry of the file system, however the two paths spell it.
bool samePlace(const QString& a, const QString& b)
{
    // An empty path never names a place, so two empty paths do not match.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString first = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty when `a` does not exist, so absolute paths are compared instead.
    // Otherwise symlinks resolve, and a link matches the file it points to.
    return first.isEmpty() ? QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath()
                           : first == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool fillNewGame(Tformneuspiel& dialog, const std::vector<Seat>& seats, const QString& puzzleFile)
{
    for (int seat = 1; seat <= MaxPlayers; ++seat) {
        const std::size_t i = static_cast<std::size_t>(seat - 1);
        // Seats past the end of the list get an empty name, which clears that field.
        const QString name = i < seats.size() ? seats[i].name : QString();
        QLineEdit* edit = dialog.edit[seat]->lineEdit();
        edit->setFocus();
        edit->selectAll();
        // Selecting everything and pressing Backspace empties the field the way a person would.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, name);
        // The field's completion may have added the rest of a longer remembered name.
        if (dialog.edit[seat]->currentText() != name) {
            // Selects from the end of the typed name to the end of the text. For example, "Anna"
            // completed to "Annabel" selects from 4 and deletes "bel".
            edit->setSelection(static_cast<int>(name.size()), static_cast<int>(edit->text().size()));
            QTest::keyClick(edit, Qt::Key_Delete);
        }
        const bool computer = i < seats.size() && seats[i].computer;
        // A click toggles the box, so it is clicked only when the state differs.
        if (dialog.comp[seat]->checked() != computer)
            click(dialog.comp[seat]);
    }
    click(dialog.Button1); // "...": the chooser
    // By now the hook has answered the chooser, so PuzzleFile() shows what was taken. Comparing
    // with samePlace accepts a link or another spelling of the same path.
    if (!samePlace(dialog.PuzzleFile(), puzzleFile)) {
        click(dialog.VKButton2); // "Abbruch"
        return false;
    }
    click(dialog.VKButton1);
    return true;
}

bool choosePuzzleFile(TladenForm& chooser, const QString& path, std::string* reason)
{
    const QFileInfo puzzle(path);
    const auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why.toStdString();
        click(chooser.ABBRUCHbutton);
        return false;
    };
    chooser.DirectoryListBox1->setDirectory(puzzle.absolutePath());
    // setDirectory may fail to reach the folder, so the folder it landed on is checked.
    if (!samePlace(chooser.DirectoryListBox1->directory(), puzzle.absolutePath()))
        return refuse(QStringLiteral("the puzzle-file chooser does not go to the folder ") + puzzle.absolutePath());
    // Names differ by case too: "Begriffe.wbr" is another file than "begriffe.wbr".
    const QList<QTreeWidgetItem*> lines =
        chooser.ListView1->findItems(puzzle.fileName(), Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
    if (lines.isEmpty())
        return refuse(QStringLiteral("the puzzle-file chooser does not list ") + path);
    // The row is scrolled into view first, so its rectangle lies inside the viewport where the
    // click lands.
    chooser.ListView1->scrollToItem(lines.front());
    const QRect rowRect = chooser.ListView1->visualItemRect(lines.front());
    QTest::mouseClick(chooser.ListView1->viewport(), Qt::LeftButton, {}, rowRect.center());
    // Clicking the row may select it but leave OK disabled, or select some other file.
    if (!chooser.OKbutton->isEnabled() || !samePlace(chooser.Dateiname, path)) {
        // The chooser shows why it will not load the file as the row's tip.
        const QTreeWidgetItem* row = lines.front();
        QString why = row->toolTip(0);
        if (why.isEmpty())
            why = QStringLiteral("the chooser gives no reason");
        return refuse(QStringLiteral("the puzzle-file chooser cannot load %1: %2").arg(path, why));
    }
    click(chooser.OKbutton);
    return true;
}

// Clicks the standings' button once it is enabled, as a person waits for the totals.
struct DialogAnswers::StandingsClicker {
    QPointer<Tformzwistand> form;
    Timer poll{100, false};
};

DialogAnswers::DialogAnswers(std::vector<Seat> seats, QString puzzleFile)
    : seats_(std::move(seats)), puzzleFile_(std::move(puzzleFile)), clicker_(std::make_unique<StandingsClicker>())
{
    // The previous hook is kept so the destructor can restore it. Until then the lambda uses
    // `this`.
    previous_ = setModalHook([this](QDialog& dialog) { answer(dialog); });
    clicker_->poll.onTimer = [this] {
        // QPointer becomes null once the form is deleted. A hidden or deleted form stops the
        // polling without a click.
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

void DialogAnswers::answer(QDialog& dialog)
{
    if (auto* newGameForm = dynamic_cast<Tformneuspiel*>(&dialog)) {
        // When the chooser already failed, it recorded the reason and set the flag, so no second
        // problem is added.
        if (!fillNewGame(*newGameForm, seats_, puzzleFile_) && !puzzleFileMissed_) {
            puzzleFileMissed_ = true;
            problems_.push_back("the new-game dialog did not take the puzzle file " + puzzleFile_.toStdString());
        }
    } else if (auto* choice = dynamic_cast<TladenForm*>(&dialog)) {
        std::string reason;
        if (!choosePuzzleFile(*choice, puzzleFile_, &reason)) {
            puzzleFileMissed_ = true;
            problems_.push_back(reason);
        }
    } else if (auto* commentForm = dynamic_cast<TformKommentar*>(&dialog)) {
        click(commentForm->VKButton1);
    } else if (auto* highscoreForm = dynamic_cast<Tformhigh*>(&dialog)) {
        click(highscoreForm->VKButton3);
    } else if (auto* standings = dynamic_cast<Tformzwistand*>(&dialog)) {
        bool human = false;
        for (const Seat& seat : seats_)
            human = human || !seat.computer;
        // Polling starts only when at least one seat is human.
        if (human) {
            clicker_->form = standings;
            clicker_->poll.setEnabled(true);
        }
    } else {
        problems_.push_back("closed an unexpected form: " + dialog.windowTitle().toStdString());
        // Rejecting ends the form's modal loop, so the run does not hang waiting for a person.
        dialog.reject();
    }
}

std::vector<std::pair<std::string, std::int32_t>> highscoreAfter(const std::vector<std::pair<std::string, std::int32_t>>& added)
{
    std::vector<std::pair<std::string, std::int32_t>> table;
    // Holds 24 placeholder entries with totals 99 down to 76.
    for (int k = 1; k <= 24; ++k)
        table.emplace_back("Unbelegt", 100 - k);
    for (const auto& entry : added) {
        // Entry 21 (total 79) is overwritten, then a stable sort by descending total places the
        // newcomer after equal totals. For example, 90 lands after the placeholder 90 as entry 11.
        table[20] = entry;
        std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    return table;
}

std::string logText(const QString& text)
{
    QString escaped = text;
    // CR LF is replaced before lone CR or LF, so it becomes one "\n" rather than two.
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return escaped.toUtf8().toStdString();
}

EventLog::EventLog(Sink sink) : sink_(std::move(sink))
{
    // Registering in the constructor answers boxes shown while the forms are still being made.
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

MsgAnswer EventLog::show(const MessageBoxRequest& request)
{
    line("box", logText(request.caption) + "|" + logText(request.text));
    // Only the first box's text is kept, since later boxes find it set.
    if (firstBoxText_.empty())
        firstBoxText_ = logText(request.text);
    return defaultAnswer(request);
}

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

bool EventLog::PuzzleCommentShown(const std::string& text)
{
    line("kommentar", logText(fromAnsi(text)));
    return false;
}

void EventLog::RoundShown(const std::string& text)
{
    // "Runde n" opens round n, "Bonusr." the bonus round, which is the round the counter names;
    // "Runde 0" closes the game.
    const std::string normal = "Runde ";
    // rfind at position 0 tests for a prefix. "Runde 0" is matched here but not logged.
    if (text.rfind(normal, 0) == 0) {
        const std::string number = text.substr(normal.size());
        if (number != "0")
            line("runde", number);
        return;
    }
    // Other texts take the number from the round counter, and only after follow() has been called.
    if (state_)
        line("runde", std::to_string(state_->Rundenzaehler));
}

} // namespace vk::autoplay
