#pragma once
// The game's own pictures: every file that the asset generator writes beside the program, with the
// place relative to the program folder and its size in pixels. The main window, the dialogs and the
// editor load them from here; the generator paints exactly the files of `all`, and the build reads
// the file names from the quoted paths of this header (so no other quoted path may stand here).

#include <array>
#include <string>
#include <string_view>

namespace vk::pictures {

// One picture file: its path relative to the program folder and its size.
struct Picture {
    std::string_view file;
    int width;
    int height;
};

// ---- Textures, tiled by the textured panels -------------------------------------------------
inline constexpr Picture stoneTexture{"bilder/steintextur.png", 128, 128};         // light stone: toolbars, dialogs
inline constexpr Picture darkStoneTexture{"bilder/steindunkel.png", 128, 128};     // dark stone: game area, editor client
inline constexpr Picture sandstoneTexture{"bilder/textur2.png", 128, 128};         // warm sandstone: player bar, letter panels
inline constexpr Picture panelTexture{"bilder/paneltextur.png", 64, 64};           // fine granite: small panels
inline constexpr std::array<Picture, 4> textures{stoneTexture, darkStoneTexture, sandstoneTexture, panelTexture};

// ---- Wheel and power slider -----------------------------------------------------------------
inline constexpr Picture wheel{"bilder/rad.png", 270, 270};                        // the wheel (Image1), 24 value fields
inline constexpr Picture sliderTrack{"bilder/regler_schiene.png", 254, 21};        // slider track (Image4), left edge at the knob's 492
inline constexpr Picture sliderKnob{"bilder/regler_knopf.png", 34, 21};            // slider knob (Image5), left edge 492..712

// ---- Image buttons: spin, buy a vowel, solve; each up, down and inactive ---------------------
inline constexpr Picture spinUp{"bilder/drehen_oben.png", 85, 22};                 // "Drehen" released
inline constexpr Picture spinDown{"bilder/drehen_unten.png", 85, 22};              // "Drehen" pressed
inline constexpr Picture spinInactive{"bilder/drehen_inaktiv.png", 85, 22};        // "Drehen" not offered
inline constexpr Picture vowelUp{"bilder/vokal_oben.png", 85, 22};                 // "Vokal kaufen" released
inline constexpr Picture vowelDown{"bilder/vokal_unten.png", 85, 22};              // "Vokal kaufen" pressed
inline constexpr Picture vowelInactive{"bilder/vokal_inaktiv.png", 85, 22};        // "Vokal kaufen" not offered
inline constexpr Picture solveUp{"bilder/loesen_oben.png", 85, 22};                // "Lösen" released
inline constexpr Picture solveDown{"bilder/loesen_unten.png", 85, 22};             // "Lösen" pressed
inline constexpr Picture solveInactive{"bilder/loesen_inaktiv.png", 85, 22};       // "Lösen" not offered

// ---- Digit strips: 11 cells (blank, 0..9); the bottom-left pixel of a cell is transparent ------
inline constexpr Picture largeDigits{"bilder/ziffern_gross.png", 251, 31};         // player money, standings totals
inline constexpr Picture smallDigits{"bilder/ziffern_klein.png", 176, 21};         // time limit, rounds won, editor number

// ---- Toolbar icons of the main window: coloured (hover) and grey (at rest), white is transparent --
inline constexpr Picture iconNewGame{"bilder/symbol_neuesspiel.png", 32, 16};      // "Neues Spiel"
inline constexpr Picture iconNewGameGrey{"bilder/symbol_neuesspiel_grau.png", 32, 16};
inline constexpr Picture iconPause{"bilder/symbol_pause.png", 32, 16};             // "Pause"
inline constexpr Picture iconPauseGrey{"bilder/symbol_pause_grau.png", 32, 16};
inline constexpr Picture iconHighscore{"bilder/symbol_highscore.png", 32, 16};     // "Highscore"
inline constexpr Picture iconHighscoreGrey{"bilder/symbol_highscore_grau.png", 32, 16};
inline constexpr Picture iconEditor{"bilder/symbol_editor.png", 32, 16};           // "Rätseleditor"
inline constexpr Picture iconEditorGrey{"bilder/symbol_editor_grau.png", 32, 16};
inline constexpr Picture iconOptions{"bilder/symbol_optionen.png", 32, 16};        // "Optionen"
inline constexpr Picture iconOptionsGrey{"bilder/symbol_optionen_grau.png", 32, 16};
inline constexpr Picture iconHelp{"bilder/symbol_hilfe.png", 32, 16};              // "Hilfe" (also editor)
inline constexpr Picture iconHelpGrey{"bilder/symbol_hilfe_grau.png", 32, 16};
inline constexpr Picture iconMinimise{"bilder/symbol_minimieren.png", 32, 16};     // "Minimieren" (also editor)
inline constexpr Picture iconMinimiseGrey{"bilder/symbol_minimieren_grau.png", 32, 16};
inline constexpr Picture iconQuit{"bilder/symbol_beenden.png", 32, 16};            // "Beenden" (also editor)
inline constexpr Picture iconQuitGrey{"bilder/symbol_beenden_grau.png", 32, 16};

// ---- Toolbar icons of the puzzle editor and its overview window ------------------------------
inline constexpr Picture iconLoadFile{"bilder/symbol_dateiladen.png", 32, 16};     // "Datei laden"
inline constexpr Picture iconLoadFileGrey{"bilder/symbol_dateiladen_grau.png", 32, 16};
inline constexpr Picture iconSaveFile{"bilder/symbol_dateisichern.png", 32, 16};   // "Datei sichern"
inline constexpr Picture iconSaveFileGrey{"bilder/symbol_dateisichern_grau.png", 32, 16};
inline constexpr Picture iconNewPuzzle{"bilder/symbol_neuesraetsel.png", 32, 16};  // "Neues Rätsel"
inline constexpr Picture iconNewPuzzleGrey{"bilder/symbol_neuesraetsel_grau.png", 32, 16};
inline constexpr Picture iconOverview{"bilder/symbol_uebersicht.png", 32, 16};     // "Übersicht"
inline constexpr Picture iconOverviewGrey{"bilder/symbol_uebersicht_grau.png", 32, 16};
inline constexpr Picture iconStatistics{"bilder/symbol_statistik.png", 32, 16};    // "Statistik"
inline constexpr Picture iconStatisticsGrey{"bilder/symbol_statistik_grau.png", 32, 16};
inline constexpr Picture iconFindNext{"bilder/symbol_weitersuchen.png", 32, 16};   // overview "Weiter suchen"
inline constexpr Picture iconFindNextGrey{"bilder/symbol_weitersuchen_grau.png", 32, 16};
inline constexpr Picture iconRefresh{"bilder/symbol_aktualisieren.png", 32, 16};   // overview "Aktualisieren"
inline constexpr Picture iconRefreshGrey{"bilder/symbol_aktualisieren_grau.png", 32, 16};
inline constexpr Picture iconClose{"bilder/symbol_schliessen.png", 32, 16};        // overview "Schließen"
inline constexpr Picture iconCloseGrey{"bilder/symbol_schliessen_grau.png", 32, 16};

// ---- Other pictures ----------------------------------------------------------------------------
inline constexpr Picture splash{"bilder/splash.png", 354, 74};                     // start-up window, with the game's name
inline constexpr Picture logo{"bilder/logo.png", 180, 60};                         // about box logo (Image3)
inline constexpr Picture computerMark{"bilder/computer.png", 24, 16};              // computer-player mark compi1..compi4
inline constexpr Picture advert1{"bilder/werbung1.png", 300, 90};                  // standings advertisement Image1
inline constexpr Picture advert2{"bilder/werbung2.png", 300, 90};                  // standings advertisement Image2
inline constexpr Picture advert3{"bilder/werbung3.png", 300, 90};                  // standings advertisement Image3
inline constexpr Picture advert4{"bilder/werbung4.png", 300, 90};                  // standings advertisement Image4
inline constexpr Picture newFolderGlyph{"bilder/ordnerbild.png", 16, 16};          // "new folder" glyph of the folder chooser
inline constexpr Picture clouds{"bilder/wolken.png", 128, 128};                    // clouds, tiled: highscore table, statistics

// Every loose picture file, in the order the generator writes them.
inline constexpr std::array all{
    stoneTexture, darkStoneTexture, sandstoneTexture, panelTexture, wheel, sliderTrack, sliderKnob, spinUp,
    spinDown, spinInactive, vowelUp, vowelDown, vowelInactive, solveUp, solveDown, solveInactive, largeDigits,
    smallDigits, iconNewGame, iconNewGameGrey, iconPause, iconPauseGrey, iconHighscore, iconHighscoreGrey,
    iconEditor, iconEditorGrey, iconOptions, iconOptionsGrey, iconHelp, iconHelpGrey, iconMinimise,
    iconMinimiseGrey, iconQuit, iconQuitGrey, iconLoadFile, iconLoadFileGrey, iconSaveFile, iconSaveFileGrey,
    iconNewPuzzle, iconNewPuzzleGrey, iconOverview, iconOverviewGrey, iconStatistics, iconStatisticsGrey,
    iconFindNext, iconFindNextGrey, iconRefresh, iconRefreshGrey, iconClose, iconCloseGrey, splash, logo,
    computerMark, advert1, advert2, advert3, advert4, newFolderGlyph, clouds,
};

// ---- The container of letter tiles --------------------------------------------------------------
inline constexpr std::string_view tileContainerFile = "animationen.str";           // beside the program, not in bilder/
inline constexpr int tileWidth = 32;                                               // every tile picture is 32 x 48
inline constexpr int tileHeight = 48;
inline constexpr int flipFrames = 9;                                               // flip frames 1..9; 9 is the letter at rest
inline constexpr std::string_view greyTile = "letter gray";                        // a hidden letter (dark tile)
inline constexpr std::string_view yellowTile = "letter yellow";                    // a lit tile without letter

// Every character that can reach a tile, as Windows-1252 bytes: A-Z, the umlauts and sharp s, the
// upper-case accented vowels, and the 35 always-visible signs (which include the digits).
inline constexpr std::string_view tileCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xC4\xD6\xDC\xDF"                                          // Ä Ö Ü ß
    "\xC1\xC0\xC2\xC9\xC8\xCA\xCD\xCC\xCE\xD3\xD2\xD4\xDA\xD9\xDB"  // Á À Â É È Ê Í Ì Î Ó Ò Ô Ú Ù Û
    "[]\\=-!?\",;.@:*&%$\xA7()/+\xB4`0123456789'";               // § ´ among the signs

// Container name of flip frame n (1..9) of a character: "letterani " + character + " " + n.
inline std::string flipFrameName(char character, int frame)
{
    return std::string("letterani ") + character + ' ' + std::to_string(frame);
}

} // namespace vk::pictures
