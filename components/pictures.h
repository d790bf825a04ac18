#pragma once
// The game's own pictures: every file that the asset generator writes beside the program, with the
// place relative to the program folder and its size in pixels. The main window, the dialogs and the
// editor load them from here; the generator and its tests check against the same list.

#include <array>
#include <string>
#include <string_view>

namespace vk::bilder {

// One picture file: its path relative to the program folder and its size.
struct Bild {
    std::string_view datei;
    int breite;
    int hoehe;
};

// ---- Textures, tiled by the textured panels -------------------------------------------------
inline constexpr Bild steintextur{"bilder/steintextur.png", 128, 128};   // light stone: toolbars, dialogs
inline constexpr Bild steindunkel{"bilder/steindunkel.png", 128, 128};   // dark stone: game area, editor client
inline constexpr Bild textur2{"bilder/textur2.png", 128, 128};           // warm sandstone: player bar, letter panels
inline constexpr Bild paneltextur{"bilder/paneltextur.png", 64, 64};     // fine granite: small panels
inline constexpr std::array<Bild, 4> texturen{steintextur, steindunkel, textur2, paneltextur};

// ---- Wheel and power slider -----------------------------------------------------------------
inline constexpr Bild rad{"bilder/rad.png", 270, 270};                   // the wheel (Image1), 24 value fields
inline constexpr Bild reglerSchiene{"bilder/regler_schiene.png", 254, 21}; // slider track (Image4), left edge at the knob's 492
inline constexpr Bild reglerKnopf{"bilder/regler_knopf.png", 34, 21};   // slider knob (Image5), left edge 492..712

// ---- Image buttons: spin, buy a vowel, solve; each up, down and inactive ---------------------
inline constexpr Bild drehenOben{"bilder/drehen_oben.png", 85, 22};      // "Drehen" released
inline constexpr Bild drehenUnten{"bilder/drehen_unten.png", 85, 22};    // "Drehen" pressed
inline constexpr Bild drehenInaktiv{"bilder/drehen_inaktiv.png", 85, 22}; // "Drehen" not offered
inline constexpr Bild vokalOben{"bilder/vokal_oben.png", 85, 22};        // "Vokal kaufen" released
inline constexpr Bild vokalUnten{"bilder/vokal_unten.png", 85, 22};      // "Vokal kaufen" pressed
inline constexpr Bild vokalInaktiv{"bilder/vokal_inaktiv.png", 85, 22};  // "Vokal kaufen" not offered
inline constexpr Bild loesenOben{"bilder/loesen_oben.png", 85, 22};      // "Lösen" released
inline constexpr Bild loesenUnten{"bilder/loesen_unten.png", 85, 22};    // "Lösen" pressed
inline constexpr Bild loesenInaktiv{"bilder/loesen_inaktiv.png", 85, 22}; // "Lösen" not offered

// ---- Digit strips: 11 cells (blank, 0..9); the bottom-left pixel of a cell is transparent ------
inline constexpr Bild ziffernGross{"bilder/ziffern_gross.png", 251, 31}; // player money, standings totals
inline constexpr Bild ziffernKlein{"bilder/ziffern_klein.png", 176, 21}; // time limit, rounds won, editor number

// ---- Toolbar icons of the main window: coloured (hover) and grey (at rest), white is transparent --
inline constexpr Bild symbolNeuesSpiel{"bilder/symbol_neuesspiel.png", 32, 16};       // "Neues Spiel"
inline constexpr Bild symbolNeuesSpielGrau{"bilder/symbol_neuesspiel_grau.png", 32, 16};
inline constexpr Bild symbolPause{"bilder/symbol_pause.png", 32, 16};                 // "Pause"
inline constexpr Bild symbolPauseGrau{"bilder/symbol_pause_grau.png", 32, 16};
inline constexpr Bild symbolHighscore{"bilder/symbol_highscore.png", 32, 16};         // "Highscore"
inline constexpr Bild symbolHighscoreGrau{"bilder/symbol_highscore_grau.png", 32, 16};
inline constexpr Bild symbolEditor{"bilder/symbol_editor.png", 32, 16};               // "Rätseleditor"
inline constexpr Bild symbolEditorGrau{"bilder/symbol_editor_grau.png", 32, 16};
inline constexpr Bild symbolOptionen{"bilder/symbol_optionen.png", 32, 16};           // "Optionen"
inline constexpr Bild symbolOptionenGrau{"bilder/symbol_optionen_grau.png", 32, 16};
inline constexpr Bild symbolHilfe{"bilder/symbol_hilfe.png", 32, 16};                 // "Hilfe" (also editor)
inline constexpr Bild symbolHilfeGrau{"bilder/symbol_hilfe_grau.png", 32, 16};
inline constexpr Bild symbolMinimieren{"bilder/symbol_minimieren.png", 32, 16};       // "Minimieren" (also editor)
inline constexpr Bild symbolMinimierenGrau{"bilder/symbol_minimieren_grau.png", 32, 16};
inline constexpr Bild symbolBeenden{"bilder/symbol_beenden.png", 32, 16};             // "Beenden" (also editor)
inline constexpr Bild symbolBeendenGrau{"bilder/symbol_beenden_grau.png", 32, 16};

// ---- Toolbar icons of the puzzle editor and its overview window ------------------------------
inline constexpr Bild symbolDateiLaden{"bilder/symbol_dateiladen.png", 32, 16};       // "Datei laden"
inline constexpr Bild symbolDateiLadenGrau{"bilder/symbol_dateiladen_grau.png", 32, 16};
inline constexpr Bild symbolDateiSichern{"bilder/symbol_dateisichern.png", 32, 16};   // "Datei sichern"
inline constexpr Bild symbolDateiSichernGrau{"bilder/symbol_dateisichern_grau.png", 32, 16};
inline constexpr Bild symbolNeuesRaetsel{"bilder/symbol_neuesraetsel.png", 32, 16};   // "Neues Rätsel"
inline constexpr Bild symbolNeuesRaetselGrau{"bilder/symbol_neuesraetsel_grau.png", 32, 16};
inline constexpr Bild symbolUebersicht{"bilder/symbol_uebersicht.png", 32, 16};       // "Übersicht"
inline constexpr Bild symbolUebersichtGrau{"bilder/symbol_uebersicht_grau.png", 32, 16};
inline constexpr Bild symbolStatistik{"bilder/symbol_statistik.png", 32, 16};         // "Statistik"
inline constexpr Bild symbolStatistikGrau{"bilder/symbol_statistik_grau.png", 32, 16};
inline constexpr Bild symbolWeiterSuchen{"bilder/symbol_weitersuchen.png", 32, 16};   // overview "Weiter suchen"
inline constexpr Bild symbolWeiterSuchenGrau{"bilder/symbol_weitersuchen_grau.png", 32, 16};
inline constexpr Bild symbolAktualisieren{"bilder/symbol_aktualisieren.png", 32, 16}; // overview "Aktualisieren"
inline constexpr Bild symbolAktualisierenGrau{"bilder/symbol_aktualisieren_grau.png", 32, 16};
inline constexpr Bild symbolSchliessen{"bilder/symbol_schliessen.png", 32, 16};       // overview "Schließen"
inline constexpr Bild symbolSchliessenGrau{"bilder/symbol_schliessen_grau.png", 32, 16};

// ---- Other pictures ----------------------------------------------------------------------------
inline constexpr Bild splash{"bilder/splash.png", 354, 74};              // start-up window, with the game's name
inline constexpr Bild logo{"bilder/logo.png", 180, 60};                  // about box logo (Image3)
inline constexpr Bild computer{"bilder/computer.png", 24, 16};           // computer-player mark compi1..compi4
inline constexpr Bild werbung1{"bilder/werbung1.png", 300, 90};          // standings advertisement Image1
inline constexpr Bild werbung2{"bilder/werbung2.png", 300, 90};          // standings advertisement Image2
inline constexpr Bild werbung3{"bilder/werbung3.png", 300, 90};          // standings advertisement Image3
inline constexpr Bild werbung4{"bilder/werbung4.png", 300, 90};          // standings advertisement Image4
inline constexpr Bild ordnerbild{"bilder/ordnerbild.png", 16, 16};       // "new folder" glyph of the folder chooser
inline constexpr Bild wolken{"bilder/wolken.png", 128, 128};             // clouds, tiled: highscore table, statistics

// ---- The container of letter tiles --------------------------------------------------------------
inline constexpr std::string_view animationsDatei = "animationen.str";   // beside the program, not in bilder/
inline constexpr int kachelBreite = 32;                                  // every tile picture is 32 x 48
inline constexpr int kachelHoehe = 48;
inline constexpr int umdrehBilder = 9;                                   // flip frames 1..9; 9 is the letter at rest
inline constexpr std::string_view kachelGrau = "letter gray";            // a hidden letter (dark tile)
inline constexpr std::string_view kachelGelb = "letter yellow";          // a lit tile without letter

// Every character that can reach a tile, as Windows-1252 bytes: A-Z, the umlauts and sharp s, the
// upper-case accented vowels, and the 35 always-visible signs (which include the digits).
inline constexpr std::string_view kachelZeichen =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xC4\xD6\xDC\xDF"                                          // Ä Ö Ü ß
    "\xC1\xC0\xC2\xC9\xC8\xCA\xCD\xCC\xCE\xD3\xD2\xD4\xDA\xD9\xDB"  // Á À Â É È Ê Í Ì Î Ó Ò Ô Ú Ù Û
    "[]\\=-!?\",;.@:*&%$\xA7()/+\xB4`0123456789'";               // § ´ among the signs

// Container name of flip frame n (1..9) of a character: "letterani " + character + " " + n.
inline std::string animationsName(char zeichen, int bild)
{
    return std::string("letterani ") + zeichen + ' ' + std::to_string(bild);
}

} // namespace vk::bilder
