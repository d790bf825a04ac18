/*
 * Draws puzzle numbers from the store and lays a puzzle text onto the board. drawPuzzle refuses a
 * store without records and clears every Played mark when none is left unplayed. It then draws at
 * random until it lands on an unplayed record, which it marks. placePuzzleOnBoard fills
 * RaetselText, Tafel and FeldStatus for cells 1..BoardCells.
 */
#include "rules/puzzledraw.h"

#include "rules/letterclasses.h"
#include "platform/random.h"

namespace vk {

int countUnplayedPuzzles(const PuzzleStore& store)
{
    int amount = 0;
    // Record numbers run from 1 to the count.
    for (int n = 1; n <= GetPuzzleCount(store); ++n)
        if (store.record(n).Played == 0)
            ++amount;
    return amount;
}

void LoescheGespieltMarken(PuzzleStore& store)
{
    for (int n = 1; n <= GetPuzzleCount(store); ++n)
        store.record(n).Played = 0;
}

std::optional<int> drawPuzzle(GameDisplay& display, PuzzleStore& store)
{
    if (GetPuzzleCount(store) < 1) {
        // Nothing to draw from: drawing on would never end.
        display.MessageBoxShown({QStringLiteral("Fehler!"),
                                 QStringLiteral("Die Rätseldatei enthält keine Rätsel!\r\n"
                                                "Bitte wählen Sie eine andere Datei aus!"),
                                 MsgIcon::Error});
        return std::nullopt;
    }
    if (countUnplayedPuzzles(store) == 0) {
        display.MessageBoxShown({QStringLiteral("Hinweis"),
                                 QStringLiteral("Es stehen keine weiteren Rätsel zur Verfügung,\r\n"
                                                "die noch nicht vorgekommen sind.\r\n"
                                                "Die Rätseldatei wird nun deshalb neu gemischt..."),
                                 MsgIcon::Information});
        LoescheGespieltMarken(store);
    }
    int n = 0;
    // The draw repeats until it lands on an unplayed record; after the reset above, at least one
    // exists.
    do
        n = 1 + static_cast<int>(random(static_cast<std::uint32_t>(GetPuzzleCount(store))));
    while (store.record(n).Played != 0);
    store.record(n).Played = 1;
    return n;
}

bool startsShown(const GameState& state, char character)
{
    // A blank never shows; a non-letter or an always-visible character shows from the start.
    return character != ' ' && (state.IsAlwaysVisible(character) || !IstBuchstabe(character));
}

void placePuzzleOnBoard(GameState& state, std::string_view text)
{
    std::string& RaetselText = state.RaetselText;
    // The text is cut to BoardCells and padded with blanks; for example, a text of 40 characters
    // leaves the last 20 cells empty.
    RaetselText = std::string(text.substr(0, BoardCells));
    RaetselText.resize(BoardCells, ' ');
    for (int i = 1; i <= BoardCells; ++i) {
        const char character = RaetselText[static_cast<std::size_t>(i - 1)];
        const bool visible = startsShown(state, character);
        TFeld& cell = state.Tafel[i];
        cell.Umdrehbild = 1;
        cell.Umgedreht = visible;
        cell.Aufgedeckt = visible;
        cell.Buchstabe = character == ' ' ? std::string() : std::string(1, character);
        // Each cell gets one of three states: empty for a blank, shown for a visible character,
        // and hidden for a letter still to guess.
        state.FeldStatus[i] = character == ' ' ? FieldEmpty : visible ? FieldShown : FieldHidden;
    }
}

} // namespace vk
