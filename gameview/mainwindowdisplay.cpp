/*
 * Carries out each GameDisplay call on the main window's components, which it borrows through
 * MainWindowSurface, and reads the game only through game_. The board is either painted whole from
 * a fresh board view, or one cell or flip frame is drawn onto the shown picture through
 * paintOnBoard and then put on screen. The bonus grid keeps an off-screen picture and the last
 * grid drawn, so later calls draw only the boxes that changed; clearBonusGrid resets both. For the
 * length of one Present, the standings form's count-up callbacks are routed to this object's timer
 * and MoneyCount. At most one speech bubble is open, and it is owned here.
 */
#include "gameview/mainwindowdisplay.h"

#include "components/image.h"
#include "components/objektcontainer.h"
#include "components/pictures.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/xml.h"
#include "gamefiles/highscore.h"
#include "gameview/boardpicture.h"
#include "gameview/commentbox.h"
#include "gameview/gamesounds.h"
#include "gameview/highscoreform.h"
#include "gameview/standingsform.h"
#include "platform/applicationtitle.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/widgets/showpaint.h"
#include "rules/game.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <utility>

namespace vk {

namespace {

// The speech bubble: a yellow rounded box with a tail at its lower left, shaped to that outline,
// with the text in bold. "\r" in the text breaks a line.
class SpeechBubble : public QWidget {
public:
    // The bubble is a top-level tool window with no parent, so it can be placed anywhere on the
    // screen over the main window; it stays on top and takes no focus.
    explicit SpeechBubble(const std::string& text)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
    {
        // Showing without activating keeps the keyboard focus with the main window while the
        // bubble is open.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("Sprechblase"));
        // One pixel larger than Width and Height, since the outline reaches x Width-1 and y
        // Height-1.
        resize(Width + 1, Height + 1);
        // The mask cuts the window to the box-and-tail outline, so the corners around the rounded
        // box and the space beside the tail are not part of the window.
        setMask(QRegion(outline().toFillPolygon().toPolygon()));
        text_ = fromAnsi(text);
        // QPainter::drawText breaks lines only at "\n", so each "\r" is turned into one.
        text_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        setWindowTitle(text_); // names the bubble to accessibility tools and tests
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor yellow(230, 230, 0);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(yellow);
        p.drawPath(outline());
        QFont typeface = font();
        typeface.setBold(true);
        p.setFont(typeface);
        p.setPen(Qt::black);
        // The text is laid out in the box only: 7 px in, 3 px down, 120 px wide and centred
        // vertically in the box's 46 px height, so none of it falls in the tail.
        p.drawText(QRect(7, 3, Width - 10, Box - 4), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    static constexpr int Width = 130;
    static constexpr int Box = 50; // the box without its tail
    static constexpr int Height = 70;

    // The rounded box and its tail as one outline.
    static QPainterPath outline()
    {
        QPainterPath box;
        box.addRoundedRect(QRectF(1, 1, Width - 2, Box - 2), 10, 10);
        QPainterPath tail;
        // A triangle whose base lies on the box's bottom edge from x 20 to x 40 and whose tip is
        // at x 10 on the bottom row, y 69.
        tail.addPolygon(QPolygonF({QPointF(20, Box - 2), QPointF(10, Height - 1), QPointF(40, Box - 2)}));
        tail.closeSubpath();
        // Uniting the two gives one outline, so the stroke does not draw a line between box and
        // tail.
        return box.united(tail);
    }

    QString text_;
};

} // namespace

MainWindowDisplay::MainWindowDisplay(const MainWindowSurface& window, const Game& game) : window_(window), game_(game)
{
    // The timer calls back only while it is enabled, which StandingsShown turns on for a slow
    // count-up.
    standingsTick_.onTimer = [this] { StandingsCounterTick(); };
}

MainWindowDisplay::~MainWindowDisplay() = default;

void MainWindowDisplay::loadWheel(QImage ground)
{
    // The marker places are computed for Image1's current width, so the layout must have sized the
    // wheel image first; WheelStepped then draws the marker at one of them.
    BerechneRadPunkte(radPunkte_, window_.ui.Image1->width());
    wheelGround_ = std::move(ground);
    WheelStepped();
}

void MainWindowDisplay::connectBonusGrid()
{
    // The grid's picture is copied onto its paint box on every paint.
    window_.ui.bonusloesenpanel->onPaint = [this](QWidget*) {
        // BonusRasterBild holds whatever BonusGridPainted last drew into it.
        QPainter p(window_.ui.bonusloesenpanel);
        p.drawImage(0, 0, BonusRasterBild);
    };
}

void MainWindowDisplay::clearBonusGrid()
{
    // The picture takes the paint box's size at this moment; resetting bonusGridDrawn_ makes the
    // next BonusGridPainted draw the whole grid instead of only the changes.
    BonusRasterBild = QImage(window_.ui.bonusloesenpanel->size(), QImage::Format_RGB32);
    BonusRasterBild.fill(Qt::white);
    bonusGridDrawn_.reset();
}

void MainWindowDisplay::paintOnBoard(const std::function<void(QPainter&)>& paint)
{
    {
        // The painter lives in its own block so that it has ended before paintNow shows the
        // picture; the shown picture is changed in place.
        QPainter p(&window_.ui.Image2->picture());
        paint(p);
    }
    window_.ui.Image2->paintNow();
}

void MainWindowDisplay::BoardChanged()
{
    // The whole board is painted anew into a fresh picture the size of the board image.
    window_.ui.Image2->setPicture(paintBoard(window_.ui.Image2->size(), boardViewOf(game_.state(), game_.settings(), window_.letterTiles.get())));
    window_.ui.Image2->paintNow();
}

void MainWindowDisplay::CellChanged(int nr)
{
    // The view is built from the current state on each call; the lambda uses it by reference only
    // while paintOnBoard runs.
    const BoardView view = boardViewOf(game_.state(), game_.settings(), window_.letterTiles.get());
    paintOnBoard([&](QPainter& p) { ZeichneFeld(p, view, nr); });
}

void MainWindowDisplay::FlipFrameShown(int nr)
{
    const BoardView view = boardViewOf(game_.state(), game_.settings(), window_.letterTiles.get());
    paintOnBoard([&](QPainter& p) { paintFlipFrame(p, view, nr); });
}

bool MainWindowDisplay::HasFlipFrame(char letter, int frame) const
{
    // Without letter tiles no frame exists, and the answer is false.
    return window_.letterTiles && window_.letterTiles->Exists(pictures::flipFrameName(letter, frame));
}

void MainWindowDisplay::SubjectShown(const std::string& text)
{
    window_.ui.Panel58->setCaption(fromAnsi(text));
}

void MainWindowDisplay::MoneyShown(int player, std::int32_t value)
{
    window_.ui.kon[player]->setWert(value);
}

void MainWindowDisplay::MessageShown(const std::string& text)
{
    // Centred in its line; one too long keeps its start and ends in "…" rather than losing both ends.
    const QString message = fromAnsi(text);
    window_.ui.Label2->setText(QFontMetrics(window_.ui.Label2->font()).elidedText(message, Qt::ElideRight, window_.ui.Label2->contentsRect().width()));
    // repaint paints at once, not at the event loop's next turn.
    window_.ui.Label2->repaint();
}

void MainWindowDisplay::ActionsOffered(bool spin, bool vowel, bool solve)
{
    window_.ui.tVKGraphicButton1->setEnabled(spin);
    window_.ui.tVKGraphicButton2->setEnabled(vowel);
    window_.ui.tVKGraphicButton3->setEnabled(solve);
}

void MainWindowDisplay::LetterPanelsShown(LetterPanels panels, bool shown)
{
    // Any group other than Consonants and Vowels selects the bonus panel.
    TTexturpanel* panel = panels == LetterPanels::Consonants ? window_.ui.KonsonantenPanel
                          : panels == LetterPanels::Vowels   ? window_.ui.VokalPanel
                                                             : window_.ui.bonuspanel;
    panel->setVisible(shown);
}

void MainWindowDisplay::SoundPlayed(int soundId)
{
    if (window_.sound)
        window_.sound->einenSoundAbspielen(soundId);
}

void MainWindowDisplay::CommentShown(const std::string& text)
{
    // Notices go into the game's comment box, without its check box; a window still being built
    // has none yet and uses the application's plain box.
    if (window_.dialogs.comment)
        ShowComment(*window_.dialogs.comment, fromAnsi(text), false);
    else
        messageBox(applicationTitle(), fromAnsi(text));
}

void MainWindowDisplay::WheelStepped()
{
    window_.ui.Image1->setPicture(wheelPicture(wheelGround_, radPunkte_, game_.state().Markerposition));
}

void MainWindowDisplay::TimeShown(std::int32_t seconds)
{
    window_.ui.zeitSiebenSeg->setWert(seconds);
}

void MainWindowDisplay::PauseShown(bool shown)
{
    window_.ui.Texturpanel4->setVisible(shown);
}

void MainWindowDisplay::TimeDigitsShown(int places)
{
    window_.ui.zeitSiebenSeg->setStellen(places);
}

void MainWindowDisplay::PlayerNameShown(int player, const std::string& text)
{
    TvkPanel* panel = window_.ui.name[player];
    panel->setCaption(panel->fittedCaption(fromAnsi(text)));
}

void MainWindowDisplay::PlayerCountShown(int count)
{
    // Panel 1 is never hidden here; a count of 3 shows panels 2 and 3 and hides panels 4 and up.
    for (int p = 2; p <= MaxPlayers; ++p)
        window_.ui.displ[p]->setVisible(count >= p);
}

void MainWindowDisplay::ComputerMarkShown(int player, bool shown)
{
    window_.ui.compi[player]->setVisible(shown);
}

void MainWindowDisplay::CurrentPlayerShown(int player)
{
    for (int p = 1; p <= MaxPlayers; ++p) {
        const bool onTurn = p == player;
        FontSpec font = window_.ui.name[p]->font();
        // The player on turn gets black text on green, every other player yellow text on black.
        font.color = onTurn ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0);
        window_.ui.name[p]->setFont(font);
        window_.ui.name[p]->setColor(onTurn ? QColor(0, 0xFF, 0) : QColor(0, 0, 0));
    }
}

void MainWindowDisplay::RoundShown(const std::string& text)
{
    window_.ui.rundencaption->setText(fromAnsi(text));
}

TvkPanel* MainWindowDisplay::LetterPanel(LetterPanels group, char letter) const
{
    // A letter's panel is found by its caption: a one-character string made from the letter's
    // Latin-1 code.
    const QString caption = QString(QLatin1Char(letter));
    // Consonants, vowels, then the bonus letters, as the layout made them.
    const std::size_t bonusStart = window_.ui.LetterPanelWidgets.size() - 26;
    const std::size_t from = group == LetterPanels::Bonus ? bonusStart : 0;
    const std::size_t to = group == LetterPanels::Bonus ? window_.ui.LetterPanelWidgets.size() : bonusStart;
    for (std::size_t i = from; i < to; ++i)
        if (window_.ui.LetterPanelWidgets[i]->caption() == caption)
            return window_.ui.LetterPanelWidgets[i];
    return nullptr;
}

void MainWindowDisplay::LetterPanelColoured(LetterPanels group, char letter, PanelColour colour)
{
    TvkPanel* panel = LetterPanel(group, letter);
    if (!panel)
        return;
    // Any colour other than Red and Silver becomes yellow.
    panel->setColor(colour == PanelColour::Red      ? QColor(0xFF, 0, 0)
                    : colour == PanelColour::Silver ? QColor(0xC0, 0xC0, 0xC0)
                                                    : QColor(0xFF, 0xFF, 0));
    panel->repaint();
}

void MainWindowDisplay::KnobMoved(int left)
{
    window_.ui.Image5->move(left, window_.ui.Image5->y());
}

void MainWindowDisplay::SoundsLoaded()
{
    if (window_.sound && window_.soundSetTree)
        window_.sound->LoadSoundSet(game_.settings().nimmKlangset, *window_.soundSetTree, game_.settings().Sounds);
}

void MainWindowDisplay::SoundsReleased()
{
    if (window_.sound)
        window_.sound->soundsExit();
}

MsgAnswer MainWindowDisplay::MessageBoxShown(const MessageBoxRequest& request)
{
    return messageBox(request);
}


void MainWindowDisplay::StandingsCounterTick()
{
    // step hands each value to show to the display and returns true when the count has reached its
    // end, which stops the timer.
    if (standingsCount_.step([this](std::int32_t shown) { standingsDisplay_->setWert(shown); }))
        standingsTick_.setEnabled(false);
}

bool MainWindowDisplay::PuzzleCommentShown(const std::string& text)
{
    // False when there is no comment dialog; otherwise whatever ShowComment returns with the check
    // box shown.
    return window_.dialogs.comment && ShowComment(*window_.dialogs.comment, fromAnsi(text), true);
}

void MainWindowDisplay::StandingsShown(const Standings& standings)
{
    if (!window_.dialogs.standings)
        return;
    // The window counts the totals up with this window's timer, in slow motion when asked.
    window_.dialogs.standings->MoneyCountUp.ZaehleGuthabenHoch = [this](TVKSiebenSeg2* display, std::int32_t newValue, std::int32_t oldValue) {
        // Without slow motion, or when the total did not change, the display shows the new value
        // at once; otherwise it counts up from oldValue, one step per tick.
        if (!game_.settings().SloMo || newValue == oldValue) {
            display->setWert(newValue);
            return;
        }
        standingsDisplay_ = display;
        standingsCount_.start(oldValue, newValue);
        standingsTick_.setEnabled(true);
    };
    // The form asks here whether a count is still running, which means whether the timer is
    // enabled.
    window_.dialogs.standings->MoneyCountUp.ZaehlerAktiv = [this] { return standingsTick_.enabled(); };
    const GameState& s = game_.state();
    window_.dialogs.standings->Prepare(s.Rangliste, s.SpielerAnzahl, fromAnsi(standings.startCaption));
    window_.dialogs.standings->Homepage = toAnsi(game_.settings().Homepage);
    window_.dialogs.standings->Present(s.Spieler, s.Rangliste, s.SpielerAnzahl);
    // After Present returns, the callbacks are dropped and the timer stopped, so neither reaches
    // this object later and a count still running stops where it stands.
    window_.dialogs.standings->MoneyCountUp = {};
    standingsTick_.setEnabled(false);
}

void MainWindowDisplay::HighscoreEntered(const std::string& name, std::int32_t total)
{
    // The entry goes into the table in memory; HighscoreShown saves it.
    window_.highscore.AddHighscore(name, total);
}

void MainWindowDisplay::HighscoreShown()
{
    // Saved at once, so that the scores are kept even when the program does not end normally.
    window_.highscore.SaveHighscoreIfChanged();
    if (window_.dialogs.highscores)
        window_.dialogs.highscores->Present();
}

void MainWindowDisplay::TestButtonsShown()
{
    for (TVKButton* button : {window_.ui.VKButton1, window_.ui.VKButton2, window_.ui.VKButton4})
        button->show();
}

void MainWindowDisplay::SolutionButtonCaptioned(const std::string& text)
{
    window_.ui.VKButton4->setCaption(fromAnsi(text));
}

void MainWindowDisplay::BonusGridShown(bool shown)
{
    if (shown) {
        // Centred over the two player panels on the other side of the bar from the bonus
        // player's own, which stays in sight.
        const int player = game_.state().AktuellerSpieler;
        const TvkPanel* firstOne = window_.ui.displ[player <= 2 ? 3 : 1];
        const TvkPanel* second = window_.ui.displ[player <= 2 ? 4 : 2];
        // Example: firstOne at x 300 and second's right edge at 599 give middle (300 + 600) / 2 =
        // 450, and the grid's panel is centred there and centred vertically in the player bar.
        const int middle = (firstOne->x() + second->geometry().right() + 1) / 2;
        window_.ui.Texturpanel5->move(middle - window_.ui.Texturpanel5->width() / 2,
                               (window_.ui.Texturpanel3->height() - window_.ui.Texturpanel5->height()) / 2);
        // Raised above the player panels it covers.
        window_.ui.Texturpanel5->raise();
    }
    window_.ui.Texturpanel5->setVisible(shown);
}

void MainWindowDisplay::BonusGridPainted(const BonusGrid& grid)
{
    // A blink or a typed character changes a box or two: only those are drawn, and put on screen
    // by the event loop (every 150 ms a blink; painting at once would wait for the X server each time).
    if (!bonusGridDrawn_) {
        // The first paint after clearBonusGrid draws every box and asks for a full repaint.
        ZeichneBonusRaster(BonusRasterBild, grid, bonusGridFont_);
        window_.ui.bonusloesenpanel->update();
    } else if (const QRegion changed = UpdateBonusRaster(BonusRasterBild, *bonusGridDrawn_, grid, bonusGridFont_);
               !changed.isEmpty()) {
        // Only the changed region is scheduled; when nothing changed, no repaint is asked for.
        window_.ui.bonusloesenpanel->update(changed);
    }
    // Kept as the base for the next call's comparison.
    bonusGridDrawn_ = grid;
}

void MainWindowDisplay::SpeechBubbleShown(int player, int raise, const std::string& text)
{
    // Any open bubble is closed first, so at most one is ever open, and a player number out of
    // range leaves none open.
    CloseSpeechBubble();
    if (player < 1 || player > MaxPlayers)
        return;
    // At the player's computer mark, on the top edge of the player's panel, raised.
    const QPoint x = window_.ui.compi[player]->mapToGlobal(QPoint(0, 0));
    const QPoint y = window_.ui.displ[player]->mapToGlobal(QPoint(0, 0));
    speechBubble_ = std::make_unique<SpeechBubble>(text);
    // The bubble's left edge goes to the mark's screen x and its top raise pixels above the
    // panel's top: a panel top at y 600 and a raise of 70 put the top at y 530.
    speechBubble_->move(x.x(), y.y() - raise);
    // On screen at once: the game may block right after it (bankrupt, lose a turn).
    showPainted(*speechBubble_);
}

void MainWindowDisplay::SpeechBubbleClosed()
{
    CloseSpeechBubble();
}

void MainWindowDisplay::CloseSpeechBubble()
{
    if (speechBubble_)
        speechBubble_->close();
    // The widget is destroyed after closing, so the next SpeechBubbleShown starts with none.
    speechBubble_.reset();
}

} // namespace vk
