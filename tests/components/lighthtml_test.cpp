#include "components/lighthtml.h"
#include "mouse.h"
#include "platform/wait.h"

#include <QWheelEvent>
#include <gtest/gtest.h>

using vk::TLightHTML;
using vk::TLightHTMLItem;

namespace {

// A view that counts finished layouts; laidOut() waits for the next one.
struct View {
    explicit View(int w = 300, int h = 200)
    {
        view.resize(w, h);
        view.OnRecalcFinished = [this](TLightHTML*) { ++finished; };
        view.show();
        laidOut();
    }
    void laidOut()
    {
        vk::waitUntil([this] { return !view.recalcRunning(); });
    }
    void rebuild(const std::function<void(TLightHTML&)>& fill)
    {
        view.ClearItems();
        fill(view);
        view.Recalc();
        laidOut();
    }
    TLightHTML view;
    int finished = 0;
};

std::vector<std::string> texts(const TLightHTML& view)
{
    std::vector<std::string> out;
    for (const auto& item : view.items())
        out.push_back(item.text);
    return out;
}

// A word item of a fixed width for the layout rules.
void addWord(std::deque<TLightHTMLItem>& items, int width, int height, int indent, bool first, bool last)
{
    auto& item = items.emplace_back();
    item.kind = TLightHTMLItem::Word;
    item.width = width;
    item.height = height;
    item.indent = indent;
    item.firstWord = first;
    item.lastWord = last;
}

int layout(std::deque<TLightHTMLItem>& items, int width)
{
    std::atomic<bool> stop{false};
    bool done = false;
    const int height = vk::layoutLightHTMLItems(items, width, stop, done);
    EXPECT_TRUE(done);
    return height;
}

} // namespace

TEST(LightHTML, PhraseIsCutIntoWordsAfterBlanksAndHyphens)
{
    TLightHTML view;
    view.AddText("a-very-long-name-of-more-than-32-bytes", "Alphabetisch sortiert", true, 7, 10, true);
    view.AddText("n", "R\xE4tsel-Editor  neu", false, 0, 8, false);
    view.AddText("leer", "", true, 0, 8, false);
    EXPECT_EQ(texts(view), (std::vector<std::string>{"Alphabetisch ", "sortiert", "R\xE4tsel-", "Editor ", " ", "neu"}));
    const auto& first = view.items()[0];
    EXPECT_EQ(first.name, "a-very-long-name-of-more-than-32");
    EXPECT_EQ(first.id, 123u);
    EXPECT_TRUE(first.firstWord);
    EXPECT_FALSE(first.lastWord);
    EXPECT_TRUE(view.items()[1].lastWord);
    EXPECT_TRUE(first.isLink && first.searchable);
    EXPECT_EQ(first.indent, 7);
    EXPECT_GT(first.height, 0);
    view.Recalc(); // the layout worker measures the words
    vk::waitUntil([&] { return !view.recalcRunning(); });
    EXPECT_GT(first.width, 0);
    EXPECT_GT(view.items()[0].width, view.items()[1].width); // measured, not counted
}

// The worker measures each word once per walk and per font size; a word measured before keeps
// its width, and a stopped walk leaves the rest for the next one.
TEST(LightHTML, WorkerMeasuresWordsPerFontSize)
{
    std::deque<TLightHTMLItem> items;
    for (int size : {8, 14, 8}) {
        for (const char* word : {"Wirbel ", "Rad ", "Wirbel"}) {
            auto& item = items.emplace_back();
            item.text = word;
            item.fontSize = size;
            item.width = -1;
        }
    }
    items.emplace_back().kind = TLightHTMLItem::LineBreak; // no word: left alone
    std::atomic<bool> stop{true};
    vk::measureLightHTMLItems(items, stop);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_LT(items[i].width, 0) << i;
    stop = false;
    items[1].width = 1000; // measured before: kept
    vk::measureLightHTMLItems(items, stop);
    EXPECT_EQ(items[1].width, 1000);
    EXPECT_GT(items[0].width, 0);
    EXPECT_EQ(items[0].width, items[6].width); // the same word in the same size
    EXPECT_EQ(items[2].width, items[8].width);
    EXPECT_GT(items[3].width, items[0].width); // 14 points against 8
    EXPECT_GT(items[0].width, items[2].width); // the trailing blank counts
    EXPECT_EQ(items[9].width, 0);
}

// Words added after the last layout are not drawn until a layout places them: until then they
// all stand at 0,0, and a paint of thousands of them would freeze the window.
TEST(LightHTML, WordsNotLaidOutYetAreNotDrawn)
{
    View v(300, 100);
    v.rebuild([](TLightHTML& view) { view.AddText("a", "Erste Zeile", false, 10, 10, false); });
    const QImage laidOut = v.view.composePicture();
    for (int i = 0; i < 50; ++i)
        v.view.AddText("b", "XXXXXXXXXXXX", false, 0, 14, false);
    EXPECT_EQ(v.view.composePicture(), laidOut);
    v.view.Recalc();
    v.laidOut();
    EXPECT_NE(v.view.composePicture(), laidOut);
}

TEST(LightHTML, WordsWrapWhenTheyReachTheWidth)
{
    struct Case {
        const char* what;
        std::vector<int> widths; // one phrase
        std::vector<std::pair<int, int>> positions;
    };
    const std::vector<Case> cases = {
        {"third word ends at 130", {40, 40, 40}, {{5, 0}, {45, 0}, {0, 16}}},
        {"last word ends at 95 plus the phrase gap", {45, 45}, {{5, 0}, {0, 16}}},
        {"word wider than the view stands alone", {30, 200}, {{5, 0}, {0, 16}}},
    };
    for (const auto& c : cases) {
        std::deque<TLightHTMLItem> items;
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            addWord(items, c.widths[i], 16, 0, i == 0, i + 1 == c.widths.size());
        layout(items, 100);
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(items[i].x, c.positions[i].first) << c.what << " word " << i;
            EXPECT_EQ(items[i].y, c.positions[i].second) << c.what << " word " << i;
        }
    }
}

TEST(LightHTML, RulesLineBreaksAndIndentsMoveTheLines)
{
    std::deque<TLightHTMLItem> rule(1);
    rule[0].kind = TLightHTMLItem::Rule;
    EXPECT_EQ(layout(rule, 100), 20);
    EXPECT_EQ(rule[0].width, -5);

    std::deque<TLightHTMLItem> items;
    addWord(items, 20, 16, 0, true, true);
    items.emplace_back().kind = TLightHTMLItem::LineBreak;
    items.emplace_back().kind = TLightHTMLItem::LineBreak;
    addWord(items, 20, 10, 40, true, true);
    EXPECT_EQ(layout(items, 300), 18); // 16 for the line, 2 for the empty one
    EXPECT_EQ(items[3].y, 18);
    EXPECT_EQ(items[3].x, 40);
}

TEST(LightHTML, RecalcHandsOverOneLayoutAndDropsStaleOnes)
{
    View v(300, 100);
    const int before = v.finished;
    v.view.ClearItems();
    for (int i = 0; i < 3000; ++i) {
        v.view.AddText("w" + std::to_string(i), "ein Wort", false, 0, 8, false);
        v.view.AddLineBreak();
    }
    v.view.Recalc();
    v.view.Recalc(); // the first run is stopped and thrown away
    v.view.AddText("end", "Schluss", false, 0, 8, false);
    v.view.Recalc();
    v.laidOut();
    vk::processMessages(); // a stale hand-over still queued must change nothing
    EXPECT_EQ(v.finished, before + 1);
    EXPECT_GT(v.view.ContentHeight(), 3000 * 10);
    EXPECT_GT(v.view.items().back().y, 3000 * 10);
}

TEST(LightHTML, DestroyingTheViewDuringALayoutStopsTheWorker)
{
    int finished = 0;
    auto view = std::make_unique<TLightHTML>();
    view->OnRecalcFinished = [&finished](TLightHTML*) { ++finished; };
    view->resize(200, 100);
    for (int i = 0; i < 20000; ++i)
        view->AddText("w", "Wort ", false, 0, 8, false);
    view->Recalc();
    ASSERT_TRUE(view->recalcRunning());
    view.reset();
    // Nothing of the stopped layout is handed back to the view that is gone.
    vk::processMessages();
    EXPECT_EQ(finished, 0);
}

TEST(LightHTML, RunsAreDrawnInTheirStyle)
{
    View v(300, 120);
    v.rebuild([](TLightHTML& view) {
        view.AddRule();
        view.AddText("t", "Alphabetisch sortiert", false, 10, 14, false);
        view.AddLineBreak();
        view.AddText("l", "Ein Verweis", true, 10, 10, true);
        view.AddLineBreak();
        view.AddText("s", "GESUCHT", true, 10, 10, false);
    });
    ASSERT_TRUE(v.view.SearchFirst("gesucht"));
    const QImage picture = v.view.composePicture();
    auto count = [&](int y0, int y1, auto pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += pred(picture.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const auto& items = v.view.items();
    const int titleY = items[1].y;
    const int linkY = items[4].y;
    const int hitY = items[7].y;
    // The rule (first item) is never drawn; the title is black, the link blue, the hit white on black.
    EXPECT_EQ(count(0, 2, [](QColor c) { return c != Qt::white; }), 0);
    EXPECT_GT(count(titleY, titleY + items[1].height, [](QColor c) { return c == Qt::black; }), 20);
    EXPECT_GT(count(linkY, linkY + items[4].height, [](QColor c) { return c.blue() > 200 && c.red() < 80; }), 20);
    EXPECT_GT(count(hitY, hitY + items[7].height, [](QColor c) { return c == Qt::black; }), 200);
    // Both words of the title stand on one line, one blank apart.
    EXPECT_EQ(items[2].y, titleY);
    EXPECT_EQ(items[2].x, items[1].x + items[1].width);
}

TEST(LightHTML, SearchIsCaseBlindWithinSearchablePhrases)
{
    View v;
    v.rebuild([](TLightHTML& view) {
        view.AddRule();
        view.AddText("a", "VERSTECKTES \xC4PFELCHEN", false, 5, 8, false);
        view.AddLineBreak();
        view.AddText("b", "DER GROSSE \xC4PFELBAUM", true, 5, 8, false);
        view.AddLineBreak();
        view.AddText("c", "KLEINER \xC4PFELBAUM", true, 5, 8, false);
    });
    EXPECT_FALSE(v.view.SearchFirst(""));
    EXPECT_FALSE(v.view.SearchFirst("versteckt"));
    ASSERT_TRUE(v.view.SearchFirst("\xE4pfelbaum")); // lower-case umlaut
    EXPECT_EQ(v.view.LastHit()->name, "b");
    EXPECT_TRUE(v.view.LastHit()->highlighted);
    ASSERT_TRUE(v.view.SearchNext("\xE4pfelbaum"));
    EXPECT_EQ(v.view.LastHit()->name, "c");
    EXPECT_FALSE(v.view.SearchNext("\xE4pfelbaum"));
    EXPECT_EQ(v.view.LastHit()->name, "c");
    v.view.ClearHighlights();
    for (const auto& item : v.view.items())
        EXPECT_FALSE(item.highlighted);
}

TEST(LightHTML, ClickOnALinkReportsItsName)
{
    View v;
    v.rebuild([](TLightHTML& view) {
        view.AddRule();
        view.AddText("plain", "Kein Verweis", false, 5, 10, false);
        view.AddText("rat_17", "Zum Raetsel", false, 150, 10, true);
    });
    std::vector<std::string> clicked;
    int downs = 0;
    v.view.OnHyperLinkClicked = [&](const std::string& name, std::uint32_t id) {
        clicked.push_back(name);
        EXPECT_EQ(id, 123u);
    };
    v.view.OnMouseDown = [&](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { ++downs; };
    const auto& link = v.view.items()[3];
    testmouse::click(&v.view, QPoint(link.x + 3, link.y + 3));
    testmouse::click(&v.view, QPoint(v.view.items()[1].x + 3, v.view.items()[1].y + 3));
    EXPECT_EQ(clicked, std::vector<std::string>{"rat_17"});
    EXPECT_EQ(downs, 2);
}

TEST(LightHTML, TheWheelFollowsTheSignAndSizeOfTheTurn)
{
    // A view 100 pixels high scrolls 3 units (a quarter page of 12) per notch of 120; touchpads and
    // high-resolution wheels send parts of a notch, which add up.
    struct Case {
        const char* name;
        std::vector<int> deltas;
        int scrollY; // starting from 20
    };
    const std::vector<Case> cases = {
        {"a notch up", {120}, 17},
        {"a notch down", {-120}, 23},
        {"two notches up at once", {240}, 14},
        {"a third of a notch up", {40}, 19},
        {"eight touchpad steps up", {15, 15, 15, 15, 15, 15, 15, 15}, 17},
        {"eight touchpad steps down", {-15, -15, -15, -15, -15, -15, -15, -15}, 23},
        {"a small step up then down", {20, -20}, 20},
        {"up, then a turn back down", {100, -40}, 19},
    };
    for (const Case& c : cases) {
        View v(300, 100);
        v.rebuild([](TLightHTML& view) {
            view.AddRule();
            for (int i = 1; i <= 100; ++i) {
                view.AddText("zeile_" + std::to_string(i), "Zeile " + std::to_string(i), false, 5, 8, false);
                view.AddLineBreak();
            }
        });
        v.view.scrollVertical(TLightHTML::ScrollInput::ThumbTrack, 20);
        ASSERT_EQ(v.view.ScrollY(), 20) << c.name;
        for (int delta : c.deltas)
            v.view.wheel(delta);
        EXPECT_EQ(v.view.ScrollY(), c.scrollY) << c.name;
    }
}

TEST(LightHTML, ScrollingStaysWithinTheContent)
{
    View v(300, 100);
    v.rebuild([](TLightHTML& view) {
        view.AddRule();
        view.AddText("kurz", "Kurz", false, 5, 8, false);
    });
    v.view.wheel(-120);
    v.view.scrollVertical(TLightHTML::ScrollInput::PageDown);
    EXPECT_EQ(v.view.ScrollY(), 0);

    v.rebuild([](TLightHTML& view) {
        view.AddRule();
        for (int i = 1; i <= 60; ++i) {
            view.AddText("zeile_" + std::to_string(i), "Zeile " + std::to_string(i), false, 5, 8, false);
            view.AddLineBreak();
        }
    });
    const int maxY = v.view.maxScrollY();
    EXPECT_EQ(maxY, (v.view.ContentHeight() + 8 - 100) / 8);
    v.view.wheel(-120);
    EXPECT_EQ(v.view.ScrollY(), 3); // a quarter page of 12 units
    v.view.wheel(120);
    EXPECT_EQ(v.view.ScrollY(), 0);
    v.view.wheel(-240);
    EXPECT_EQ(v.view.ScrollY(), 6);
    v.view.wheel(240); // two notches up at once
    EXPECT_EQ(v.view.ScrollY(), 0);
    v.view.wheel(-120);
    EXPECT_EQ(v.view.ScrollY(), 3);
    v.view.scrollVertical(TLightHTML::ScrollInput::ThumbTrack, 100000);
    EXPECT_EQ(v.view.ScrollY(), maxY);

    // A jump near the end puts the anchor at the top for the paint it asks for; that paint
    // clamps the position afterwards (hidden here, so that no paint runs in between).
    v.view.hide();
    v.view.JumpToAnchor("zeile_60");
    EXPECT_EQ(v.view.ScrollY(), v.view.items()[v.view.items().size() - 2].y / 8);
    v.view.show();
    vk::processMessages();
    v.view.repaint();
    EXPECT_EQ(v.view.ScrollY(), maxY);
    v.view.JumpToAnchor("zeile_2");
    const int at = v.view.ScrollY();
    v.view.JumpToAnchor("fehlt");
    EXPECT_EQ(v.view.ScrollY(), at);
}
