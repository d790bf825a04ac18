/*
 * Tests the standings form shown between rounds. Prepare lays out the rows and the button for a
 * number of places. Present fills the rows from the players and the ranking, then waits for the
 * user. The fixture's present calls both in that order, with a user script acting through asUser
 * while the form is up. Time is virtual, so the 200 ms fill timer, the one-second exit for
 * computer-only games and the slow-motion count-up are all advanced by hand. SlowerCounter
 * replaces the count-up through MoneyCountUp and logs each start and finish, so a test can check
 * that counts never overlap.
 */
#include "gameview/standingsform.h"

#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "dialog_fixtures.h"
#include "components/image.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QLabel>

#include <set>
#include <utility>

using namespace vk;

namespace {

class StandingsForm : public vk::testing::DialogTest {
protected:
    // Row values are derived from p: one falls by 2000 per place, and two clamp at zero from place
    // 3 on. Place 4's Gesamtgeld is then set to 0, so the slow-motion test sees that place's count
    // skipped.
    void SetUp() override
    {
        DialogTest::SetUp();
        const char* playerNames[4] = {"Anna", "Bruno", "Carla", "Dieter"};
        for (int p = 1; p <= 4; ++p) {
            players[p].Name = playerNames[p - 1];
            rangliste[p] = TRangEintrag{playerNames[p - 1], 9000 - 2000 * p, 3 - p < 0 ? 0 : 3 - p, 1000 * (3 - p > 0 ? 3 - p : 0)};
        }
        rangliste[4].Gesamtgeld = 0;
        formWidget = std::make_unique<Tformzwistand>(); // after the program folder with its pictures is set
    }

    // Prepares and shows the standings as the round end does; `user` acts while it is shown.
    void present(int amount, const std::function<void(Tformzwistand&)>& user)
    {
        // Prepare has to come before Present, as at round end; the button caption is the same for
        // every test using this helper.
        formWidget->Prepare(rangliste, amount, QStringLiteral("Die 2. Runde starten!"));
        asUser<Tformzwistand>(user, [&] { formWidget->Present(players, rangliste, amount); });
    }

    OneBasedArray<TSpieler, 5> players;
    OneBasedArray<TRangEintrag, 5> rangliste;
    std::unique_ptr<Tformzwistand> formWidget;
};

// The main window's count-up as it runs with slow motion on: 100 steps of 10 ms; a value equal to
// the old one is not counted.
struct SlowerCounter {
    // A 10 ms interval, kept off until a count starts and enables it.
    Timer tick{10, false};
    TVKSiebenSeg2* display = nullptr;
    // of and until bound the running count; step is its position from 1 to 100.
    std::int32_t of = 0, until = 0, step = 0;
    bool active = false;
    std::vector<std::string> track;
    std::function<void()> midway; // once, half-way through the first count

    SlowerCounter()
    {
        // Each tick shows of + (until - of) * step / 100; e.g. from 0 to 7000 at step 50 it shows
        // 3500. At step 100 the exact end is set, the timer stops and "fertig" is logged. Starting
        // from step 1, that takes 99 ticks, which is 990 ms.
        tick.onTimer = [this] {
            display->setWert(static_cast<std::int32_t>((until - of) / 100.0 * step + of));
            // std::exchange clears midway before calling it, so it runs once even when later
            // counts pass step 50.
            if (step == 50 && midway)
                std::exchange(midway, nullptr)();
            if (++step >= 100) {
                display->setWert(until);
                active = false;
                tick.setEnabled(false);
                track.push_back("fertig " + display->objectName().toStdString());
            }
        };
    }
    CountUpCallbacks asCallbacks()
    {
        // The start callback logs every request, adding "(noch aktiv)" if the previous count is
        // still running. A request whose new value equals the old one is logged but starts
        // nothing, so it never gets a "fertig". The second callback reports whether a count is
        // running.
        return CountUpCallbacks{[this](TVKSiebenSeg2* a, std::int32_t newValue, std::int32_t oldValue) {
                               track.push_back("start " + a->objectName().toStdString() + (active ? " (noch aktiv)" : ""));
                               if (newValue == oldValue)
                                   return;
                               display = a;
                               of = oldValue;
                               until = newValue;
                               step = 1;
                               active = true;
                               tick.setEnabled(true);
                           },
                           [this] { return active; }};
    }
};

} // namespace

// With amount 2, only the first two rows show; totals and names stay empty and the button stays
// disabled until Present fills them.
TEST_F(StandingsForm, RoundEndPreparesTheRows)
{
    rangliste[1].GewonneneRunden = 2;
    formWidget->Prepare(rangliste, 2, QStringLiteral("Die 3. Runde starten!"));
    EXPECT_FALSE(formWidget->zwi[1]->isHidden());
    EXPECT_FALSE(formWidget->zwi[2]->isHidden());
    EXPECT_TRUE(formWidget->zwi[3]->isHidden());
    EXPECT_TRUE(formWidget->zwi[4]->isHidden());
    EXPECT_EQ(formWidget->Rounds[1]->wert(), 2);
    EXPECT_EQ(formWidget->Total[1]->wert(), 0);
    EXPECT_EQ(formWidget->zwisp[1]->caption(), "");
    EXPECT_FALSE(formWidget->VKButton1->isEnabled());
    EXPECT_EQ(formWidget->VKButton1->caption(), "Die 3. Runde starten!");
    EXPECT_EQ(formWidget->windowTitle(), "Der aktuelle Zwischenstand...");
    EXPECT_EQ(formWidget->Place[3]->caption(), "PLATZ 3:");
}

TEST_F(StandingsForm, WithoutSlowMotionAllTotalsShowAtOnceAndTheButtonWaits)
{
    present(3, [&](Tformzwistand& f) {
        EXPECT_FALSE(f.VKButton1->isEnabled());
        advanceVirtualTime(250); // the fill timer's 200 ms
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(f.Total[p]->wert(), rangliste[p].Gesamtgeld) << p;
            EXPECT_EQ(f.zwisp[p]->caption(), QString::fromLatin1(rangliste[p].Name)) << p;
        }
        EXPECT_EQ(f.zwisp[4]->caption(), ""); // no fourth player
        // Money won is checked on all four rows, not only on the three places presented.
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(f.MoneyWon[p]->wert(), rangliste[p].GeldGewonnenerRunden) << p;
        EXPECT_TRUE(f.VKButton1->isEnabled());
        // A mixed game never leaves by itself.
        advanceVirtualTime(10000);
        EXPECT_TRUE(f.isVisible());
        click(f.VKButton1);
    });
    EXPECT_FALSE(formWidget->isVisible());
}

TEST_F(StandingsForm, ComputerPlayersOnlyLeaveAfterOneSecond)
{
    for (int p = 1; p <= 2; ++p)
        players[p].IstComputer = true;
    // tickCount runs on virtual time here, so the elapsed 1200 ms can be compared exactly.
    const std::uint32_t start = tickCount();
    present(2, [](Tformzwistand&) {});
    // 200 ms until the rows are filled, then one second without messages.
    EXPECT_EQ(ticksSince(start), 1200u);
    EXPECT_EQ(formWidget->Total[2]->wert(), rangliste[2].Gesamtgeld);
    // The form leaves without showing any message box.
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(StandingsForm, WithSlowMotionThePlacesCountOneAfterTheOther)
{
    SlowerCounter counter;
    // Installing the callbacks routes every total through SlowerCounter instead of showing it at
    // once.
    formWidget->MoneyCountUp = counter.asCallbacks();
    bool checked = false;
    counter.midway = [&] {
        // Place 1 is counting, the others have not begun.
        EXPECT_GT(formWidget->Total[1]->wert(), 0);
        EXPECT_LT(formWidget->Total[1]->wert(), rangliste[1].Gesamtgeld);
        EXPECT_EQ(formWidget->zwisp[1]->caption(), "Anna");
        EXPECT_EQ(formWidget->zwisp[2]->caption(), "");
        EXPECT_FALSE(formWidget->VKButton1->isEnabled());
        // Escape cannot leave while the totals count.
        keyCode(formWidget.get(), Qt::Key_Escape);
        EXPECT_TRUE(formWidget->isVisible());
        checked = true;
    };
    const std::uint32_t start = tickCount();
    present(4, [&](Tformzwistand& f) {
        advanceVirtualTime(200);
        EXPECT_TRUE(f.VKButton1->isEnabled());
        keyCode(&f, Qt::Key_Return);
    });
    EXPECT_TRUE(checked);
    // Each count waits for the one before: none starts while another is running.
    EXPECT_EQ(counter.track, (std::vector<std::string>{"start siebenseg1", "fertig siebenseg1", "start siebenseg2",
                                                      "fertig siebenseg2", "start siebenseg3", "fertig siebenseg3",
                                                      "start siebenseg4"})); // a total of 0 is not counted
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(formWidget->Total[p]->wert(), rangliste[p].Gesamtgeld) << p;
    // Three counts of 990 ms each follow the 200 ms fill; place 4's zero total adds nothing, and
    // GE leaves room for time spent in the user script.
    EXPECT_GE(ticksSince(start), 200u + 3 * 990u);
}

TEST_F(StandingsForm, EveryShowPicksAPictureAndAllFourComeUp)
{
    // Twenty shows of one place each; the set collects which of the four pictures ShownPicture
    // reports.
    std::set<int> shownNow;
    for (int round = 0; round < 20; ++round) {
        present(1, [&](Tformzwistand& f) {
            shownNow.insert(f.ShownPicture());
            int visible = 0;
            for (int i = 1; i <= 4; ++i)
                visible += f.Image[i]->isHidden() ? 0 : 1;
            EXPECT_EQ(visible, 1);
            advanceVirtualTime(250);
            click(f.VKButton1);
        });
    }
    EXPECT_EQ(shownNow, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(StandingsForm, APictureOpensTheHomePageOfTheSettingWhenTheUserAgrees)
{
    formWidget->Homepage = "https://spiele.example.org/lunara";
    present(1, [&](Tformzwistand& f) {
        advanceVirtualTime(250);
        TImage* advert = f.Image[f.ShownPicture()];
        EXPECT_EQ(advert->cursor().shape(), Qt::PointingHandCursor);
        // Answers are used in order: No opens nothing, Yes opens the page once, and Yes after
        // setWorks(false) brings the error box. Three questions plus one error make the four boxes
        // counted below.
        boxList.answerNext(MsgAnswer::No);
        click(advert);
        EXPECT_TRUE(addresses.opened().empty());
        boxList.answerNext(MsgAnswer::Yes);
        click(advert);
        ASSERT_EQ(addresses.opened().size(), 1u);
        EXPECT_EQ(addresses.opened()[0], "https://spiele.example.org/lunara");
        // No browser.
        addresses.setWorks(false);
        boxList.answerNext(MsgAnswer::Yes);
        click(advert);
        click(f.VKButton1);
    });
    // The error is boxes()[3] because it follows the third question.
    ASSERT_EQ(boxList.count(), 4u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxList.boxes()[0].text,
              "Es wird nun die Vako-Homepage im Internet mit dem Standard-Webbrowser geladen.\r\n"
              "Dort finden Sie alle Spiele und Anwendungen von Vako-Software!\r\n\r\nMöchten Sie fortfahren?");
    EXPECT_EQ(boxList.boxes()[3].caption, "Fehler!");
    EXPECT_EQ(boxList.boxes()[3].text, "Es konnte kein Internet-Browser gefunden werden.\r"
                                     "Bitte öffnen Sie die Seite selbst: https://spiele.example.org/lunara");
}

TEST_F(StandingsForm, Picture)
{
    rangliste[1] = TRangEintrag{"Anna", 12450, 2, 8300};
    rangliste[2] = TRangEintrag{"Bruno", 9800, 1, 4150};
    rangliste[3] = TRangEintrag{"Computer-Carla", 6300, 0, 0};
    rangliste[4] = TRangEintrag{"Dieter", 2750, 0, 0};
    formWidget->Prepare(rangliste, 4, QStringLiteral("Die 3. Runde starten!"));
    asUser<Tformzwistand>(
        [&](Tformzwistand& f) {
            advanceVirtualTime(250);
            processMessages();
            saveTo(f, "standings.png");
            // The rows are black with the place on lime.
            const QImage screen = pictureImage(f);
            // A point 3,3 inside place 2's label, mapped into form coordinates, must read lime.
            const QPoint slot = f.Place[2]->mapTo(&f, QPoint(3, 3));
            EXPECT_EQ(QColor(screen.pixel(slot)), QColor(0, 255, 0));
            // Every column head keeps the margin of the rows to the form's right edge.
            const int rightBorder = f.Place[1]->parentWidget()->mapTo(&f, f.Place[1]->parentWidget()->rect().topRight()).x();
            for (const QLabel* head : f.findChildren<QLabel*>()) {
                if (head->text() != QStringLiteral("Gewonnene") && head->text() != QStringLiteral("Runden"))
                    continue;
                const int textWidth = head->fontMetrics().horizontalAdvance(head->text());
                // A head centres its text, so the text ends at left + (width + textWidth) / 2;
                // e.g. a 100-pixel head with 60 pixels of text ends 80 pixels from its left.
                const int right = head->mapTo(&f, QPoint(0, 0)).x() + (head->width() + textWidth) / 2;
                EXPECT_LE(right, rightBorder) << head->text().toStdString();
            }
            click(f.VKButton1);
        },
        [&] { formWidget->Present(players, rangliste, 4); });
}

namespace {

// Light pixels (the white name) in the columns x0..x1 of a panel's picture, between its bevels.
int nameInkIn(const QImage& panel, int x0, int x1)
{
    // Counts pixels with grey above 200 in rows 2 to height - 3 and in columns x0 to x1 inclusive;
    // the two rows at top and bottom hold the bevel.
    int ink = 0;
    for (int y = 2; y < panel.height() - 2; ++y)
        for (int x = x0; x <= x1; ++x)
            ink += qGray(panel.pixel(x, y)) > 200;
    return ink;
}

} // namespace

TEST_F(StandingsForm, ALongNameKeepsItsStartAndEndsInAnEllipsisWithinItsPlace)
{
    const std::string longName = "Maximiliane Theodora von Hohenberg-Wittgenstein";
    rangliste[1] = TRangEintrag{longName, 12450, 2, 8300};
    formWidget->Prepare(rangliste, 2, QStringLiteral("Die 3. Runde starten!"));
    asUser<Tformzwistand>(
        [&](Tformzwistand& f) {
            advanceVirtualTime(250);
            processMessages();
            saveTo(f, "standings-long-name.png");
            const QString shownNow = f.zwisp[1]->caption();
            EXPECT_TRUE(shownNow.startsWith(QStringLiteral("Maximiliane"))) << shownNow.toStdString();
            EXPECT_TRUE(shownNow.endsWith(QChar(0x2026))) << shownNow.toStdString();
            EXPECT_EQ(f.zwisp[2]->caption(), QStringLiteral("Bruno")); // a short name as it is
            // On screen: the name is there, and its ends stay clear of the panel's edges.
            // (The raised bevel's white line is the panel's first column, not the name.)
            const QImage panel = f.zwisp[1]->grab().toImage();
            const int w = panel.width();
            // Columns 3 to w - 4 must hold the name, while columns 1-2 and w-3 to w-2 stay dark,
            // so neither the first letter nor the ellipsis touches the bevel.
            EXPECT_GT(nameInkIn(panel, 3, w - 4), 50);
            EXPECT_EQ(nameInkIn(panel, 1, 2), 0);
            EXPECT_EQ(nameInkIn(panel, w - 3, w - 2), 0);
            click(f.VKButton1);
        },
        [&] { formWidget->Present(players, rangliste, 2); });
}

namespace {

TEST_F(StandingsForm, ALongNameOnTheButtonKeepsItsStartAndEndsInAnEllipsis)
{
    const QString caption = QStringLiteral("Bonusrunde für Maximiliane-Alexandra von Hohenzollern-Sigmaringen starten!");
    formWidget->Prepare(rangliste, 4, caption);
    asUser<Tformzwistand>(
        [&](Tformzwistand& f) {
            advanceVirtualTime(250);
            processMessages();
            saveTo(f, "standings-long-name.png");
            TVKButton& button = *f.VKButton1;
            ASSERT_EQ(button.caption(), caption);
            // The caption has to overflow the button, or the search below proves nothing.
            ASSERT_GT(button.fontMetrics().horizontalAdvance(caption), button.width()) << "the name must not fit";
            const QImage shown = button.grab().toImage();
            // The button looks as it would with some start of its caption and "…".
            int keptLetters = 0;
            // Tries prefixes from the longest down; the first n whose rendering with "…" matches
            // the shown pixels exactly is kept, and the loop stops. If none matches, keptLetters
            // stays 0 and the check below fails.
            for (int n = static_cast<int>(caption.size()) - 1; n > 0 && keptLetters == 0; --n) {
                button.setCaption(caption.left(n) + QStringLiteral("…"));
                if (button.grab().toImage() == shown)
                    keptLetters = n;
            }
            // The full caption is restored before the short-caption check.
            button.setCaption(caption);
            // At least the 18 characters of "Bonusrunde für Max" must survive the elision.
            EXPECT_GE(keptLetters, static_cast<int>(QStringLiteral("Bonusrunde für Max").size()));
            // A caption that fits is shown whole, as before.
            button.setCaption(QStringLiteral("Die 3. Runde starten!"));
            const QImage shortOne = button.grab().toImage();
            button.setCaption(QStringLiteral("Die 3. Runde starten!…"));
            // A fitting caption is not elided: appending "…" has to change the picture.
            EXPECT_NE(button.grab().toImage(), shortOne);
            click(f.VKButton1);
        },
        [&] { formWidget->Present(players, rangliste, 4); });
}

} // namespace
