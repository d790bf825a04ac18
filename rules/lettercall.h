#pragma once
// A called letter: its panels marked, the step-wise search over the board, the money credited or
// the vowel charged, and whether the same player goes on.
#include "rules/gameparts.h"
#include "platform/timer.h"

#include <array>
#include <cstdint>

namespace vk {

// The step-wise search for a called letter, and the colours of the letter panels 'A'..'Z': the
// consonant and vowel groups share one table (each letter stands in one of them), the bonus group
// has its own.
struct LetterSearch {
    std::uint8_t Suchart = 0; // 0 consonant, 1 vowel
    char Suchbuchstabe = 0;
    std::int32_t Suchposition = 1;
    std::int32_t Suchtreffer = 0;
    std::array<PanelColour, 26> PanelColours{};
    std::array<PanelColour, 26> BonusPanelColours{};
};

class LetterCall {
public:
    explicit LetterCall(const GameParts& parts);

    const LetterSearch& search() const { return search_; }
    // Colours one panel and has it painted; letters outside A..Z have no panel.
    void ColourPanel(bool bonus, char letter, PanelColour colour);
    // The turn flow's steps with a called letter (only the turn flow can take them).
    void MarkierePanelRot(TurnFlowKey, char letter);
    void MarkiereBuchstabeGehabt(TurnFlowKey, char letter);
    void PanelsZuruecksetzen(TurnFlowKey);
    void StarteBuchstabenSuche(TurnFlowKey, char c);
    void RotePanelsGelb();
    void WerteSucheAus();
    bool KeineKonsonantenMehr() const;
    // The notice that no consonant is left, with its wait; false when the game ended meanwhile.
    bool MeldeKeineKonsonanten();
    // The search stops where it is (a new game, an abort).
    void Stop(TurnFlowKey) { schauenachTimer.setEnabled(false); }

private:
    friend class GameProbe;

    void schauenachTimerTimer();
    bool AllesAufgedeckt() const;

    GameParts parts_;
    LetterSearch search_;
    Timer schauenachTimer{500, false}; // step-wise letter search
};

} // namespace vk
