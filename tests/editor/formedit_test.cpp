/*
 * Exercises the puzzle editor window Tformedit the way a user does: through its menu actions, tool
 * buttons, board grid, text fields and the modal dialogs it opens. The Editor fixture builds the
 * window over the base fixture's editorState and puzzles store, hands it the file chooser and the
 * range-deletion dialog, and counts close notifications and beeps through the callbacks it
 * installs. ScopedModalHook callbacks play the user inside modal dialogs, the base fixture's boxes
 * recorder captures and answers message boxes, and saved results are checked by reading the
 * written puzzle files back. The tests cover opening, typing, row moves, navigation, loading,
 * appending, the recent-file list, saving and its guards, range deletion, refused characters and
 * window details.
 */
#include "editor/formedit.h"

#include "components/drehregler.h"
#include "components/float.h"
#include "components/vkbutton.h"
#include "components/vkedit.h"
#include "components/vksiebenseg2.h"
#include "editor/boardgrid.h"
#include "editor/deleterange.h"
#include "editor/editorstate.h"
#include "editor/openeditor.h"
#include "editor/overview.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"
#include "editor/passwordprompt.h"
#include "editor/puzzlefiledialog.h"
#include "tests/support/editor_fixtures.h"
#include "tests/support/tipshot.h"
#include "user_input.h"
#include "editorprobe.h"
#include "rules/settingsstore.h"
#include "rules/passwordhash.h"
#include "platform/widgets/modal.h"
#include "platform/widgets/opener.h"
#include "platform/text.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QProcess>

#include <chrono>
#include <thread>

using namespace vk;
using namespace vk::literals;
using vk::testing::Puzzle;

namespace {

// The title shown while no file is loaded; tests compare against it to confirm a cancelled save
// did not name a file.
const QString Welcome = QStringLiteral("Lunara Kreis - Rätseleditor [ Keine Datei ]");

// A failed open is recorded as a test failure with the path, rather than passing silently with an
// empty result.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class Editor : public vk::testing::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        makeEditor();
    }
    // Rebuilds the window over the shared editorState. Only the chooser and the range dialog are
    // handed in; one test also passes an overview in the first slot, and the other slots stay
    // null. The two callbacks turn closes and beeps into counters the tests read.
    void makeEditor()
    {
        editor = std::make_unique<Tformedit>(editorState);
        editor->setTools({nullptr, nullptr, nullptr, &chooser, &rangeDialog});
        editor->OnEditorClosed = [this] { ++closed; };
        editor->beep = [this] { ++beeps; };
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down the state it was built on.
        editor.reset();
        EditorTest::TearDown();
    }

    void open(const QString& file = {}) { editor->OpenEditor(file, 20); }

    QString puzzleFile(const QString& name, const std::vector<Puzzle>& puzzles)
    {
        return vk::testing::writePuzzleFile(inFolder(name), puzzles);
    }
    // The board is four rows of 15 characters in one 60-character text, so row r is the slice
    // starting at r*15; row(1) is characters 15 to 29.
    std::string row(int r) const { return GetPuzzleText(editorState.CurrentPuzzle, puzzles).substr(static_cast<std::size_t>(r) * 15, 15); }
    void onBoard(BoardCell cell)
    {
        // The grid must have focus before the cursor is set, so that the keys typed next reach it.
        controls(*editor).DrawGrid1->setFocus();
        controls(*editor).DrawGrid1->setCursor(cell);
    }
    // Runs the puzzle-file chooser with the user's part played by the given steps.
    void whenTheChooserOpens(std::function<void(TladenForm&)> user)
    {
        hook_.reset(); // the hook before goes first, or its end would take the new one away
        // Only the file chooser is played by the given steps; any other modal dialog passes
        // through the hook untouched.
        hook_ = std::make_unique<ScopedModalHook>([user](QDialog& shown) {
            if (auto* chooser = dynamic_cast<TladenForm*>(&shown))
                user(*chooser);
        });
    }
    static void choose(TladenForm& chooser, const QString& name)
    {
        const auto rows = chooser.ListView1->findItems(name, Qt::MatchExactly, 0);
        // Exactly one row must carry the name, so a missing or duplicated file is caught before OK
        // is pressed.
        ASSERT_EQ(rows.size(), 1) << name.toStdString();
        chooser.ListView1->setCurrentItem(rows.front());
        QTest::mouseClick(chooser.OKbutton, Qt::LeftButton, {}, chooser.OKbutton->rect().center());
    }
    void roll(int delta)
    {
        TDrehRegler* dial = controls(*editor).DrehRegler1;
        const QPointF at(32, 32);
        // A wheel step of 120 is one notch; the navigation test shows +120 stepping to the next
        // puzzle and -120 to the previous one.
        QWheelEvent event(at, dial->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(dial, &event);
    }

    // The file chooser and the range deletion are the program's, made at its start.
    TladenForm chooser;
    Tformratloesch rangeDialog;
    std::unique_ptr<Tformedit> editor;
    std::unique_ptr<ScopedModalHook> hook_;
    // Raised by OnEditorClosed each time the window reports itself closed.
    int closed = 0;
    // Raised each time the window beeps, for example on a refused Go-to number.
    int beeps = 0;
};

} // namespace

TEST_F(Editor, OpeningStartsOnAFreshStoreWithTheWelcomePuzzle)
{
    // The store is left holding three puzzles before opening; opening without a file must replace
    // them with a single welcome puzzle.
    SetPuzzleCount(3, puzzles); // what a game left behind
    open();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), Welcome);
    EXPECT_EQ(GetPuzzleCount(puzzles), 1);
    EXPECT_EQ(editorState.CurrentPuzzle, 1);
    EXPECT_EQ(GetPuzzleText(1, puzzles), "****************  Der  neue  **Rätsel-Editor****************"_ansi);
    EXPECT_EQ(GetSchwierigkeit(1, puzzles), 2);
    // The new puzzle gets a 14-character timestamp text.
    EXPECT_EQ(GetTimestampText(1, puzzles).size(), 14u);
    EXPECT_EQ(controls(*editor).siebenseg1->wert(), 1);
    EXPECT_EQ(controls(*editor).ComboBox1->currentText(), "Normal");
    EXPECT_FALSE(editorState.EditorModified);
    EXPECT_EQ(editor->statusText(0), "");
    // The client area has a fixed size, and the menu bar adds its own height on top.
    EXPECT_EQ(editor->size(), QSize(549, 354 + editor->menuBar()->sizeHint().height()));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Editor, AFileGivenAtOpeningIsLoadedWithoutTheChooser)
{
    const QString file = puzzleFile("tiere.wbr", {{"HUND", "Tier", "bellt", 1}, {"KATZE", "Tier", "", 3}, {"ROM", "Stadt", "", 2}});
    // If the chooser appeared at all, the command-line file would not have been loaded directly,
    // so its appearance fails the test.
    whenTheChooserOpens([](TladenForm&) { FAIL() << "no chooser for the command-line file"; });
    open(file);
    EXPECT_EQ(editor->windowTitle(), "Lunara Kreis - Rätseleditor [ tiere.wbr ]");
    EXPECT_EQ(editorState.EditorFileName, file);
    EXPECT_EQ(editor->statusText(2), "Rätseldatei wurde geladen - 3 Einträge");
    EXPECT_EQ(editor->statusText(0), "");
    EXPECT_EQ(controls(*editor).VKEdit1->text(), "Tier");
    EXPECT_EQ(controls(*editor).VKEdit2->text(), "bellt");
    // The first puzzle's difficulty 1 is shown as combo index 1.
    EXPECT_EQ(controls(*editor).ComboBox1->currentIndex(), 1);
    // The category list holds the file's categories, each once, instead of the defaults.
    EXPECT_EQ(controls(*editor).VKEdit1->wordCount(), 2);
    // Loading records the file as the only recent file in the settings, stored in ANSI form, and
    // shows it as the first history entry.
    EXPECT_EQ(ReadSettingString("historyCount"), "1");
    EXPECT_EQ(fromAnsi(ReadSettingString("history1")), file);
    EXPECT_TRUE(controls(*editor).History[0]->isVisible());
    EXPECT_EQ(controls(*editor).History[0]->text(), "Laden: tiere.wbr");
    EXPECT_FALSE(controls(*editor).History[1]->isVisible());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Editor, TypedLettersGoIntoTheStoreAndSavingWritesThemIntoTheFile)
{
    const QString file = puzzleFile("neu.wbr", {{"", "Ding", "", 2}});
    open(file);
    onBoard({0, 1});
    vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("Bär"));
    // Typing inserts at the cursor, and the row stays 15 characters wide.
    EXPECT_EQ(row(1), "B\xE4r            ");
    // The three typed characters move the cursor three columns along the same row.
    EXPECT_EQ(controls(*editor).DrawGrid1->cursor(), (BoardCell{3, 1}));
    EXPECT_TRUE(editorState.EditorModified);
    EXPECT_EQ(editor->statusText(0), "Geändert");

    EXPECT_EQ(controls(*editor).Rtseldateispeichern1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    controls(*editor).Rtseldateispeichern1->trigger();
    // A successful save clears the modified flag and the status mark together.
    EXPECT_FALSE(editorState.EditorModified);
    EXPECT_EQ(editor->statusText(0), "");
    EXPECT_EQ(editor->statusText(2), "Rätseldatei wurde gespeichert");
    const PuzzleStore saved = vk::testing::readPuzzleFile(file);
    ASSERT_EQ(GetPuzzleCount(saved), 1);
    EXPECT_EQ(saved.record(1).Text.substr(15, 15), "B\xE4r            ");
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Editor, BoardKeysEditTheRowAndOnlyTypedCharactersRenewTheTimestamp)
{
    open(puzzleFile("a.wbr", {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Ding", "", 2}}));
    // The timestamp is set to a fixed value so the test can tell whether any later step renews it.
    puzzles.record(1).Timestamp = "20000101000000";
    struct Step {
        const char* name;
        int key;
        BoardCell cursor;
        std::string row0;
        std::string row1;
        BoardCell after;
    };
    // The steps share one board, so each row expectation includes the effects of the steps before
    // it. For example, Backspace at column 3 of "ABCDEFGHIJKLMNO" removes C, the row closes up
    // with a trailing space, and the cursor goes to column 2; Insert at column 1 pushes a space in
    // and the row's last character falls off. Enter and Backspace at column 0 only move the
    // cursor, and the arrows stop at the board's edges.
    const std::vector<Step> steps = {
        {"Backspace", Qt::Key_Backspace, {3, 0}, "ABDEFGHIJKLMNO ", "PQRSTUVWXYZ    ", {2, 0}},
        {"Delete", Qt::Key_Delete, {0, 1}, "ABDEFGHIJKLMNO ", "QRSTUVWXYZ     ", {0, 1}},
        {"Insert", Qt::Key_Insert, {1, 0}, "A BDEFGHIJKLMNO", "QRSTUVWXYZ     ", {1, 0}},
        {"Enter", Qt::Key_Return, {5, 0}, "A BDEFGHIJKLMNO", "QRSTUVWXYZ     ", {0, 1}},
        {"Backspace at column 0", Qt::Key_Backspace, {0, 1}, "A BDEFGHIJKLMNO", "QRSTUVWXYZ     ", {14, 0}},
        {"Right", Qt::Key_Right, {14, 0}, "A BDEFGHIJKLMNO", "QRSTUVWXYZ     ", {14, 0}},
        {"Down", Qt::Key_Down, {4, 2}, "A BDEFGHIJKLMNO", "QRSTUVWXYZ     ", {4, 3}},
        {"Left", Qt::Key_Left, {4, 2}, "A BDEFGHIJKLMNO", "QRSTUVWXYZ     ", {3, 2}},
        {"Up from the top", Qt::Key_Up, {4, 0}, "A BDEFGHIJKLMNO", "QRSTUVWXYZ     ", {4, 0}},
    };
    for (const Step& step : steps) {
        onBoard(step.cursor);
        vk::testing::pressKey(controls(*editor).DrawGrid1, step.key);
        EXPECT_EQ(row(0), step.row0) << step.name;
        EXPECT_EQ(row(1), step.row1) << step.name;
        EXPECT_EQ(controls(*editor).DrawGrid1->cursor(), step.after) << step.name;
    }
    // None of the editing keys renewed the timestamp, although they marked the file as changed.
    EXPECT_EQ(GetTimestampText(1, puzzles), "20000101000000");
    EXPECT_EQ(editor->statusText(0), "Geändert");
    onBoard({0, 3});
    vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("x"));
    // A typed character renews the timestamp.
    EXPECT_NE(GetTimestampText(1, puzzles), "20000101000000");
    EXPECT_EQ(row(3), "x              "); // stored as typed, without upper-casing
}

TEST_F(Editor, ShiftWithArrowsSelectsABlockWhoseTopLeftIsTheCursor)
{
    open();
    onBoard({5, 2});
    vk::testing::pressKey(controls(*editor).DrawGrid1, Qt::Key_Left, Qt::ShiftModifier);
    vk::testing::pressKey(controls(*editor).DrawGrid1, Qt::Key_Up, Qt::ShiftModifier);
    // Shift with Left and then Up extends a selection from (5,2) whose top-left corner, (4,1),
    // becomes the cursor.
    EXPECT_EQ(controls(*editor).DrawGrid1->cursor(), (BoardCell{4, 1}));
    vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("Z"));
    // Z is inserted at column 4 of "*  Der  neue  *", shifting the rest right and pushing the last
    // asterisk off the row.
    EXPECT_EQ(row(1), "*  DZer  neue  ");
}

TEST_F(Editor, CharacterKeysInTheFieldsMarkTheFileButOnlyTheBoardTakesThem)
{
    open();
    controls(*editor).VKEdit2->setFocus();
    vk::testing::typeText(controls(*editor).VKEdit2, QStringLiteral("a"));
    EXPECT_EQ(editor->statusText(0), "Geändert");
    // Typing into the comment field changes only the comment; the board text stays the default.
    EXPECT_EQ(GetKommentar(1, puzzles), "a");
    EXPECT_EQ(GetPuzzleText(1, puzzles), defaultPuzzleText());
}

TEST_F(Editor, PastingDeletingDifficultyAndCentringMarkTheFileButShowingAPuzzleDoesNot)
{
    open(puzzleFile("a.wbr", {{"AB", "Ort", "", 2}, {"CD", "Ding", "", 2}}));
    editor->StepUp();
    // Stepping away and back shows other puzzles without counting as a change.
    editor->StepDown();
    EXPECT_FALSE(editorState.EditorModified) << "showing puzzles changes nothing";

    controls(*editor).VKEdit1->setFocus();
    controls(*editor).VKEdit1->selectAll();
    // insert over a selection replaces it the way a paste does, and that must reach the record and
    // mark the file.
    controls(*editor).VKEdit1->insert(QStringLiteral("Tiere")); // as a paste does
    EXPECT_EQ(GetSachgebiet(1, puzzles), "Tiere");
    EXPECT_TRUE(editorState.EditorModified);

    struct Change {
        const char* name;
        std::function<void()> act;
    };
    // Each change starts with the mark cleared, so each one must set the mark on its own.
    const std::vector<Change> changes = {
        {"delete in the comment", [&] {
             controls(*editor).VKEdit2->setText(QStringLiteral("xy"));
             // setText itself may set the mark, so it is cleared again; only the Delete key below
             // is tested. It removes x, leaving "y".
             editor->ClearModifiedMark();
             controls(*editor).VKEdit2->setFocus();
             controls(*editor).VKEdit2->setCursorPosition(0);
             vk::testing::pressKey(controls(*editor).VKEdit2, Qt::Key_Delete);
         }},
        {"difficulty", [&] {
             controls(*editor).ComboBox1->setFocus();
             // Down moves the difficulty from 2 to 3.
             QTest::keyClick(controls(*editor).ComboBox1, Qt::Key_Down);
         }},
        {"centring", [&] { controls(*editor).Horizontalausrichten1->trigger(); }},
    };
    for (const Change& change : changes) {
        editor->ClearModifiedMark();
        change.act();
        EXPECT_TRUE(editorState.EditorModified) << change.name;
        EXPECT_EQ(editor->statusText(0), "Geändert") << change.name;
    }
    EXPECT_EQ(GetKommentar(1, puzzles), "y");
    EXPECT_EQ(GetSchwierigkeit(1, puzzles), 3);
    // Centring "AB" in 15 columns leaves (15-2)/2 = 6 spaces before it and 7 after.
    EXPECT_EQ(row(0), "      AB       ");

    editor->ClearModifiedMark();
    // Centring a row that is already centred changes nothing, so it must not mark the file.
    controls(*editor).Horizontalausrichten1->trigger(); // already centred: nothing to change
    EXPECT_FALSE(editorState.EditorModified);
}

TEST_F(Editor, RowMovesThroughTheMenuLoseTheRowPushedOff)
{
    open();
    EXPECT_EQ(controls(*editor).Zeilehoch1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(controls(*editor).Zeilerunter1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(controls(*editor).Horizontalausrichten1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    controls(*editor).Zeilehoch1->trigger();
    // Moving up drops the first row, and a blank row enters at the bottom.
    EXPECT_EQ(GetPuzzleText(1, puzzles), "*  Der  neue  **Rätsel-Editor****************               "_ansi);
    EXPECT_TRUE(editorState.EditorModified);
    controls(*editor).Zeilerunter1->trigger();
    controls(*editor).Zeilerunter1->trigger();
    // Two moves down put two blank rows on top and push off the rows that came after the first two
    // remaining rows.
    EXPECT_EQ(GetPuzzleText(1, puzzles), "                              *  Der  neue  **Rätsel-Editor*"_ansi);
}

TEST_F(Editor, NavigationWithTheButtonsTheDialAndGoTo)
{
    open(puzzleFile("f.wbr", vk::testing::numberedPuzzles(5)));
    // VKButton7 jumps to the last puzzle and VKButton6 to the first.
    QTest::mousePress(controls(*editor).VKButton7, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(editorState.CurrentPuzzle, 5);
    EXPECT_EQ(controls(*editor).siebenseg1->wert(), 5);
    EXPECT_EQ(row(0), "PUZZLE 5       ");
    roll(120); // no step past the last puzzle
    EXPECT_EQ(editorState.CurrentPuzzle, 5);
    roll(-120);
    EXPECT_EQ(editorState.CurrentPuzzle, 4);
    QTest::mousePress(controls(*editor).VKButton6, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(editorState.CurrentPuzzle, 1);
    roll(-120);
    EXPECT_EQ(editorState.CurrentPuzzle, 1);
    roll(120);
    EXPECT_EQ(editorState.CurrentPuzzle, 2);

    // Numbers outside 1 to 5 (zero, one past the end, negative) each beep once and leave the
    // current puzzle as it was.
    for (int outside : {0, 6, -3}) {
        controls(*editor).SpinEdit1->setValue(outside);
        controls(*editor).VKButton1->OnClick(controls(*editor).VKButton1);
    }
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(editorState.CurrentPuzzle, 2);
    controls(*editor).SpinEdit1->setValue(3);
    controls(*editor).SpinEdit1->setFocus();
    // Return in the number field goes to that puzzle, as the button does.
    QTest::keyClick(controls(*editor).SpinEdit1, Qt::Key_Return);
    EXPECT_EQ(editorState.CurrentPuzzle, 3);
    // Navigation never marks the file as changed.
    EXPECT_FALSE(editorState.EditorModified);
}

TEST_F(Editor, NewPuzzleAddsABlankOneUntilTheStoreIsFull)
{
    open();
    controls(*editor).NeuesRtsel1->trigger();
    EXPECT_EQ(GetPuzzleCount(puzzles), 2);
    EXPECT_EQ(editorState.CurrentPuzzle, 2);
    // A new puzzle is 60 spaces, is appended after the others, and becomes current with difficulty
    // index 2.
    EXPECT_EQ(GetPuzzleText(2, puzzles), std::string(60, ' '));
    EXPECT_EQ(controls(*editor).siebenseg1->wert(), 2);
    EXPECT_EQ(controls(*editor).ComboBox1->currentIndex(), 2);
    EXPECT_TRUE(controls(*editor).DrawGrid1->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_EQ(editor->statusText(0), "Geändert");

    // With the store at its maximum, a new puzzle is refused with an error box and the count stays
    // at the limit.
    SetPuzzleCount(MaxPuzzles, puzzles);
    controls(*editor).NeuesRtsel1->trigger();
    EXPECT_EQ(GetPuzzleCount(puzzles), MaxPuzzles);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Fehler");
    EXPECT_EQ(boxes.boxes()[0].text, "Maximal 65535 Worträtsel pro Datei sind in dieser Version zulässig!");
}

TEST_F(Editor, ClosingAsksOnlyWhenChangedAndShowsTheMainWindowAgain)
{
    open();
    // An unchanged editor closes without a question and reports its close once.
    editor->close();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(closed, 1);

    open();
    controls(*editor).NeuesRtsel1->trigger();
    // No to the question keeps the window open, and no close is reported.
    boxes.answerNext(MsgAnswer::No);
    controls(*editor).Float3->OnClick(controls(*editor).Float3);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxes.boxes()[0].text, "Sie haben die Rätseldatei geändert!\r\nWollen Sie den Rätseleditor wirklich "
                                     "beenden,\r\nohne zu Speichern?");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(closed, 1);
    boxes.answerNext(MsgAnswer::Yes);
    // The menu's quit entry asks the same question; Yes closes and reports the second close.
    controls(*editor).Rtseleditorbeenden1->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(closed, 2);
}

TEST_F(Editor, RestoringFromTheTaskBarKeepsTheStoreAndThePosition)
{
    open(puzzleFile("f.wbr", vk::testing::numberedPuzzles(4)));
    editor->StepUp();
    controls(*editor).NeuesRtsel1->trigger();
    // Float5 minimises the window, and restoring it must keep the store, the current puzzle, the
    // mark and the file name.
    controls(*editor).Float5->OnClick(controls(*editor).Float5);
    editor->showNormal();
    EXPECT_EQ(GetPuzzleCount(puzzles), 5);
    EXPECT_EQ(editorState.CurrentPuzzle, 5);
    EXPECT_TRUE(editorState.EditorModified);
    EXPECT_EQ(editorState.EditorFileName, inFolder("f.wbr"));
}

TEST_F(Editor, LoadThroughTheChooserAsksBeforeDiscardingChanges)
{
    const QString a = puzzleFile("a.wbr", vk::testing::numberedPuzzles(2));
    const QString b = puzzleFile("b.wbr", vk::testing::numberedPuzzles(7));
    open(a);
    controls(*editor).NeuesRtsel1->trigger();

    whenTheChooserOpens([](TladenForm& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Rätseldatei laden...");
        choose(chooser, "b.wbr");
    });
    // No to discarding leaves the changed store and the old file in place; the chooser's choice is
    // not loaded.
    boxes.answerNext(MsgAnswer::No);
    controls(*editor).Rtseldateiladen1->trigger();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Aktuelle Datei wurde noch nicht gespeichert!\r\nÄnderungen verwerfen?");
    EXPECT_EQ(GetPuzzleCount(puzzles), 3);
    EXPECT_EQ(editorState.EditorFileName, a);

    boxes.answerNext(MsgAnswer::Yes);
    // Float2 opens the same chooser; after Yes, b replaces the store, and the recent list puts b
    // before a.
    controls(*editor).Float2->OnClick(controls(*editor).Float2);
    EXPECT_EQ(GetPuzzleCount(puzzles), 7);
    EXPECT_EQ(editorState.EditorFileName, b);
    EXPECT_FALSE(editorState.EditorModified);
    EXPECT_EQ(editor->files().recentFiles().files(), (std::vector<QString>{b, a}));
    EXPECT_EQ(controls(*editor).History[0]->text(), "Laden: b.wbr");
    EXPECT_EQ(controls(*editor).History[1]->text(), "Laden: a.wbr");
}

TEST_F(Editor, LoadingAListedFileSwapsItWithTheFirstInTheSettings)
{
    std::vector<QString> files;
    for (const char* name : {"A.wbr", "B.wbr", "C.wbr", "D.wbr", "E.wbr"})
        files.push_back(puzzleFile(name, vk::testing::numberedPuzzles(1)));
    // Five recent files are placed in the settings by hand, with A first.
    WriteSettingString("historyCount", "5");
    for (int k = 1; k <= 5; ++k)
        WriteSettingString("history" + std::to_string(k), toAnsi(files[static_cast<std::size_t>(k - 1)]));
    open();
    whenTheChooserOpens([](TladenForm& chooser) { choose(chooser, "D.wbr"); });
    controls(*editor).Rtseldateiladen1->trigger();
    // Choosing D, the fourth entry, swaps it with the first: D, B, C, A, E.
    for (auto [k, expected] : std::vector<std::pair<int, QString>>{{1, files[3]}, {2, files[1]}, {3, files[2]}, {4, files[0]}, {5, files[4]}})
        EXPECT_EQ(fromAnsi(ReadSettingString("history" + std::to_string(k))), expected) << k;
}

TEST_F(Editor, ARecentFileLoadsWithoutChangingTheList)
{
    const QString a = puzzleFile("a.wbr", vk::testing::numberedPuzzles(2));
    const QString b = puzzleFile("b.wbr", vk::testing::numberedPuzzles(3));
    open(a);
    // Both files were opened through OpenEditor, so both entered the list, newest first.
    open(b);
    EXPECT_EQ(editor->files().recentFiles().files(), (std::vector<QString>{b, a}));
    // Loading through a history entry leaves the list and the settings in their existing order.
    controls(*editor).History[1]->trigger();
    EXPECT_EQ(editorState.EditorFileName, a);
    EXPECT_EQ(GetPuzzleCount(puzzles), 2);
    EXPECT_EQ(editor->files().recentFiles().files(), (std::vector<QString>{b, a}));
    EXPECT_EQ(fromAnsi(ReadSettingString("history1")), b);

    controls(*editor).NeuesRtsel1->trigger();
    // With a change pending, No to the question keeps the current file, its three puzzles and the
    // mark.
    boxes.answerNext(MsgAnswer::No);
    controls(*editor).History[0]->trigger();
    EXPECT_EQ(editorState.EditorFileName, a);
    EXPECT_EQ(GetPuzzleCount(puzzles), 3);
    EXPECT_TRUE(editorState.EditorModified);
}

TEST_F(Editor, ARecentFileWhoseNameWindows1252CannotHoldOpensAgain)
{
    // A Cyrillic and a Greek name: neither has a Windows-1252 spelling.
    for (const QString& name : {QStringLiteral("Викторина.wbr"), QStringLiteral("Γρίφοι ä.wbr")}) {
        // Each file is loaded through the chooser first, so its name enters the recent list in the
        // settings.
        const QString file = puzzleFile(name, vk::testing::numberedPuzzles(4));
        open();
        whenTheChooserOpens([name](TladenForm& chooser) { choose(chooser, name); });
        controls(*editor).Rtseldateiladen1->trigger();
        ASSERT_EQ(editorState.EditorFileName, file);
        editor->close();

        // The next opening reads the list from the settings and loads the file from it.
        boxes.clear();
        open();
        ASSERT_TRUE(controls(*editor).History[0]->isVisible());
        EXPECT_EQ(controls(*editor).History[0]->text(), QStringLiteral("Laden: ") + name);
        controls(*editor).History[0]->trigger();
        // The stored name must lead back to the same file without any error box.
        EXPECT_EQ(boxes.count(), 0u) << name.toStdString();
        EXPECT_EQ(editorState.EditorFileName, file);
        EXPECT_EQ(GetPuzzleCount(puzzles), 4) << name.toStdString();
        editor->close();
    }
}

TEST_F(Editor, AppendMakesTheAppendedFileCurrentAndSaveWritesTheCombinedPuzzles)
{
    const QString a = puzzleFile("a.wbr", {{"EINS", "Zahl", "", 2}, {"ZWEI", "Zahl", "", 2}});
    const QString b = puzzleFile("b.wbr", {{"DREI", "Ziffer", "", 2}});
    open(a);
    whenTheChooserOpens([](TladenForm& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Rätseldatei hinten anhängen...");
        choose(chooser, "b.wbr");
    });
    // Appending loads b after a's puzzles without asking, since nothing is discarded.
    controls(*editor).Dateikonkatisieren1->trigger();
    EXPECT_EQ(boxes.count(), 0u); // nothing is discarded, nothing asked
    // The appended file becomes the current file name, and the combined store is marked as
    // changed.
    EXPECT_EQ(editorState.EditorFileName, b);
    EXPECT_EQ(editor->windowTitle(), "Lunara Kreis - Rätseleditor [ b.wbr ]");
    EXPECT_EQ(editor->statusText(0), "Geändert");
    EXPECT_EQ(editor->statusText(2), "Rätseldatei wurde geladen - 3 Einträge");
    // The category list holds the two categories of the combined store.
    EXPECT_EQ(controls(*editor).VKEdit1->wordCount(), 2);
    // Appending does not enter b into the recent list.
    EXPECT_EQ(editor->files().recentFiles().files(), (std::vector<QString>{a}));

    controls(*editor).Rtseldateispeichern1->trigger();
    const PuzzleStore saved = vk::testing::readPuzzleFile(b);
    ASSERT_EQ(GetPuzzleCount(saved), 3);
    // Saving writes all three puzzles into b, with b's puzzle last.
    EXPECT_EQ(saved.record(3).Text.substr(0, 4), "DREI");
    EXPECT_EQ(saved.record(1).Text.substr(0, 4), "EINS");
}

TEST_F(Editor, AFailedLoadOrAppendLeavesTheEditorOnItsFile)
{
    const QString a = puzzleFile("a.wbr", vk::testing::numberedPuzzles(2));
    // A sound header, so the chooser offers it, over a body cut short.
    const QString cut = puzzleFile("kaputt.wbr", vk::testing::numberedPuzzles(4));
    // Cutting seven bytes leaves a header the chooser accepts over a body that cannot be read
    // whole.
    ASSERT_TRUE(QFile::resize(cut, QFileInfo(cut).size() - 7));
    open(a);
    controls(*editor).NeuesRtsel1->trigger();

    whenTheChooserOpens([](TladenForm& chooser) { choose(chooser, "kaputt.wbr"); });
    boxes.answerNext(MsgAnswer::Yes); // discard the changes
    controls(*editor).Rtseldateiladen1->trigger();
    // The first box is the discard question, the second the load error.
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[1].caption, "Fehler beim Laden einer Rätseldatei");
    EXPECT_EQ(editorState.EditorFileName, a);
    EXPECT_EQ(editor->windowTitle(), "Lunara Kreis - Rätseleditor [ a.wbr ]");
    EXPECT_EQ(editor->files().recentFiles().files(), (std::vector<QString>{a}));
    // The failed load leaves the previous store, with its added puzzle, and the mark in place.
    EXPECT_EQ(GetPuzzleCount(puzzles), 3);
    EXPECT_TRUE(editorState.EditorModified);

    boxes.clear();
    // The mark is cleared so the test can show that the failed append does not set it.
    editor->ClearModifiedMark();
    controls(*editor).Dateikonkatisieren1->trigger();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(editorState.EditorFileName, a);
    EXPECT_EQ(GetPuzzleCount(puzzles), 3);
    EXPECT_FALSE(editorState.EditorModified);
}

TEST_F(Editor, AFileThatIsNoPuzzleFileCanBeChosenAndLoadingItSaysWhy)
{
    const QString a = puzzleFile("a.wbr", vk::testing::numberedPuzzles(2));
    const QString foreign = QDir(QFileInfo(a).path()).filePath("fremd.wbr");
    vk::testing::writeBytes(foreign, QByteArray("Einkaufszettel: Milch, Brot"));
    open(a);
    bool offered = false;
    whenTheChooserOpens([&](TladenForm& chooser) {
        const auto rows = chooser.ListView1->findItems("fremd.wbr", Qt::MatchExactly, 0);
        ASSERT_EQ(rows.size(), 1);
        chooser.show();
        // The row is clicked with the mouse so that the chooser's own selection handling decides
        // whether OK can be pressed.
        QTest::mouseClick(chooser.ListView1->viewport(), Qt::LeftButton, {},
                          chooser.ListView1->visualItemRect(rows.front()).center());
        offered = chooser.OKbutton->isEnabled();
        if (!offered)
            chooser.reject(); // as the user would, with nothing to confirm
        else
            QTest::mouseClick(chooser.OKbutton, Qt::LeftButton, {}, chooser.OKbutton->rect().center());
    });
    controls(*editor).Rtseldateiladen1->trigger();
    EXPECT_TRUE(offered) << "the existing file could not be chosen";
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Fehler beim Laden einer Rätseldatei");
    // The chooser lets the file through, and the load itself explains the problem.
    EXPECT_EQ(boxes.boxes()[0].text, "Falsches Format der Rätseldatei oder defekte Datei");
}

TEST_F(Editor, AFailedSaveKeepsTheMarkTheFileNameAndTheOldFile)
{
    const QString a = puzzleFile("a.wbr", vk::testing::numberedPuzzles(2));
    open(a);
    controls(*editor).NeuesRtsel1->trigger();
    // A first save to a.wbr succeeds, so a holds three puzzles before the failing attempts.
    controls(*editor).Rtseldateispeichern1->trigger();
    ASSERT_EQ(editor->statusText(2), "Rätseldatei wurde gespeichert");
    controls(*editor).NeuesRtsel1->trigger();
    // The save-as dialog is replaced by a function returning a path in a folder that does not
    // exist.
    editor->files().askSaveFileName = [this] { return inFolder("fehlt/neu.wbr"); };
    controls(*editor).Rtseldateispeichernunter1->trigger();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Fehler beim Speichern einer Rätseldatei");
    // The file was new: there is no previous one that could stay unchanged.
    EXPECT_FALSE(boxes.boxes()[0].text.contains("bisherige")) << boxes.boxes()[0].text.toStdString();
    // A failed save-as keeps the old file name, the mark and a not-saved status.
    EXPECT_EQ(editorState.EditorFileName, a);
    EXPECT_EQ(editor->statusText(0), "Geändert");
    EXPECT_EQ(editor->statusText(2), "Rätseldatei wurde nicht gespeichert");

    // The target cannot be replaced (a folder stands in its place): the store stays changed.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("ordner.wbr"));
    editor->files().askSaveFileName = [this] { return inFolder("ordner.wbr"); };
    controls(*editor).Rtseldateispeichernunter1->trigger();
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(editorState.EditorModified);
    // a.wbr still holds the three puzzles from the first save; the failed attempts did not touch
    // it.
    EXPECT_EQ(GetPuzzleCount(vk::testing::readPuzzleFile(a)), 3); // as the first save left it
}

TEST_F(Editor, SaveWithoutAFileIsSaveAsAndCancellingKeepsTheMark)
{
    open();
    controls(*editor).NeuesRtsel1->trigger();
    int asked = 0;
    // An empty name stands for a cancelled dialog; the save must then keep the mark and the
    // unnamed title.
    editor->files().askSaveFileName = [&] { ++asked; return QString(); };
    // Float1 saves; without a file name it asks for one first.
    controls(*editor).Float1->OnClick(controls(*editor).Float1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(editorState.EditorModified);
    EXPECT_EQ(editor->windowTitle(), Welcome);

    const QString target = inFolder("eigene.wbr");
    editor->files().askSaveFileName = [&] { return target; };
    controls(*editor).Rtseldateispeichern1->trigger();
    EXPECT_EQ(editorState.EditorFileName, target);
    EXPECT_EQ(editor->windowTitle(), "Lunara Kreis - Rätseleditor [ eigene.wbr ]");
    EXPECT_FALSE(editorState.EditorModified);
    EXPECT_EQ(GetPuzzleCount(vk::testing::readPuzzleFile(target)), 2);
    // Saving under a new name does not add it to the recent list.
    EXPECT_TRUE(editor->files().recentFiles().files().empty()); // only loads enter the list
}

TEST_F(Editor, TheSaveDialogStartsInTheProgramFolderAndAsksBeforeReplacing)
{
    const QString existing = puzzleFile("da.wbr", vk::testing::numberedPuzzles(1));
    open();
    int runs = 0;
    ScopedModalHook hook([&](QDialog& shown) {
        auto* dialog = dynamic_cast<QFileDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        ++runs;
        EXPECT_EQ(dialog->windowTitle(), "Rätseldatei speichern unter...");
        // The dialog starts in the folder the base fixture set up and appends the wbr suffix.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder_.path()).canonicalPath());
        EXPECT_EQ(dialog->defaultSuffix(), "wbr");
        if (runs == 1) {
            dialog->selectFile(existing);
            static_cast<QDialog*>(dialog)->accept(); // the file dialog's own check of the name runs
        } else {
            dialog->reject();
        }
    });
    boxes.answerNext(MsgAnswer::No);
    controls(*editor).Rtseldateispeichernunter1->trigger();
    // Replacing an existing file is asked first; No reopens the dialog, which is then cancelled,
    // so no file name is taken.
    EXPECT_EQ(runs, 2); // "No" goes back to the dialog, which is then cancelled
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Frage");
    EXPECT_EQ(editorState.EditorFileName, QString());
}

TEST_F(Editor, AnEmptyFileGivesOneBlankPuzzleToEdit)
{
    PuzzleStore empty;
    // A header with a count of zero makes an empty file.
    SetPuzzleCount(0, empty);
    const QString file = inFolder("leer.wbr");
    ASSERT_TRUE(SavePuzzleFile(file, empty, "14.12.2026"));
    open(file);
    // The editor supplies one blank puzzle to edit, but does not count it as a change.
    EXPECT_EQ(GetPuzzleCount(puzzles), 1);
    EXPECT_EQ(GetPuzzleText(1, puzzles), std::string(60, ' '));
    EXPECT_EQ(editorState.CurrentPuzzle, 1);
    EXPECT_FALSE(editorState.EditorModified);

    // The blank puzzle is no change of the file: Ctrl+S writes nothing.
    const QByteArray before = fileBytes(file);
    const QDateTime written = QFileInfo(file).lastModified();
    vk::testing::activate(*editor);
    onBoard({0, 0});
    // Ctrl+S on an unchanged editor leaves the file's bytes and its modification time as they
    // were.
    QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);

    // A puzzle typed into it is.
    vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("NEU"));
    QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
    const PuzzleStore saved = vk::testing::readPuzzleFile(file);
    ASSERT_EQ(GetPuzzleCount(saved), 1);
    EXPECT_EQ(saved.record(1).Text.substr(0, 3), "NEU");
}

TEST_F(Editor, DeletingARangeAsksForItAndShowsTheFirstPuzzle)
{
    open(puzzleFile("f.wbr", vk::testing::numberedPuzzles(10)));
    controls(*editor).SpinEdit1->setValue(4);
    // Going to puzzle 4 first lets the range dialog start on it.
    editor->GoToClick();
    ScopedModalHook hook([&](QDialog& shown) {
        auto& dialog = dynamic_cast<Tformratloesch&>(shown);
        // The range dialog opens with both ends set to the current puzzle.
        EXPECT_EQ(dialog.SpinEdit1->value(), 4);
        EXPECT_EQ(dialog.SpinEdit2->value(), 4);
        dialog.VKButton1->OnClick(dialog.VKButton1);
    });
    controls(*editor).Wortrtsellschen1->trigger();
    EXPECT_EQ(GetPuzzleCount(puzzles), 9);
    // Deleting 4 alone closes the gap, so puzzle 5 becomes the fourth, and the first puzzle is
    // shown.
    EXPECT_EQ(editorState.CurrentPuzzle, 1);
    EXPECT_EQ(GetPuzzleText(4, puzzles).substr(0, 8), "PUZZLE 5");
    EXPECT_EQ(GetPuzzleText(3, puzzles).substr(0, 8), "PUZZLE 3");
    EXPECT_EQ(editor->statusText(0), "Geändert");
}

TEST_F(Editor, ARefusedRangeDeletesNothingUntilItIsCorrected)
{
    open(puzzleFile("f.wbr", vk::testing::numberedPuzzles(10)));
    ScopedModalHook hook([&](QDialog& shown) {
        auto& dialog = dynamic_cast<Tformratloesch&>(shown);
        // The full range 1 to 10 is refused with a box and the dialog stays open; 8 to 10 then
        // removes three puzzles, leaving seven.
        dialog.SpinEdit1->setValue(1);
        dialog.SpinEdit2->setValue(10);
        dialog.VKButton1->OnClick(dialog.VKButton1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(GetPuzzleCount(puzzles), 10);
        dialog.SpinEdit1->setValue(8);
        dialog.VKButton1->OnClick(dialog.VKButton1);
    });
    controls(*editor).Wortrtsellschen1->trigger();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Angabe(n) außerhalb der gültigen Bereiche!");
    EXPECT_EQ(GetPuzzleCount(puzzles), 7);
    EXPECT_EQ(GetPuzzleText(7, puzzles).substr(0, 8), "PUZZLE 7");
}

TEST_F(Editor, ToolEntriesReachTheirWindows)
{
    open();
    std::vector<std::string> calls;
    // Each tool entry reaches the window only through the callback set here, recorded in call
    // order.
    editor->overviewRequested = [&] { calls.push_back("overview"); };
    editor->statisticsRequested = [&] { calls.push_back("statistics"); };
    editor->duplicatesRequested = [&] { calls.push_back("duplicates"); };
    editor->overviewCloseRequested = [&] { calls.push_back("close overview"); };
    controls(*editor).bersicht1->trigger();
    controls(*editor).Float7->OnClick(controls(*editor).Float7);
    controls(*editor).Statistik1->trigger();
    controls(*editor).Float6->OnClick(controls(*editor).Float6);
    controls(*editor).DoppelteRtselfinden1->trigger();
    // Closing the editor asks for the overview to be closed as well.
    editor->close();
    EXPECT_EQ(calls, (std::vector<std::string>{"overview", "overview", "statistics", "statistics", "duplicates",
                                               "close overview"}));
    EXPECT_EQ(controls(*editor).bersicht1->shortcut(), QKeySequence(Qt::Key_F5));
}

TEST_F(Editor, HelpOpensTheEditorsPage)
{
    // The help page must exist before opening, and the opener recorder takes the place of the real
    // browser call.
    putHelpPage(QStringLiteral("editor"));
    UrlOpenerRecorder opener;
    open();
    controls(*editor).Help1->trigger();
    controls(*editor).Float4->OnClick(controls(*editor).Float4);
    ASSERT_EQ(opener.opened().size(), 2u);
    EXPECT_TRUE(opener.opened()[0].endsWith("/hilfe/editor.html"));
}

TEST_F(Editor, WithThePicturesOfTheGameItLooksFinished)
{
    // The program folder is pointed at the build's bin folder so the window can find its pictures.
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    makeEditor(); // takes the pictures when it is made
    // Each line is padded and cut to 15 characters, so the four lines form one 60-character board
    // text.
    const auto rows = [](std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines)
            text += PadPuzzleText(line).substr(0, 15);
        return text;
    };
    const QString file = puzzleFile("sprichwoerter.wbr",
                                    {{rows({"DER FR\xDCHE", "VOGEL F\xC4NGT", "DEN WURM", ""}), "Sprichwort",
                                      "Wer zeitig aufsteht, hat mehr vom Tag.", 1},
                                     {"ALLER ANFANG   IST SCHWER", "Sprichwort", "", 2},
                                     {"LUNARA KREIS", "Spiel", "", 3}});
    open(file);
    // Centring the first line, which is nine characters long, leaves three blank columns before
    // its first letter, which is why the letter cell below is column 3.
    controls(*editor).Horizontalausrichten1->trigger();
    onBoard({4, 1});
    const QImage picture = editor->grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral(VK_BUILD_DIR "/editor-window.png")));
    EXPECT_EQ(editor->statusText(2), "Rätseldatei wurde geladen - 3 Einträge");
    // The board shows the letters: a cell with a letter differs from a blank one.
    const QImage board = controls(*editor).DrawGrid1->grab().toImage();
    const QPoint letter = controls(*editor).DrawGrid1->cellOrigin({3, 0}) + QPoint(4, 4); // the "D" of the centred first row
    const QPoint blank = controls(*editor).DrawGrid1->cellOrigin({0, 3}) + QPoint(4, 4);
    // The cell holding a letter must draw differently from a blank cell.
    EXPECT_NE(board.copy(QRect(letter, QSize(12, 20))), board.copy(QRect(blank, QSize(12, 20))));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Editor, TheCategoryLabelExplainsTheKeysWhileACompletionIsOffered)
{
    open();
    controls(*editor).VKEdit1->setFocus();
    vk::testing::typeText(controls(*editor).VKEdit1, QStringLiteral("Ge"));
    // While a completion is offered, the label explains the keys that browse and accept it.
    EXPECT_EQ(controls(*editor).Label2->text(), "Sachgebiet - Cursor hoch/runter: weitere Sachgebiete, Return: Übernahme");
    vk::testing::pressKey(controls(*editor).VKEdit1, Qt::Key_Return); // takes the offered category
    // Return takes the offered category whole, not just the two letters typed.
    EXPECT_EQ(GetSachgebiet(1, puzzles), "Geographie");
    vk::testing::typeText(controls(*editor).VKEdit1, QStringLiteral("x"));
    // Typing past the completion puts the label back and appends the character to the category.
    EXPECT_EQ(controls(*editor).Label2->text(), "Sachgebiet");
    EXPECT_EQ(GetSachgebiet(1, puzzles), "Geographiex");
}

TEST_F(Editor, ShowingAPuzzleOffersNoCompletion)
{
    open(puzzleFile("f.wbr", {{"A", "Geschichte", "", 2}, {"B", "Geographie", "", 2}}));
    editor->StepUp();
    // Showing a puzzle fills the field without offering a completion, so the label stays plain.
    EXPECT_EQ(controls(*editor).VKEdit1->text(), "Geographie");
    EXPECT_EQ(controls(*editor).Label2->text(), "Sachgebiet");
}

TEST_F(Editor, TextFieldsKeepTheirEditingKeysAndTheBoardTakesTheMenuKeys)
{
    open(puzzleFile("f.wbr", {{"ERSTE ZEILE    ZWEITE ZEILE   DRITTE ZEILE   VIERTE ZEILE", "Sachgebiet", "Kommentar", 2}}));
    const std::string board = GetPuzzleText(1, puzzles);
    QApplication::setActiveWindow(editor.get());
    // The menu shortcuts only reach the window while it is active, so a failure here would make
    // the key checks meaningless.
    ASSERT_EQ(QApplication::activeWindow(), editor.get()) << "menu keys need the editor active";
    for (TVKEdit* field : {controls(*editor).VKEdit1, controls(*editor).VKEdit2}) {
        field->setFocus();
        // Undo takes back what was typed, and the record follows the field.
        const QString before = field->text();
        field->end(false);
        vk::testing::typeText(field, QStringLiteral("x"));
        EXPECT_EQ(field->text(), before + "x");
        // Ctrl+Z stays with the field's own undo; it must not reach the board, and the record
        // follows the field back.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field->text(), before);
        EXPECT_EQ(GetPuzzleText(1, puzzles), board);
    }
    EXPECT_EQ(GetSachgebiet(1, puzzles), "Sachgebiet");
    EXPECT_EQ(GetKommentar(1, puzzles), "Kommentar");

    // On the board Ctrl+A is the menu's: every row moves down.
    onBoard({0, 0});
    // On the board, Ctrl+A is the menu's row move, so a blank row comes on top and the last 15
    // characters fall off.
    QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(GetPuzzleText(1, puzzles), std::string(15, ' ') + board.substr(0, 45));
    // The menu item acts as well.
    controls(*editor).Zeilerunter1->trigger();
    EXPECT_EQ(GetPuzzleText(1, puzzles), std::string(30, ' ') + board.substr(0, 30));
}

TEST_F(Editor, ControlCharactersNeverEnterAPuzzle)
{
    open(puzzleFile("f.wbr", {{"ABCDEFGHIJKLMNO", "Ding", "", 2}}));
    const std::string board = GetPuzzleText(1, puzzles);
    onBoard({3, 0});
    // Escape changes neither the board nor the cursor, and does not mark the file.
    vk::testing::pressKey(controls(*editor).DrawGrid1, Qt::Key_Escape);
    EXPECT_EQ(GetPuzzleText(1, puzzles), board);
    EXPECT_EQ(controls(*editor).DrawGrid1->cursor(), (BoardCell{3, 0}));
    EXPECT_FALSE(editorState.EditorModified);
    for (const int code : {1, 9, 10, 27, 31, 127}) {
        // Control codes sent straight to KeyPressed are dropped without moving the cursor.
        editor->KeyPressed(controls(*editor).DrawGrid1, static_cast<char>(code));
        EXPECT_EQ(GetPuzzleText(1, puzzles), board) << "code " << code;
        EXPECT_EQ(controls(*editor).DrawGrid1->cursor(), (BoardCell{3, 0})) << "code " << code;
    }
    EXPECT_FALSE(editorState.EditorModified);
    // The editing keys and the characters still work.
    editor->KeyPressed(controls(*editor).DrawGrid1, 'x');
    EXPECT_EQ(row(0), "ABCxDEFGHIJKLMN");
    // Code 8 still works as backspace, removing the x before the cursor; the letter pushed off
    // does not come back, so the row ends in a space.
    editor->KeyPressed(controls(*editor).DrawGrid1, 8);
    EXPECT_EQ(row(0), "ABCDEFGHIJKLMN ");
}

TEST_F(Editor, AnAppendThatDoesNotFitSaysWhatWasLeftOutAndKeepsTheCurrentFile)
{
    const QString a = puzzleFile("a.wbr", vk::testing::numberedPuzzles(2));
    const QString b = puzzleFile("b.wbr", vk::testing::numberedPuzzles(5, "Zweite"));
    QFile bFile(b);
    ASSERT_TRUE(bFile.open(QIODevice::ReadOnly));
    const QByteArray bBefore = bFile.readAll();
    bFile.close();
    open(a);
    // The store is filled to three below the limit, so only three of b's five puzzles fit.
    SetPuzzleCount(MaxPuzzles - 3, puzzles); // room for 3 of b's 5 puzzles
    whenTheChooserOpens([](TladenForm& chooser) { choose(chooser, "b.wbr"); });
    controls(*editor).Dateikonkatisieren1->trigger();
    EXPECT_EQ(GetPuzzleCount(puzzles), MaxPuzzles);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Hinweis");
    EXPECT_EQ(boxes.boxes()[0].text,
              "Die Rätseldatei \"b.wbr\" enthält 5 Rätsel, angehängt wurden nur 3: eine Rätseldatei fasst höchstens "
              "65535 Rätsel.\r\n2 Rätsel wurden nicht übernommen.\r\nDie angehängte Datei wird deshalb nicht zur "
              "aktuellen Datei.");
    // A partial append keeps the current file, so that a save cannot overwrite b with a store it
    // only partly holds.
    EXPECT_EQ(editorState.EditorFileName, a);
    EXPECT_EQ(editor->windowTitle(), "Lunara Kreis - Rätseleditor [ a.wbr ]");
    EXPECT_EQ(editor->statusText(0), "Geändert");

    // Saving writes the combined store into the file it was loaded from; b stays whole.
    controls(*editor).Rtseldateispeichern1->trigger();
    EXPECT_EQ(GetPuzzleCount(vk::testing::readPuzzleFile(a)), MaxPuzzles);
    ASSERT_TRUE(bFile.open(QIODevice::ReadOnly));
    // b.wbr is byte for byte as it was before the append.
    EXPECT_EQ(bFile.readAll(), bBefore);
}

TEST_F(Editor, PuzzlesTheUserDeletedAreSavedAwayWithoutAQuestion)
{
    const QString file = puzzleFile("f.wbr", vk::testing::numberedPuzzles(10));
    open(file);
    vk::testing::activate(*editor);
    // Puzzles 2 to 4 go through the range dialog, typed in as the user does.
    ScopedModalHook hook([&](QDialog& shown) {
        auto& dialog = dynamic_cast<Tformratloesch&>(shown);
        // Both ends of the range are typed in as keystrokes over a selection, as a user would
        // enter them.
        for (auto [field, value] : {std::pair{dialog.SpinEdit1, "2"}, std::pair{dialog.SpinEdit2, "4"}}) {
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(value));
        }
        QTest::mouseClick(dialog.VKButton1, Qt::LeftButton, {}, dialog.VKButton1->rect().center());
    });
    controls(*editor).Wortrtsellschen1->trigger();
    ASSERT_EQ(GetPuzzleCount(puzzles), 7);
    onBoard({0, 0});
    QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
    // Deletions made by the user are saved without any question.
    EXPECT_EQ(boxes.count(), 0u);
    const PuzzleStore saved = vk::testing::readPuzzleFile(file);
    ASSERT_EQ(GetPuzzleCount(saved), 7);
    // Deleting 2 to 4 moves puzzle 5 up to the second place.
    EXPECT_EQ(saved.record(2).Text.substr(0, 8), "PUZZLE 5");
    EXPECT_FALSE(editorState.EditorModified);
}

TEST_F(Editor, ASaveOverWhatAnotherWriterPutIntoTheFileAsksFirst)
{
    // Two editors on one file, each adding a puzzle: the second save must not silently drop the
    // first one's puzzle. The other writer is another program copying into the file in place (its
    // size and time change, the file stays the same file), one rewriting it at the same size (only
    // the time changes), and another editor whose safe save puts a new file in its place.
    const QString theirs = puzzleFile("andere.wbr", vk::testing::numberedPuzzles(4, "Ort"));
    const QString sameSize = puzzleFile("gleich.wbr", {{"PUZZLE 8", "Ding", "", 2}, {"PUZZLE 9", "Ding", "", 2}});
    struct Case {
        const char* name;
        std::function<void(const QString& file)> write;
    };
    const Case writers[] = {
        {"another program copies into it", [&](const QString& file) {
             ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {theirs, file}), 0);
         }},
        {"another program rewrites it at the same size", [&](const QString& file) {
             ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {sameSize, file}), 0);
         }},
        {"another editor saves it", [&](const QString& file) {
             PuzzleStore other;
             ASSERT_TRUE(LoadPuzzleFile(file, other));
             SetPuzzleCount(3, other);
             NewPuzzle(3, other);
             SetPuzzleText(3, "VOM ANDEREN", other);
             ASSERT_TRUE(SavePuzzleFile(file, other));
         }},
    };
    for (const Case& c : writers) {
        SCOPED_TRACE(c.name);
        const QString file = puzzleFile("f.wbr", vk::testing::numberedPuzzles(2));
        open(file);
        vk::testing::activate(*editor);
        onBoard({0, 0});
        // Ctrl+N appends a third puzzle, which receives the typed text.
        QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_N, Qt::ControlModifier);
        vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("MEINS"));
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a later time than the load's
        c.write(file);
        // The file's bytes after the other writer acted, which the refused save must leave intact.
        const QByteArray written = fileBytes(file);
        boxes.clear();

        // Ctrl+S asks; the default answer keeps what the other one wrote.
        QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, "Die Datei \"f.wbr\" wurde seit dem Laden verändert. Trotzdem speichern?");
        EXPECT_EQ(boxes.boxes()[0].defaultButton, std::optional<MsgAnswer>(MsgAnswer::No));
        // No is the default, and it leaves the other writer's file untouched and keeps the
        // editor's mark.
        EXPECT_EQ(fileBytes(file), written);
        EXPECT_TRUE(editorState.EditorModified);

        // Yes writes what the editor holds; after that save the file is the editor's again.
        boxes.answerNext(MsgAnswer::Yes);
        // Yes is queued, so this Ctrl+S shows the question again and then writes.
        QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(vk::testing::readPuzzleFile(file).record(3).Text.substr(0, 5), "MEINS");
        EXPECT_FALSE(editorState.EditorModified);
        vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("X"));
        QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
        // After the editor's own save the file is its own again, so this save asks nothing and the
        // box count stays at two.
        EXPECT_EQ(boxes.count(), 2u);
        EXPECT_EQ(vk::testing::readPuzzleFile(file).record(3).Text.substr(0, 6), "MEINSX");

        // Changed again after that save: asked again.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        c.write(file);
        vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("Y"));
        QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
        // A new outside write after that save is detected again, giving a third question.
        EXPECT_EQ(boxes.count(), 3u);
        // The mark is cleared so the window closes without a question before the next writer case.
        editorState.EditorModified = false;
        editor->close();
    }
}

TEST_F(Editor, TheFileDateIsGermanWhateverTheLocale)
{
    // The date is taken both before and after the save, so a run across midnight still matches one
    // of them.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    open();
    const QString target = inFolder("datum.wbr");
    editor->files().askSaveFileName = [&] { return target; };
    controls(*editor).Rtseldateispeichern1->trigger();
    const QString written = QString::fromStdString(FileDate(target));
    const QString after = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(written == today || written == after) << written.toStdString(); // midnight may pass
    // The date text is two digits, a dot, two digits, a dot and four digits, whatever the locale.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$")).match(written).hasMatch())
        << written.toStdString();
}

TEST_F(Editor, MinimisingTakesTheOverviewAlongAndRestoringBringsItBack)
{
    Tformuebersic overview(nullptr, editorState); // the program's overview window
    // The overview goes in the first tool slot, so the editor can hide and show it.
    editor->setTools({&overview, nullptr, nullptr, &chooser, &rangeDialog});
    open(puzzleFile("f.wbr", vk::testing::numberedPuzzles(3)));
    controls(*editor).bersicht1->trigger();
    ASSERT_TRUE(overview.isVisible());
    controls(*editor).Float5->OnClick(controls(*editor).Float5);
    EXPECT_TRUE(editor->isMinimized());
    // Minimising the editor hides the overview, and restoring the editor shows it again.
    EXPECT_FALSE(overview.isVisible());
    editor->showNormal();
    EXPECT_FALSE(editor->isMinimized());
    EXPECT_TRUE(overview.isVisible());
    // Closing the editor while minimised brings nothing back at the next opening.
    controls(*editor).Float5->OnClick(controls(*editor).Float5);
    editor->close();
    open();
    // An editor closed while minimised does not bring the overview back when it is opened next
    // time.
    EXPECT_FALSE(overview.isVisible());
}

TEST_F(Editor, AFreshOpeningShowsAFreshStatus)
{
    open(puzzleFile("f.wbr", vk::testing::numberedPuzzles(3)));
    EXPECT_EQ(editor->statusText(2), "Rätseldatei wurde geladen - 3 Einträge");
    editor->close();
    open();
    EXPECT_EQ(GetPuzzleCount(puzzles), 1);
    EXPECT_EQ(editor->statusText(0), "");
    // A new opening empties all three status panels left over from the previous file.
    EXPECT_EQ(editor->statusText(1), "");
    EXPECT_EQ(editor->statusText(2), "");
}

TEST_F(Editor, TheGameOpensTheEditorBehindItsPasswordWithThePendingFile)
{
    const QString file = puzzleFile("start.wbr", vk::testing::numberedPuzzles(3));
    TformPasswortAbfrage prompt;
    GameState state;
    GameSettings settings;
    QString pendingFile = file;
    settings.SensitivityRegler = 35;

    state.SpielLaeuft = true;
    // While a game runs, the editor is refused with an information box and stays hidden.
    EXPECT_FALSE(OpenEditorFromGame(*editor, prompt, state, pendingFile, settings));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Information");
    EXPECT_EQ(boxes.boxes()[0].text, "Der Rätseleditor kann nicht während eines Spiels aufgerufen werden!");
    EXPECT_FALSE(editor->isVisible());
    state.SpielLaeuft = false;

    // A password is set, so the prompt must be answered before the editor opens.
    settings.PassRat = PasswortHash("Geheim");
    {
        ScopedModalHook hook([](QDialog& shown) { shown.reject(); });
        // A cancelled prompt leaves the editor closed and keeps the pending file for the next
        // attempt.
        EXPECT_FALSE(OpenEditorFromGame(*editor, prompt, state, pendingFile, settings));
    }
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(pendingFile, file); // still pending for the next opening

    ScopedModalHook hook([](QDialog& shown) {
        auto& form = dynamic_cast<TformPasswortAbfrage&>(shown);
        form.Edit1->setText(QStringLiteral("Geheim"));
        // The right password is typed and confirmed inside the prompt's hook.
        form.VKButton1Click();
    });
    EXPECT_TRUE(OpenEditorFromGame(*editor, prompt, state, pendingFile, settings));
    EXPECT_TRUE(editor->isVisible());
    // The dial takes its sensitivity from the game settings.
    EXPECT_EQ(controls(*editor).DrehRegler1->sensitivity(), 35);
    EXPECT_EQ(editorState.EditorFileName, file);
    EXPECT_EQ(GetPuzzleCount(puzzles), 3);
    // The pending file is loaded and then cleared, so it is not loaded a second time.
    EXPECT_TRUE(pendingFile.isEmpty());

    // The file is typed into, saved with Ctrl+S's command, and the editor closes back to the game.
    onBoard({0, 2});
    vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("NEU"));
    controls(*editor).Rtseldateispeichern1->trigger();
    // Row 2 starts at character 30, where the typed text appears in the saved file.
    EXPECT_EQ(vk::testing::readPuzzleFile(file).record(1).Text.substr(30, 3), "NEU");
    editor->close();
    EXPECT_EQ(closed, 1);
}

TEST_F(Editor, QuestionsThatNobodyAnswersKeepTheChanges)
{
    const QString other = puzzleFile("anders.wbr", vk::testing::numberedPuzzles(4));
    open();
    controls(*editor).NeuesRtsel1->trigger();
    // No answer is queued, so the close question takes its default and the window stays open.
    editor->close(); // "No" is the default button
    EXPECT_TRUE(editor->isVisible());
    editor->files().History8Click(1); // no entry: nothing happens
    whenTheChooserOpens([](TladenForm& chooser) { choose(chooser, "anders.wbr"); });
    controls(*editor).Rtseldateiladen1->trigger();
    // The load question also takes its default No, keeping the changed store and its mark.
    EXPECT_EQ(GetPuzzleCount(puzzles), 2);
    EXPECT_TRUE(editorState.EditorModified);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[1].defaultButton, MsgAnswer::No);
    // Nothing was closed, so no close was reported.
    EXPECT_EQ(closed, 0);
}

TEST_F(Editor, CharactersTheFileCannotHoldAreRefusedAsTypedWithAHint)
{
    // What the user sees is what is saved: no field turns a character into "?".
    struct Case {
        const char* name;
        QString typed;
        QString refused;
    };
    // Each typed text has one character the file cannot store between two that it can.
    const Case cases[] = {
        {"Cyrillic", QStringLiteral("aЖb"), QStringLiteral("Ж")},
        {"outside the basic plane", QStringLiteral("a\U0001F600b"), QStringLiteral("\U0001F600")},
    };
    for (const Case& c : cases) {
        const QString file = puzzleFile("f.wbr", {{"", "", "", 2}});
        open(file);
        vk::testing::activate(*editor);
        onBoard({0, 0});
        vk::testing::typeText(controls(*editor).DrawGrid1, c.typed);
        // The board keeps a and b and drops the refused character, naming it in the second status
        // panel.
        EXPECT_EQ(row(0), "ab             ") << c.name;
        EXPECT_EQ(editor->statusText(1), "Zeichen nicht möglich: " + c.refused) << c.name;
        for (TVKEdit* field : {controls(*editor).VKEdit1, controls(*editor).VKEdit2}) {
            field->setFocus();
            // Showing the puzzle again clears the hint, so the next check cannot pass on a stale
            // one.
            editor->ShowCurrentPuzzle(); // no hint left from before
            ASSERT_EQ(editor->statusText(1), "") << c.name;
            vk::testing::typeText(field, c.typed);
            EXPECT_EQ(field->text(), "ab") << c.name;
            EXPECT_EQ(editor->statusText(1), "Zeichen nicht möglich: " + c.refused) << c.name;
            // Pasted text with such a character is refused whole.
            QApplication::clipboard()->setText(QStringLiteral("x") + c.refused);
            // A paste containing a refused character is dropped entirely, not filtered.
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(field->text(), "ab") << c.name;
        }
        // The save writes exactly what the user sees, with no substitute character.
        controls(*editor).Rtseldateispeichern1->trigger();
        const PuzzleStore saved = vk::testing::readPuzzleFile(file);
        EXPECT_EQ(saved.record(1).Text.substr(0, 3), "ab ") << c.name;
        EXPECT_EQ(saved.record(1).Sachgebiet, "ab") << c.name;
        EXPECT_EQ(saved.record(1).Kommentar, "ab") << c.name;
        // The mark is cleared so the window closes without a question before the next case.
        editorState.EditorModified = false;
        editor->close();
    }
}

TEST_F(Editor, FieldsTakeTextsAsLongAsTheFileAllows)
{
    // 65,534 characters and the zero byte fill a text's 16-bit size in the file.
    const std::string longest(MaxPuzzleFieldText, 'x');
    struct Case {
        const char* name;
        bool category;
    };
    for (const Case& c : {Case{"category", true}, Case{"comment", false}}) {
        // The file carries the longest allowed text in the field under test, and the other field
        // stays empty.
        open(puzzleFile("lang.wbr", {{"LANG", c.category ? longest : "", c.category ? "" : longest, 2}}));
        vk::testing::activate(*editor);
        TVKEdit* field = c.category ? controls(*editor).VKEdit1 : controls(*editor).VKEdit2;
        const auto stored = [&] { return c.category ? GetSachgebiet(1, puzzles) : GetKommentar(1, puzzles); };
        // The field shows the whole text, so it does not cut it when it is displayed.
        EXPECT_EQ(field->text().size(), qsizetype(longest.size())) << c.name;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(stored().size(), longest.size() - 1) << c.name;
        vk::testing::typeText(field, QStringLiteral("yz")); // one more than the file holds
        // After one Backspace there is room for exactly one more character: y fits and z is
        // refused, so the text is the longest size again.
        EXPECT_EQ(stored(), longest.substr(1) + "y") << c.name;
        editorState.EditorModified = false;
        editor->close();
    }
}

TEST_F(Editor, AFileHoldingMoreThanItsCountSaysSoAndIsNotSavedShorterWithoutAsking)
{
    struct Case {
        const char* name;
        int headerCount;   // of the four puzzles written
        QByteArray after;  // bytes put behind the fourth puzzle
        const char* told;  // the box on loading
        const char* asked; // the question on saving
    };
    // With a count of 3 over four written puzzles, the whole fourth puzzle is left over; with a
    // count of 4 and four extra bytes, only those bytes are.
    const Case cases[] = {
        {"one puzzle uncounted", 3, {},
         "Die Rätseldatei \"f.wbr\" enthält mehr, als ihr Kopf angibt: hinter den 3 gezählten Rätseln folgen noch "
         "101 Bytes (1 weiteres Rätsel).\r\nDieser Teil wurde nicht geladen.",
         "Die Datei \"f.wbr\" enthält hinter ihren 3 Rätseln noch 101 Bytes (1 weiteres Rätsel), die beim Speichern "
         "verloren gingen.\r\nWollen Sie die Datei trotzdem überschreiben?"},
        {"bytes after the last puzzle", 4, QByteArray("Rest"),
         "Die Rätseldatei \"f.wbr\" enthält mehr, als ihr Kopf angibt: hinter den 4 gezählten Rätseln folgen noch "
         "4 Bytes.\r\nDieser Teil wurde nicht geladen.",
         "Die Datei \"f.wbr\" enthält hinter ihren 4 Rätseln noch 4 Bytes, die beim Speichern verloren gingen.\r\n"
         "Wollen Sie die Datei trotzdem überschreiben?"},
    };
    for (const Case& c : cases) {
        const QString file = puzzleFile("f.wbr", vk::testing::numberedPuzzles(4));
        QByteArray bytes = fileBytes(file) + c.after;
        // One fixed byte of the written file is set to the case's count, and the case's extra
        // bytes are appended; the load below keeps exactly headerCount puzzles and reports the
        // rest.
        bytes[74] = char(c.headerCount);
        vk::testing::writeBytes(file, bytes);
        open();
        boxes.clear();
        whenTheChooserOpens([](TladenForm& chooser) { choose(chooser, "f.wbr"); });
        controls(*editor).Rtseldateiladen1->trigger();
        ASSERT_EQ(boxes.count(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes()[0].caption, "Hinweis") << c.name;
        EXPECT_EQ(boxes.boxes()[0].text, c.told) << c.name;
        // Only the counted puzzles are loaded, and the file stays the current one.
        EXPECT_EQ(GetPuzzleCount(puzzles), c.headerCount) << c.name;
        EXPECT_EQ(editorState.EditorFileName, file) << c.name;

        // Ctrl+S through the window: the question, whose default keeps the file whole.
        vk::testing::activate(*editor);
        onBoard({0, 0});
        vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("X"));
        boxes.clear();
        QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(boxes.count(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes()[0].text, c.asked) << c.name;
        // The default answer leaves every byte of the file as it was, extra part included, and
        // keeps the mark.
        EXPECT_EQ(fileBytes(file), bytes) << c.name;
        EXPECT_TRUE(editorState.EditorModified) << c.name;

        // Yes writes what the editor holds.
        boxes.answerNext(MsgAnswer::Yes);
        QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
        // Yes writes just the loaded puzzles, so the uncounted part is lost only with the user's
        // consent.
        EXPECT_EQ(GetPuzzleCount(vk::testing::readPuzzleFile(file)), c.headerCount) << c.name;
        EXPECT_FALSE(editorState.EditorModified) << c.name;
        editor->close();
    }
}

TEST_F(Editor, SavingAnUnchangedFileLeavesItAlone)
{
    // The file was saved on another day; saving it unchanged writes nothing, not even today's date.
    const QString file = puzzleFile("f.wbr", vk::testing::numberedPuzzles(3));
    const QByteArray before = fileBytes(file);
    // The date text written by the fixture is pinned here, so a rewrite stamping the current date
    // would change these bytes.
    ASSERT_EQ(before.mid(12, 10), "14.12.2026");
    const QDateTime written = QFileInfo(file).lastModified();
    open(file);
    vk::testing::activate(*editor);
    onBoard({0, 0});
    QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    // The status still reports a save, although nothing was written.
    EXPECT_EQ(editor->statusText(2), "Rätseldatei wurde gespeichert");
    EXPECT_EQ(boxes.count(), 0u);

    // A change is written.
    vk::testing::typeText(controls(*editor).DrawGrid1, QStringLiteral("Y"));
    QTest::keyClick(controls(*editor).DrawGrid1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(fileBytes(file), before);
    EXPECT_EQ(vk::testing::readPuzzleFile(file).record(1).Text.substr(0, 1), "Y");
    EXPECT_FALSE(editorState.EditorModified);
}

TEST_F(Editor, TheCompletionStaysInsideTheWindowAndGoesWhenAMenuTakesTheFocus)
{
    // The category is far wider than the field, to test where the completion tip is placed.
    const std::string longCategory = "Geschichte " + std::string(200, 'x');
    open(puzzleFile("f.wbr", {{"A", longCategory, "", 2}, {"B", "", "", 2}}));
    // Moving to the second puzzle, whose category is empty, gives a field to type into; the first
    // puzzle's long category is then offered as the completion.
    editor->StepUp();
    vk::testing::activate(*editor);
    TVKEdit* field = controls(*editor).VKEdit1;
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    vk::testing::typeText(field, QStringLiteral("Ges"));
    const QLabel* tip = field->tipLabel();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->parentWidget()->rect().contains(tip->geometry())) << "the tip sticks out of the window";
    // The tip holds the full text even when only part of it fits on screen.
    EXPECT_EQ(tip->text(), fromAnsi(longCategory)); // cut on the screen only: Enter takes it whole
    // It stays over its field and covers nothing beside it ("Gehe zu" above right).
    EXPECT_GE(tip->x(), field->x());
    EXPECT_LE(tip->geometry().right(), field->geometry().right()) << "the tip reaches past its field";
    const QWidget* goTo = controls(*editor).VKButton1;
    EXPECT_FALSE(tip->geometry().intersects(QRect(goTo->mapTo(tip->parentWidget(), QPoint(0, 0)), goTo->size())))
        << "the tip covers \"Gehe zu\"";

    // A menu opened from the keyboard takes the focus; the tip must not stand over it.
    QMenu* menu = editor->menuBar()->actions().front()->menu();
    ASSERT_NE(menu, nullptr);
    // A menu opened from the keyboard takes the focus; the tip must hide and the label must return
    // to plain.
    menu->popup(editor->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(controls(*editor).Label2->text(), "Sachgebiet");
    menu->close();
}

TEST_F(Editor, TheToolButtonThatClosedTheEditorIsNotHoveredAtTheNextOpening)
{
    open();
    vk::testing::activate(*editor);
    TFloat* quit = controls(*editor).Float3;
    QTest::mouseMove(quit, quit->rect().center());
    // A synthetic enter event makes sure the button has seen the pointer arrive, so its hover
    // frame is on before the click.
    QEnterEvent enter(QPointF(quit->rect().center()), QPointF(quit->rect().center()),
                      QPointF(quit->mapToGlobal(quit->rect().center())));
    QApplication::sendEvent(quit, &enter);
    ASSERT_TRUE(quit->rand()) << "the pointer is over the button";
    QTest::mouseClick(quit, Qt::LeftButton, {}, quit->rect().center());
    ASSERT_FALSE(editor->isVisible());
    ASSERT_EQ(closed, 1);

    open();
    // The hover state of the button that closed the window is reset, so it does not show as
    // hovered after reopening.
    EXPECT_FALSE(quit->rand());
    EXPECT_FALSE(quit->mouseInside());
    // The next time the pointer comes, the frame shows again.
    QApplication::sendEvent(quit, &enter);
    // A fresh enter event turns the frame back on.
    EXPECT_TRUE(quit->rand());
}

TEST_F(Editor, TheRefusalHintIsReadableWhole)
{
    open(puzzleFile("f.wbr", {{"HALLO", "Gru\xDF", "", 2}}));
    vk::testing::activate(*editor);
    TVKEdit* field = controls(*editor).VKEdit1;
    vk::testing::userClick(field);
    ASSERT_TRUE(field->hasFocus());
    // Pasted: every character the file cannot hold is named once, a hint longer than the panel.
    QApplication::clipboard()->setText(QStringLiteral("Здравствуйте, мир"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // Each refused character appears once, in the order it first appears, so repeated letters such
    // as the second "в" and "т" are left out.
    const QString hint = QStringLiteral("Zeichen nicht möglich: Здравстуйеми");
    EXPECT_EQ(field->text(), "Gruß");
    EXPECT_EQ(editor->statusText(1), hint);

    // In the narrow panel it ends in "…"; the panel's tip holds it whole, and a tip below the
    // field shows it whole at once.
    const QLabel* panel = nullptr;
    for (const QLabel* label : editor->statusBar()->findChildren<QLabel*>())
        if (label->text() == hint)
            panel = label;
    ASSERT_NE(panel, nullptr);
    // The hint must be wider than its panel, so that the test covers the cut-off case.
    ASSERT_GT(panel->fontMetrics().horizontalAdvance(hint), panel->contentsRect().width()) << "the hint fits anyway";
    EXPECT_EQ(panel->toolTip(), hint);
    QLabel* tip = vk::testing::shownTip();
    ASSERT_NE(tip, nullptr) << "no tip shows the hint";
    EXPECT_EQ(tip->text(), hint);
    EXPECT_GE(tip->contentsRect().width(), tip->fontMetrics().horizontalAdvance(hint));
    // The tip appears close below the field, within 40 pixels.
    EXPECT_NEAR(tip->y(), field->mapToGlobal(QPoint(0, field->height())).y(), 40) << "the tip is not at the field";

    const QImage picture = vk::testing::pictureWithTip(*editor);
    EXPECT_TRUE(picture.save(QStringLiteral(VK_BUILD_DIR "/refusal-hint-whole.png")));

    // The next puzzle takes the hint and its tip away.
    editor->ShowCurrentPuzzle();
    EXPECT_EQ(panel->text(), "");
    EXPECT_EQ(panel->toolTip(), "");
}

TEST_F(Editor, CtrlAMovesTheRowsDownAlsoFromTheCategoryAndCommentFields)
{
    struct Case {
        const char* name;
        // A member pointer picks the field for each case out of the window's controls.
        TVKEdit* EditorWindowControls::*field;
    };
    for (const Case& c : {Case{"category", &EditorWindowControls::VKEdit1}, Case{"comment", &EditorWindowControls::VKEdit2}}) {
        open(puzzleFile("f.wbr", {{"OBEN", "Ort", "Notiz", 2}}));
        vk::testing::activate(*editor);
        TVKEdit* field = controls(*editor).*c.field;
        vk::testing::userClick(field);
        ASSERT_TRUE(field->hasFocus()) << c.name;
        const QString before = field->text();
        // Ctrl+A in either field goes to the menu's row move instead of selecting the field's
        // text.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(row(0), std::string(15, ' ')) << c.name;
        EXPECT_EQ(row(1).substr(0, 4), "OBEN") << c.name;
        EXPECT_TRUE(editorState.EditorModified) << c.name;
        EXPECT_EQ(field->selectedText(), "") << c.name << ": Ctrl+A selected the field's text";
        // The field keeps its text, and nothing in it ends up selected.
        EXPECT_EQ(field->text(), before) << c.name;
        editorState.EditorModified = false;
        editor->close();
    }
}

TEST_F(Editor, TheEditMenuHasNoSeparator)
{
    open();
    QMenu* edit = nullptr;
    for (QAction* top : editor->menuBar()->actions())
        if (top->text() == "&Bearbeiten")
            edit = top->menu();
    ASSERT_NE(edit, nullptr);
    QStringList items;
    for (const QAction* action : edit->actions())
        items << (action->isSeparator() ? QStringLiteral("----") : action->text());
    // The Edit menu's items in order, with no separator between them.
    EXPECT_EQ(items, (QStringList{"&Neues Rätsel", "Worträtsel löschen...", "Alles um eine Zeile nach oben verschieben",
                                  "Alles um eine Zeile nach unten verschieben", "Horizontal ausrichten"}));
}
