/*
 * Tests the standings form that appears between rounds. Vorbereiten fills the rows and the button
 * from the ranking. Zeige then shows the form modally while alsNutzer runs the test's callback,
 * and after 200 ms the names and totals are filled in. LangsamerZaehler stands in for the form's
 * money counter in slow motion, counting up in 10 ms steps and logging when each count starts and
 * finishes. That log lets the test prove the counts run one after another.
 */
#include "gameview/zwischenst.h"

#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "dialog_fixtures.h"
#include "gameview/picturebox.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QLabel>

#include <set>
#include <utility>

using namespace vk;

namespace {

class Zwischenstand : public vk::testing::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Player p gets a total of 9000 - 2000p (7000, 5000, 3000, 1000), rounds won of max(3 - p,
        // 0) (2, 1, 0, 0) and 1000 times that as money won.
        const char* namen[4] = {"Anna", "Bruno", "Carla", "Dieter"};
        for (int p = 1; p <= 4; ++p) {
            spieler[p].Name = namen[p - 1];
            rangliste[p] = TRangEintrag{namen[p - 1], 9000 - 2000 * p, 3 - p < 0 ? 0 : 3 - p, 1000 * (3 - p > 0 ? 3 - p : 0)};
        }
        // Setting place 4's total to 0 means slow motion has nothing to count for it.
        rangliste[4].Gesamtgeld = 0;
        formular = std::make_unique<Tformzwistand>(); // after the program folder with its pictures is set
    }

    // Prepares and shows the standings as the round end does; `nutzer` acts while it is shown.
    void zeige(int anzahl, const std::function<void(Tformzwistand&)>& nutzer)
    {
        // Vorbereiten has to come before Zeige, the same order the round end uses.
        formular->Vorbereiten(rangliste, anzahl, QStringLiteral("Die 2. Runde starten!"));
        alsNutzer<Tformzwistand>(nutzer, [&] { formular->Zeige(spieler, rangliste, anzahl); });
    }

    OneBasedArray<TSpieler, 5> spieler;
    OneBasedArray<TRangEintrag, 5> rangliste;
    std::unique_ptr<Tformzwistand> formular;
};

// The main window's count-up as it runs with slow motion on: 100 steps of 10 ms; a value equal to
// the old one is not counted.
struct LangsamerZaehler {
    // The timer fires every 10 ms and starts disabled.
    Timer takt{10, false};
    TVKSiebenSeg2* anzeige = nullptr;
    std::int32_t von = 0, bis = 0, schritt = 0;
    bool aktiv = false;
    std::vector<std::string> spur;
    std::function<void()> mittendrin; // once, half-way through the first count

    LangsamerZaehler()
    {
        takt.onTimer = [this] {
            // Interpolates linearly and truncates the result. From 0 to 7000 at step 50, for
            // example, the display shows 3500.
            anzeige->setWert(static_cast<std::int32_t>((bis - von) / 100.0 * schritt + von));
            if (schritt == 50 && mittendrin)
                std::exchange(mittendrin, nullptr)();
            // Counting starts at step 1, so 99 ticks (990 ms) reach step 100. Then the exact end
            // value is set, the timer stops and "fertig" is logged.
            if (++schritt >= 100) {
                anzeige->setWert(bis);
                aktiv = false;
                takt.setEnabled(false);
                spur.push_back("fertig " + anzeige->objectName().toStdString());
            }
        };
    }
    Geldzaehler alsGeldzaehler()
    {
        // The first callable starts a count and the second reports whether one is still running.
        // "start" is always logged, marked "(noch aktiv)" if the previous count has not finished.
        // An unchanged value logs only "start" and never "fertig".
        return Geldzaehler{[this](TVKSiebenSeg2* a, std::int32_t neu, std::int32_t alt) {
                               spur.push_back("start " + a->objectName().toStdString() + (aktiv ? " (noch aktiv)" : ""));
                               if (neu == alt)
                                   return;
                               anzeige = a;
                               von = alt;
                               bis = neu;
                               schritt = 1;
                               aktiv = true;
                               takt.setEnabled(true);
                           },
                           [this] { return aktiv; }};
    }
};

} // namespace

TEST_F(Zwischenstand, RoundEndPreparesTheRows)
{
    rangliste[1].GewonneneRunden = 2;
    // With 2 players, only rows 1 and 2 are shown.
    formular->Vorbereiten(rangliste, 2, QStringLiteral("Die 3. Runde starten!"));
    EXPECT_FALSE(formular->zwi[1]->isHidden());
    EXPECT_FALSE(formular->zwi[2]->isHidden());
    EXPECT_TRUE(formular->zwi[3]->isHidden());
    EXPECT_TRUE(formular->zwi[4]->isHidden());
    EXPECT_EQ(formular->Runden[1]->wert(), 2);
    // Before showing, the totals are 0, the name captions are empty and the button is disabled.
    EXPECT_EQ(formular->Gesamt[1]->wert(), 0);
    EXPECT_EQ(formular->zwisp[1]->caption(), "");
    EXPECT_FALSE(formular->VKButton1->isEnabled());
    EXPECT_EQ(formular->VKButton1->caption(), "Die 3. Runde starten!");
    EXPECT_EQ(formular->windowTitle(), "Der aktuelle Zwischenstand...");
    EXPECT_EQ(formular->Platz[3]->caption(), "PLATZ 3:");
}

TEST_F(Zwischenstand, WithoutSlowMotionAllTotalsShowAtOnceAndTheButtonWaits)
{
    zeige(3, [&](Tformzwistand& f) {
        EXPECT_FALSE(f.VKButton1->isEnabled());
        advanceVirtualTime(250); // the fill timer's 200 ms
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(f.Gesamt[p]->wert(), rangliste[p].Gesamtgeld) << p;
            EXPECT_EQ(f.zwisp[p]->caption(), QString::fromLatin1(rangliste[p].Name)) << p;
        }
        EXPECT_EQ(f.zwisp[4]->caption(), ""); // no fourth player
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(f.GeldGewonnen[p]->wert(), rangliste[p].GeldGewonnenerRunden) << p;
        EXPECT_TRUE(f.VKButton1->isEnabled());
        // A mixed game never leaves by itself.
        advanceVirtualTime(10000);
        EXPECT_TRUE(f.isVisible());
        klick(f.VKButton1);
    });
    EXPECT_FALSE(formular->isVisible());
}

TEST_F(Zwischenstand, ComputerPlayersOnlyLeaveAfterOneSecond)
{
    // Only the two playing seats are computers, which makes this an all-computer game.
    for (int p = 1; p <= 2; ++p)
        spieler[p].IstComputer = true;
    const std::uint32_t start = tickCount();
    zeige(2, [](Tformzwistand&) {});
    // 200 ms until the rows are filled, then one second without messages.
    EXPECT_EQ(ticksSince(start), 1200u);
    EXPECT_EQ(formular->Gesamt[2]->wert(), rangliste[2].Gesamtgeld);
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(Zwischenstand, WithSlowMotionThePlacesCountOneAfterTheOther)
{
    LangsamerZaehler zaehler;
    // The form's counter is replaced so the slow count-up can be traced.
    formular->Zaehler = zaehler.alsGeldzaehler();
    bool geprueft = false;
    zaehler.mittendrin = [&] {
        // Place 1 is counting, the others have not begun.
        EXPECT_GT(formular->Gesamt[1]->wert(), 0);
        EXPECT_LT(formular->Gesamt[1]->wert(), rangliste[1].Gesamtgeld);
        EXPECT_EQ(formular->zwisp[1]->caption(), "Anna");
        EXPECT_EQ(formular->zwisp[2]->caption(), "");
        EXPECT_FALSE(formular->VKButton1->isEnabled());
        // Escape cannot leave while the totals count.
        taste(formular.get(), Qt::Key_Escape);
        EXPECT_TRUE(formular->isVisible());
        geprueft = true;
    };
    const std::uint32_t start = tickCount();
    zeige(4, [&](Tformzwistand& f) {
        advanceVirtualTime(200);
        EXPECT_TRUE(f.VKButton1->isEnabled());
        taste(&f, Qt::Key_Return);
    });
    EXPECT_TRUE(geprueft);
    // Each count waits for the one before: none starts while another is running.
    EXPECT_EQ(zaehler.spur, (std::vector<std::string>{"start siebenseg1", "fertig siebenseg1", "start siebenseg2",
                                                      "fertig siebenseg2", "start siebenseg3", "fertig siebenseg3",
                                                      "start siebenseg4"})); // a total of 0 is not counted
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(formular->Gesamt[p]->wert(), rangliste[p].Gesamtgeld) << p;
    // 200 ms before the filling, plus three full counts of 99 ticks at 10 ms each; place 4 is not
    // counted.
    EXPECT_GE(ticksSince(start), 200u + 3 * 990u);
}

TEST_F(Zwischenstand, EveryShowPicksAPictureAndAllFourComeUp)
{
    std::set<int> gezeigt;
    // Each of the 20 shows displays exactly one of the four pictures, and over all the shows every
    // picture must appear.
    for (int runde = 0; runde < 20; ++runde) {
        zeige(1, [&](Tformzwistand& f) {
            gezeigt.insert(f.GezeigtesBild());
            int sichtbar = 0;
            for (int i = 1; i <= 4; ++i)
                sichtbar += f.Image[i]->isHidden() ? 0 : 1;
            EXPECT_EQ(sichtbar, 1);
            advanceVirtualTime(250);
            klick(f.VKButton1);
        });
    }
    EXPECT_EQ(gezeigt, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(Zwischenstand, APictureOpensTheHomePageOfTheSettingWhenTheUserAgrees)
{
    formular->Homepage = "https://spiele.example.org/lunara";
    zeige(1, [&](Tformzwistand& f) {
        advanceVirtualTime(250);
        TImage* werbung = f.Image[f.GezeigtesBild()];
        EXPECT_EQ(werbung->cursor().shape(), Qt::PointingHandCursor);
        // The sequence is: a No answer opens nothing, a Yes answer opens the address, and a Yes
        // answer with a failing opener adds an error box. That makes four boxes: three questions
        // and one error.
        boxen.answerNext(MsgAnswer::No);
        klick(werbung);
        EXPECT_TRUE(adressen.opened().empty());
        boxen.answerNext(MsgAnswer::Yes);
        klick(werbung);
        ASSERT_EQ(adressen.opened().size(), 1u);
        EXPECT_EQ(adressen.opened()[0], "https://spiele.example.org/lunara");
        // No browser.
        adressen.setWorks(false);
        boxen.answerNext(MsgAnswer::Yes);
        klick(werbung);
        klick(f.VKButton1);
    });
    ASSERT_EQ(boxen.count(), 4u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxen.boxes()[0].text,
              "Es wird nun die Vako-Homepage im Internet mit dem Standard-Webbrowser geladen.\r\n"
              "Dort finden Sie alle Spiele und Anwendungen von Vako-Software!\r\n\r\nMöchten Sie fortfahren?");
    EXPECT_EQ(boxen.boxes()[3].caption, "Fehler!");
    EXPECT_EQ(boxen.boxes()[3].text, "Es konnte kein Internet-Browser gefunden werden.\r"
                                     "Bitte öffnen Sie die Seite selbst: https://spiele.example.org/lunara");
}

TEST_F(Zwischenstand, Picture)
{
    rangliste[1] = TRangEintrag{"Anna", 12450, 2, 8300};
    rangliste[2] = TRangEintrag{"Bruno", 9800, 1, 4150};
    rangliste[3] = TRangEintrag{"Computer-Carla", 6300, 0, 0};
    rangliste[4] = TRangEintrag{"Dieter", 2750, 0, 0};
    formular->Vorbereiten(rangliste, 4, QStringLiteral("Die 3. Runde starten!"));
    alsNutzer<Tformzwistand>(
        [&](Tformzwistand& f) {
            advanceVirtualTime(250);
            processMessages();
            // Saves a screenshot of the filled form for inspection.
            speichere(f, "standings.png");
            // The rows are black with the place on lime.
            const QImage schirm = bild(f);
            // The point (3, 3) inside row 2's place label, mapped to form coordinates.
            const QPoint platz = f.Platz[2]->mapTo(&f, QPoint(3, 3));
            EXPECT_EQ(QColor(schirm.pixel(platz)), QColor(0, 255, 0));
            // Every column head keeps the margin of the rows to the form's right edge.
            const int rechterRand = f.Platz[1]->parentWidget()->mapTo(&f, f.Platz[1]->parentWidget()->rect().topRight()).x();
            for (const QLabel* kopf : f.findChildren<QLabel*>()) {
                if (kopf->text() != QStringLiteral("Gewonnene") && kopf->text() != QStringLiteral("Runden"))
                    continue;
                const int breite = kopf->fontMetrics().horizontalAdvance(kopf->text());
                // The header text is centred in its label, so the text ends at left + (width +
                // text width) / 2. For a label 100 wide with text 60 wide, that is 80 from the
                // label's left.
                const int rechts = kopf->mapTo(&f, QPoint(0, 0)).x() + (kopf->width() + breite) / 2;
                EXPECT_LE(rechts, rechterRand) << kopf->text().toStdString();
            }
            klick(f.VKButton1);
        },
        [&] { formular->Zeige(spieler, rangliste, 4); });
}
