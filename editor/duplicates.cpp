/*
 * Runs the duplicate-search dialog. The user starts a search, steps through the matching pairs and
 * ticks puzzles to delete; closing the dialog deletes the ticked ones after a question. Start
 * normalises every text and builds a DuplicateIndex on a worker thread into building_. The worker
 * posts indexBuilt back to the dialog's thread, which joins the thread and moves the index into
 * index_. buildSerial_ ties each hand-over to its build: stopBuilder raises stopBuild_, joins,
 * drops building_ and bumps the serial, so a hand-over queued by an older build is ignored. walk_
 * holds the position in the pair walk, shown_ holds the pair on screen and marks_ holds the ticked
 * puzzle numbers.
 */
#include "editor/duplicates.h"

#include "components/formparts.h"
#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "editor/overview.h"
#include "helppages/help.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace vk {

namespace {

constexpr int FormWidth = 560;
constexpr int FormHeight = 348;
constexpr int TitleWidth = 25;
constexpr int BoardWidth = 225;
constexpr int BoardHeight = 117;
constexpr int Left = 40;
constexpr int RightBoardLeft = 305;

TVKButton* button(QWidget* parent, const QString& caption, QRect where)
{
    auto* b = new TVKButton(parent);
    b->setCaption(caption);
    b->setGeometry(where);
    return b;
}

QLabel* boardFrame(QWidget* parent, int left)
{
    auto* frame = new QLabel(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    // The frame is 4 pixels larger than the board picture, which sits 2 pixels in from the frame's
    // corner.
    frame->setGeometry(left, 92, BoardWidth + 4, BoardHeight + 4);
    return frame;
}

} // namespace

int DeleteMarkedPuzzles(const std::vector<int>& marks, PuzzleStore& store)
{
    // Each later mark is kept pointing at the same puzzle as the ones before it go, so the
    // marks name the puzzles as they stood when the user ticked them: remove those at once.
    std::vector<bool> marked(static_cast<std::size_t>(GetPuzzleCount(store)) + 1, false);
    for (int n : marks)
        if (n >= 1 && n <= GetPuzzleCount(store))
            marked[static_cast<std::size_t>(n)] = true;
    // The count is taken from the flags, so a number ticked twice is removed once.
    const int removed = static_cast<int>(std::count(marked.begin(), marked.end(), true));
    if (removed == 0)
        return 0;
    std::vector<TPuzzleRecord> kept;
    kept.reserve(static_cast<std::size_t>(GetPuzzleCount(store) - removed));
    for (int n = 1; n <= GetPuzzleCount(store); ++n)
        if (!marked[static_cast<std::size_t>(n)])
            kept.push_back(std::move(store.record(n)));
    const bool emptied = kept.empty();
    store.replace(store.header(), std::move(kept));
    if (emptied) {
        // The editor always has a puzzle to show.
        SetPuzzleCount(1, store);
        NewPuzzle(1, store);
    }
    return removed;
}

// Lists the marks in the order they were ticked: {7, 3, 12} gives "7, 3, 12".
QString markList(const std::vector<int>& marks)
{
    QStringList numbers;
    for (int n : marks)
        numbers << QString::number(n);
    return numbers.join(QStringLiteral(", "));
}

QImage puzzleBoardPicture(const PuzzleStore& store, int n)
{
    QImage picture(BoardWidth, BoardHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QFont font = makeFont(QStringLiteral("Verdana"), pointsToPixels(8), true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Puzzle 0 stands for no puzzle: it draws an all-blank board with "%" as its category.
    const std::string text = n == 0 ? std::string(PuzzleTextLength, ' ') : PadPuzzleText(store.record(n).Text);
    for (int r = 1; r <= PuzzleRows; ++r) {
        for (int c = 1; c <= PuzzleColumns; ++c) {
            const char t = text[static_cast<std::size_t>(c - 1 + PuzzleColumns * (r - 1))];
            // For c = 1 and r = 1 the cell runs from (5,5) to (19,25). The next column starts at x
            // = 19 and the next row at y = 25, so neighbouring cells share their border line.
            // Filled cells are yellow and blank ones grey.
            const QRect cell(QPoint(14 * c - 9, 20 * r - 15), QPoint(14 * c + 5, 20 * r + 5));
            painter.fillRect(cell, t != ' ' ? QColor(255, 255, 0) : QColor(192, 192, 192));
            painter.setPen(Qt::black);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            const QString ch = fromAnsi(std::string_view(&t, 1));
            // The character is centred on x = 14c - 2 and around y = 20r - 5; adding ascent turns
            // the top of the text into its baseline.
            painter.drawText(14 * c - 2 - metrics.horizontalAdvance(ch) / 2, 20 * r - 5 - metrics.height() / 2 + metrics.ascent(),
                             ch);
        }
    }
    const QString category = n == 0 ? QStringLiteral("%") : fromAnsi(store.record(n).Sachgebiet);
    const QString number = QString::number(n);
    const int th = metrics.height();
    // The category and the number are stacked at the bottom, each centred; the number sits 3
    // pixels above the bottom edge.
    painter.drawText(BoardWidth / 2 - metrics.horizontalAdvance(category) / 2, BoardHeight - 2 * th - 3 + metrics.ascent(),
                     category);
    painter.drawText(BoardWidth / 2 - metrics.horizontalAdvance(number) / 2, BoardHeight - th - 3 + metrics.ascent(), number);
    return picture;
}

TformDoppelteFinden::TformDoppelteFinden(QWidget* parent, PuzzleStore& store) : QDialog(parent), store_(store)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    setWindowTitle(QStringLiteral("Doppelte Worträtsel finden..."));
    setFixedSize(FormWidth, FormHeight);
    setFont(FontSpec{}.toFont());

    Label901 = sideTitle(this, QStringLiteral(" Doppelte Rätsel finden..."), TitleWidth, FormHeight);
    Label1 = plainLabel(this, QStringLiteral("Diese Funktion sucht nach Worträtseln, die doppelt in einer Datei vorkommen."),
                        {Left, 12, 500, 16});
    Label2 = plainLabel(this, QStringLiteral("Resultate können gelöscht oder im Editor angezeigt werden."),
                        {Left, 30, 500, 16});
    VKButton7 = button(this, QStringLiteral("Start"), {Left, 56, 100, 25});
    VKButton6 = button(this, QStringLiteral("Weiter"), {Left + 110, 56, 100, 25});
    Label3 = plainLabel(this, QString(), {Left + 225, 60, 270, 16});

    boardFrame(this, Left);
    boardFrame(this, RightBoardLeft);
    Image1 = new QLabel(this);
    Image1->setGeometry(Left + 2, 94, BoardWidth, BoardHeight);
    Image2 = new QLabel(this);
    Image2->setGeometry(RightBoardLeft + 2, 94, BoardWidth, BoardHeight);

    CheckBox1 = new TVKCheckbox(this);
    CheckBox1->setCaption(QStringLiteral("Dieses Rätsel löschen"));
    CheckBox1->setGeometry(Left, 222, 200, 20);
    CheckBox2 = new TVKCheckbox(this);
    CheckBox2->setCaption(QStringLiteral("Dieses Rätsel löschen"));
    CheckBox2->setGeometry(RightBoardLeft, 222, 200, 20);

    VKButton1 = button(this, QStringLiteral("Hilfe"), {Left, 306, 100, 25});
    VKButton5 = button(this, QStringLiteral("Schließen"), {RightBoardLeft + 129, 306, 100, 25});
    // Schließen is both the Enter default and the cancel button. reject is overridden to go the
    // same way, so every close offers to delete the marks.
    VKButton5->setDefault(true);
    VKButton5->setCancel(true);

    VKButton7->OnClick = [this](QWidget*) { VKButton7Click(); };
    VKButton6->OnClick = [this](QWidget*) { VKButton6Click(); };
    VKButton5->OnClick = [this](QWidget*) { VKButton5Click(); };
    VKButton1->OnClick = [this](QWidget*) { VKButton1Click(); };
}

TformDoppelteFinden::~TformDoppelteFinden()
{
    // The worker is joined before stopBuild_ and building_, which it uses, are destroyed.
    stopBuilder();
}

void TformDoppelteFinden::stopBuilder()
{
    // The order matters: the flag is raised and then the thread joined, so build returns early.
    // Only after the join may building_, which the worker writes, be freed.
    if (builder_.joinable()) {
        stopBuild_.store(true);
        builder_.join();
    }
    building_.reset();
    ++buildSerial_; // a hand-over still on its way is ignored
}

int TformDoppelteFinden::RunDuplicateSearch()
{
    // The dialog is centred on the primary screen's available area on each run; centring is
    // skipped when there is no screen.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    deleted_ = 0;
    execModal(*this);
    stopBuilder();
    return deleted_;
}

void TformDoppelteFinden::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows that the program causes reset the dialog. A spontaneous show from the window
    // system keeps the current pair and marks.
    if (!event->spontaneous())
        FormShow();
}

void TformDoppelteFinden::FormShow()
{
    stopBuilder();
    indexReady_ = false;
    shown_ = {0, 0};
    VKButton6->setEnabled(false);
    VKButton7->setEnabled(true);
    Label3->clear();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    DrawPuzzleBoard(0, 1);
    DrawPuzzleBoard(0, 2);
}

void TformDoppelteFinden::VKButton7Click()
{
    // Start is ignored while disabled, so a second click cannot start another build.
    if (!VKButton7->isEnabled())
        return;
    // A new search forgets earlier ticks.
    marks_.clear();
    VKButton7->setEnabled(false);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(GetPuzzleCount(store_)));
    // The texts are copied and normalised here on the dialog's thread; the worker gets only its
    // own vector and never touches store_.
    for (int k = 1; k <= GetPuzzleCount(store_); ++k)
        texts.push_back(NormalisedPuzzleText(store_.record(k).Text));
    Label3->setText(QStringLiteral("Die Rätsel werden verglichen..."));

    stopBuilder();
    stopBuild_.store(false);
    building_ = std::make_unique<DuplicateIndex>();
    // The serial is read after stopBuilder has bumped it, so this build's hand-over carries the
    // current value.
    const std::uint64_t serial = buildSerial_;
    DuplicateIndex* target = building_.get();
    // The worker builds into target, which building_ owns. It posts indexBuilt only after a
    // finished build; a stopped build posts nothing.
    builder_ = std::thread([this, target, serial, texts = std::move(texts)]() mutable {
        if (target->build(std::move(texts), stopBuild_))
            QMetaObject::invokeMethod(this, [this, serial] { indexBuilt(serial); }, Qt::QueuedConnection);
    });
}

void TformDoppelteFinden::indexBuilt(std::uint64_t serial)
{
    // A stale serial means stopBuilder ran after this build started, and its index has already
    // been discarded.
    if (serial != buildSerial_ || !building_)
        return;
    // The worker posts only as its last step, so this join waits at most for the thread to end.
    builder_.join();
    index_ = std::move(*building_);
    building_.reset();
    indexReady_ = true;
    Label3->clear();
    // {1, 1} places the walk before the first pair.
    walk_ = {1, 1};
    VKButton6->setEnabled(true);
    FindNextDuplicate();
}

void TformDoppelteFinden::FindNextDuplicate()
{
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    // next moves past the pair last shown, so each call shows the following hit.
    const auto hit = index_.next(walk_.first, walk_.second);
    if (hit.first != 0) {
        walk_ = hit;
        shown_ = hit;
        DrawPuzzleBoard(hit.first, 1);
        DrawPuzzleBoard(hit.second, 2);
        return;
    }
    // Parks the walk at its end, so any further next returns {0, 0} at once.
    walk_ = {index_.count(), index_.count()};
    DrawPuzzleBoard(0, 1);
    DrawPuzzleBoard(0, 2);
    messageBox(QStringLiteral("Hinweis"),
               QStringLiteral("Das Ende der Worträtseldatei wurde erreicht.\rEs wurden keine (weiteren) "
                              "Übereinstimmungen gefunden.\rSchließen Sie nun das Fenster, um alle markierten "
                              "Rätsel zu löschen."),
               MsgIcon::Information);
    VKButton6->setEnabled(false);
}

void TformDoppelteFinden::addMark(int n)
{
    // n > 0 skips the empty boards, where shown_ is 0. A puzzle ticked on two pairs is listed
    // once.
    if (n > 0 && std::find(marks_.begin(), marks_.end(), n) == marks_.end())
        marks_.push_back(n);
}

void TformDoppelteFinden::VKButton6Click()
{
    if (!VKButton6->isEnabled() || !indexReady_)
        return;
    // The ticks are read for the pair still on screen, before FindNextDuplicate clears the boxes
    // and moves on.
    if (CheckBox1->checked())
        addMark(shown_.first);
    if (CheckBox2->checked())
        addMark(shown_.second);
    FindNextDuplicate();
}

void TformDoppelteFinden::VKButton5Click()
{
    // Stopping first bumps the serial, so no hand-over from a running build acts after the dialog
    // closes.
    stopBuilder();
    if (!marks_.empty()) {
        const QString question = QStringLiteral("Sie haben folgende Rätsel zum Löschen markiert:\r") + markList(marks_) +
                                 QStringLiteral("\r\rMöchten Sie diese Rätsel wirklich löschen?");
        if (askYesDefaultNo(question)) {
            deleted_ += DeleteMarkedPuzzles(marks_, store_);
            marks_.clear();
            // storeChanged is optional and is called only after a deletion.
            if (storeChanged)
                storeChanged();
        }
    }
    // This calls QDialog::reject and not this class's reject, which would call back into
    // VKButton5Click.
    QDialog::reject();
}

void TformDoppelteFinden::reject()
{
    VKButton5Click(); // Escape and the window manager's close go the same way
}

void TformDoppelteFinden::VKButton1Click()
{
    OpenHelpPage("editor");
}

// Side 1 is the left board and any other side the right one; n = 0 draws the empty board.
void TformDoppelteFinden::DrawPuzzleBoard(int n, int side)
{
    (side == 1 ? Image1 : Image2)->setPixmap(QPixmap::fromImage(puzzleBoardPicture(store_, n)));
}

} // namespace vk
