#pragma once
// The main window's components, which the window builds (mainwindow_layout.cpp) and its display
// paints on, and the dialogs it opens, which the program's start hands in.
#include "rules/gamestate.h"

#include <vector>

class QAction;
class QLabel;

namespace vk {

class TFloat;
class TImage;
class TLabel90;
class TTexturpanel;
class TVKButton;
class TVKSiebenSeg2;
class TvkPanel;
class tVKGraphicButton;
class TformKommentar;
class Tformhigh;
class Tformneuspiel;
class Tformoptio;
class Tformueber;
class Tformzwistand;

struct MainWindowComponents {
    TTexturpanel* Texturpanel1 = nullptr; // tool bar
    TTexturpanel* Texturpanel2 = nullptr; // game area: board, wheel, buttons
    TTexturpanel* Texturpanel3 = nullptr; // player bar
    TTexturpanel* Texturpanel4 = nullptr; // pause panel
    TFloat* Float1 = nullptr; // "Neues Spiel"
    TFloat* Float2 = nullptr; // "Beenden"
    TFloat* Float3 = nullptr; // "Rätseleditor"
    TFloat* Float4 = nullptr; // "Hilfe"
    TFloat* Float5 = nullptr; // "Highscore"
    TFloat* Float6 = nullptr; // "Minimieren"
    TFloat* Float7 = nullptr; // "Pause"
    TFloat* Float8 = nullptr; // "Optionen"
    TLabel90* Label901 = nullptr; // the side title
    TImage* Image1 = nullptr;     // wheel
    TImage* Image2 = nullptr;     // board
    TImage* Image4 = nullptr;     // slider track
    TImage* Image5 = nullptr;     // slider knob
    TvkPanel* Panel58 = nullptr;  // subject line above the board
    QLabel* Label2 = nullptr;     // message line under the board
    QLabel* rundencaption = nullptr;
    TVKSiebenSeg2* zeitSiebenSeg = nullptr;
    tVKGraphicButton* tVKGraphicButton1 = nullptr; // spin
    tVKGraphicButton* tVKGraphicButton2 = nullptr; // buy a vowel
    tVKGraphicButton* tVKGraphicButton3 = nullptr; // solve
    TTexturpanel* KonsonantenPanel = nullptr;
    TTexturpanel* VokalPanel = nullptr;
    TTexturpanel* bonuspanel = nullptr;
    std::vector<TvkPanel*> LetterPanelWidgets; // consonants, vowels, then the bonus letters
    TVKButton* VKButton3 = nullptr;          // "HIER" on the pause panel
    TVKButton* VKButton1 = nullptr;          // hidden test button "cheat: zur bonusrunde"
    TVKButton* VKButton2 = nullptr;          // hidden test button "cheat: runde gew."
    TVKButton* VKButton4 = nullptr;          // hidden test button "Lösung zeigen"
    TvkPanel* Texturpanel5 = nullptr;        // panel of the bonus grid, in the player bar
    TvkPanel* bonusloesenpanel = nullptr;    // paint box of the bonus grid
    OneBasedArray<TvkPanel*, MaxPlayers> displ;      // player panels
    OneBasedArray<TvkPanel*, MaxPlayers> name;       // their name panels
    OneBasedArray<TVKSiebenSeg2*, MaxPlayers> kon;   // their money displays (Geldanzeigen)
    OneBasedArray<TImage*, MaxPlayers> compi;        // their computer-player marks

    QAction* NeuesSpiel1 = nullptr;
    QAction* Pause1 = nullptr;
    QAction* Spielabbrechen1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* HighscoreTabelleansehen1 = nullptr;
    QAction* Rtseleditor1 = nullptr;
    QAction* Hintergrundabblenden2 = nullptr;
    QAction* Hintergrundfarbeeinstellen2 = nullptr;
    QAction* Optionen2 = nullptr;
    QAction* Hilfethemen1 = nullptr;
    QAction* VakoHomepagebesuchen1 = nullptr;
    QAction* berWirbelrund1 = nullptr;
};

// The dialogs the window opens. The program's start makes them after the window and hands them
// in before the first show; a window made on its own (in tests) has none and opens none.
struct MainWindowDialogs {
    Tformoptio* options = nullptr;
    Tformneuspiel* newGame = nullptr;
    Tformueber* about = nullptr;
    TformKommentar* comment = nullptr;
    Tformzwistand* standings = nullptr;
    Tformhigh* highscores = nullptr;
};

} // namespace vk
