#pragma once
// The bonus round: the leader chooses five consonants and one vowel, the board uncovers them
// slowly, and the solution is typed into a grid of boxes that mirrors the board.
#include "rules/gameparts.h"
#include "platform/timer.h"

#include <cstdint>
#include <string>

namespace vk {

class LetterCall;

// The bonus round's solution input: what is typed into the grid and its blinking cursor.
struct BonusInput {
    std::string BonusEingabe = std::string(BoardCells, ' ');
    std::int32_t BonusCursor = 0; // 1..60, 61 past the last box
    std::int32_t BonusCursorPhase = 0;
};

class BonusRound {
public:
    BonusRound(const GameParts& parts, LetterCall& letters);

    const BonusInput& input() const { return bonus_; }
    // A key in the bonus solution input (phase 6, EingabeErlaubt held): a solution character
    // into the grid, or Backspace.
    void BonusSolutionKey(TurnFlowKey, char k);
    // A letter chosen in the bonus letter choice (phase 5, EingabeErlaubt held).
    void BonusBuchstabeWaehlen(TurnFlowKey, char k);
    // Ends the bonus solution input (cursor off, grid panel hidden).
    void StoppeBonusEingabe();
    // True when the bonus grid takes a typed character for board cell nr: it holds a character
    // that can be typed. Other characters stand in the grid from the start.
    bool BonusFieldToType(int nr) const;

private:
    friend class GameProbe;

    void BonusBuchstabenAufdecken();
    void DeckeBuchstabenLangsamAuf(char k);
    void StarteBonusEingabe();
    void BonusZeichenWeiter();
    void BonusZeichenZurueck();
    void PruefeBonusLoesung();
    void bonusEditorTimerTimer();

    GameParts parts_;
    LetterCall& letters_;
    BonusInput bonus_;
    Timer bonusEditorTimer{150, false}; // blinking bonus grid cursor
};

} // namespace vk
