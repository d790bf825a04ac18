#include "rules/board.h"

#include "platform/clock.h"
#include "platform/text.h"

namespace vk {

using namespace vk::literals;

FlipStep advanceFlip(GameState& state, bool zeigeGerenderte, const std::function<bool(char, int)>& hasFrame)
{
    state.LetzteAktion = tickCount();
    if (!zeigeGerenderte)
        return {};
    TTafel& Tafel = state.Tafel;
    int nr = 1;
    while (nr <= TafelFelder && !(Tafel[nr].Aufgedeckt && !Tafel[nr].Umgedreht))
        ++nr;
    if (nr > TafelFelder)
        return {};
    TFeld& feld = Tafel[nr];
    feld.Umdrehbild += 1;
    if (feld.Umdrehbild >= LastFlipFrame)
        feld.Umgedreht = true;
    if (!feld.Buchstabe.empty()) {
        const char letter = static_cast<char>(ansiUpper(static_cast<unsigned char>(feld.Buchstabe[0])));
        const bool hatBild = hasFrame && hasFrame(letter, feld.Umdrehbild);
        // Without its frames the turned letter would never appear: the cell is painted at rest.
        if (hatBild || feld.Umgedreht)
            return {FlipResult::Painted, nr};
    }
    return {FlipResult::Skipped, nr};
}

void SetzeTafelZeile(TTafel& tafel, int zeile, std::string_view text)
{
    for (int k = 1; k <= TafelSpalten; ++k) {
        TFeld& feld = tafel[TafelSpalten * (zeile - 1) + k];
        const char zeichen = static_cast<std::size_t>(k) <= text.size() ? text[static_cast<std::size_t>(k - 1)] : ' ';
        if (zeichen == ' ') {
            feld.Buchstabe.clear();
        } else {
            feld.Buchstabe = std::string(1, zeichen);
            feld.Aufgedeckt = true;
        }
    }
}

void writeWelcome(TTafel& tafel)
{
    for (TFeld& feld : tafel)
        feld.Buchstabe.clear();
    SetzeTafelZeile(tafel, 1, "  WILLKOMMEN   ");
    SetzeTafelZeile(tafel, 2, "      UND      ");
    SetzeTafelZeile(tafel, 3, " VIEL SPAß MIT "_ansi);
    SetzeTafelZeile(tafel, 4, " LUNARA KREIS  ");
}

} // namespace vk
