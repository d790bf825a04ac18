/*
 * Tests the puzzle overview window: how records are turned into text and sorted, how the list pane
 * (LightHTML1) and the index pane (LightHTML2) are filled, how links and search behave, how
 * scrolling works, and how message boxes render. The helpers read a pane's items back as named
 * phrases. OverviewWindow wires a store, an editor state and the form together, records the
 * puzzles the form chooses, and can wait until filling and both panes' recalculation have
 * finished. Most tests open and settle before checking anything. Others click links while the list
 * is still filling, to check that the last order wins. Several tests compare pixels in grabbed
 * images.
 */
#include "components/float.h"
#include "components/lighthtml.h"
#include "editor/editorstate.h"
#include "editor/overview.h"
#include "platform/msgbox.h"
#include "platform/widgets/messagedialog.h"
#include "platform/wait.h"
#include "tool_fixtures.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSplitter>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vk;
using toolfix::board;

namespace {

// The phrases of a pane as (name, text) with the words of each phrase joined again.
std::vector<std::pair<std::string, std::string>> phrases(const TLightHTML& pane)
{
    // A Word item marked firstWord starts a new phrase, and each later word is appended to the
    // last phrase, so the first Word item must be marked firstWord. Items that are not words are
    // skipped.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& item : pane.items()) {
        if (item.kind != TLightHTMLItem::Word)
            continue;
        if (item.firstWord)
            out.emplace_back(item.name, "");
        out.back().second += item.text;
    }
    return out;
}

// Keeps pane order, so for example prefix "rat_" yields the puzzle texts from top to bottom and
// "shortcut_" yields the index entries.
std::vector<std::string> texts(const TLightHTML& pane, std::string_view prefix)
{
    std::vector<std::string> out;
    for (const auto& [name, text] : phrases(pane))
        if (name.starts_with(prefix))
            out.push_back(text);
    return out;
}

// Returns the first item with exactly this name, or null. Tests use its y to check where a jump
// scrolled.
const TLightHTMLItem* named(const TLightHTML& pane, std::string_view name)
{
    for (const auto& item : pane.items())
        if (item.name == name)
            return &item;
    return nullptr;
}

// The members are initialised in declaration order, which this code needs: state is built from
// store, and form from state, so store, state and form must stay declared in that order.
struct OverviewWindow {
    explicit OverviewWindow(PuzzleStore s) : store(std::move(s)), state(store), form(nullptr, state)
    {
        // Collects every number the form reports as chosen, so tests can tell which clicks chose a
        // puzzle and which were ignored.
        form.OnPuzzleChosen = [this](int n) { chosen.push_back(n); };
    }
    void open()
    {
        form.ShowOverview();
        settle();
    }
    void settle()
    {
        // Settled means the form has no fill in progress and neither pane is recalculating its
        // layout.
        auto settled = [this] {
            return !form.filling() && !form.LightHTML1->recalcRunning() && !form.LightHTML2->recalcRunning();
        };
        waitUntil(settled);
        // Processing messages can start another fill slice or recalculation, so the wait is
        // repeated afterwards to catch work that was posted late.
        processMessages();
        waitUntil(settled);
    }
    void click(const std::string& name)
    {
        // Calls the form's handler directly rather than clicking a point on the pane, then settles
        // so the rebuilt list is complete.
        form.LightHTML1HyperLinkClicked(name);
        settle();
    }
    // Held by value, so a test can replace the store (as the deep-scroll test does) before the
    // window is opened again.
    PuzzleStore store;
    EditorState state;
    Tformuebersic form;
    std::vector<int> chosen;
};

} // namespace

TEST(OverviewRecords, TextIsTheBoardOnOneLine)
{
    const PuzzleStore store = toolfix::storeOf({
        {board("  DER FRUEHE", " VOGEL", "", "   WURM   "), "x"},
        {board(), ""},
        {board("", "", "", "EINS"), ""},
    });
    // Leading and trailing spaces are dropped and the rows are joined by one space, so the empty
    // third row leaves two spaces between VOGEL and WURM. An empty board gives a single space.
    EXPECT_EQ(OverviewText(1, store), "DER FRUEHE VOGEL  WURM");
    EXPECT_EQ(OverviewText(2, store), " ");
    EXPECT_EQ(OverviewText(3, store), "EINS");
}

TEST(OverviewRecords, ThreeOrders)
{
    const PuzzleStore store = toolfix::storeOf({
        {board("banane"), "Obst"},
        {board("Zebra"), "Tiere"},
        {board("\xE4pfel"), "Obst"}, // lower-case umlaut: after every A-Z
        {board("Affe"), "Tiere"},
        {board(), "Ding"},
        {board("Birne"), ""},
    });
    // Each call builds fresh records so that one mode's sort cannot affect the next.
    auto order = [&](int mode) {
        auto records = makeOverviewRecords(store);
        sortOverviewRecords(records, mode);
        EXPECT_EQ(records.back().Nr, 0); // the end record stays last
        std::vector<int> numbers;
        // Stops before the last record, which is the end record with Nr 0.
        for (std::size_t i = 0; i + 1 < records.size(); ++i)
            numbers.push_back(records[i].Nr);
        return numbers;
    };
    EXPECT_EQ(order(ByNumber), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Puzzle 6, with no category, comes first, then Ding (5). Within Obst, banane (1) precedes
    // \xE4pfel (3), and within Tiere, Affe (4) precedes Zebra (2), so each group is ordered by
    // text.
    EXPECT_EQ(order(ByCategory), (std::vector<int>{6, 5, 1, 3, 4, 2}));
    // Birne (6) sorts after banane (1) and Zebra (2) after Birne, so ASCII letters are compared
    // without regard to case, while the umlaut record (3) comes last.
    EXPECT_EQ(order(Alphabetical), (std::vector<int>{5, 4, 1, 6, 2, 3}));
}

TEST(Overview, BlocksOfAHundredByNumber)
{
    for (const auto& [count, blocks] : std::vector<std::pair<int, std::vector<std::string>>>{
             {100, {"1-100"}}, {101, {"1-100", "101-101"}}, {150, {"1-100", "101-150"}}}) {
        OverviewWindow w(toolfix::numberedStore(count));
        w.state.OverviewMode = ByNumber;
        w.open();
        EXPECT_EQ(texts(*w.form.LightHTML2, "shortcut_"), blocks) << count;
        std::vector<std::string> headings;
        for (const auto& b : blocks) {
            // Builds each heading from its block label, so "101-150" becomes "Nr. 101 bis 150".
            const auto dash = b.find('-');
            headings.push_back("Nr. " + b.substr(0, dash) + " bis " + b.substr(dash + 1));
        }
        EXPECT_EQ(texts(*w.form.LightHTML1, "bereich_"), headings) << count;
        EXPECT_EQ(texts(*w.form.LightHTML1, "rat_").size(), static_cast<std::size_t>(count));
    }
}

// A list of several fill slices: the order link returns before the list is full (the window
// paints between slices), and once full the list holds every puzzle once, in the records'
// order, each line laid out below the one before.
TEST(Overview, ManySlicesShowEveryPuzzleInOrderAfterEachChangeOfOrder)
{
    constexpr int Count = 4000;
    const char* const words[] = {"ZEBRA", "AFFE", "\xC4RGER", "MAUS", "BIRNE", "KATZE"};
    const char* const categories[] = {"Tiere", "Obst", "", "Dinge", "Berufe"};
    std::vector<toolfix::Puzzle> puzzles;
    // 7919 is a prime that does not divide 4000, so i*7919 % Count visits every value from 0 to
    // 3999 once, which gives each puzzle a distinct second row in scrambled order.
    for (int i = 0; i < Count; ++i)
        puzzles.push_back({board(words[i % 6], std::to_string(i * 7919 % Count)), categories[i % 5]});
    OverviewWindow w(toolfix::storeOf(puzzles));
    w.state.OverviewMode = ByNumber;
    w.open();
    for (const char* link : {"sort_alpha", "sort_bereich", "sort_nummer"}) {
        w.form.LightHTML1HyperLinkClicked(link);
        // The click returns while the fill is still running, so the list is being built in slices.
        EXPECT_TRUE(w.form.filling()) << link;
        w.settle();
        // The expected order is recomputed from the store using the mode that the click has just
        // set.
        auto records = makeOverviewRecords(w.store);
        sortOverviewRecords(records, w.state.OverviewMode);
        std::vector<std::string> expected;
        for (std::size_t p = 0; p + 1 < records.size(); ++p)
            expected.push_back("rat_" + std::to_string(records[p].Nr));
        std::vector<std::string> shown;
        // Starting at -1 lets the first line, at y 0, pass. below stays true only if every y is
        // strictly larger than the one before.
        int lastY = -1;
        bool below = true;
        for (const auto& item : w.form.LightHTML1->items()) {
            if (!item.firstWord || !item.name.starts_with("rat_"))
                continue;
            shown.push_back(item.name);
            below = below && item.y > lastY;
            lastY = item.y;
        }
        EXPECT_EQ(shown, expected) << link;
        EXPECT_TRUE(below) << link;
        // The content height must reach past the last line, so the layout covers the whole list.
        EXPECT_GT(w.form.LightHTML1->ContentHeight(), lastY) << link;
    }
}

// A change of order while the list still fills drops the unfinished list: the list that
// stands at the end is the last order's alone, whole, with the index pane of that order, and
// a category link clicked mid-fill still lands on its category.
TEST(Overview, ChangeOfOrderWhileTheListFillsShowsOnlyTheLastOrder)
{
    constexpr int Count = 5000;
    const char* const words[] = {"ZEBRA", "AFFE", "MAUS", "BIRNE"};
    const char* const categories[] = {"Tiere", "Obst", "Dinge"};
    std::vector<toolfix::Puzzle> puzzles;
    for (int i = 0; i < Count; ++i)
        puzzles.push_back({board(words[i % 4], std::to_string(i * 7919 % Count)), categories[i % 3]});
    OverviewWindow w(toolfix::storeOf(puzzles));
    w.state.OverviewMode = ByNumber;
    // No settle here, so the first case's clicks arrive while the list is still filling.
    w.form.ShowOverview();
    struct Case {
        std::vector<std::string> clicks;
        int mode;
        std::string anchor; // where the list stands at the end, or empty
    };
    const Case cases[] = {
        {{"sort_alpha", "sort_bereich"}, ByCategory, ""},
        {{"sort_nummer", "sort_alpha", "sort_nummer"}, ByNumber, ""},
        {{"sort_alpha", "hyper_1"}, ByCategory, "bereich_3"}, // puzzle 1 is "Tiere", the third group
    };
    for (const Case& c : cases) {
        for (const std::string& link : c.clicks) {
            // Each click must land while a fill is running, and each click starts a new fill for
            // the next one to interrupt.
            ASSERT_TRUE(w.form.filling()) << link;
            w.form.LightHTML1HyperLinkClicked(link);
        }
        w.settle();
        EXPECT_EQ(w.state.OverviewMode, c.mode);
        auto records = makeOverviewRecords(w.store);
        sortOverviewRecords(records, c.mode);
        std::vector<std::string> expected;
        for (std::size_t p = 0; p + 1 < records.size(); ++p)
            expected.push_back("rat_" + std::to_string(records[p].Nr));
        std::vector<std::string> shown;
        for (const auto& item : w.form.LightHTML1->items())
            if (item.firstWord && item.name.starts_with("rat_"))
                shown.push_back(item.name);
        EXPECT_EQ(shown, expected) << c.clicks.back();
        // The first "name" phrase of the index pane is its title, which differs between the order
        // by category and the other two orders.
        EXPECT_EQ(texts(*w.form.LightHTML2, "name").front(),
                  c.mode == ByCategory ? "Sortiert nach Bereichen" : "Einfache Sortierung");
        if (!c.anchor.empty()) {
            const TLightHTMLItem* heading = named(*w.form.LightHTML1, c.anchor);
            ASSERT_NE(heading, nullptr);
            // ScrollY counts 8-pixel steps, so a heading at y 800 is shown at the top when ScrollY
            // is 100.
            EXPECT_EQ(w.form.LightHTML1->ScrollY(), heading->y / 8);
        }
        // The next case starts mid-fill again.
        w.form.BuildOverview();
    }
}

TEST(Overview, LinksJumpAndChoosePuzzles)
{
    OverviewWindow w(toolfix::numberedStore(250, {"Tiere", "Orte"}));
    w.state.OverviewMode = ByNumber;
    w.open();
    // Shortcut 3 (201-250) shows its heading at the top of the list.
    w.click("shortcut_3");
    const TLightHTMLItem* heading = named(*w.form.LightHTML1, "bereich_3");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(w.form.LightHTML1->ScrollY(), heading->y / 8);
    // A positive scroll shows that the jump moved the list rather than leaving it at the top.
    EXPECT_GT(w.form.LightHTML1->ScrollY(), 0);

    // A puzzle's text makes it the editor's puzzle; numbers beyond the store are ignored.
    w.click("rat_42");
    // 251 lies past the 250 puzzles and 0 lies before the first one, so neither is passed on as
    // chosen.
    w.click("rat_251");
    w.click("rat_0");
    EXPECT_EQ(w.chosen, std::vector<int>{42});

    // A real click on a puzzle's link reaches the same place.
    w.form.LightHTML1->JumpToAnchor("rat_7");
    const TLightHTMLItem* link = named(*w.form.LightHTML1, "rat_7");
    ASSERT_NE(link, nullptr);
    // Converts the link's content position to widget coordinates by subtracting 8 pixels per
    // scroll step, plus 2 pixels so the point falls inside the link.
    const QPoint at(link->x + 2, link->y - 8 * w.form.LightHTML1->ScrollY() + 2);
    const TLightHTMLItem* hit = w.form.LightHTML1->linkAt(at);
    ASSERT_NE(hit, nullptr);
    // This is the pane's click callback rather than the form's handler; 7 arriving in chosen shows
    // that the callback reaches the form.
    w.form.LightHTML1->OnHyperLinkClicked(hit->name, hit->id);
    EXPECT_EQ(w.chosen, (std::vector<int>{42, 7}));

    // The order links rebuild in the chosen order.
    w.click("sort_bereich");
    EXPECT_EQ(w.state.OverviewMode, ByCategory);
    // In the order by category the index lists the categories sorted, so Orte comes before Tiere.
    EXPECT_EQ(texts(*w.form.LightHTML2, "shortcut_"), (std::vector<std::string>{"Orte", "Tiere"}));
    w.click("sort_alpha");
    EXPECT_EQ(w.state.OverviewMode, Alphabetical);
    EXPECT_EQ(texts(*w.form.LightHTML2, "shortcut_"), std::vector<std::string>{"R"});
    w.click("sort_nummer");
    EXPECT_EQ(w.state.OverviewMode, ByNumber);
}

TEST(Overview, CategoryLinkOfTheAlphabeticalOrderOpensItsCategory)
{
    std::vector<toolfix::Puzzle> puzzles;
    const std::string longA = "Sehr lange Kategorie mit gleichem Anfang A";
    const std::string longB = "Sehr lange Kategorie mit gleichem Anfang B";
    for (int i = 0; i < 60; ++i)
        puzzles.push_back({board("WORT", std::to_string(i)), i % 3 == 0 ? longA : i % 3 == 1 ? longB : ""});
    OverviewWindow w(toolfix::storeOf(puzzles));
    w.state.OverviewMode = Alphabetical;
    w.open();
    // Puzzle 2 stands in the second long category; both share their first 32 bytes.
    w.click("hyper_2");
    // A category link followed from the alphabetical order switches the form to the order by
    // category.
    EXPECT_EQ(w.state.OverviewMode, ByCategory);
    const int group = w.form.groups().groupOf(longB);
    // The uncategorised puzzles have no heading, so longA is group 1 and longB is group 2. The two
    // names differ only in their last letter, so the grouping compares whole names.
    ASSERT_EQ(group, 2);
    const TLightHTMLItem* heading = named(*w.form.LightHTML1, "bereich_2");
    ASSERT_NE(heading, nullptr);
    // The scroll is capped at maxScrollY, because a heading near the end of the list cannot be
    // brought to the top.
    EXPECT_EQ(w.form.LightHTML1->ScrollY(), std::min(heading->y / 8, w.form.LightHTML1->maxScrollY()));
    EXPECT_GT(w.form.LightHTML1->ScrollY(), 0);
    // Puzzles without category stand first under no heading.
    const auto headings = texts(*w.form.LightHTML1, "bereich_");
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_EQ(headings[0], longA);
    // The list opens with a number item rather than a heading, which shows the uncategorised
    // puzzles stand first.
    EXPECT_TRUE(phrases(*w.form.LightHTML1).front().first.starts_with("nr_"));
}

TEST(Overview, LongCategoriesAreShownWholeInEveryOrder)
{
    // A category of the file's full length, with words and one long word, wherever it stands.
    const std::string longName = "Geschichte und Politik der " + std::string(60, 'x') + " Jahrhunderte vor unserer Zeit";
    OverviewWindow w(toolfix::storeOf({{board("WORT"), longName}, {board("ANDERES"), "Kurz"}}));
    struct Case {
        int mode;
        const char* pane; // "index" or "list"
        const char* prefix;
        std::string shown;
    };
    // In the order by number and the alphabetical order the category follows the puzzle in
    // parentheses. In the order by category it stands as a heading and as an index entry.
    const Case cases[] = {
        {ByNumber, "list", "name", "(" + longName + ")"},
        {ByCategory, "index", "shortcut_", longName},
        {ByCategory, "list", "bereich_", longName},
        {Alphabetical, "list", "hyper_", "(" + longName + ")"},
    };
    for (const Case& c : cases) {
        w.state.OverviewMode = c.mode;
        // Hiding first means each case opens the window from a hidden state with the new mode.
        w.form.hide();
        w.open();
        const TLightHTML& pane = std::string_view(c.pane) == "index" ? *w.form.LightHTML2 : *w.form.LightHTML1;
        const auto shown = texts(pane, c.prefix);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end())
            << "mode " << c.mode << ", " << c.prefix << ": the category is not shown whole";
    }
}

TEST(Overview, SearchHighlightsPuzzleTexts)
{
    OverviewWindow w(toolfix::storeOf({{board("HUND"), "Tiere"}, {board("KATZE"), "Tiere"}, {board("HUNDEHUETTE"), "Dinge"}}));
    w.state.OverviewMode = ByNumber;
    w.open();
    MessageBoxRecorder boxes;
    // Setting the text starts a search at once, with no separate call. "hund" matches HUND, so the
    // match ignores case.
    w.form.Edit1->setText(QStringLiteral("hund"));
    ASSERT_NE(w.form.LightHTML1->LastHit(), nullptr);
    EXPECT_EQ(w.form.LightHTML1->LastHit()->name, "rat_1");
    w.form.searchNext();
    // The next match is HUNDEHUETTE (puzzle 3). KATZE is passed over.
    EXPECT_EQ(w.form.LightHTML1->LastHit()->name, "rat_3");
    EXPECT_EQ(boxes.count(), 0u);
    w.form.searchNext();
    // With no further match one message box appears, and the matches before it showed none.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Suche"));
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Suchbegriff wurde nicht gefunden."));
    w.form.Edit1->setText(QStringLiteral("tiere")); // categories are not searched
    // A new search term replaces the old hit, and since only categories contain "tiere", no hit
    // remains.
    EXPECT_EQ(w.form.LightHTML1->LastHit(), nullptr);
}

TEST(Overview, RefusesSmallStoresAndFollowsDeletions)
{
    MessageBoxRecorder boxes;
    {
        OverviewWindow w(toolfix::numberedStore(1));
        w.form.ShowOverview();
        // A store with a single puzzle makes ShowOverview show a notice instead of the window.
        EXPECT_FALSE(w.form.isVisible());
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Zu wenig Rätsel für eine Übersicht!"));
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Hinweis"));
    }
    OverviewWindow w(toolfix::numberedStore(10));
    w.state.OverviewMode = ByNumber;
    w.open();
    SetPuzzleCount(5, w.store);
    // After shrinking the store to 5 puzzles, StoreChanged rebuilds both panes, so the index now
    // has one block, "1-5".
    w.form.StoreChanged();
    w.settle();
    EXPECT_EQ(texts(*w.form.LightHTML1, "rat_").size(), 5u);
    EXPECT_EQ(texts(*w.form.LightHTML2, "shortcut_"), std::vector<std::string>{"1-5"});
}

TEST(Overview, IndexPaneFollowsItsContentButLeavesRoomForTheList)
{
    std::vector<toolfix::Puzzle> puzzles;
    for (int i = 0; i < 400; ++i)
        puzzles.push_back({board("WORT", std::to_string(i)), "Bereich Nummer " + std::to_string(i)});
    OverviewWindow w(toolfix::storeOf(puzzles));
    w.state.OverviewMode = ByCategory;
    w.open();
    w.settle();
    // The index is capped at half the splitter, and the list keeps more than 100 pixels.
    EXPECT_LE(w.form.LightHTML2->height(), w.form.Splitter1->height() / 2);
    EXPECT_GT(w.form.LightHTML1->height(), 100);

    OverviewWindow small(toolfix::numberedStore(120));
    small.state.OverviewMode = ByNumber;
    small.open();
    small.settle();
    // When the content is short, the index pane is exactly its content height plus 20 pixels.
    EXPECT_EQ(small.form.LightHTML2->height(), small.form.LightHTML2->ContentHeight() + 20);
}

TEST(Overview, Screenshot)
{
    toolfix::useBuiltPictures();
    std::vector<toolfix::Puzzle> puzzles = {
        {board("DER FRUEHE", "VOGEL FAENGT", "DEN WURM"), "Sprichwort"},
        {board("KLEINVIEH", "MACHT AUCH", "MIST"), "Sprichwort"},
        {board("BRANDENBURGER", "TOR"), "Ort"},
        {board("ZUGSPITZE"), "Geographie"},
        {board("ALBERT", "EINSTEIN"), "Person"},
        {board("DAMPFMASCHINE"), "Technik"},
        {board("MONA LISA"), "Kunst"},
        {board("MAUERFALL", "1989"), "Geschichte"},
        {board("REGENSCHIRM"), "Ding"},
        {board("OKTOBERFEST"), "Ereignis"},
        {board("HAUSTUER", "SCHLUESSEL"), "Ding"},
        {board("BODENSEE"), "Geographie"},
    };
    OverviewWindow w(toolfix::storeOf(puzzles));
    w.state.OverviewMode = ByCategory;
    w.open();
    w.form.Edit1->setText(QStringLiteral("ding"));
    // The second search term replaces the first, so only the hit for "mauer" remains.
    w.form.Edit1->setText(QStringLiteral("mauer"));
    w.settle();
    const QImage shot = w.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    toolfix::savePicture(shot, "overview.png");
    // The index lists the categories in order; the search found the wall's fall and shows it
    // highlighted (a black box) in the list.
    EXPECT_EQ(texts(*w.form.LightHTML2, "shortcut_"),
              (std::vector<std::string>{"Ding", "Ereignis", "Geographie", "Geschichte", "Kunst", "Ort", "Person",
                                        "Sprichwort", "Technik"}));
    const TLightHTMLItem* hits = w.form.LightHTML1->LastHit();
    ASSERT_NE(hits, nullptr);
    EXPECT_NE(hits->text.find("MAUERFALL"), std::string::npos) << hits->text;
    // The list's rectangle in the form's coordinates, because the shot covers the whole form.
    const QRect nameList(w.form.LightHTML1->mapTo(&w.form, QPoint(0, 0)), w.form.LightHTML1->size());
    int longestBlackRun = 0;
    int yellow = 0; // the link's blue ink inverted on the black box
    for (int y = nameList.top(); y <= nameList.bottom(); ++y) {
        int run = 0;
        for (int x = nameList.left(); x <= nameList.right(); ++x) {
            // run counts consecutive pure-black pixels in a row and resets on any other colour, so
            // a run longer than 40 pixels shows a wide black highlight box.
            run = shot.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
            longestBlackRun = std::max(longestBlackRun, run);
            yellow += shot.pixel(x, y) == qRgb(255, 255, 0);
        }
    }
    EXPECT_GT(longestBlackRun, 40);
    EXPECT_GT(yellow, 20);
}

TEST(Overview, EveryPuzzleShowsItsNumberInEveryOrder)
{
    // The view never draws its first item; in the order by category the puzzles without a category
    // come first, under no heading.
    const PuzzleStore store = toolfix::storeOf({
        {board("OHNE BEREICH"), ""}, {board("HUND"), "Tiere"}, {board("AUCH OHNE"), ""}, {board("ROM"), "Orte"},
    });
    for (const int mode : {ByNumber, ByCategory, Alphabetical}) {
        OverviewWindow w(store);
        w.state.OverviewMode = mode;
        w.open();
        const TLightHTML& list = *w.form.LightHTML1;
        ASSERT_FALSE(list.items().empty());
        std::vector<std::string> numbers;
        for (std::size_t i = 1; i < list.items().size(); ++i) {
            const TLightHTMLItem& item = list.items()[i];
            if (item.kind == TLightHTMLItem::Word && std::string_view(item.name).starts_with("nr"))
                numbers.push_back(item.text);
        }
        // Sorted as strings, which matches numeric order here because all four numbers have one
        // digit.
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4"})) << "mode " << mode;

        // And the first puzzle's number is on the screen: dark pixels where it stands.
        const TLightHTMLItem* first = nullptr;
        for (std::size_t i = 1; i < list.items().size() && !first; ++i)
            if (std::string_view(list.items()[i].name).starts_with("nr"))
                first = &list.items()[i];
        ASSERT_NE(first, nullptr);
        const QImage shown = w.form.LightHTML1->grab().toImage();
        // Converts the item's content y to a widget y by subtracting 8 pixels per scroll step.
        const int top = first->y - 8 * list.ScrollY();
        int dark = 0;
        // The loops are clipped to the grabbed image, so a partly visible item is counted only
        // where it is shown.
        for (int y = std::max(0, top); y < std::min(shown.height(), top + first->height); ++y)
            for (int x = first->x; x < std::min(shown.width(), first->x + first->width); ++x)
                dark += qGray(shown.pixel(x, y)) < 128;
        EXPECT_GT(dark, 3) << "mode " << mode;
    }
}

namespace {

// The label of a message box with the given text, as the screen shows it.
QImage messageLabel(const QString& text)
{
    // The box is shown and messages are processed so that the label is laid out before it is
    // grabbed. The label is looked up by its object name.
    const std::unique_ptr<QMessageBox> box =
        makeMessageBoxDialog(MessageBoxRequest{QStringLiteral("Hinweis"), text, MsgIcon::Information});
    box->show();
    processMessages();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    EXPECT_NE(label, nullptr);
    // An empty image is returned when no label is found, and the EXPECT above reports that
    // failure.
    return label ? label->grab().toImage() : QImage();
}

// The first row holding a dark pixel, or the height when there is none.
int firstDarkRow(const QImage& picture)
{
    // Dark means a grey value below 128, and rows are scanned from the top.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                return y;
    return picture.height();
}

} // namespace

TEST(MessageBoxes, CapitalUmlautsOnTheFirstLineKeepTheirDots)
{
    // "\r\n" breaks the text, so only the words on the first line differ between the two boxes.
    const QImage plain = messageLabel(QStringLiteral("Ubersicht\r\nZu wenig Ratsel"));
    const QImage umlaut = messageLabel(QStringLiteral("Übersicht\r\nZu wenig Rätsel"));
    toolfix::savePicture(umlaut.scaled(umlaut.size() * 4), "messagebox-umlaut.png");
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(umlaut.isNull());
    const int letterTop = firstDarkRow(plain);
    const int dotsTop = firstDarkRow(umlaut);
    ASSERT_LT(letterTop, plain.height());
    // The dots stand above the capitals, inside the label and not cut at its edge.
    EXPECT_LT(dotsTop, letterTop);
    // Row 0 is excluded, so dots that touch the top edge of the label count as cut off.
    EXPECT_GE(dotsTop, 1);
    int dots = 0;
    for (int y = dotsTop; y < letterTop; ++y)
        for (int x = 0; x < umlaut.width(); ++x)
            dots += qGray(umlaut.pixel(x, y)) < 128;
    // At least two dark pixels must lie above the capitals' top row, one for each dot.
    EXPECT_GE(dots, 2);
}

TEST(Overview, TheWheelScrollsTheListInItsOwnDirection)
{
    OverviewWindow w(toolfix::numberedStore(300));
    w.state.OverviewMode = ByNumber;
    w.open();
    TLightHTML& list = *w.form.LightHTML1;
    // The height is divided by 8 to get steps per page, then by 4, so a 400-pixel list gives 50
    // steps per page and a step of 12.
    const int step = (list.height() / 8) / 4; // a notch scrolls a quarter page
    ASSERT_GT(step, 0);
    list.scrollVertical(TLightHTML::ScrollInput::ThumbTrack, 50);
    ASSERT_EQ(list.ScrollY(), 50);
    auto roll = [&](int delta) {
        const QPointF at(100, 100);
        QWheelEvent event(at, w.form.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The event goes to the form, not the list, so the form has to pass the wheel on to the
        // list.
        QApplication::sendEvent(&w.form, &event);
    };
    // A high-resolution wheel sends a notch in two halves; up is up.
    roll(60);
    // The two halves add up to one 120-unit notch, which moves up one step: 50 becomes 50 - step.
    roll(60);
    EXPECT_EQ(list.ScrollY(), 50 - step);
    // -240 is two notches down, so the list moves from 50 - step to 50 + step.
    roll(-240);
    EXPECT_EQ(list.ScrollY(), 50 + step);
}

TEST(Overview, AnOpeningAfterADeepScrollInALongerFileStartsAtTheTop)
{
    OverviewWindow w(toolfix::numberedStore(3000));
    w.state.OverviewMode = ByNumber;
    w.open();
    TLightHTML& list = *w.form.LightHTML1;
    // Scrolls to the end of a 3000-puzzle list, far past anything the 30-puzzle store can reach.
    list.scrollVertical(TLightHTML::ScrollInput::ThumbPosition, list.maxScrollY());
    ASSERT_GT(list.ScrollY(), 1000);
    w.form.close();

    // A shorter file: its first painting must show its first lines, not a place beyond its end.
    w.store = toolfix::numberedStore(30);
    w.form.ShowOverview();
    // The scroll is checked before settling as well, because the first painting happens before the
    // fill completes.
    EXPECT_EQ(list.ScrollY(), 0);
    w.settle();
    EXPECT_EQ(list.ScrollY(), 0);
    const TLightHTMLItem* first = named(list, "rat_1");
    ASSERT_NE(first, nullptr);
    // The first puzzle lies within the visible height, so it appears on the opening screen.
    EXPECT_LT(first->y, list.height());
}

TEST(Overview, TheCloseButtonDoesNotLookHoveredWhenTheOverviewOpensAgain)
{
    OverviewWindow w(toolfix::storeOf({{board("EINS"), "A"}, {board("ZWEI"), "B"}}));
    w.open();
    TFloat* close = w.form.Float3;
    const QPointF centre = QRectF(close->rect()).center();
    QTest::mouseMove(close, centre.toPoint());
    // The enter event is sent by hand, so the button has seen the pointer arrive before the click
    // closes the window.
    QEnterEvent enter(centre, centre, close->mapToGlobal(centre));
    QApplication::sendEvent(close, &enter);
    ASSERT_TRUE(close->rand()) << "the pointer is over the button";
    QTest::mouseClick(close, Qt::LeftButton, {}, centre.toPoint());
    ASSERT_FALSE(w.form.isVisible());
    // The user goes on elsewhere (F5 in the editor) while the overview is away.
    QCursor::setPos(w.form.geometry().bottomRight() + QPoint(50, 50));

    w.open();
    // After reopening with the cursor elsewhere, the button shows neither its rand() state nor the
    // pointer inside it.
    EXPECT_FALSE(close->rand());
    EXPECT_FALSE(close->mouseInside());
}
