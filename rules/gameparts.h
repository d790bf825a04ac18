#pragma once
// What the parts of a game (the wheel, the letter call, the bonus round, the computer players, the
// hidden test buttons) share with the turn flow: the game's values and its display, the time
// limit, the money displays, and the few steps of the turn flow a part goes on with. Game fills
// it in; the steps are reached through it and nowhere else.
#include "rules/gamedisplay.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vk {

class MoneyDisplays;
class TimeLimit;

// Only the turn flow can make one: a step of a part that takes it is the turn flow's alone.
class TurnFlowKey {
    friend class Game;
    TurnFlowKey() = default;
};

// The game a flow started in. A flow that waited while messages were handled goes on only while
// it is still the same game: a new game or an abort meanwhile ends it.
class SameGame {
public:
    explicit SameGame(const std::uint32_t& generation) : generation_(generation), started_(generation) {}
    bool Still() const { return generation_ == started_; }

private:
    const std::uint32_t& generation_;
    std::uint32_t started_;
};

// The steps of the turn flow that a part goes on with.
struct TurnSteps {
    // Waits while messages are handled; false when a new game or an abort came meanwhile.
    std::function<bool(std::uint32_t ms)> waitInGame;
    std::function<void()> nextPlayer;       // the turn passes (NaechsterSpieler)
    std::function<void()> commentMove;      // KommentiereZug
    std::function<void()> offerTurnActions; // the player on turn may act (AktionenFreigeben)
    std::function<void()> roundEnd;         // RundenEnde
    std::function<void(bool spin, bool vowel, bool solve)> offerActions;
    std::function<void()> startFlip;        // StarteUmdrehen
    std::function<bool()> flipping;         // letters are turning
    std::function<void()> uncoverAll;       // DeckeAllesAuf
    std::function<bool(char k)> key;        // one character of input (VerarbeiteTaste)
    // The computer player on turn says something in its bubble (PlayerSpeechBubble).
    std::function<void(const std::string& text)> speechBubble;
};

struct GameParts {
    GameState& state;
    const GameSettings& settings;
    GameDisplay& display;
    TimeLimit& timeLimit;
    MoneyDisplays& money;
    const std::uint32_t& generation; // raised by every new game and abort
    const TurnSteps& steps;

    // The name of the player on turn.
    const std::string& PlayerName() const { return state.Spieler[state.AktuellerSpieler].Name; }
};

} // namespace vk
