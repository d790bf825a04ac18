/*
 * Draws an unplayed puzzle from a PuzzleStore, marks it played and lays its text on the 60 board
 * cells. NeuesRaetselAufTafel runs the draw and the layout in that order, then repaints the board
 * and clears the called letters.
 */
#include "game/raetselwahl.h"

#include "components/texturen.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "game/buchstaben.h"
#include "game/spielstand.h"
#include "game/wbmain.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"

namespace vk {

int ZahlUngespielteRaetsel(const PuzzleStore& store)
{
    int anzahl = 0;
    for (int n = 1; n <= store.count(); ++n)
        if (store.record(n).Played == 0)
            ++anzahl;
    return anzahl;
}

void LoescheGespieltMarken(PuzzleStore& store)
{
    for (int n = 1; n <= store.count(); ++n)
        store.record(n).Played = 0;
}

std::optional<int> ZieheRaetsel(PuzzleStore& store)
{
    if (store.count() < 1) {
        // Nothing to draw from: drawing on would never end.
        messageBox(QStringLiteral("Fehler!"),
                   QStringLiteral("Die Rätseldatei enthält keine Rätsel!\r\n"
                                  "Bitte wählen Sie eine andere Datei aus!"),
                   MsgIcon::Error);
        return std::nullopt;
    }
    // When every record is already played, all marks are cleared first, so the draw loop below
    // always has an unplayed record to hit.
    if (ZahlUngespielteRaetsel(store) == 0) {
        messageBox(QStringLiteral("Hinweis"),
                   QStringLiteral("Es stehen keine weiteren Rätsel zur Verfügung,\r\n"
                                  "die noch nicht vorgekommen sind.\r\n"
                                  "Die Rätseldatei wird nun deshalb neu gemischt..."),
                   MsgIcon::Information);
        LoescheGespieltMarken(store);
    }
    int n = 0;
    // Draws again and again until an unplayed record comes up; the one chosen is marked so it is
    // not drawn again before the next reshuffle.
    do
        n = 1 + static_cast<int>(random(static_cast<std::uint32_t>(store.count())));
    while (store.record(n).Played != 0);
    store.record(n).Played = 1;
    return n;
}

bool StartetSichtbar(char zeichen)
{
    // A space is an empty cell and is never shown; listed signs and every non-letter start
    // uncovered, and letters start hidden. For example, 'A' is hidden and '7' is shown.
    return zeichen != ' ' && (IstImmerSichtbar(zeichen) || !IstBuchstabe(zeichen));
}

void LegeRaetselAufTafel(std::string_view text)
{
    // The text is cut to 60 characters and padded with spaces, so cell i can always read
    // RaetselText[i-1]. A 10-character text leaves cells 11..60 empty.
    RaetselText = std::string(text.substr(0, TafelFelder));
    RaetselText.resize(TafelFelder, ' ');
    for (int i = 1; i <= TafelFelder; ++i) {
        const char zeichen = RaetselText[static_cast<std::size_t>(i - 1)];
        const bool sichtbar = StartetSichtbar(zeichen);
        TFeld& feld = Tafel[i];
        feld.Umdrehbild = 1;
        // A cell that is shown from the start already counts as flipped, so no flip animation runs
        // for it.
        feld.Umgedreht = sichtbar;
        feld.Aufgedeckt = sichtbar;
        feld.Buchstabe = zeichen == ' ' ? std::string() : std::string(1, zeichen);
        FeldStatus[i] = zeichen == ' ' ? FeldLeer : sichtbar ? FeldGezeigt : FeldVerdeckt;
    }
}

// ---- On the main window ---------------------------------------------------------------------------

bool Tformmain::WaehleRaetsel(std::string& text)
{
    const std::optional<int> n = ZieheRaetsel(PuzzleTable);
    if (!n)
        return false;
    // The text is upper-cased, so the board and the called-letter table use the same character
    // codes.
    text = ansiUpper(GetPuzzleText(*n));
    Panel58->setCaption(fromAnsi(GetSachgebiet(*n)));
    RaetselKommentar = GetKommentar(*n);
    return true;
}

bool Tformmain::NeuesRaetselAufTafel()
{
    Blinkfeld = 0;
    std::string text;
    if (!WaehleRaetsel(text))
        return false;
    LegeRaetselAufTafel(text);
    ZeichneTafel();
    GerufeneBuchstaben.fill(false);
    if (Sound)
        Sound->einenSoundAbspielen(SoundEroeffnung);
    return true;
}

void Tformmain::RundeZuruecksetzen()
{
    // Input is locked before anything is cleared, so no key is handled while the round is half
    // reset.
    Spielphase = PhaseBeschaeftigt;
    EingabeErlaubt = false;
    Flashtimer.setEnabled(false);
    for (tVKGraphicButton* knopf : {tVKGraphicButton1, tVKGraphicButton2, tVKGraphicButton3})
        knopf->setEnabled(false);
    for (int p = 1; p <= MaxSpieler; ++p) {
        SetzeAnzeige(Geldanzeigen[p], 0);
        Spieler[p].Rundengeld = 0;
    }
    BonusKonsonanten = 0;
    BonusVokale = 0;
    bonuspanel->hide();
    processMessages();
}

} // namespace vk
