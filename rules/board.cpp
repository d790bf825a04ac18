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
    TBoard& Tafel = state.Tafel;
    int nr = 1;
    while (nr <= BoardCells && !(Tafel[nr].Aufgedeckt && !Tafel[nr].Umgedreht))
        ++nr;
    if (nr > BoardCells)
        return {};
    TFeld& fieldIndex = Tafel[nr];
    fieldIndex.Umdrehbild += 1;
    if (fieldIndex.Umdrehbild >= LastFlipFrame)
        fieldIndex.Umgedreht = true;
    if (!fieldIndex.Buchstabe.empty()) {
        const char letter = static_cast<char>(ansiUpper(static_cast<unsigned char>(fieldIndex.Buchstabe[0])));
        const bool hasPicture = hasFrame && hasFrame(letter, fieldIndex.Umdrehbild);
        // Without its frames the turned letter would never appear: the cell is painted at rest.
        if (hasPicture || fieldIndex.Umgedreht)
            return {FlipResult::Painted, nr};
    }
    return {FlipResult::Skipped, nr};
}

void SetzeTafelZeile(TBoard& tafel, int textLine, std::string_view text)
{
    for (int k = 1; k <= BoardColumns; ++k) {
        TFeld& fieldIndex = tafel[BoardColumns * (textLine - 1) + k];
        const char character = static_cast<std::size_t>(k) <= text.size() ? text[static_cast<std::size_t>(k - 1)] : ' ';
        if (character == ' ') {
            fieldIndex.Buchstabe.clear();
        } else {
            fieldIndex.Buchstabe = std::string(1, character);
            fieldIndex.Aufgedeckt = true;
        }
    }
}

void writeWelcome(TBoard& tafel)
{
    for (TFeld& fieldIndex : tafel)
        fieldIndex.Buchstabe.clear();
    SetzeTafelZeile(tafel, 1, "  WILLKOMMEN   ");
    SetzeTafelZeile(tafel, 2, "      UND      ");
    SetzeTafelZeile(tafel, 3, " VIEL SPAß MIT "_ansi);
    SetzeTafelZeile(tafel, 4, " LUNARA KREIS  ");
}

} // namespace vk
