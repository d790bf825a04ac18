/*
 * Tests the duplicate search over a puzzle store. It covers the pair test TextsOverlap on texts
 * passed through NormalisedPuzzleText, and the DuplicateIndex, which must yield the same 1-based
 * pairs in the same order as a walk over every pair. It also covers stopping a build through a
 * shared atomic flag, and DeleteMarkedPuzzles. The dialog tests drive TformDoppelteFinden as a
 * user would: VKButton7 starts the build, pairShown gives the pair on screen, CheckBox1 and
 * CheckBox2 mark its first and second puzzle, VKButton6 steps on, and VKButton5 closes, asking
 * before marked puzzles go. MessageBoxRecorder captures every box and gives the answers queued
 * with answerNext.
 */
#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "editor/duplicates.h"
#include "platform/msgbox.h"
#include "platform/wait.h"
#include "tool_fixtures.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <random>

using namespace vk;
using toolfix::board;

namespace {

// Every hit of the plain walk over all pairs, in its order.
std::vector<std::pair<int, int>> bruteForceHits(const std::vector<std::string>& texts)
{
    std::vector<std::pair<int, int>> hits;
    const int n = static_cast<int>(texts.size());
    // i runs from 1 to n-1 and j from i+1 to n, so each pair is 1-based with first < second,
    // ordered by first and then second; three texts give (1,2), (1,3), (2,3).
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (TextsOverlap(texts[static_cast<std::size_t>(i - 1)], texts[static_cast<std::size_t>(j - 1)]))
                hits.emplace_back(i, j);
    return hits;
}

std::vector<std::pair<int, int>> indexHits(const std::vector<std::string>& texts)
{
    DuplicateIndex index;
    std::atomic<bool> stop{false};
    // With the flag never set the build is expected to finish; a false result would leave an empty
    // walk, so it is reported here instead of surfacing only as a mismatch.
    EXPECT_TRUE(index.build(texts, stop));
    std::vector<std::pair<int, int>> hits;
    // next is given the pair it last returned and yields the following one; (1,1) starts before
    // the first pair, and a first element of 0 ends the walk, as the stopped-build test shows for
    // an index with nothing in it.
    for (auto at = index.next(1, 1); at.first != 0; at = index.next(at.first, at.second))
        hits.push_back(at);
    return hits;
}

// Puzzles made of a few words, so that equal texts and containments come up often.
std::vector<std::string> generatedBoards(int count, unsigned seed)
{
    // The words contain one another (AUS in HAUS, HAUS in HAUSTUER, UM in RAUM) and include a
    // hyphenated spelling of another word, so containments and equal normalised texts come up in
    // almost every store.
    const std::vector<std::string> words = {"HAUS", "MAUS", "BAUM", "HAUSTUER", "AUS", "TUER", "\xC4PFEL",
                                            "\xE4pfel", "A-B", "AB", "RAUM", "SAUM", "SCHAUM", "UM"};
    // A fixed seed gives the same boards on every run, so a failing seed can be repeated.
    std::mt19937 random(seed);
    std::vector<std::string> boards;
    for (int i = 0; i < count; ++i) {
        std::string rows[4];
        const int wordsHere = static_cast<int>(random() % 4); // 0 gives a blank board
        for (int w = 0; w < wordsHere; ++w)
            rows[random() % 4] += words[random() % words.size()] + (random() % 2 ? " " : "");
        boards.push_back(board(rows[0], rows[1], rows[2], rows[3]));
    }
    return boards;
}

// The walk and the index both get normalised texts, because TextsOverlap is only checked on
// normalised input.
std::vector<std::string> normalised(const std::vector<std::string>& boards)
{
    std::vector<std::string> out;
    for (const auto& b : boards)
        out.push_back(NormalisedPuzzleText(b));
    return out;
}

} // namespace

TEST(DuplicateSearch, PairTestOnNormalisedTexts)
{
    struct Case {
        std::string a, b;
        bool hit;
    };
    // Each case gives two raw texts and whether they must overlap after normalisation: hyphens,
    // spaces and tabs vanish, containment in either direction counts, and two empty texts overlap
    // while an empty and a non-empty one do not.
    const std::vector<Case> cases = {
        {"ABC", "A-B C", true},  {"XABCY", "ABC", true},         {"ABC", "ABD", false},
        {"\xE4pfel", "\xC4PFEL", true}, {"", "", true},          {"", "ABC", false},
        {"AB\tC", "ABC", true},  {"HAUS", "HAUSTUER", true},     {"TUER", "HAUSTUER", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextsOverlap(NormalisedPuzzleText(c.a), NormalisedPuzzleText(c.b)), c.hit) << c.a << " / " << c.b;
    // A two-row board shows that the spaces and hyphens are dropped and the letters are
    // upper-cased, leaving one run of letters.
    EXPECT_EQ(NormalisedPuzzleText(board("Der -neue", "  R\xE4tsel-Editor")), "DERNEUER\xC4TSELEDITOR");
}

TEST(DuplicateSearch, IndexFindsTheHitsOfThePlainWalkInItsOrder)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        const auto texts = normalised(generatedBoards(300, seed));
        const auto expected = bruteForceHits(texts);
        // A floor on the number of hits keeps the comparison meaningful: if the generator stopped
        // producing pairs, two nearly empty lists would match trivially.
        ASSERT_GT(expected.size(), 100u);
        EXPECT_EQ(indexHits(texts), expected) << "seed " << seed;
    }
    // Edge stores: nothing to pair, one puzzle, all equal.
    EXPECT_TRUE(indexHits({}).empty());
    EXPECT_TRUE(indexHits({"ABC"}).empty());
    // Three empty texts all overlap, so every pair is a hit, in the walk's order.
    EXPECT_EQ(indexHits({"", "", ""}), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}}));
}

TEST(DuplicateSearch, BuildCanBeStopped)
{
    DuplicateIndex index;
    // The flag is set before the build begins, so it must give up at once: false, no entries, and
    // a walk that ends immediately.
    std::atomic<bool> stop{true};
    EXPECT_FALSE(index.build(normalised(generatedBoards(2000, 9)), stop));
    EXPECT_EQ(index.count(), 0);
    EXPECT_EQ(index.next(1, 1), (std::pair<int, int>{0, 0}));
}

TEST(DuplicateSearch, DeletingMarksInOnePass)
{
    struct Case {
        std::vector<int> marks;
        std::vector<std::string> left; // first words of the boards that remain
    };
    // Marks in either order delete the same puzzles; no marks deletes nothing; marking all eight
    // still leaves one blank puzzle instead of an empty store.
    const std::vector<Case> cases = {
        {{7, 3}, {"P1", "P2", "P4", "P5", "P6", "P8"}},
        {{3, 7}, {"P1", "P2", "P4", "P5", "P6", "P8"}},
        {{}, {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {""}}, // one blank puzzle stays
    };
    for (const auto& c : cases) {
        std::vector<toolfix::Puzzle> puzzles;
        for (int i = 1; i <= 8; ++i)
            puzzles.push_back({board("P" + std::to_string(i)), "K" + std::to_string(i)});
        PuzzleStore store = toolfix::storeOf(puzzles);
        const int removed = DeleteMarkedPuzzles(c.marks, store);
        std::vector<std::string> left;
        for (int n = 1; n <= GetPuzzleCount(store); ++n) {
            const std::string& text = store.record(n).Text;
            // The text up to its first space is the board's P number; the blank board left after
            // deleting everything gives an empty string.
            left.push_back(text.substr(0, text.find(' ')));
        }
        EXPECT_EQ(left, c.left) << markList(c.marks).toStdString();
        // The header's stored count must follow the deletion, not just the records.
        EXPECT_EQ(store.header().Count, GetPuzzleCount(store));
        EXPECT_EQ(removed, c.marks.size() == 8 ? 8 : static_cast<int>(c.marks.size()));
    }
    // markList keeps the order it is given and joins the numbers with ", ".
    EXPECT_EQ(markList({7, 3, 12}), QStringLiteral("7, 3, 12"));
}

namespace {

// Owns a store and a shown form over it. The store is declared before the form, so it is built
// first and is ready when the form's constructor receives it. The destructor hides the form.
struct DuplicateDialog {
    explicit DuplicateDialog(PuzzleStore s) : store(std::move(s)), form(nullptr, store)
    {
        form.show();
    }
    ~DuplicateDialog() { form.hide(); }
    void start()
    {
        form.VKButton7Click();
        // The build is still running when the click returns (the close-during-build test relies on
        // this), so the wait blocks until the form reports its index ready.
        waitUntil([this] { return form.indexReady(); });
    }
    PuzzleStore store;
    TformDoppelteFinden form{nullptr, store};
};

} // namespace

TEST(DuplicateSearch, DialogWalksMarksAndDeletes)
{
    MessageBoxRecorder boxes;
    DuplicateDialog d(toolfix::storeOf({
        {board("HAUS"), "A"},        // 1
        {board("KATZE"), "B"},       // 2
        {board("HAUS TUER"), "C"},   // 3 holds 1
        {board("Katze"), "D"},       // 4 equals 2
        {board("MAUS"), "E"},        // 5
    }));
    EXPECT_FALSE(d.form.VKButton6->isEnabled());
    d.start();
    // Start disables itself once pressed.
    EXPECT_FALSE(d.form.VKButton7->isEnabled());
    // HAUS lies inside HAUS TUER, so (1,3) comes first; the walk order puts it before (2,4).
    EXPECT_EQ(d.form.pairShown(), (std::pair<int, int>{1, 3}));
    // The second box marks the second puzzle of the pair shown, 3.
    d.form.CheckBox2->setChecked(true);
    d.form.VKButton6Click();
    EXPECT_EQ(d.form.pairShown(), (std::pair<int, int>{2, 4}));
    // Stepping on clears the marks of the previous pair.
    EXPECT_FALSE(d.form.CheckBox2->checked());
    d.form.CheckBox1->setChecked(true);
    d.form.CheckBox2->setChecked(true);
    // With both boxes ticked, 2 and 4 are marked; no pair follows, so this click ends the walk
    // with a box.
    d.form.VKButton6Click();
    EXPECT_EQ(boxes.count(), 1u); // the end of the walk
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Hinweis"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Das Ende der Worträtseldatei wurde erreicht.\r")));
    EXPECT_FALSE(d.form.VKButton6->isEnabled());
    // Marks are kept in the order they were made, not sorted.
    EXPECT_EQ(d.form.DeletionMarks(), (std::vector<int>{3, 2, 4}));

    // The answer is queued before the click because the question is shown and answered within
    // VKButton5Click.
    boxes.answerNext(MsgAnswer::Yes);
    d.form.VKButton5Click();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Sie haben folgende Rätsel zum Löschen markiert:\r3, 2, 4\r\r"
                                                     "Möchten Sie diese Rätsel wirklich löschen?"));
    // Puzzles 3, 2 and 4 go, leaving the first and fifth in their original order.
    ASSERT_EQ(GetPuzzleCount(d.store), 2);
    EXPECT_EQ(d.store.record(1).Sachgebiet, "A");
    EXPECT_EQ(d.store.record(2).Sachgebiet, "E");
}

TEST(DuplicateSearch, ClosingWithoutMarksOrWithNoDeletesNothing)
{
    MessageBoxRecorder boxes;
    DuplicateDialog d(toolfix::storeOf({{board("EINS"), ""}, {board("EINS"), ""}}));
    // Closing before any search, with no marks, asks nothing.
    d.form.VKButton5Click();
    EXPECT_EQ(boxes.count(), 0u);

    // Closing hid the form, so it is shown again before the search starts.
    d.form.show();
    d.start();
    d.form.CheckBox1->setChecked(true);
    d.form.VKButton6Click();
    // No keeps both puzzles; the two boxes are the end-of-walk notice and the question.
    boxes.answerNext(MsgAnswer::No);
    d.form.VKButton5Click();
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(GetPuzzleCount(d.store), 2);
}

TEST(DuplicateSearch, TheDeleteQuestionDefaultsToNo)
{
    // Enter on the question (the default answer) must not throw marked puzzles away.
    MessageBoxRecorder boxes;
    // Only puzzles 1 and 2 form a pair, so one step ends the walk and one mark is pending.
    DuplicateDialog d(toolfix::storeOf({{board("EINS"), ""}, {board("EINS"), ""}, {board("ZWEI"), ""}}));
    d.form.show();
    d.start();
    d.form.CheckBox2->setChecked(true);
    d.form.VKButton6Click();
    // No answer is queued, so the recorder takes the question's default; the store must keep all
    // three puzzles.
    d.form.VKButton5Click();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[1].caption, QStringLiteral("Frage"));
    EXPECT_EQ(boxes.boxes()[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.boxes()[1].defaultButton, std::optional<MsgAnswer>(MsgAnswer::No));
    EXPECT_EQ(GetPuzzleCount(d.store), 3);
}

TEST(DuplicateSearch, AStoreWithoutPairsEndsAtOnce)
{
    MessageBoxRecorder boxes;
    // A single puzzle has no pair, so starting ends the walk at once with an information box and
    // no pair shown.
    DuplicateDialog d(toolfix::storeOf({{board("EINS"), ""}}));
    d.start();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(d.form.VKButton6->isEnabled());
    EXPECT_EQ(d.form.pairShown(), (std::pair<int, int>{0, 0}));
    // The next opening offers Start again.
    d.form.VKButton5Click();
    d.form.show();
    EXPECT_TRUE(d.form.VKButton7->isEnabled());
}

TEST(DuplicateSearch, ClosingDuringTheBuildStopsIt)
{
    // A large store keeps the build running long enough for the close to arrive during it.
    std::vector<toolfix::Puzzle> puzzles;
    for (const auto& b : generatedBoards(20000, 4))
        puzzles.push_back({b, ""});
    MessageBoxRecorder boxes;
    DuplicateDialog d(toolfix::storeOf(puzzles));
    d.form.VKButton7Click();
    d.form.VKButton5Click();
    // Pending events are processed so that anything the stopped build still posts would show; the
    // index must stay not ready and no box may appear.
    processMessages();
    EXPECT_FALSE(d.form.indexReady());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(DuplicateSearch, Screenshot)
{
    MessageBoxRecorder boxes;
    DuplicateDialog d(toolfix::storeOf({
        {board("", " DER FRUEHE", " VOGEL FAENGT", "  DEN WURM"), "Sprichwort"},
        {board("BODENSEE"), "Geographie"},
        {board("DER FR\xDCHE VOGEL", "F\xC4NGT DEN WURM"), "Sprichwort"},
        {board("", "  DER FRUEHE", "  VOGEL FAENGT", "   DEN WURM"), "Redensart"},
    }));
    // Boards 1 and 4 differ only in their leading spaces, so after normalisation they are equal
    // and form the first pair; board 3 has different letters and pairs with neither.
    d.start();
    d.form.CheckBox2->setChecked(true);
    const QImage shot = d.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    toolfix::savePicture(shot, "duplicates.png");
    // The first pair found (the same saying, placed differently) stands side by side, each board
    // as the store holds it.
    EXPECT_EQ(d.form.pairShown(), (std::pair<int, int>{1, 4}));
    // Image1 shows the pair's first puzzle and Image2 its second; each one's region of the grabbed
    // form must equal puzzleBoardPicture for that puzzle, pixel for pixel.
    for (const auto& [pictureField, nr] : {std::pair{d.form.Image1, 1}, std::pair{d.form.Image2, 4}}) {
        const QImage boardPicture = puzzleBoardPicture(d.store, nr).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(boardPicture.isNull());
        const QRect where(pictureField->mapTo(&d.form, QPoint(0, 0)), boardPicture.size());
        ASSERT_TRUE(shot.rect().contains(where)) << nr;
        int different = 0;
        QPoint firstOne;
        for (int y = 0; y < boardPicture.height(); ++y)
            for (int x = 0; x < boardPicture.width(); ++x)
                if (shot.pixel(where.topLeft() + QPoint(x, y)) != boardPicture.pixel(x, y) && different++ == 0)
                    firstOne = QPoint(x, y);
        EXPECT_EQ(different, 0) << "board " << nr << ", first at " << firstOne.x() << "," << firstOne.y();
    }
    // The two pictures must differ; otherwise swapped fields would still pass the pixel
    // comparison.
    EXPECT_NE(puzzleBoardPicture(d.store, 1), puzzleBoardPicture(d.store, 4)); // two different boards
    EXPECT_TRUE(d.form.VKButton6->isEnabled());
}
