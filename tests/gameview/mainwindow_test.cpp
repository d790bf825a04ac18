#include "gameview/mainwindow.h"

#include "components/float.h"
#include "components/label90.h"
#include "components/objektcontainer.h"
#include "components/texturen.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/xml.h"
#include "gameview/picturebox.h"
#include "puzzles/puzzlestore.h"
#include "rules/puzzledraw.h"
#include "rules/settings.h"
#include "gameview/boardpicture.h"
#include "mainwindow_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/components/store_fixtures.h"
#include "tests/support/gameprobe.h"

#include <QLabel>
#include <QLockFile>
#include <QMenuBar>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace vk {

// The components and private fields of the main window, for tests.
class MainWindowProbe {
public:
    static auto& ui(Tformmain& w) { return w.ui_; }
    static std::int32_t& Klickzaehler(Tformmain& w) { return GameProbe::Klickzaehler(w.game()); }
    static const QImage& BonusRasterBild(Tformmain& w) { return w.BonusRasterBild; }
    static bool hasSound(Tformmain& w) { return w.Sound != nullptr; }
};

} // namespace vk

namespace {

auto& ui(Tformmain& w)
{
    return MainWindowProbe::ui(w);
}

// Enough virtual time for every welcome letter to turn (one cell after the other, 40 ms a frame).
constexpr std::uint32_t WillkommenDauer = 60 * 9 * 40 + 1000;

class Hauptfenster : public vk::testing::FreshScreenInVirtualTime {
protected:
    void TearDown() override
    {
        fenster.reset();
        FreshScreenInVirtualTime::TearDown();
    }

    Tformmain& zeige()
    {
        fenster = std::make_unique<Tformmain>();
        fenster->AnwendungBeenden = [this] { ++beendet; };
        fenster->show();
        return *fenster;
    }
    // What the screen shows of the board.
    QImage tafelAufDemSchirm() const
    {
        const QPoint ecke = ui(*fenster).Image2->mapTo(fenster.get(), QPoint(0, 0));
        return fenster->grab(QRect(ecke, ui(*fenster).Image2->size())).toImage().convertToFormat(QImage::Format_RGB32);
    }
    void pruefeWillkommenAufDerTafel()
    {
        const QImage schirm = tafelAufDemSchirm();
        // The screen shows exactly the board at rest ...
        EXPECT_EQ(schirm, paintBoard(schirm.size(), ansicht()).convertToFormat(QImage::Format_RGB32));
        // ... and that board shows the welcome: a "W" is no blank, no "I" and no hidden tile.
        // The inside of a cell (pictures may let the board show through at their corners).
        auto zelle = [&](int nr) { return schirm.copy(platz(nr).X + 4, platz(nr).Y + 4, 24, 40); };
        EXPECT_EQ(state().Tafel[3].Buchstabe, "W");
        EXPECT_TRUE(state().Tafel[3].Umgedreht);
        EXPECT_NE(zelle(3), zelle(1));
        EXPECT_NE(zelle(3), zelle(4));
        for (int nr = 1; nr <= TafelFelder; ++nr) {
            if (!state().Tafel[nr].Buchstabe.empty()) {
                EXPECT_TRUE(state().Tafel[nr].Aufgedeckt && state().Tafel[nr].Umgedreht) << nr;
            }
        }
        EXPECT_NE(zelle(3), zelle(22)); // the "U" of "UND"
        EXPECT_EQ(state().Tafel[39].Buchstabe, "A");
        EXPECT_EQ(state().Tafel[50].Buchstabe, "A");
        EXPECT_EQ(zelle(39), zelle(50)); // the "A" of "SPAß" and of "LUNARA" look alike
    }

    Game& game() const { return fenster->game(); }
    GameState& state() const { return game().state; }
    GameSettings& settings() const { return game().settings; }
    CellPlace platz(int nr) const { return cellPlace(nr, settings().zeigeGerenderte); }
    BoardView ansicht() const { return boardViewOf(state(), settings(), fenster->Animationen.get()); }

    std::unique_ptr<Tformmain> fenster;
    MessageBoxRecorder boxen;
    int beendet = 0;
};

TEST_F(Hauptfenster, TheWelcomeTurnsOnTheBoardWithoutThePicturesOfTheGame)
{
    Tformmain& w = zeige();
    EXPECT_TRUE(GameProbe::drehumtimer(w.game()).enabled());
    advanceVirtualTime(WillkommenDauer);
    EXPECT_FALSE(GameProbe::drehumtimer(w.game()).enabled()); // it stops once every letter has turned
    pruefeWillkommenAufDerTafel();
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(Hauptfenster, WithThePicturesOfTheGameItLooksFinished)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    Tformmain& w = zeige();
    advanceVirtualTime(WillkommenDauer);
    pruefeWillkommenAufDerTafel();
    if (fenster->Animationen->Exists("letterani W 9")) {
        const QImage ruhe = *fenster->Animationen->GetBitmap("letterani W 9");
        EXPECT_EQ(tafelAufDemSchirm().copy(platz(3).X, platz(3).Y, 31, 48),
                  ruhe.copy(0, 0, 31, 48).convertToFormat(QImage::Format_RGB32));
    }
    const QImage bild = w.grab().toImage();
    EXPECT_TRUE(bild.save(QStringLiteral(VK_BUILD_DIR "/main-window.png")));
    EXPECT_EQ(boxen.count(), 0u) << boxen.boxes()[0].text.toStdString();
}

TEST_F(Hauptfenster, TheFlipRunsOneCellAfterTheOtherEvery40Milliseconds)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    zeige();
    if (!fenster->Animationen->Exists("letterani W 2"))
        GTEST_SKIP() << "no letter tiles built";
    advanceVirtualTime(9 * 40 + 20); // nine frames: the first letter ("W", cell 3) is at rest
    EXPECT_TRUE(state().Tafel[3].Umgedreht);
    EXPECT_EQ(state().Tafel[3].Umdrehbild, 9);
    EXPECT_FALSE(state().Tafel[4].Umgedreht);
    EXPECT_EQ(state().Tafel[4].Umdrehbild, 0);
    advanceVirtualTime(40);
    EXPECT_EQ(state().Tafel[4].Umdrehbild, 1);
}

TEST_F(Hauptfenster, ComponentsStandWhereTheGameExpectsThem)
{
    Tformmain& w = zeige();
    struct Ort {
        QWidget* teil;
        QRect erwartet;
    };
    auto imFenster = [&](QWidget* teil) { return QRect(teil->mapTo(w.centralWidget(), QPoint(0, 0)), teil->size()); };
    EXPECT_EQ(ui(w).Image2->size(), QSize(470, 191));
    EXPECT_EQ(ui(w).Image1->size(), QSize(270, 270));
    EXPECT_EQ(ui(w).Image5->size(), QSize(34, 21));
    EXPECT_EQ(ui(w).Image5->x(), 492);
    EXPECT_EQ(ui(w).Texturpanel1->height(), 41);
    EXPECT_EQ(ui(w).Texturpanel2->height(), 382);
    EXPECT_EQ(ui(w).Label901->width(), 28);
    for (int p = 1; p <= MaxSpieler; ++p) {
        EXPECT_EQ(ui(w).displ[p]->x(), 24 + 184 * (p - 1)) << p;
        EXPECT_EQ(ui(w).compi[p]->x(), 140) << p;
        EXPECT_EQ(ui(w).name[p]->caption(), "- - -");
        // Each player's money display sits in that player's own panel.
        ASSERT_NE(ui(w).kon[p], nullptr);
        EXPECT_TRUE(ui(w).displ[p]->isAncestorOf(ui(w).kon[p])) << p;
        EXPECT_EQ(ui(w).kon[p]->wert(), 0);
        EXPECT_TRUE(imFenster(ui(w).displ[p]).bottom() < w.centralWidget()->height());
    }
    EXPECT_EQ(ui(w).Buchstabenpanels.size(), 21u + 5u + 26u);
    EXPECT_EQ(w.size(), QSize(792, 552 + w.menuBar()->sizeHint().height()));
    EXPECT_EQ(w.windowTitle(), "Lunara Kreis  ");
    // Nothing overlaps the board or the wheel.
    EXPECT_FALSE(imFenster(ui(w).Image2).intersects(imFenster(ui(w).Image1)));
    EXPECT_FALSE(imFenster(ui(w).Image2).intersects(imFenster(ui(w).Label2)));
}

TEST_F(Hauptfenster, MakingTheWindowSetsTheGameStateAndDrawsTheWheel)
{
    WriteSettingString("TimBedenk", "25");
    WriteSettingString("SloMo", "Nein");
    Tformmain& w = zeige();
    EXPECT_EQ(state().Spielphase, PhaseBeschaeftigt);
    EXPECT_EQ(state().Markerposition, 1);
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(state().ImmerSichtbar.size(), 35u);
    EXPECT_EQ(state().Versionstext, "2.22");
    EXPECT_EQ(settings().TimBedenk, 25);
    EXPECT_FALSE(settings().SloMo);
    EXPECT_EQ(state().LetzterZeittakt, 1000u);
    EXPECT_EQ(fenster->RadPunkte()[24], (TPunkt{139, 260}));
    EXPECT_EQ(ui(w).Image1->picture().pixel(fenster->RadPunkte()[1].X, fenster->RadPunkte()[1].Y), qRgb(255, 255, 255)); // the marker
    EXPECT_EQ(ui(w).Image1->picture().pixel(fenster->RadPunkte()[2].X, fenster->RadPunkte()[2].Y), qRgb(0, 0, 0));
    EXPECT_FALSE(ui(w).tVKGraphicButton1->enabled());
    // Without a game no timer runs but the flip of the welcome: an idle window sleeps.
    Game& g = w.game();
    using P = GameProbe;
    for (Timer* timer : {&P::zeittimer(g), &P::compiTimer(g), &P::drehTimer(g), &P::schauenachTimer(g), &P::wertanspringtimer(g),
                         &P::Flashtimer(g), &P::bonusEditorTimer(g), &P::sprechblasentimer(g), &P::Timer1(g), &P::debugtimer(g)})
        EXPECT_FALSE(timer->enabled());
    EXPECT_TRUE(GameProbe::drehumtimer(g).enabled());
    EXPECT_EQ(GameProbe::zeittimer(g).interval(), 200u);
    EXPECT_EQ(GameProbe::wertanspringtimer(g).interval(), 10u);
}

TEST_F(Hauptfenster, TheFirstShowReadsTheSettingsAndTheLaterShowsDoNot)
{
    setDisplayFacts({8, 640, 480, 96});
    WriteSettingString("ZeichenGroesse", "250");
    WriteSettingString("zeigeGerenderte", "Nein");
    WriteSettingString("zeisatz", "Verdana");
    Tformmain& w = zeige();
    EXPECT_EQ(ui(w).Panel58->font().face, "Verdana"); // the subject line takes the board font
    EXPECT_EQ(ReadSettingString("SchonMalGestartet"), "Ja");
    EXPECT_EQ(settings().ZeichenGroesse, 100);
    EXPECT_FALSE(settings().zeigeGerenderte);
    EXPECT_FALSE(state().HoheFarbtiefe);
    EXPECT_TRUE(ui(w).Texturpanel2->texture().isNull()); // no textures on 256 colours
    EXPECT_TRUE(ui(w).KonsonantenPanel->texture().isNull());
    ASSERT_EQ(boxen.count(), 2u); // colour depth and resolution
    EXPECT_EQ(state().Tafel[3].Buchstabe, "W");

    // Hidden while the editor is open, then shown again.
    MainWindowProbe::Klickzaehler(w) = 4;
    WriteSettingString("ZeichenGroesse", "20");
    w.hide();
    GameProbe::drehumtimer(w.game()).setEnabled(false);
    w.show();
    EXPECT_EQ(MainWindowProbe::Klickzaehler(w), 0);
    EXPECT_EQ(settings().ZeichenGroesse, 100);
    EXPECT_EQ(boxen.count(), 2u);
    EXPECT_TRUE(GameProbe::drehumtimer(w.game()).enabled());
    EXPECT_EQ(MainWindowProbe::BonusRasterBild(w).size(), ui(w).bonusloesenpanel->size());
}

TEST_F(Hauptfenster, ADamagedLetterContainerIsReportedAndTheShowGoesOn)
{
    vk::testing::writeFile(programmordner() + "/animationen.str", "kaputt");
    zeige();
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_TRUE(boxen.boxes()[0].text.startsWith("Fehler beim Laden der Animationen: EReadError/"))
        << boxen.boxes()[0].text.toStdString();
    EXPECT_EQ(boxen.boxes()[0].icon, MsgIcon::None);
    EXPECT_EQ(state().Tafel[3].Buchstabe, "W"); // the welcome is there all the same
    advanceVirtualTime(WillkommenDauer);
    pruefeWillkommenAufDerTafel();
}

TEST_F(Hauptfenster, ASoundSetOfAnotherVersionIsWarnedAboutAndStaysLoaded)
{
    struct Fall {
        std::string datei;
        bool warnt;
    };
    std::string andereVersion = vk::fixtures::exampleTreeFile();
    andereVersion.replace(andereVersion.size() - 3, 3, "1.0");
    for (const Fall& fall : {Fall{vk::fixtures::exampleTreeFile(), false}, Fall{andereVersion, true},
                             Fall{"kein Klangset", true}}) {
        vk::testing::writeFile(programmordner() + "/Standard-Klangset.ks", fall.datei);
        boxen.clear();
        zeige();
        const bool gewarnt = boxen.count() == 1 && boxen.boxes()[0].caption == "Klangset-Fehler"
                             && boxen.boxes()[0].icon == MsgIcon::Error;
        EXPECT_EQ(gewarnt, fall.warnt);
        EXPECT_EQ(boxen.count(), fall.warnt ? 1u : 0u);
        ASSERT_TRUE(fenster->Klangsetbaum);
        fenster.reset();
    }
}

TEST_F(Hauptfenster, ClosingWithoutAGameWritesEverySettingAndEndsTheProgram)
{
    Tformmain& w = zeige();
    settings().ZeichenGroesse = 33;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(MainWindowProbe::hasSound(w));
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "33");
    EXPECT_EQ(ReadSettingString("TimBonusLoesen"), "60");
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(Hauptfenster, AStoreLockedAtTheFirstShowCostsTheUserNoSetting)
{
    // The user's own values from an earlier run.
    WriteSettingString("zeisatz", "Verdana");
    WriteSettingString("RegelnBonus", "Runden");
    WriteSettingString("VokalKosten", "450");
    WriteSettingHash("PassRat", 0x1234);
    fenster = std::make_unique<Tformmain>();
    fenster->AnwendungBeenden = [this] { ++beendet; };

    {
        // Another program holds the store while the window first shows.
        QLockFile sperre(registryHiveFile(RegistryHive::CurrentUser) + QStringLiteral(".lock"));
        ASSERT_TRUE(sperre.tryLock(0));
        fenster->show();
    }
    ASSERT_GE(boxen.count(), 1u);
    // What happened, without a class name.
    EXPECT_TRUE(boxen.boxes()[0].text.startsWith("Die Einstellungen können nicht gespeichert werden: Die Einstellungen in "))
        << boxen.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxen.boxes()[0].text.endsWith("werden gerade von einem anderen Programm geändert (die Datei ist gesperrt)."))
        << boxen.boxes()[0].text.toStdString();
    EXPECT_FALSE(boxen.boxes()[0].text.contains("Exception"));
    // The first show went on: every setting was read and the welcome is on the board.
    EXPECT_EQ(settings().zeisatz, "Verdana");
    EXPECT_EQ(settings().PassRat, 0x1234u);
    EXPECT_EQ(state().Tafel[3].Buchstabe, "W");

    EXPECT_TRUE(fenster->close());
    EXPECT_EQ(ReadSettingString("zeisatz"), "Verdana");
    EXPECT_EQ(ReadSettingString("RegelnBonus"), "Runden");
    EXPECT_EQ(ReadSettingString("VokalKosten"), "450");
    EXPECT_EQ(ReadSettingHash("PassRat"), 0x1234u);
}

TEST_F(Hauptfenster, ClosingWritesOnlyTheSettingsThatWereRead)
{
    WriteSettingString("zeisatz", "Verdana");
    WriteSettingHash("PassRat", 0x1234);
    fenster = std::make_unique<Tformmain>();
    fenster->AnwendungBeenden = [this] { ++beendet; };
    settings().TimBedenk = 17; // read at creation: written back
    settings().zeisatz = QStringLiteral("Arial"); // never read: the first show did not come
    EXPECT_TRUE(fenster->close());
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(ReadSettingString("TimBedenk"), "17");
    EXPECT_EQ(ReadSettingString("zeisatz"), "Verdana");
    EXPECT_EQ(ReadSettingHash("PassRat"), 0x1234u);
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "");
}

TEST_F(Hauptfenster, ClosingDuringAGameAsksOnce)
{
    Tformmain& w = zeige();
    state().SpielLaeuft = true;
    boxen.answerNext(MsgAnswer::No);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "");
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxen.boxes()[0].text, "Wollen Sie Lunara Kreis wirklich beenden?");
    EXPECT_EQ(boxen.boxes()[0].buttons, MsgButtons::YesNo);

    boxen.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(boxen.count(), 2u);
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "14");
}

TEST_F(Hauptfenster, ANewPuzzleComesOnTheBoardInUpperCaseWithItsSubject)
{
    Tformmain& w = zeige();
    SetPuzzleCount(1);
    SetPuzzleText(1, "straße (1998)"_ansi);
    SetSachgebiet(1, "Verkehr");
    SetKommentar(1, "Ein Kommentar");
    PuzzleTable.record(1).Played = 0;
    ASSERT_TRUE(w.game().NeuesRaetselAufTafel());
    EXPECT_EQ(state().RaetselText.substr(0, 13), "STRAßE (1998)"_ansi);
    EXPECT_EQ(ui(w).Panel58->caption(), "Verkehr");
    EXPECT_EQ(state().RaetselKommentar, "Ein Kommentar");
    EXPECT_EQ(state().FeldStatus[1], FeldVerdeckt);
    EXPECT_EQ(state().FeldStatus[8], FeldGezeigt);
    EXPECT_EQ(ui(w).Image2->picture(), paintBoard(ui(w).Image2->size(), ansicht()));

    SetPuzzleCount(0); // a puzzle file without puzzles
    const QImage vorher = ui(w).Image2->picture();
    EXPECT_FALSE(w.game().NeuesRaetselAufTafel());
    EXPECT_EQ(ui(w).Image2->picture(), vorher);
    EXPECT_EQ(boxen.boxes().back().caption, "Fehler!");
    InitPuzzleStore();
}

TEST_F(Hauptfenster, ResettingTheRoundClearsMoneyAndOffersNothing)
{
    Tformmain& w = zeige();
    for (int p = 1; p <= MaxSpieler; ++p) {
        state().Spieler[p].Rundengeld = 100 * p;
        ui(w).kon[p]->setWert(100 * p);
    }
    state().Spielphase = PhaseAktion;
    state().EingabeErlaubt = true;
    state().BonusVokale = 1;
    ui(w).tVKGraphicButton2->setEnabled(true);
    ui(w).bonuspanel->show();
    GameProbe::Flashtimer(w.game()).setEnabled(true);
    w.game().RundeZuruecksetzen();
    for (int p = 1; p <= MaxSpieler; ++p) {
        EXPECT_EQ(state().Spieler[p].Rundengeld, 0);
        EXPECT_EQ(ui(w).kon[p]->wert(), 0);
    }
    EXPECT_EQ(state().Spielphase, PhaseBeschaeftigt);
    EXPECT_FALSE(state().EingabeErlaubt);
    EXPECT_EQ(state().BonusVokale, 0);
    EXPECT_FALSE(ui(w).tVKGraphicButton2->enabled());
    EXPECT_FALSE(ui(w).bonuspanel->isVisible());
    EXPECT_FALSE(GameProbe::Flashtimer(w.game()).enabled());
}

TEST_F(Hauptfenster, UncoveringEverythingShowsEachHiddenLetterButKeepsTheRoundsStates)
{
    Tformmain& w = zeige();
    settings().zeigeGerenderte = false;
    placePuzzleOnBoard(state(), vk::PadPuzzleText("AB 12"));
    w.game().ZeichneTafel();
    state().Blinkfeld = 2;
    w.game().DeckeAllesAuf();
    EXPECT_EQ(state().Blinkfeld, 0);
    EXPECT_TRUE(state().Tafel[1].Aufgedeckt && state().Tafel[2].Aufgedeckt);
    EXPECT_EQ(state().FeldStatus[1], FeldVerdeckt);
    EXPECT_EQ(ui(w).Image2->picture(), paintBoard(ui(w).Image2->size(), ansicht()));
}

} // namespace

// Every toolbar caption keeps a blank row between itself and its icon, at rest and hovered.
TEST_F(Hauptfenster, ToolbarCaptionsKeepClearOfTheirIcons)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    Tformmain& w = zeige();
    auto dunkel = [](QRgb farbe) { return qGray(farbe) < 160; };
    // On a button only what lies inside the hover frame's sides counts.
    auto zeileDunkel = [&](const QImage& bild, int y, int rand = 5) {
        for (int x = rand; x < bild.width() - rand; ++x)
            if (dunkel(bild.pixel(x, y)))
                return true;
        return false;
    };
    const std::pair<const char*, TFloat*> knoepfe[] = {
        {"Neues Spiel", ui(w).Float1}, {"Pause", ui(w).Float7},     {"Highscore", ui(w).Float5},
        {"Rätseleditor", ui(w).Float3}, {"Optionen", ui(w).Float8}, {"Hilfe", ui(w).Float4},
        {"Minimieren", ui(w).Float6},  {"Beenden", ui(w).Float2}};
    QImage leiste(ui(w).Texturpanel1->width(), 2 * ui(w).Float1->height() + 4, QImage::Format_RGB32);
    leiste.fill(Qt::white);
    QPainter maler(&leiste);
    for (const auto& [text, knopf] : knoepfe) {
        ASSERT_NE(knopf, nullptr) << text;
        ASSERT_EQ(knopf->caption1(), QString::fromUtf8(text));
        ASSERT_FALSE(knopf->bitmap().isNull()) << text;
        for (const bool schwebt : {false, true}) {
            knopf->setRand(schwebt);
            const int d = schwebt ? 2 : 0;
            const QImage bild = knopf->composePicture(knopf->height());
            maler.drawImage(knopf->x(), schwebt ? knopf->height() + 4 : 0, bild);
            // The icon shown and its last dark row on the button.
            const QImage& symbol = schwebt ? knopf->bitmap() : knopf->bitmapInactive();
            int symbolEnde = -1;
            for (int y = 0; y < symbol.height(); ++y)
                if (zeileDunkel(symbol, y, 0))
                    symbolEnde = 7 + d + y;
            ASSERT_GE(symbolEnde, 0) << text;
            // The caption alone, drawn by a button with a blank icon, tells its first dark row.
            TFloat nurText;
            QImage leer(knopf->bitmap().size(), QImage::Format_RGB32);
            leer.fill(Qt::white);
            nurText.setBitmap(leer);
            nurText.setFont(knopf->font());
            nurText.setCaption1(knopf->caption1());
            nurText.resize(knopf->width(), knopf->height());
            nurText.setRand(schwebt);
            const QImage textBild = nurText.composePicture(knopf->height());
            int textAnfang = -1;
            for (int y = 4 + d; y < textBild.height() - 4 && textAnfang < 0; ++y)
                if (zeileDunkel(textBild, y))
                    textAnfang = y;
            ASSERT_GE(textAnfang, 0) << text;
            EXPECT_GE(textAnfang, symbolEnde + 2) << text << (schwebt ? " hovered" : "");
            // On the button itself the rows between them are blank.
            for (int y = symbolEnde + 1; y < textAnfang; ++y)
                EXPECT_FALSE(zeileDunkel(bild, y)) << text << " row " << y;
        }
        knopf->setRand(false);
    }
    maler.end();
    EXPECT_TRUE(leiste.save(QStringLiteral(VK_BUILD_DIR "/toolbar.png")));
}
