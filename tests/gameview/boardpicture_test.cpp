#include "gameview/boardpicture.h"

#include "components/pictures.h"
#include "mainwindow_fixtures.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vk;
using vk::testing::kachel;
using namespace vk::literals;

namespace {

constexpr QRgb Grau = 0xFF404040;
constexpr QRgb Gelb = 0xFFE0E000;
constexpr QRgb Silber = 0xFFC0C0C0;

class Tafelbild : public vk::testing::FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        settings.unscharf = false;
        settings.schatten = false;
    }

    CellPlace platz(int nr) const { return cellPlace(nr, settings.zeigeGerenderte); }
    BoardView ansicht() const { return boardViewOf(state, settings, Animationen.get()); }
    QImage kachelVon(int nr) const { return drawnTile(ansicht(), nr); }
    QImage tafelBild() const { return paintBoard({BoardPictureWidth, BoardPictureHeight}, ansicht()); }
    // One step of the flip, painted onto the board picture as the main window paints it.
    FlipResult schritt(QImage& tafel)
    {
        const FlipStep step = advanceFlip(state, settings.zeigeGerenderte, [this](char letter, int frame) {
            return Animationen && Animationen->Exists(pictures::flipFrameName(letter, frame));
        });
        if (step.kind == FlipResult::Painted) {
            QPainter p(&tafel);
            paintFlipFrame(p, ansicht(), step.nr);
        }
        return step.kind;
    }

    void setzeFeld(int nr, char zeichen, bool aufgedeckt, bool umgedreht = false)
    {
        state.Tafel[nr].Buchstabe = std::string(1, zeichen);
        state.Tafel[nr].Aufgedeckt = aufgedeckt;
        state.Tafel[nr].Umgedreht = umgedreht;
    }
    // What shows of a cell: its right column lies under the next cell.
    QImage feldAusschnitt(const QImage& tafel, int nr) const
    {
        const CellPlace f = platz(nr);
        return tafel.copy(f.X, f.Y, f.Breite - 1, f.Hoehe).convertToFormat(QImage::Format_RGB32);
    }
    static QImage sichtbar(const QImage& kachelBild)
    {
        return kachelBild.copy(0, 0, kachelBild.width() - 1, kachelBild.height()).convertToFormat(QImage::Format_RGB32);
    }
    static bool enthaeltFarbe(const QImage& bild, QRgb farbe)
    {
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) == farbe)
                    return true;
        return false;
    }

    std::unique_ptr<tObjektContainer> Animationen;
};

TEST_F(Tafelbild, CellsLieInFourRowsOfFifteenAndMoveForTheFrameOfThePreRenderedBoard)
{
    struct Fall {
        bool gerendert;
        int nr, x, y;
    };
    for (const Fall& fall : {Fall{false, 1, 0, 0}, Fall{false, 15, 434, 0}, Fall{false, 16, 0, 47},
                             Fall{false, 46, 0, 141}, Fall{false, 60, 434, 141}, Fall{true, 1, 2, 2},
                             Fall{true, 31, 2, 96}, Fall{true, 60, 436, 143}}) {
        settings.zeigeGerenderte = fall.gerendert;
        SCOPED_TRACE(fall.nr);
        EXPECT_EQ(platz(fall.nr).X, fall.x);
        EXPECT_EQ(platz(fall.nr).Y, fall.y);
        EXPECT_EQ(platz(fall.nr).Breite, 32);
        EXPECT_EQ(platz(fall.nr).Hoehe, 48);
    }
}

TEST_F(Tafelbild, DrawnTileHasItsBevelOutlineAndNoTintWithoutALetter)
{
    const QImage k = kachelVon(1);
    struct Punkt {
        int x, y;
        QRgb farbe;
    };
    for (const Punkt& p : {Punkt{2, 24, 0xFFC8C8C8}, Punkt{16, 2, 0xFFFAFAFA}, Punkt{16, 45, 0xFF323232},
                           Punkt{29, 24, 0xFF646464}, Punkt{16, 24, Silber}, Punkt{0, 24, 0xFF000000},
                           Punkt{31, 24, 0xFF000000}, Punkt{16, 0, 0xFF000000}, Punkt{16, 47, 0xFF000000}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(k.pixel(p.x, p.y), p.farbe);
    }
}

TEST_F(Tafelbild, HiddenTilesAreDarkenedAndShownTilesTurnYellowWithTheirLetterInBlack)
{
    setzeFeld(1, 'W', false);
    setzeFeld(2, 'W', true);
    const QImage verdeckt = kachelVon(1);
    const QImage gezeigt = kachelVon(2);
    EXPECT_EQ(verdeckt.pixel(8, 8), qRgb(0xC0 - 70, 0xC0 - 70, 0xC0 - 70));
    EXPECT_FALSE(enthaeltFarbe(verdeckt.copy(4, 4, 24, 40), 0xFF000000)); // no letter on a hidden tile
    EXPECT_EQ(gezeigt.pixel(6, 6), qRgb(0xC0 + 35, 0xC0 + 35, 0xC0 - 60));
    EXPECT_TRUE(enthaeltFarbe(gezeigt.copy(4, 4, 24, 40), 0xFF000000));
}

TEST_F(Tafelbild, ShadowAndBlurChangeOnlyWhatTheyShould)
{
    setzeFeld(1, 'M', true);
    setzeFeld(2, 'M', false);
    const QImage ohne = kachelVon(1);
    const QImage verdecktOhne = kachelVon(2);
    settings.schatten = true;
    EXPECT_NE(kachelVon(1), ohne);
    EXPECT_EQ(kachelVon(2), verdecktOhne); // a hidden letter casts no shadow
    settings.schatten = false;
    settings.unscharf = true;
    const QImage weich = kachelVon(2);
    // Neighbours outside the tile count as white: the blurred bevel edge turns lighter.
    EXPECT_GT(qRed(weich.pixel(1, 24)), qRed(verdecktOhne.pixel(1, 24)));
}

TEST(blurInPlace, UsesPixelsAlreadyBlurredAndWhiteOutsideAndKeepsTheFourthByte)
{
    QImage bild(2, 2, QImage::Format_ARGB32);
    bild.fill(qRgba(0, 0, 0, 0x12));
    blurInPlace(bild);
    // By hand: five white neighbours each, plus the pixels above and to the left as blurred.
    EXPECT_EQ(bild.pixel(0, 0), qRgba(142, 142, 142, 0x12));
    EXPECT_EQ(bild.pixel(1, 0), qRgba(157, 157, 157, 0x12));
    EXPECT_EQ(bild.pixel(0, 1), qRgba(175, 175, 175, 0x12));
    EXPECT_EQ(bild.pixel(1, 1), qRgba(194, 194, 194, 0x12));
}

TEST_F(Tafelbild, CursorFrameSwapsTheColoursOfItsHalfSidesAtEveryBlink)
{
    setzeFeld(5, 'A', false);
    state.Blinkfeld = 5;
    struct Fall {
        int phase;
        QRgb linksOben, rechtsOben;
    };
    for (const Fall& fall : {Fall{0, 0xFF000000, 0xFFFFFFFF}, Fall{1, 0xFFFFFFFF, 0xFF000000},
                             Fall{7, 0xFF000000, 0xFFFFFFFF}}) {
        state.Blinkphase = fall.phase;
        const QImage k = kachelVon(5);
        SCOPED_TRACE(fall.phase);
        EXPECT_EQ(k.pixel(8, 0), fall.linksOben);
        EXPECT_EQ(k.pixel(24, 0), fall.rechtsOben);
    }
}

TEST_F(Tafelbild, PreRenderedBoardShowsThePicturesOfEachStateAndItsFrame)
{
    Animationen = vk::testing::container({{"letter gray", kachel(Grau)},
                                          {"letter yellow", kachel(Gelb)},
                                          {"letterani W 9", kachel(0xFF0000FF)}});
    setzeFeld(1, 'W', false);
    setzeFeld(2, 'W', true);
    setzeFeld(3, 'W', true, true);
    const QImage tafel = tafelBild();
    EXPECT_EQ(feldAusschnitt(tafel, 1), sichtbar(kachel(Grau)));
    EXPECT_EQ(feldAusschnitt(tafel, 2), sichtbar(kachel(Gelb)));
    EXPECT_EQ(feldAusschnitt(tafel, 3), sichtbar(kachel(0xFF0000FF)));
    EXPECT_EQ(tafel.pixel(platz(4).X + 16, platz(4).Y + 24), Silber); // a blank cell shows the board
    for (int x : {0, 1, 468, 469})
        EXPECT_EQ(tafel.pixel(x, 100), 0xFF000000) << x;
    EXPECT_EQ(tafel.pixel(200, platz(16).Y - 1), 0xFF000000);
    EXPECT_EQ(tafel.pixel(200, 190), Silber);
}

TEST_F(Tafelbild, PreRenderedCellWithoutItsPictureIsDrawnByTheProgramInstead)
{
    Animationen = vk::testing::container({{"letter gray", kachel(Grau)}});
    setzeFeld(1, '#', false);     // has its grey picture
    setzeFeld(2, 'Q', true, true); // "letterani Q 9" is missing
    setzeFeld(3, 'Q', true);       // "letter yellow" is missing
    const QImage tafel = tafelBild();
    EXPECT_EQ(feldAusschnitt(tafel, 1), sichtbar(kachel(Grau)));
    EXPECT_EQ(feldAusschnitt(tafel, 2), sichtbar(kachelVon(2)));
    EXPECT_EQ(feldAusschnitt(tafel, 3), sichtbar(kachelVon(3)));

    Animationen.reset(); // no container at all
    const QImage ohneContainer = tafelBild();
    EXPECT_EQ(feldAusschnitt(ohneContainer, 1), sichtbar(kachelVon(1)));
}

TEST_F(Tafelbild, FlipTurnsOneCellAfterTheOtherThroughItsFrames)
{
    std::map<std::string, QImage> bilder{{"letter yellow", kachel(Gelb)}};
    for (int n = 1; n <= 9; ++n)
        bilder[pictures::flipFrameName('A', n)] = kachel(qRgb(n * 20, 0, 0));
    Animationen = vk::testing::container(bilder);
    setzeFeld(1, 'a', true); // the frame names use the upper-case letter
    state.Tafel[1].Umdrehbild = 1;
    setzeFeld(2, 'B', true); // no frames at all
    state.Tafel[2].Umdrehbild = 1;
    QImage tafel = tafelBild();

    for (int n = 2; n <= 9; ++n) {
        ASSERT_EQ(schritt(tafel), FlipResult::Painted);
        EXPECT_EQ(tafel.pixel(platz(1).X + 5, platz(1).Y + 5), qRgb(n * 20, 0, 0)) << n;
        EXPECT_EQ(state.Tafel[1].Umgedreht, n == 9);
        EXPECT_EQ(state.Tafel[2].Umdrehbild, 1); // waits for its turn
    }
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(schritt(tafel), FlipResult::Skipped) << n; // missing frames are skipped
    EXPECT_EQ(schritt(tafel), FlipResult::Painted); // ... but the letter shows at rest
    EXPECT_TRUE(state.Tafel[2].Umgedreht);
    EXPECT_EQ(feldAusschnitt(tafel, 2), sichtbar(kachelVon(2)));
    EXPECT_EQ(schritt(tafel), FlipResult::Done);
}

TEST_F(Tafelbild, TheDrawnBoardHasNoFlip)
{
    settings.zeigeGerenderte = false;
    setzeFeld(1, 'A', true);
    QImage tafel(BoardPictureWidth, BoardPictureHeight, QImage::Format_RGB32);
    EXPECT_EQ(schritt(tafel), FlipResult::Done);
    EXPECT_FALSE(state.Tafel[1].Umgedreht);
}

TEST_F(Tafelbild, WelcomeWritesFourRowsAndShowsTheirLetters)
{
    state.Tafel[60].Buchstabe = "X";
    writeWelcome(state.Tafel);
    std::string zeilen;
    for (const TFeld& feld : state.Tafel)
        zeilen += feld.Buchstabe.empty() ? std::string(" ") : feld.Buchstabe;
    EXPECT_EQ(zeilen, "  WILLKOMMEN         UND       VIEL SPAß MIT  LUNARA KREIS  "_ansi);
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        if (!state.Tafel[nr].Buchstabe.empty()) {
            EXPECT_TRUE(state.Tafel[nr].Aufgedeckt) << nr;
        }
    }
}

TEST_F(Tafelbild, AShortRowCountsAsPaddedWithBlanks)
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
