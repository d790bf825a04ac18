#include "editor/deleterange.h"

#include "components/vkbutton.h"
#include "editor/editorstate.h"
#include "editor_fixtures.h"
#include "platform/widgets/modal.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace vk;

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
    bool run(int current, int count, const std::function<void(Tformratloesch&)>& user)
    {
        ScopedModalHook hook([&](QDialog& shown) { user(dynamic_cast<Tformratloesch&>(shown)); });
        return AskDeleteRange(dialog, current, count);
    }
    Tformratloesch dialog;
};

} // namespace

TEST_F(RangeDialog, StartsOnTheCurrentPuzzleAndTakesFiveDigitNumbers)
{
    EXPECT_TRUE(run(40000, 65535, [](Tformratloesch& form) {
        EXPECT_EQ(form.windowTitle(), "Welche Worträtsel sollen gelöscht werden?");
        EXPECT_EQ(form.SpinEdit1->value(), 40000);
        EXPECT_EQ(form.SpinEdit2->value(), 40000);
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

TEST_F(RangeDialog, AnEmptiedFieldIsRefusedAndTheShownNumbersAreTaken)
{
    // The spin edits keep their last valid value while a field is empty; the dialog must act on
    // what the fields show.
    struct Case {
        const char* name;
        bool firstField;
        const char* typed; // then typed into the emptied field
        int first, last;
    };
    for (const Case& c : {Case{"first emptied", true, "3", 3, 4}, Case{"last emptied", false, "6", 4, 6}}) {
        boxes.clear();
        EXPECT_TRUE(run(4, 10, [&](Tformratloesch& form) {
            QLineEdit* emptied = (c.firstField ? form.SpinEdit1 : form.SpinEdit2)->findChild<QLineEdit*>();
            emptied->selectAll();
            QTest::keyClick(emptied, Qt::Key_Backspace);
            ASSERT_TRUE(emptied->text().isEmpty()) << c.name;
            QTest::mouseClick(form.VKButton1, Qt::LeftButton, {}, form.VKButton1->rect().center());
            EXPECT_TRUE(form.isVisible()) << c.name;
            ASSERT_EQ(boxes.count(), 1u) << c.name;
            EXPECT_EQ(boxes.boxes()[0].text, "Angabe(n) außerhalb der gültigen Bereiche!");
            EXPECT_EQ(boxes.boxes()[0].caption, "Fehler!");
            QTest::keyClicks(emptied, c.typed);
            QTest::mouseClick(form.VKButton1, Qt::LeftButton, {}, form.VKButton1->rect().center());
        })) << c.name;
        EXPECT_EQ(dialog.first, c.first) << c.name;
        EXPECT_EQ(dialog.last, c.last) << c.name;
    }
}
