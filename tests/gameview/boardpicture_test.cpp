/*
 * Checks how the board is painted: where the cells lie, how the program draws a tile, how pictures
 * from the container stand in on the pre-rendered board, how the flip animation advances, and how
 * rows of text are written. Each helper builds a fresh BoardView from state, settings and
 * Animationen, so changes made during a test take effect on the next paint. Blur and shadow start
 * off so that pixel values can be compared exactly.
 */
#include "gameview/boardpicture.h"

#include "components/pictures.h"
#include "tests/support/mainwindow_fixtures.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vk;
using vk::testing::tile;
using namespace vk::literals;

namespace {

constexpr QRgb Grey = 0xFF404040;
constexpr QRgb Yellow = 0xFFE0E000;
constexpr QRgb Silver = 0xFFC0C0C0;

class BoardPicture : public vk::testing::FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        // Both are off so that tile pixels are exact; the tests that need them switch them on.
        settings.unscharf = false;
        settings.schatten = false;
    }

    // The position depends on the letter style, because the pre-rendered board has a frame that
    // moves every cell.
    CellPlace slot(int nr) const { return cellPlace(nr, settings.zeigeGerenderte); }
    BoardView view() const { return boardViewOf(state, settings, Animationen.get()); }
    QImage tileOf(int nr) const { return drawnTile(view(), nr); }
    QImage boardPicture() const { return paintBoard({BoardPictureWidth, BoardPictureHeight}, view()); }
    // One step of the flip, painted onto the board picture as the main window paints it.
    FlipResult flipStep(QImage& board)
    {
        const FlipStep step = advanceFlip(state, settings.zeigeGerenderte, [this](char letter, int frame) {
            return Animationen && Animationen->Exists(pictures::flipFrameName(letter, frame));
        });
        if (step.kind == FlipResult::Painted) {
            QPainter p(&board);
            paintFlipFrame(p, view(), step.nr);
        }
        return step.kind;
    }

    void setField(int nr, char character, bool aufgedeckt, bool umgedreht = false)
    {
        state.Tafel[nr].Buchstabe = std::string(1, character);
        state.Tafel[nr].Aufgedeckt = aufgedeckt;
        state.Tafel[nr].Umgedreht = umgedreht;
    }
    // What shows of a cell: its right column lies under the next cell.
    QImage fieldCutout(const QImage& board, int nr) const
    {
        const CellPlace f = slot(nr);
        return board.copy(f.X, f.Y, f.Breite - 1, f.Hoehe).convertToFormat(QImage::Format_RGB32);
    }
    static QImage visible(const QImage& tilePicture)
    {
        return tilePicture.copy(0, 0, tilePicture.width() - 1, tilePicture.height()).convertToFormat(QImage::Format_RGB32);
    }
    static bool containsColour(const QImage& pictureImage, QRgb colour)
    {
        for (int y = 0; y < pictureImage.height(); ++y)
            for (int x = 0; x < pictureImage.width(); ++x)
                if (pictureImage.pixel(x, y) == colour)
                    return true;
        return false;
    }

    std::unique_ptr<tObjektContainer> Animationen;
};

// Cells step 31 pixels across and 47 down, overlapping by one. So cell 15 lies at 14·31 = 434 and
// cell 46 at 3·47 = 141. The pre-rendered board adds 2 to both coordinates: cell 31 lies at (2,
// 96) and cell 60 at (436, 143).
TEST_F(BoardPicture, CellsLieInFourRowsOfFifteenAndMoveForTheFrameOfThePreRenderedBoard)
{
    struct Case {
        bool rendered;
        int nr, x, y;
    };
    for (const Case& c : {Case{false, 1, 0, 0}, Case{false, 15, 434, 0}, Case{false, 16, 0, 47},
                             Case{false, 46, 0, 141}, Case{false, 60, 434, 141}, Case{true, 1, 2, 2},
                             Case{true, 31, 2, 96}, Case{true, 60, 436, 143}}) {
        settings.zeigeGerenderte = c.rendered;
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(slot(c.nr).X, c.x);
        EXPECT_EQ(slot(c.nr).Y, c.y);
        EXPECT_EQ(slot(c.nr).Breite, 32);
        EXPECT_EQ(slot(c.nr).Hoehe, 48);
    }
}

// A black outline at each edge, a light bevel at the top and left, a dark one at the bottom and
// right, and Silver in the middle.
TEST_F(BoardPicture, DrawnTileHasItsBevelOutlineAndNoTintWithoutALetter)
{
    const QImage k = tileOf(1);
    struct Point {
        int x, y;
        QRgb colour;
    };
    for (const Point& p : {Point{2, 24, 0xFFC8C8C8}, Point{16, 2, 0xFFFAFAFA}, Point{16, 45, 0xFF323232},
                           Point{29, 24, 0xFF646464}, Point{16, 24, Silver}, Point{0, 24, 0xFF000000},
                           Point{31, 24, 0xFF000000}, Point{16, 0, 0xFF000000}, Point{16, 47, 0xFF000000}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(k.pixel(p.x, p.y), p.colour);
    }
}

TEST_F(BoardPicture, HiddenTilesAreDarkenedAndShownTilesTurnYellowWithTheirLetterInBlack)
{
    setField(1, 'W', false);
    setField(2, 'W', true);
    const QImage hidden = tileOf(1);
    const QImage shownNow = tileOf(2);
    // The hidden tile is Silver minus 70 on each channel, giving 122. The shown tile adds 35 to
    // red and green and takes 60 from blue, giving (227, 227, 132).
    EXPECT_EQ(hidden.pixel(8, 8), qRgb(0xC0 - 70, 0xC0 - 70, 0xC0 - 70));
    EXPECT_FALSE(containsColour(hidden.copy(4, 4, 24, 40), 0xFF000000)); // no letter on a hidden tile
    EXPECT_EQ(shownNow.pixel(6, 6), qRgb(0xC0 + 35, 0xC0 + 35, 0xC0 - 60));
    EXPECT_TRUE(containsColour(shownNow.copy(4, 4, 24, 40), 0xFF000000));
}

TEST_F(BoardPicture, ShadowAndBlurChangeOnlyWhatTheyShould)
{
    setField(1, 'M', true);
    setField(2, 'M', false);
    const QImage without = tileOf(1);
    const QImage hiddenWithout = tileOf(2);
    settings.schatten = true;
    EXPECT_NE(tileOf(1), without);
    EXPECT_EQ(tileOf(2), hiddenWithout); // a hidden letter casts no shadow
    settings.schatten = false;
    settings.unscharf = true;
    const QImage soft = tileOf(2);
    // Neighbours outside the tile count as white: the blurred bevel edge turns lighter.
    EXPECT_GT(qRed(soft.pixel(1, 24)), qRed(hiddenWithout.pixel(1, 24)));
}

// For pixel (0,0), five white neighbours give 1275, and 1275/9 ≈ 141.7, rounded to 142. Pixel
// (1,0) also counts the blurred 142: 1417/9 ≈ 157.
TEST(blurInPlace, UsesPixelsAlreadyBlurredAndWhiteOutsideAndKeepsTheFourthByte)
{
    QImage pictureImage(2, 2, QImage::Format_ARGB32);
    pictureImage.fill(qRgba(0, 0, 0, 0x12));
    blurInPlace(pictureImage);
    // By hand: five white neighbours each, plus the pixels above and to the left as blurred.
    EXPECT_EQ(pictureImage.pixel(0, 0), qRgba(142, 142, 142, 0x12));
    EXPECT_EQ(pictureImage.pixel(1, 0), qRgba(157, 157, 157, 0x12));
    EXPECT_EQ(pictureImage.pixel(0, 1), qRgba(175, 175, 175, 0x12));
    EXPECT_EQ(pictureImage.pixel(1, 1), qRgba(194, 194, 194, 0x12));
}

TEST_F(BoardPicture, CursorFrameSwapsTheColoursOfItsHalfSidesAtEveryBlink)
{
    setField(5, 'A', false);
    state.Blinkfeld = 5;
    struct Case {
        int phase;
        QRgb topLeftCorner, topRightCorner;
    };
    // Phase 7 shows the same corners as phase 0, not as phase 1.
    for (const Case& c : {Case{0, 0xFF000000, 0xFFFFFFFF}, Case{1, 0xFFFFFFFF, 0xFF000000},
                             Case{7, 0xFF000000, 0xFFFFFFFF}}) {
        state.Blinkphase = c.phase;
        const QImage k = tileOf(5);
        SCOPED_TRACE(c.phase);
        EXPECT_EQ(k.pixel(8, 0), c.topLeftCorner);
        EXPECT_EQ(k.pixel(24, 0), c.topRightCorner);
    }
}

// The picture names follow the cell's state: "letter gray" for hidden, "letter yellow" for shown,
// and "letterani W 9" for a flipped W.
TEST_F(BoardPicture, PreRenderedBoardShowsThePicturesOfEachStateAndItsFrame)
{
    Animationen = vk::testing::container({{"letter gray", tile(Grey)},
                                          {"letter yellow", tile(Yellow)},
                                          {"letterani W 9", tile(0xFF0000FF)}});
    setField(1, 'W', false);
    setField(2, 'W', true);
    setField(3, 'W', true, true);
    const QImage board = boardPicture();
    EXPECT_EQ(fieldCutout(board, 1), visible(tile(Grey)));
    EXPECT_EQ(fieldCutout(board, 2), visible(tile(Yellow)));
    EXPECT_EQ(fieldCutout(board, 3), visible(tile(0xFF0000FF)));
    EXPECT_EQ(board.pixel(slot(4).X + 16, slot(4).Y + 24), Silver); // a blank cell shows the board
    // Columns 0, 1, 468 and 469 and the line above the second row form the black frame of the
    // pre-rendered board. Below the last row the board shows Silver.
    for (int x : {0, 1, 468, 469})
        EXPECT_EQ(board.pixel(x, 100), 0xFF000000) << x;
    EXPECT_EQ(board.pixel(200, slot(16).Y - 1), 0xFF000000);
    EXPECT_EQ(board.pixel(200, 190), Silver);
}

// A cell whose picture is missing gets the program's drawn tile instead; with no container at all,
// every cell is drawn.
TEST_F(BoardPicture, PreRenderedCellWithoutItsPictureIsDrawnByTheProgramInstead)
{
    Animationen = vk::testing::container({{"letter gray", tile(Grey)}});
    setField(1, '#', false);      // has its grey picture
    setField(2, 'Q', true, true); // "letterani Q 9" is missing
    setField(3, 'Q', true);        // "letter yellow" is missing
    const QImage board = boardPicture();
    EXPECT_EQ(fieldCutout(board, 1), visible(tile(Grey)));
    EXPECT_EQ(fieldCutout(board, 2), visible(tileOf(2)));
    EXPECT_EQ(fieldCutout(board, 3), visible(tileOf(3)));

    Animationen.reset(); // no container at all
    const QImage withoutContainer = boardPicture();
    EXPECT_EQ(fieldCutout(withoutContainer, 1), visible(tileOf(1)));
}

TEST_F(BoardPicture, FlipTurnsOneCellAfterTheOtherThroughItsFrames)
{
    std::map<std::string, QImage> images{{"letter yellow", tile(Yellow)}};
    for (int n = 1; n <= 9; ++n)
        images[pictures::flipFrameName('A', n)] = tile(qRgb(n * 20, 0, 0));
    Animationen = vk::testing::container(images);
    setField(1, 'a', true); // the frame names use the upper-case letter
    state.Tafel[1].Umdrehbild = 1;
    setField(2, 'B', true); // no frames at all
    state.Tafel[2].Umdrehbild = 1;
    QImage board = boardPicture();

    // Cell 1 paints one frame per step from 2 to 9 and counts as flipped only after frame 9. Cell
    // 2 starts only once cell 1 is done.
    for (int n = 2; n <= 9; ++n) {
        ASSERT_EQ(flipStep(board), FlipResult::Painted);
        EXPECT_EQ(board.pixel(slot(1).X + 5, slot(1).Y + 5), qRgb(n * 20, 0, 0)) << n;
        EXPECT_EQ(state.Tafel[1].Umgedreht, n == 9);
        EXPECT_EQ(state.Tafel[2].Umdrehbild, 1); // waits for its turn
    }
    // Cell 2 has no frames, so steps 2 to 8 are skipped. Its last step still paints the drawn
    // tile, and after that nothing is left to flip.
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(flipStep(board), FlipResult::Skipped) << n; // missing frames are skipped
    EXPECT_EQ(flipStep(board), FlipResult::Painted); // ... but the letter shows at rest
    EXPECT_TRUE(state.Tafel[2].Umgedreht);
    EXPECT_EQ(fieldCutout(board, 2), visible(tileOf(2)));
    EXPECT_EQ(flipStep(board), FlipResult::Done);
}

// With the drawn letter style, no flip runs and the cell stays unflipped.
TEST_F(BoardPicture, TheDrawnBoardHasNoFlip)
{
    settings.zeigeGerenderte = false;
    setField(1, 'A', true);
    QImage board(BoardPictureWidth, BoardPictureHeight, QImage::Format_RGB32);
    EXPECT_EQ(flipStep(board), FlipResult::Done);
    EXPECT_FALSE(state.Tafel[1].Umgedreht);
}

TEST_F(BoardPicture, WelcomeWritesFourRowsAndShowsTheirLetters)
{
    state.Tafel[60].Buchstabe = "X";
    writeWelcome(state.Tafel);
    std::string lines;
    for (const TFeld& cell : state.Tafel)
        lines += cell.Buchstabe.empty() ? std::string(" ") : cell.Buchstabe;
    // Cell 60 held "X" and now shows a blank, so the welcome text also clears letters it does not
    // write. "ß" is one character in the ANSI text.
    EXPECT_EQ(lines, "  WILLKOMMEN         UND       VIEL SPAß MIT  LUNARA KREIS  "_ansi);
    for (int nr = 1; nr <= BoardCells; ++nr) {
        if (!state.Tafel[nr].Buchstabe.empty()) {
            EXPECT_TRUE(state.Tafel[nr].Aufgedeckt) << nr;
        }
    }
}

// Row 2 covers cells 16 to 30. Cells after the text are emptied, not left as they were.
TEST_F(BoardPicture, AShortRowCountsAsPaddedWithBlanks)
{
    for (int nr = 16; nr <= 30; ++nr)
        state.Tafel[nr].Buchstabe = "Z";
    SetzeTafelZeile(state.Tafel, 2, "AB");
    EXPECT_EQ(state.Tafel[16].Buchstabe, "A");
    EXPECT_EQ(state.Tafel[17].Buchstabe, "B");
    EXPECT_EQ(state.Tafel[18].Buchstabe, "");
    EXPECT_EQ(state.Tafel[30].Buchstabe, "");
}

} // namespace
