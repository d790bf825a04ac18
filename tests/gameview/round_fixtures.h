#pragma once
// What the round tests share: the rules of the game in virtual time with a recording display
// standing for the screen, and the real main window in virtual time.
#include "rules/game.h"
#include "components/vkpanel.h"
#include "gameview/mainwindow.h"
#include "mainwindow_fixtures.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/recording_display.h"

#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vk {

// The main window's components, for tests that look at them and click them.
class MainWindowProbe {
public:
    static auto& ui(Tformmain& w) { return w.ui_; }
};

} // namespace vk

namespace vk::testing {

// Enough virtual time for every welcome letter to turn (one cell after the other, 40 ms a frame).
inline constexpr std::uint32_t WillkommenDauer = 60 * 9 * 40 + 1000;

// The rules without a window: a game made and shown on a screen of 32 bits, in virtual time from
// startTick(), with sounds and slow motion off.
class RulesInVirtualTime : public FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        setDisplayFacts({32, 1920, 1080, 96});
        useVirtualTime(startTick());
        game.FormCreate(270, true);
        game.FormShow();
        game.settings.Sounds = false;
        game.settings.SloMo = false;
    }
    void TearDown() override
    {
        useRealTime();
        resetDisplayFacts();
        FreshState::TearDown();
    }
    virtual std::uint32_t startTick() const { return 1000; }

    // A new game of that many players (Anna, Bert, Cleo, Dora; computers as flagged) on a file of
    // these puzzles, subject "Test" and the comment when one is given; the generator seeded first.
    void starteSpiel(const std::vector<std::string>& raetsel, int spieler, std::array<bool, 4> computer = {},
                     std::uint32_t seed = 7, const std::string& kommentar = {})
    {
        PuzzleStore store;
        store.setCount(static_cast<int>(raetsel.size()));
        for (std::size_t i = 0; i < raetsel.size(); ++i) {
            SetPuzzleText(static_cast<int>(i + 1), raetsel[i], store);
            SetSachgebiet(static_cast<int>(i + 1), "Test", store);
            if (!kommentar.empty())
                SetKommentar(static_cast<int>(i + 1), kommentar, store);
        }
        const QString datei = programmordner() + QStringLiteral("/test.rat");
        ASSERT_TRUE(SavePuzzleFile(datei, store));
        game.FrageNeuesSpiel = [=]() -> std::optional<NewGameAnswer> {
            NewGameAnswer antwort;
            antwort.SpielerAnzahl = spieler;
            antwort.Namen = {"Anna", "Bert", "Cleo", "Dora"};
            antwort.Computer = computer;
            antwort.Raetseldatei = datei;
            return antwort;
        };
        randomSeed(seed);
        game.NeuesSpiel();
        ASSERT_TRUE(game.state.SpielLaeuft);
    }

    RecordingDisplay display;
    Game game{display};
    MessageBoxRecorder boxes;
};

// The real main window, offscreen in virtual time, with the game's pictures and sounds from the
// build; the test makes it in `fenster`.
class WindowInVirtualTime : public FreshScreenInVirtualTime {
protected:
    void SetUp() override
    {
        FreshScreenInVirtualTime::SetUp();
        setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    }
    void TearDown() override
    {
        fenster.reset();
        FreshScreenInVirtualTime::TearDown();
    }
    auto& ui() { return MainWindowProbe::ui(*fenster); }
    GameState& state() { return fenster->game().state; }
    static void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // A click on the shown panel of that letter, as a person calls a letter.
    void buchstabeKlicken(char buchstabe)
    {
        for (TvkPanel* panel : ui().Buchstabenpanels)
            if (panel->isVisibleTo(fenster.get()) && panel->caption() == QString(QLatin1Char(buchstabe))) {
                klick(panel);
                return;
            }
        ADD_FAILURE() << "no panel " << buchstabe;
    }

    StartFenster fenster;
    MessageBoxRecorder boxen;
};

} // namespace vk::testing
