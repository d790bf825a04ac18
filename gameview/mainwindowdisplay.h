#pragma once
// The main window as the game's display: every call of GameDisplay painted at once on the
// window's components, the sounds played, the round end's forms opened. The window owns it and
// lends it what it paints on and reads (MainWindowSurface); the display keeps its own pictures:
// the wheel's ground and marker places, the bonus grid, the speech bubble and the standings'
// count-up.
#include "rules/gamedisplay.h"
#include "rules/moneycount.h"
#include "gameview/bonusgrid.h"
#include "gameview/mainwindowcomponents.h"
#include "gameview/wheelpicture.h"
#include "platform/timer.h"

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;
class QWidget;

namespace vk {

class Game;
class THighscore;
class TSoundClass;
class TXML;
class tObjektContainer;

// What the display reaches of its main window: the components it paints on, the dialogs it
// opens, and what the window makes and loads on its own (the letter tiles, the sound set, the
// sound player, the highscore table).
struct MainWindowSurface {
    const MainWindowComponents& ui;
    const MainWindowDialogs& dialogs;
    const std::unique_ptr<tObjektContainer>& letterTiles;
    const std::unique_ptr<TXML>& soundSetTree;
    const std::unique_ptr<TSoundClass>& sound;
    THighscore& highscore;
};

class MainWindowDisplay : public GameDisplay {
public:
    // The game is the one shown; it is read, never changed.
    MainWindowDisplay(const MainWindowSurface& window, const Game& game);
    ~MainWindowDisplay() override;

    // The wheel's picture (its ground without the marker places) and its marker places for the
    // wheel's size, drawn with the marker where the game has it (once the components stand).
    void loadWheel(QImage ground);
    // The marker places on the wheel picture.
    const TWheelPoints& RadPunkte() const { return radPunkte_; }
    // The bonus grid's paint box copies the grid's picture (once the components stand).
    void connectBonusGrid();
    // A blank grid picture as large as its paint box, drawn anew at the next call (on every show).
    void clearBonusGrid();

    void BoardChanged() override;
    void CellChanged(int nr) override;
    void FlipFrameShown(int nr) override;
    bool HasFlipFrame(char letter, int frame) const override;
    void SubjectShown(const std::string& text) override;
    void MoneyShown(int player, std::int32_t value) override;
    void MessageShown(const std::string& text) override;
    void ActionsOffered(bool spin, bool vowel, bool solve) override;
    void LetterPanelsShown(LetterPanels panels, bool shown) override;
    void SoundPlayed(int soundId) override;
    void CommentShown(const std::string& text) override;
    void WheelStepped() override;
    void TimeShown(std::int32_t seconds) override;
    void PauseShown(bool shown) override;
    void TimeDigitsShown(int places) override;
    void PlayerNameShown(int player, const std::string& text) override;
    void PlayerCountShown(int count) override;
    void ComputerMarkShown(int player, bool shown) override;
    void CurrentPlayerShown(int player) override;
    void RoundShown(const std::string& text) override;
    void LetterPanelColoured(LetterPanels group, char letter, PanelColour colour) override;
    void KnobMoved(int left) override;
    void SoundsLoaded() override;
    void SoundsReleased() override;
    MsgAnswer MessageBoxShown(const MessageBoxRequest& request) override;
    // Round end, bonus round, highscore, computer players
    bool PuzzleCommentShown(const std::string& text) override;
    void StandingsShown(const Standings& standings) override;
    void HighscoreEntered(const std::string& name, std::int32_t total) override;
    void HighscoreShown() override;
    void TestButtonsShown() override;
    void SolutionButtonCaptioned(const std::string& text) override;
    void BonusGridShown(bool shown) override;
    void BonusGridPainted(const BonusGrid& grid) override;
    void SpeechBubbleShown(int player, int raise, const std::string& text) override;
    void SpeechBubbleClosed() override;

private:
    friend class MainWindowProbe; // tests look at the pictures

    void paintOnBoard(const std::function<void(QPainter&)>& paint);
    // The panel of a letter in a group, or nullptr when the group has none.
    TvkPanel* LetterPanel(LetterPanels group, char letter) const;
    void CloseSpeechBubble();
    void StandingsCounterTick();

    MainWindowSurface window_;
    const Game& game_;
    QImage BonusRasterBild;             // as large as bonusloesenpanel, made on every show
    std::optional<BonusGrid> bonusGridDrawn_; // what BonusRasterBild shows; none: not yet drawn
    BonusGridFont bonusGridFont_;             // the grid's font, made once
    QImage wheelGround_; // the wheel picture without its marker places
    TWheelPoints radPunkte_;
    std::unique_ptr<QWidget> speechBubble_; // the open speech bubble, none when closed
    // The standings' count-up of a total: 100 steps of 10 ms in slow motion.
    Timer standingsTick_{10, false};
    TVKSiebenSeg2* standingsDisplay_ = nullptr;
    MoneyCount standingsCount_;
};

} // namespace vk
