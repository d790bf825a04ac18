// The main window's side of the round end, the bonus round and the computer players, offscreen in
// virtual time: the hidden test buttons, the highscore table from the menu and at game over, the
// bonus grid and the speech bubble. Writes bonus-round.png and speech-bubble.png to the build folder.
#include "gameview/boardpicture.h"
#include "gameview/mainwindow.h"

#include "components/float.h"
#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "gameview/picturebox.h"
#include "gameview/highscoreform.h"
#include "gameview/zwischenst.h"
#include "round_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "puzzles/puzzlestore.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace vk;

namespace {

using vk::testing::WillkommenDauer;

// The open speech bubbles: top-level windows of that name.
std::vector<QWidget*> sprechblasen()
{
    std::vector<QWidget*> gefunden;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Sprechblase") && w->isVisible())
            gefunden.push_back(w);
    return gefunden;
}

class RundenFenster : public vk::testing::WindowInVirtualTime {
protected:
    void SetUp() override
    {
        WindowInVirtualTime::SetUp();
        randomSeed(7);
    }

    // The window shown and a game started with these players (true: a computer) on one puzzle file.
    void spielStarten(const std::vector<std::pair<std::string, bool>>& spieler, const std::string& raetsel = "HALLO WELT")
    {
        datei = programmordner() + QStringLiteral("/runden.rat");
        {
            PuzzleStore store;
            store.setCount(3);
            for (int nr = 1; nr <= 3; ++nr)
                SetPuzzleText(nr, raetsel, store);
            ASSERT_TRUE(SavePuzzleFile(datei, store));
        }
        fenster.erstelle();
        fenster->game().FrageNeuesSpiel = [this, spieler]() -> std::optional<NewGameAnswer> {
            NewGameAnswer antwort;
            antwort.SpielerAnzahl = static_cast<std::int32_t>(spieler.size());
            for (std::size_t i = 0; i < spieler.size(); ++i) {
                antwort.Namen[i] = spieler[i].first;
                antwort.Computer[i] = spieler[i].second;
            }
            antwort.Raetseldatei = datei;
            return antwort;
        };
        fenster->show();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        advanceVirtualTime(WillkommenDauer);
        klick(ui().Float1);
        ASSERT_TRUE(state().SpielLaeuft);
    }
    bool spieleBis(const std::function<bool()>& bedingung, std::uint32_t hoechstens)
    {
        for (std::uint32_t t = 0; t < hoechstens && !bedingung(); t += 100)
            advanceVirtualTime(100);
        return bedingung();
    }
    // The standings as a player answers them: waits for the totals, then starts on.
    static void standBestaetigen(Tformzwistand& stand)
    {
        for (int t = 0; t < 100 && !stand.VKButton1->isEnabled(); ++t)
            advanceVirtualTime(100);
        EXPECT_TRUE(stand.VKButton1->isEnabled());
        klick(stand.VKButton1);
    }
    // The window with the open speech bubbles painted over it where they stand on the screen.
    QImage fensterMitBlasen()
    {
        QImage bild = fenster->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QPainter p(&bild);
        for (QWidget* blase : sprechblasen()) {
            QImage blasenbild = blase->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            // Outside its region the bubble is not there.
            QImage maske(blasenbild.size(), QImage::Format_ARGB32);
            maske.fill(Qt::transparent);
            {
                QPainter m(&maske);
                m.setClipRegion(blase->mask());
                m.drawImage(0, 0, blasenbild);
            }
            p.drawImage(fenster->mapFromGlobal(blase->pos()), maske);
        }
        return bild;
    }

    QString datei;
};

TEST_F(RundenFenster, SixClicksOnTheTimeDisplayShowTheTestButtonsAndTheyDriveTheGame)
{
    spielStarten({{"Anna", false}, {"Bert", false}}, "  HALLO WELT ");
    for (int n = 1; n <= 5; ++n)
        klick(ui().zeitSiebenSeg);
    EXPECT_FALSE(ui().VKButton4->isVisible());
    klick(ui().zeitSiebenSeg);
    EXPECT_EQ(fenster->game().clickCount(), 6);
    for (TVKButton* knopf : {ui().VKButton1, ui().VKButton2, ui().VKButton4})
        EXPECT_TRUE(knopf->isVisible());

    klick(ui().VKButton4);
    EXPECT_EQ(ui().VKButton4->caption(), QStringLiteral("HALLO WELT"));

    // "runde gew." ends the round with the player on turn as winner: the standings follow.
    int stand = 0;
    ScopedModalHook nutzer([&](QDialog& dialog) {
        if (auto* f = dynamic_cast<Tformzwistand*>(&dialog)) {
            ++stand;
            standBestaetigen(*f);
        }
    });
    const int sieger = state().AktuellerSpieler;
    klick(ui().VKButton2);
    advanceVirtualTime(5000);
    EXPECT_EQ(stand, 1);
    EXPECT_EQ(state().Spieler[sieger].GewonneneRunden, 1);
    EXPECT_EQ(state().Rundenzaehler, 2);
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(RundenFenster, TheHighscoreCommandPausesTheGameAndShowsTheTableSavedAtTheEnd)
{
    spielStarten({{"Anna", false}});
    fenster->highscore().AddHighscore("Anna", 5000);
    int gezeigt = 0;
    ScopedModalHook nutzer([&](QDialog& dialog) {
        auto* tabelle = dynamic_cast<Tformhigh*>(&dialog);
        ASSERT_NE(tabelle, nullptr);
        ++gezeigt;
        EXPECT_TRUE(state().Pausiert);
        klick(tabelle->VKButton3);
    });
    klick(ui().Float5);
    EXPECT_EQ(gezeigt, 1);
    fenster->game().VKButton3Click(); // on again
    EXPECT_FALSE(state().Pausiert);
    QTest::keyClick(fenster.get(), Qt::Key_F4);
    EXPECT_EQ(gezeigt, 2);

    // The table is saved when the program ends, and read by the next window.
    boxen.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(fenster->close());
    ASSERT_TRUE(QFile::exists(HighscorePfad()));
    fenster.erstelle();
    EXPECT_EQ(fenster->highscore().Highscores[1].Name, "Anna");
    EXPECT_EQ(fenster->highscore().Highscores[1].Score, 5000);
}

TEST_F(RundenFenster, AComputerPlaysTheBonusRoundInTheWindowAndTheGameEndsInTheHighscore)
{
    spielStarten({{"Robo", true}}, "HALLO WELT");
    bool blaseGesehen = false;
    bool rasterGesehen = false;
    int tabelle = 0;
    ScopedModalHook nutzer([&](QDialog& dialog) {
        if (auto* f = dynamic_cast<Tformzwistand*>(&dialog))
            standBestaetigen(*f);
        if (auto* f = dynamic_cast<Tformhigh*>(&dialog)) {
            ++tabelle;
            EXPECT_FALSE(state().SpielLaeuft);
            klick(f->VKButton3);
        }
    });

    // The computer's first move comes with a bubble over its computer mark.
    ASSERT_TRUE(spieleBis([] { return !sprechblasen().empty(); }, 3000));
    const std::vector<QWidget*> blasen = sprechblasen();
    ASSERT_EQ(blasen.size(), 1u);
    QWidget* blase = blasen[0];
    EXPECT_TRUE(blase->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(blase->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(blase->pos().x(), ui().compi[1]->mapToGlobal(QPoint(0, 0)).x());
    EXPECT_EQ(blase->pos().y(), ui().displ[1]->mapToGlobal(QPoint(0, 0)).y() - 55);
    EXPECT_TRUE(blase->mask().contains(QPoint(15, 60)));   // the tail
    EXPECT_FALSE(blase->mask().contains(QPoint(100, 65))); // beside the tail
    const QImage mitBlase = fensterMitBlasen();
    EXPECT_TRUE(mitBlase.save(QStringLiteral(VK_BUILD_DIR "/speech-bubble.png")));
    EXPECT_EQ(QColor(mitBlase.pixel(fenster->mapFromGlobal(blase->pos()) + QPoint(120, 44))), QColor(230, 230, 0));
    blaseGesehen = true;
    ASSERT_TRUE(spieleBis([] { return sprechblasen().empty(); }, 2000));

    // Into the bonus round: the third round won at once.
    state().Rundenzaehler = 3;
    fenster->game().CheatRundeGewonnen();
    ASSERT_EQ(state().Spielphase, PhaseBonusWahl);
    ASSERT_TRUE(spieleBis([this] { return state().Spielphase == PhaseBonusLoesen; }, 30000));
    ASSERT_TRUE(spieleBis([this] { return fenster->game().bonusInput().BonusEingabe.find_first_not_of(' ') != std::string::npos; }, 20000));
    EXPECT_TRUE(ui().Texturpanel5->isVisible());
    const QImage bild = fenster->grab().toImage();
    EXPECT_TRUE(bild.save(QStringLiteral(VK_BUILD_DIR "/bonus-round.png")));
    // The first box of the grid: its grey outline at the paint box's corner.
    const QPoint ecke = ui().bonusloesenpanel->mapTo(fenster.get(), QPoint(0, 0));
    EXPECT_EQ(QColor(bild.pixel(ecke + QPoint(1, 1))), QColor(0x80, 0x80, 0x80));
    // The grid lies beside the board and inside the window, over the panels of the waiting
    // players, not over the bonus player's own.
    const QRect tafel(ui().Image2->mapTo(fenster.get(), QPoint(0, 0)), ui().Image2->size());
    const QRect raster(ui().Texturpanel5->mapTo(fenster.get(), QPoint(0, 0)), ui().Texturpanel5->size());
    EXPECT_FALSE(raster.intersects(tafel));
    EXPECT_TRUE(fenster->rect().contains(raster));
    const QRect eigenesPanel(ui().displ[1]->mapTo(fenster.get(), QPoint(0, 0)), ui().displ[1]->size());
    EXPECT_FALSE(raster.intersects(eigenesPanel));
    // Every letter the bonus round uncovered is on screen as the board draws it.
    const QImage& tafelbild = ui().Image2->picture();
    int sichtbar = 0;
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        if (state().FeldStatus[nr] != FeldGezeigt || state().Tafel[nr].Buchstabe.empty())
            continue;
        const CellPlace feld = cellPlace(nr, fenster->game().settings.zeigeGerenderte);
        bool gleich = true;
        QSet<QRgb> farben;
        for (int y = feld.Y; y < feld.Y + feld.Hoehe; ++y)
            for (int x = feld.X; x < feld.X + feld.Breite; ++x) {
                farben.insert(tafelbild.pixel(x, y));
                gleich = gleich && bild.pixel(tafel.topLeft() + QPoint(x, y)) == tafelbild.pixel(x, y);
            }
        EXPECT_TRUE(gleich) << "cell " << nr << " is covered";
        EXPECT_GT(farben.size(), 2) << "cell " << nr << " shows no letter";
        ++sichtbar;
    }
    EXPECT_GE(sichtbar, 5); // L, L, E, L and T of HALLO WELT
    rasterGesehen = true;

    ASSERT_TRUE(spieleBis([this] { return !state().SpielLaeuft; }, 80000));
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("Das war's! Game over..."));
    EXPECT_EQ(tabelle, 1);
    EXPECT_FALSE(ui().Texturpanel5->isVisible());
    // Entered and saved at once.
    bool eingetragen = false;
    for (int i = 1; i <= HighscorePlaetze; ++i)
        eingetragen = eingetragen
            || (fenster->highscore().Highscores[i].Name == "Robo" && fenster->highscore().Highscores[i].IsNew
                && fenster->highscore().Highscores[i].Score == state().Spieler[1].Gesamtgeld);
    EXPECT_TRUE(eingetragen);
    EXPECT_TRUE(QFile::exists(HighscorePfad()));
    EXPECT_TRUE(blaseGesehen && rasterGesehen);
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(RundenFenster, TheBonusGridLeavesTheBoardAndTheBonusPlayersPanelInSight)
{
    spielStarten({{"Anna", false}, {"Bert", false}, {"Cleo", false}, {"Dora", false}});
    const auto ort = [this](QWidget* w) { return QRect(w->mapTo(fenster.get(), QPoint(0, 0)), w->size()); };
    for (int bonusspieler = 1; bonusspieler <= 4; ++bonusspieler) {
        state().AktuellerSpieler = bonusspieler;
        fenster->BonusGridShown(true);
        const QRect raster = ort(ui().Texturpanel5);
        EXPECT_FALSE(raster.intersects(ort(ui().Image2))) << bonusspieler;
        EXPECT_FALSE(raster.intersects(ort(ui().displ[bonusspieler]))) << bonusspieler;
        EXPECT_TRUE(fenster->rect().contains(raster)) << bonusspieler;
        EXPECT_EQ(ui().bonusloesenpanel->size(), QSize(377, 101));
        fenster->BonusGridShown(false);
        EXPECT_FALSE(ui().Texturpanel5->isVisible());
    }
}

TEST_F(RundenFenster, ASecondBubbleClosesTheFirstAndNoBubbleOutlivesTheWindow)
{
    fenster.erstelle();
    fenster->show();
    fenster->SpeechBubbleShown(1, 55, "Erste");
    fenster->SpeechBubbleShown(2, 55, "Zweite\rZeile");
    std::vector<QWidget*> blasen = sprechblasen();
    ASSERT_EQ(blasen.size(), 1u);
    EXPECT_EQ(blasen[0]->windowTitle(), QStringLiteral("Zweite\nZeile"));
    EXPECT_EQ(blasen[0]->pos().x(), ui().compi[2]->mapToGlobal(QPoint(0, 0)).x());
    fenster->SpeechBubbleClosed();
    EXPECT_TRUE(sprechblasen().empty());
    fenster->SpeechBubbleShown(3, 55, "Dritte");
    EXPECT_EQ(sprechblasen().size(), 1u);
    fenster.reset();
    EXPECT_TRUE(sprechblasen().empty());
}

} // namespace

namespace {

// Counts the paint events that reach the speech bubble shown last.
class BlasenMaler : public QObject {
public:
    int malvorgaenge = 0;

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override
    {
        if (ziel->objectName() != QStringLiteral("Sprechblase"))
            return false;
        if (ereignis->type() == QEvent::Show)
            malvorgaenge = 0;
        else if (ereignis->type() == QEvent::Paint)
            ++malvorgaenge;
        return false;
    }
};

// What the message line says when the game is about to block, and what was on screen then.
class BankrottZeuge : public GameDisplayObserver {
public:
    explicit BankrottZeuge(const BlasenMaler& maler) : maler_(maler) {}
    void MessageShown(const std::string& text) override
    {
        if (text.rfind("Oooh! ", 0) == 0 && blasenBeimWarten < 0) {
            blasenBeimWarten = static_cast<int>(sprechblasen().size());
            gemaltBeimWarten = maler_.malvorgaenge;
        }
    }
    int blasenBeimWarten = -1;
    int gemaltBeimWarten = 0;

private:
    const BlasenMaler& maler_;
};

struct Blockfeld {
    const char* name;
    std::int32_t wert; // -1 bankrupt, 0 lose a turn
};

class BlaseVorDemWarten : public RundenFenster, public ::testing::WithParamInterface<Blockfeld> {
protected:
    void TearDown() override
    {
        qApp->removeEventFilter(&maler);
        if (fenster.get())
            fenster->game().setDisplayObserver(nullptr);
        RundenFenster::TearDown();
    }
    BlasenMaler maler;
    BankrottZeuge zeuge{maler};
};

TEST_P(BlaseVorDemWarten, TheComputersBubbleIsPaintedBeforeTheGameBlocks)
{
    const Blockfeld feld = GetParam();
    spielStarten({{"Robo", true}});
    for (int f = 1; f <= RadFelder; ++f)
        state().Radwerte[f] = feld.wert; // whatever the wheel shows
    qApp->installEventFilter(&maler);
    fenster->game().setDisplayObserver(&zeuge);
    ASSERT_TRUE(spieleBis([this] { return zeuge.blasenBeimWarten >= 0; }, 20000)) << feld.name;
    EXPECT_EQ(zeuge.blasenBeimWarten, 1) << feld.name;
    EXPECT_GT(zeuge.gemaltBeimWarten, 0) << feld.name;
}

INSTANTIATE_TEST_SUITE_P(Felder, BlaseVorDemWarten,
                         ::testing::Values(Blockfeld{"bankrupt", -1}, Blockfeld{"lose a turn", 0}));

} // namespace
