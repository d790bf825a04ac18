/*
 * Exercises the rule for which puzzle ranges may be deleted, the dialog that asks for the range,
 * and the removal of a range from a puzzle store. The dialog tests drive the modal form through a
 * hook that receives it once it is shown. The hook types into the two spin boxes and clicks the
 * delete button or presses Escape, and afterwards the test checks the result of AskDeleteRange,
 * the numbers the form kept and the message boxes recorded.
 */
#include "editor/deleterange.h"

#include "components/vkbutton.h"
#include "editor/editorstate.h"
#include "tests/support/editor_fixtures.h"
#include "user_input.h"
#include "platform/widgets/modal.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace vk;

// A range is allowed only when 1 <= first <= last <= maximum and it does not span all of
// 1..maximum. So 1..10 of 10 is refused while 2..10 and 1..9 pass, and with one puzzle no range is
// left.
TEST(DeleteRange, BoundsOfTheRange)
{
    struct Case {
        int first, last, maximum;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {4, 4, 10, true},   {1, 9, 10, true},  {2, 10, 10, true}, {8, 10, 10, true},
        {1, 10, 10, false}, {5, 3, 10, false}, {0, 3, 10, false}, {3, 0, 10, false},
        {11, 11, 10, false}, {9, 11, 10, false}, {1, 1, 1, false}, {-2, 4, 10, false},
        {65534, 65535, 65535, true}, {1, 65535, 65535, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeleteRangeAllowed(c.first, c.last, c.maximum), c.allowed)
            << c.first << ".." << c.last << " of " << c.maximum;
}

namespace {

class RangeDialog : public vk::testing::EditorTest {
protected:
    // The hook hands the shown dialog to the test's callback, and the dynamic_cast on a reference
    // throws std::bad_cast if another dialog is shown. The return value is AskDeleteRange's
    // answer.
    bool run(int current, int count, const std::function<void(Tformratloesch&)>& user)
    {
        ScopedModalHook hook([&](QDialog& shown) { user(dynamic_cast<Tformratloesch&>(shown)); });
        return AskDeleteRange(dialog, current, count);
    }
    // The form outlives run, so the tests can read the first and last numbers it kept afterwards.
    Tformratloesch dialog;
};

} // namespace

// Both fields start on the current puzzle, and the upper field must accept the five-digit 65535. A
// confirmed valid range closes the dialog without a box.
TEST_F(RangeDialog, StartsOnTheCurrentPuzzleAndTakesFiveDigitNumbers)
{
    EXPECT_TRUE(run(40000, 65535, [](Tformratloesch& form) {
        EXPECT_EQ(form.windowTitle(), "Welche Worträtsel sollen gelöscht werden?");
        EXPECT_EQ(form.SpinEdit1->value(), 40000);
        EXPECT_EQ(form.SpinEdit2->value(), 40000);
        // The text is selected first so the typed digits replace it, and interpretText makes the
        // spin box take the typed value at once.
        form.SpinEdit2->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(form.SpinEdit2->findChild<QLineEdit*>(), "65535");
        form.SpinEdit2->interpretText();
        EXPECT_EQ(form.SpinEdit2->value(), 65535);
        QTest::mouseClick(form.VKButton1, Qt::LeftButton, {}, form.VKButton1->rect().center());
    }));
    EXPECT_EQ(dialog.first, 40000);
    EXPECT_EQ(dialog.last, 65535);
    EXPECT_EQ(boxes.count(), 0u);
}

// With a count of 1 every range is refused: the click shows one error box and leaves the form
// open, and Escape then closes it so run returns false.
TEST_F(RangeDialog, WithOnePuzzleEveryRangeIsRefusedAndEscapeCancels)
{
    EXPECT_FALSE(run(1, 1, [](Tformratloesch& form) {
        form.VKButton1Click();
        EXPECT_TRUE(form.isVisible());
        QTest::keyClick(form.SpinEdit1, Qt::Key_Escape);
    }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Fehler!");
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Error);
}

// Ranges are inclusive and the later puzzles move down. With Sachgebiet "1" to "10", removing
// 8..10 leaves 7, and removing 2..3 leaves 1, 4, 5, 6, 7, so position 2 holds "4". Removing all
// five then still leaves one puzzle, with blank text.
TEST_F(RangeDialog, RemovingARangeMovesTheRestDownAndKeepsOnePuzzle)
{
    std::vector<TPuzzleRecord> records(10);
    for (int i = 0; i < 10; ++i)
        records[static_cast<std::size_t>(i)].Sachgebiet = std::to_string(i + 1);
    PuzzleStore store;
    store.replace(newPuzzleFileHeader(), records);
    RemovePuzzles(8, 10, store);
    EXPECT_EQ(GetPuzzleCount(store), 7);
    RemovePuzzles(2, 3, store);
    ASSERT_EQ(GetPuzzleCount(store), 5);
    EXPECT_EQ(GetSachgebiet(2, store), "4");
    RemovePuzzles(1, 5, store);
    EXPECT_EQ(GetPuzzleCount(store), 1);
    EXPECT_EQ(GetPuzzleText(1, store), std::string(60, ' '));
}

TEST_F(RangeDialog, TheNumbersShownAtTheClickAreTakenAndAnEmptyOrZeroFieldIsRefused)
{
    // The user edits a field and clicks "Löschen!" with the mouse: the click takes the focus from
    // the field before the button acts, and the dialog must act on what the field shows, not on
    // the number the field held before.
    struct Case {
        const char* name;
        bool firstField;
        const char* shown;   // what the user leaves in the field before the first click
        const char* typed;   // then typed in its place
        int first, last;
    };
    const Case cases[] = {
        {"first emptied", true, "", "3", 3, 4},
        {"last emptied", false, "", "6", 4, 6},
        {"first 0", true, "0", "2", 2, 4},
        {"last 0", false, "0", "9", 4, 9},
    };
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_TRUE(run(4, 10, [&](Tformratloesch& form) {
            QSpinBox* field = c.firstField ? form.SpinEdit1 : form.SpinEdit2;
            QLineEdit* text = field->findChild<QLineEdit*>();
            // The first click is refused while the field shows the emptied or zero text, and the
            // same field is then retyped and clicked again; the final box count of one shows that
            // the second click raised no further box.
            vk::testing::activate(form);
            field->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(field->hasFocus()) << c.name;
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Backspace);
            QTest::keyClicks(text, c.shown);
            ASSERT_EQ(text->text(), QString::fromLatin1(c.shown)) << c.name;

            vk::testing::userClick(form.VKButton1);
            EXPECT_TRUE(form.VKButton1->hasFocus()) << c.name; // the click moved the focus
            EXPECT_TRUE(form.isVisible()) << c.name;
            ASSERT_EQ(boxes.count(), 1u) << c.name;
            EXPECT_EQ(boxes.boxes()[0].text, "Angabe(n) außerhalb der gültigen Bereiche!");
            EXPECT_EQ(boxes.boxes()[0].caption, "Fehler!");
            // The field still shows what the user left in it.
            EXPECT_EQ(text->text(), QString::fromLatin1(c.shown)) << c.name;

            field->setFocus(Qt::MouseFocusReason);
            text->selectAll();
            QTest::keyClicks(text, c.typed);
            vk::testing::userClick(form.VKButton1);
        })) << c.name;
        EXPECT_EQ(dialog.first, c.first) << c.name;
        EXPECT_EQ(dialog.last, c.last) << c.name;
        EXPECT_EQ(boxes.count(), 1u) << c.name;
    }
}

// No focus change or interpretText precedes the click, so the "7" still only shown in the field
// must be the value taken.
TEST_F(RangeDialog, ANumberTypedAndClickedAtOnceIsTaken)
{
    // Typed without leaving the field, then the mouse click: the typed number counts.
    EXPECT_TRUE(run(4, 10, [&](Tformratloesch& form) {
        QLineEdit* text = form.SpinEdit2->findChild<QLineEdit*>();
        vk::testing::activate(form);
        form.SpinEdit2->setFocus(Qt::MouseFocusReason);
        text->selectAll();
        QTest::keyClicks(text, "7");
        vk::testing::userClick(form.VKButton1);
    }));
    EXPECT_EQ(dialog.first, 4);
    EXPECT_EQ(dialog.last, 7);
    EXPECT_EQ(boxes.count(), 0u);
}
