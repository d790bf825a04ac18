#pragma once
// The new-game dialog: up to four player names, for each whether the program plays that seat,
// and the puzzle file to play. Every name ever entered is remembered in the player-name list
// (playernames.h) and offered in the name fields' lists; the fields themselves are kept in the
// settings ("sp1".."sp4", "sp1iscomp".."sp4iscomp", "radat") from one game to the next, also when
// the dialog is cancelled.
#include "gamefiles/playernames.h"
#include "rules/gamestate.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vk {

class TLabel90;
class TTexturpanel;
class TVKButton;
class TVKCheckbox;

// What a confirmed dialog hands to the new game.
struct NewGameChoice {
    // Players 1..SpielerAnzahl: each filled name field in field order (a gap closes up), money and
    // rounds 0, IstComputer from the seat's check box.
    OneBasedArray<TSpieler, 5> Spieler;
    std::int32_t SpielerAnzahl = 0;
    // The puzzle file in its real spelling, to load for the game.
    QString PuzzleFile;
};

class Tformneuspiel : public QDialog {
public:
    // Without highColourDepth (a screen of 256 colours or fewer) the form shows no texture.
    explicit Tformneuspiel(bool highColourDepth = true, QWidget* parent = nullptr);
    ~Tformneuspiel() override;

    TLabel90* Label901;
    TTexturpanel* Texturpanel1;
    OneBasedArray<QComboBox*, MaxPlayers> edit;      // names of seats 1..4
    OneBasedArray<TVKCheckbox*, MaxPlayers> comp;    // "Computerspieler"
    QLineEdit* Edit5;                        // the puzzle file, shown in capitals
    QPushButton* Button1;                    // "...": choose the puzzle file
    TVKButton* VKButton1;                    // "Start!"
    TVKButton* VKButton2;                    // "Abbruch"
    TVKButton* VKButton4;                    // "Hilfe"

    // Chooses a puzzle file in a dialog captioned with the given title: the path chosen, or
    // nullopt when cancelled. Empty: "..." does nothing. The game plugs in its puzzle-file
    // open dialog here.
    std::function<std::optional<QString>(const QString& title)> PuzzleFileChoice;

    // Runs the dialog modally in the middle of the screen. spielLaeuft: a game runs, and "Start!"
    // asks before it is aborted. The choice when "Start!" was confirmed, else nullopt (the
    // running game and its players then stay as they are).
    std::optional<NewGameChoice> Run(bool spielLaeuft);

    // True when the last run ended with a successful "Start!".
    bool Ergebnis = false;
    // The puzzle file in its real spelling (Edit5 shows it in capitals).
    const QString& PuzzleFile() const { return puzzleFile_; }
    void SetPuzzleFile(const QString& location);
    const Namensliste& Names() const { return namensliste_; }

    void FormShow();
    void StartClick();
    void CancelClick();
    void FileChoiceClick();
    void HelpClick();
    void FormClose();

protected:
    // Every way out (the buttons, Escape, the close box) saves names and settings first.
    void done(int result) override;

private:
    void NamesIntoList();
    Namensliste namensliste_;
    PlayerNamesFile namesFile_;
    QString puzzleFile_;
    bool spielLaeuft_ = false;
    NewGameChoice choice_;
};

} // namespace vk
