#pragma once
// A called letter: its panels marked, the step-wise search over the board, the money credited or
// the vowel charged, and whether the same player goes on.
#include "rules/gameparts.h"
#include "platform/timer.h"

#include <array>
#include <cstdint>

namespace vk {

class ComputerPlayers;

// The step-wise search for a called letter, and the colours of the letter panels 'A'..'Z': the
// consonant and vowel groups share one table (each letter stands in one of them), the bonus group
// has its own.
struct LetterSearch {
    char Suchbuchstabe = 0;
    std::int32_t Suchposition = 1;
    std::int32_t Suchtreffer = 0;
    std::array<PanelColour, 26> PanelColours{};
    std::array<PanelColour, 26> BonusPanelColours{};
};

class LetterCall {
public:
    LetterCall(const GameParts& parts, ComputerPlayers& computers);

    const LetterSearch& search() const { return search_; }
    // Colours one panel and has it painted; letters outside A..Z have no panel.
    void ColourPanel(bool bonus, char letter, PanelColour colour);
    void MarkierePanelRot(char letter);
    void MarkiereBuchstabeGehabt(char letter);
    void PanelsZuruecksetzen();
    void RotePanelsGelb();
    void StarteBuchstabenSuche(char c);
    void schauenachTimerTimer();
    void WerteSucheAus();
    bool KeineKonsonantenMehr() const;
    bool AllesAufgedeckt() const;
    // The notice that no consonant is left, with its wait; false when the game ended meanwhile.
    bool MeldeKeineKonsonanten();
    // The search stops where it is (a new game, an abort).
    void Stop() { schauenachTimer.setEnabled(false); }

private:
    friend class GameProbe;

    GameParts parts_;
    ComputerPlayers& computers_;
    LetterSearch search_;
    Timer schauenachTimer{500, false}; // step-wise letter search
};

} // namespace vk
