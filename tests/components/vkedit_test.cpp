/*
 * Tests the word list and completion of TVKEdit. Words are added singly or in a batch between
 * beginUpdate and endUpdate, and looked up by uppercase prefix with findPrefix. A match is shown
 * as a tip label above the edit in hint style, or as selected completed text in selection style.
 * EditOnForm builds a shown form with a filled list and counts tip show, tip hide and change
 * notices. Focus loss is simulated by sending a focus-out event straight to the edit.
 */
#include "components/vkedit.h"
#include "platform/widgets/dialogkeys.h"
#include "platform/text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using vk::TVKEdit;
using vk::tStil;
using namespace vk::literals;

namespace {

// Overrides beep to count calls instead of sounding, so arrow keys with no match can be checked.
class CountingEdit : public TVKEdit {
public:
    using TVKEdit::TVKEdit;
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// A control of a form that records the dialog keys that reach the form (as its default
// button would).
class KeyWitness : public QWidget, public vk::DialogKeyTarget {
public:
    using QWidget::QWidget;
    std::vector<int> dialogKeys;
    // Returning true marks the key as taken; the test only checks whether any key arrived.
    bool dialogKey(int key, Qt::KeyboardModifiers) override
    {
        dialogKeys.push_back(key);
        return true;
    }
};

// A form holding one completing edit, shown, with a filled word list.
struct EditOnForm {
    QWidget form;
    CountingEdit* edit = new CountingEdit(&form);
    int shown = 0, hidden = 0, changes = 0;
    // Handlers are attached after filling, so the counters start at zero.
    explicit EditOnForm(const std::vector<std::string>& words, tStil stil = tStil::dsHint)
    {
        form.resize(300, 120);
        edit->setGeometry(20, 60, 150, 21);
        edit->setStil(stil);
        edit->beginUpdate();
        for (const std::string& w : words)
            edit->addWord(w);
        edit->endUpdate();
        edit->OnShowTip = [this](QWidget*) { ++shown; };
        edit->OnHideTip = [this](QWidget*) { ++hidden; };
        edit->OnChange = [this](QWidget*) { ++changes; };
        form.show();
    }
    bool tipShown() const { return edit->tipLabel()->isVisible(); }
    std::string tip() const { return vk::toAnsi(edit->tipLabel()->text()); }
    // Sends the event without moving real focus; the reason decides whether the edit treats it as
    // leaving.
    void leave(Qt::FocusReason reason = Qt::TabFocusReason)
    {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &out);
    }
};

// wordCount and word use indices from 1 to wordCount.
std::vector<std::string> wordsOf(const TVKEdit& edit)
{
    std::vector<std::string> out;
    for (int i = 1; i <= edit.wordCount(); ++i)
        out.push_back(edit.word(i));
    return out;
}

const std::vector<std::string> categories = {"Sprichwort", "Sport", "Berg", "Beruf", "Film", "Fluss", "Stadt"};

} // namespace

// Batch filling trims blanks and line ends and drops empty and exactly repeated words, but keeps
// case variants. As the cases show, words order by their uppercase form and then by their bytes:
// BERG, Berg, berg, and A, B, b.
TEST(CompletingEdit, BatchFillSortsByAsciiUpperCaseAndDropsRepeats)
{
    struct Case {
        std::vector<std::string> added;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"Berg", "Tal", "Berg"}, {"Berg", "Tal"}},
        {{"berg", "Berg", "berg", "BERG"}, {"BERG", "Berg", "berg"}}, // case variants stay
        {{"   ", "\t", " Tal\r\n", "Au"}, {"Au", "Tal"}},            // blanks trimmed, empties gone
        {{std::string("\xC4pfel"), "Zug", "apfel"}, {"apfel", "Zug", std::string("\xC4pfel")}}, // umlauts keep their byte
        {{"b", "A", "c", "B"}, {"A", "B", "b", "c"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        TVKEdit edit;
        edit.beginUpdate();
        for (const std::string& w : c.added)
            edit.addWord(w);
        edit.endUpdate();
        EXPECT_EQ(wordsOf(edit), c.expected);
    }
}

// Outside a batch, each add keeps the list sorted. Inside one, words are appended as given,
// duplicates included, until endUpdate sorts them and removes repeats.
TEST(CompletingEdit, WordsAreSortedOnAddOnlyOutsideABatch)
{
    TVKEdit edit;
    edit.addWord("Zebra");
    edit.addWord("Affe");
    EXPECT_EQ(wordsOf(edit), (std::vector<std::string>{"Affe", "Zebra"}));
    edit.beginUpdate();
    edit.addWord("Maus");
    edit.addWord("Affe");
    EXPECT_EQ(wordsOf(edit), (std::vector<std::string>{"Affe", "Zebra", "Maus", "Affe"}));
    edit.endUpdate();
    EXPECT_EQ(wordsOf(edit), (std::vector<std::string>{"Affe", "Maus", "Zebra"}));
}

// The add past MaxWords is ignored, so that word never becomes findable.
TEST(CompletingEdit, HoldsAtMostTwentyFiveThousandWords)
{
    TVKEdit edit;
    edit.beginUpdate();
    for (int i = 0; i < TVKEdit::MaxWords; ++i)
        edit.addWord("w" + std::to_string(i));
    edit.endUpdate();
    ASSERT_EQ(edit.wordCount(), 25000);
    edit.addWord("noch eins");
    EXPECT_EQ(edit.wordCount(), 25000);
    EXPECT_EQ(edit.findPrefix("NOCH"), 0);
}

// findPrefix takes already uppercased text and returns the index of some word that begins with it;
// where several qualify, the test accepts any. Text longer than every word, or sorting before or
// after all of them, returns 0.
TEST(CompletingEdit, FindsAWordWithTheTypedBeginning)
{
    TVKEdit edit;
    edit.beginUpdate();
    for (const std::string& w : categories)
        edit.addWord(w);
    edit.endUpdate();
    // Sorted: Berg, Beruf, Film, Fluss, Sport, Sprichwort, Stadt
    struct Case {
        std::string upperText;
        std::vector<std::string> acceptable;
    };
    const Case cases[] = {
        {"BERU", {"Beruf"}}, {"BER", {"Berg", "Beruf"}}, {"F", {"Film", "Fluss"}},
        {"SPR", {"Sprichwort"}}, {"STADT", {"Stadt"}}, {"STADTRAND", {}}, {"A", {}}, {"Z", {}},
        {"SP", {"Sport", "Sprichwort"}},
    };
    for (const Case& c : cases) {
        const int found = edit.findPrefix(c.upperText);
        if (c.acceptable.empty()) {
            EXPECT_EQ(found, 0) << c.upperText;
        } else {
            ASSERT_GT(found, 0) << c.upperText;
            EXPECT_NE(std::find(c.acceptable.begin(), c.acceptable.end(), edit.word(found)), c.acceptable.end())
                << c.upperText << " found " << edit.word(found);
        }
    }
    TVKEdit empty;
    EXPECT_EQ(empty.findPrefix("A"), 0);
}

// Typing "fl" shows Fluss in a label owned by the form, left-aligned with the edit and ending at
// its top row, with a yellow top-right pixel. Only the change to shown sends a notice, a blank
// hides the label once, and empty text on a hidden label sends nothing. Each of the five setText
// calls counts as a change.
TEST(CompletingEdit, HintLabelAppearsAboveTheEditWhileTheTextBeginsAWord)
{
    EditOnForm f(categories);
    f.edit->setText("fl");
    ASSERT_TRUE(f.tipShown());
    EXPECT_EQ(f.tip(), "Fluss");
    EXPECT_EQ(f.edit->word(f.edit->matchIndex()), "Fluss");
    EXPECT_EQ(f.shown, 1);
    const QLabel* tip = f.edit->tipLabel();
    EXPECT_EQ(tip->parentWidget(), &f.form);
    EXPECT_EQ(tip->x(), 20);
    EXPECT_EQ(tip->y() + tip->height(), 60);
    const QImage look = const_cast<QLabel*>(tip)->grab().toImage();
    EXPECT_EQ(look.pixel(look.width() - 1, 0), qRgb(255, 255, 0));

    f.edit->setText("flu"); // still a completion: no second show notice
    EXPECT_EQ(f.shown, 1);
    f.edit->setText(" ");
    EXPECT_FALSE(f.tipShown());
    EXPECT_EQ(f.hidden, 1);
    EXPECT_EQ(f.edit->matchIndex(), -1);
    f.edit->setText("");
    EXPECT_EQ(f.hidden, 1);
    f.edit->setText("x");
    EXPECT_FALSE(f.tipShown());
    EXPECT_EQ(f.changes, 5);
}

// While the form is hidden, typing a word's beginning yields neither a label nor a match.
TEST(CompletingEdit, HiddenEditOffersNothing)
{
    EditOnForm f(categories);
    f.form.hide();
    f.edit->setText("Be");
    EXPECT_FALSE(f.edit->tipLabel()->isVisibleTo(&f.form));
    EXPECT_EQ(f.edit->matchIndex(), -1);
}

// Return on a shown completion copies the word in and moves the cursor to the end. In hint style
// the edit keeps the Return even with no match, while selection style also passes it on to the
// form.
TEST(CompletingEdit, EnterTakesTheShownWordAndStaysInTheEditInHintStyle)
{
    struct Case {
        tStil stil;
        QString typed;
        QString textAfter;
        bool formGetsEnter;
    };
    const Case cases[] = {
        {tStil::dsHint, "spo", "Sport", false},
        {tStil::dsHint, "xyz", "xyz", false},
        {tStil::dsSelection, "spo", "Sport", true},
    };
    for (const Case& c : cases) {
        QWidget form;
        form.resize(300, 120);
        auto* witness = new KeyWitness(&form);
        auto* edit = new TVKEdit(&form);
        edit->setGeometry(20, 60, 150, 21);
        edit->setStil(c.stil);
        for (const std::string& w : categories)
            edit->addWord(w);
        form.show();
        edit->setText(c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->text(), c.textAfter);
        EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        EXPECT_EQ(!witness->dialogKeys.empty(), c.formGetsEnter) << c.typed.toStdString();
        if (c.stil == tStil::dsHint && c.typed == "spo") {
            EXPECT_TRUE(edit->tipLabel()->isVisible()); // the change finds the word again
        }
    }
}

// Down and Up move the tip through neighbouring list entries without touching the typed text. They
// stop at the first and last word without beeping; with no match each arrow beeps once.
TEST(CompletingEdit, UpAndDownLeafThroughTheSortedList)
{
    EditOnForm f(categories); // Berg, Beruf, Film, Fluss, Sport, Sprichwort, Stadt
    f.edit->setText("Fi");
    ASSERT_EQ(f.tip(), "Film");
    struct Step {
        Qt::Key key;
        const char* expected;
    };
    const Step steps[] = {
        {Qt::Key_Down, "Fluss"}, {Qt::Key_Down, "Sport"}, {Qt::Key_Up, "Fluss"}, {Qt::Key_Up, "Film"},
        {Qt::Key_Up, "Beruf"},   {Qt::Key_Up, "Berg"},    {Qt::Key_Up, "Berg"},  // first word: stays
    };
    for (const Step& s : steps) {
        QTest::keyClick(f.edit, s.key);
        EXPECT_EQ(f.tip(), s.expected);
    }
    EXPECT_EQ(f.edit->text(), "Fi");
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(f.edit, Qt::Key_Down);
    EXPECT_EQ(f.tip(), "Stadt"); // last word: stays
    EXPECT_EQ(f.edit->beeps, 0);

    f.edit->setText("q");
    QTest::keyClick(f.edit, Qt::Key_Up);
    QTest::keyClick(f.edit, Qt::Key_Down);
    EXPECT_EQ(f.edit->beeps, 2);
}

// Focus loss hides a shown tip with one notice. It adds the typed text unless that equals the
// shown completion ignoring case; a mere beginning of it counts as new. An added word is found by
// later typing, and a focus-out for window activation adds nothing.
TEST(CompletingEdit, LeavingAddsANewTextButNotAShownCompletion)
{
    struct Case {
        QString typed;
        bool added;
    };
    const Case cases[] = {
        {"STADT", false}, // equals the shown word in all but case
        {"Neuland", true},
        {"Be", true},     // only the beginning of the shown word
    };
    for (const Case& c : cases) {
        EditOnForm f(categories);
        f.edit->setText(c.typed);
        const int before = f.edit->wordCount();
        const int hiddenBefore = f.hidden;
        const bool tipWasShown = f.tipShown();
        f.leave();
        EXPECT_FALSE(f.tipShown());
        EXPECT_EQ(f.hidden, hiddenBefore + (tipWasShown ? 1 : 0));
        EXPECT_EQ(f.edit->wordCount(), before + (c.added ? 1 : 0)) << c.typed.toStdString();
    }

    EditOnForm f(categories);
    f.edit->setText("Neuland");
    f.leave();
    f.edit->setText("neu");
    EXPECT_EQ(f.tip(), "Neuland");

    EditOnForm g(categories);
    g.edit->setText("Neuland");
    g.leave(Qt::ActiveWindowFocusReason); // another window was activated: not a leave
    EXPECT_EQ(g.edit->wordCount(), static_cast<int>(categories.size()));
}

// Typing "fi" in selection style completes to Film, with the rest selected and no tip. The next
// key replaces the selection, and no word begins with "Fix".
TEST(CompletingEdit, SelectionStyleWritesTheRestOfTheWordSelected)
{
    EditOnForm f(categories, tStil::dsSelection);
    f.edit->setFocus();
    QTest::keyClicks(f.edit, "fi");
    EXPECT_EQ(f.edit->text(), "Film");
    EXPECT_EQ(f.edit->selectionStart(), 2);
    EXPECT_EQ(f.edit->selectedText(), "lm");
    EXPECT_FALSE(f.tipShown());
    QTest::keyClicks(f.edit, "x"); // replaces the selection: no word begins so
    EXPECT_EQ(f.edit->text(), "Fix");
}

// The list holds bytes made by the _ansi literal, while the label shows the word as Unicode text,
// ampersand included.
TEST(CompletingEdit, WindowsLettersOfTheListAreShownAsTyped)
{
    EditOnForm f({std::string("Ärger & Co"_ansi), "Ofen"});
    f.edit->setText(QString::fromUtf8("Är"));
    EXPECT_EQ(f.edit->tipLabel()->text(), QString::fromUtf8("Ärger & Co"));
}
