// The main window's part in the round end, the bonus round and the computer players: the comment
// box, the standings, the highscore table, the bonus solution grid, the speech bubble and the
// hidden test buttons. The forms are the program's own, made once at start and reused.
#include "components/float.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/image.h"
#include "gameview/bonusgrid.h"
#include "gameview/highscoreform.h"
#include "gameview/commentbox.h"
#include "gameview/mainwindow.h"
#include "gameview/standingsform.h"
#include "platform/widgets/display.h"
#include "platform/widgets/showpaint.h"
#include "platform/text.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace vk {

namespace {

// The speech bubble: a yellow rounded box with a tail at its lower left, shaped to that outline,
// with the text in bold. "\r" in the text breaks a line.
class SpeechBubble : public QWidget {
public:
    explicit SpeechBubble(const std::string& text)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("Sprechblase"));
        resize(Width + 1, Height + 1);
        setMask(QRegion(outline().toFillPolygon().toPolygon()));
        text_ = fromAnsi(text);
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
        tail.addPolygon(QPolygonF({QPointF(20, Box - 2), QPointF(10, Height - 1), QPointF(40, Box - 2)}));
        tail.closeSubpath();
        return box.united(tail);
    }

    QString text_;
};

} // namespace

void Tformmain::CreateRoundForms()
{
    standingsTick_.onTimer = [this] { StandingsCounterTick(); };
    highscore_.LoadHighscore();

    // The hidden test buttons: red, in the tool bar, shown after enough clicks on the time display.
    const struct {
        TVKButton** target;
        const char* name;
        QString text;
        int left;
    } testButtons[] = {{&ui_.VKButton1, "VKButton1", QStringLiteral("cheat: zur bonusrunde"), 520},
                       {&ui_.VKButton2, "VKButton2", QStringLiteral("cheat: runde gew."), 640},
                       {&ui_.VKButton4, "VKButton4", QStringLiteral("Lösung zeigen"), 760}};
    for (const auto& t : testButtons) {
        auto* button = new TVKButton(ui_.Texturpanel1);
        button->setObjectName(QLatin1String(t.name));
        button->setCaption(t.text);
        button->setColor(QColor(0xFF, 0, 0));
        button->setGeometry(t.left, 8, 115, 25);
        button->hide();
        *t.target = button;
    }

    // The grid's picture is copied onto its paint box on every paint.
    ui_.bonusloesenpanel->onPaint = [this](QWidget*) {
        QPainter p(ui_.bonusloesenpanel);
        p.drawImage(0, 0, BonusRasterBild);
    };
}

void Tformmain::ConnectRoundInputs()
{
    ui_.zeitSiebenSeg->OnClick = [this](QWidget*) { SafeRun([this] { game_.testButtons().TimeDisplayClick(); }); };
    ui_.VKButton1->OnClick = [this](QWidget*) { SafeRun([this] { game_.testButtons().CheatToBonusRound(); }); };
    ui_.VKButton2->OnClick = [this](QWidget*) { SafeRun([this] { game_.testButtons().CheatRoundWon(); }); };
    ui_.VKButton4->OnClick = [this](QWidget*) { SafeRun([this] { game_.testButtons().ShowSolution(); }); };
    connect(ui_.HighscoreTabelleansehen1, &QAction::triggered, this, [this] { ShowHighscoreTable(); });
    ui_.Float5->OnClick = [this](QWidget*) { ui_.HighscoreTabelleansehen1->trigger(); };
}

void Tformmain::ShowHighscoreTable()
{
    SafeRun([this] {
        game_.PausiereLaufendesSpiel();
        if (dialogs_.highscores)
            dialogs_.highscores->Present();
    });
}

void Tformmain::StandingsCounterTick()
{
    if (standingsCount_.step([this](std::int32_t shown) { standingsDisplay_->setWert(shown); }))
        standingsTick_.setEnabled(false);
}

bool Tformmain::PuzzleCommentShown(const std::string& text)
{
    return dialogs_.comment && ShowComment(*dialogs_.comment, fromAnsi(text), true);
}

void Tformmain::StandingsShown(const Standings& standings)
{
    if (!dialogs_.standings)
        return;
    // The window counts the totals up with this window's timer, in slow motion when asked.
    dialogs_.standings->MoneyCountUp.ZaehleGuthabenHoch = [this](TVKSiebenSeg2* display, std::int32_t newValue, std::int32_t oldValue) {
        if (!game_.settings().SloMo || newValue == oldValue) {
            display->setWert(newValue);
            return;
        }
        standingsDisplay_ = display;
        standingsCount_.start(oldValue, newValue);
        standingsTick_.setEnabled(true);
    };
    dialogs_.standings->MoneyCountUp.ZaehlerAktiv = [this] { return standingsTick_.enabled(); };
    const GameState& s = game_.state();
    dialogs_.standings->Prepare(s.Rangliste, s.SpielerAnzahl, fromAnsi(standings.startCaption));
    dialogs_.standings->Homepage = toAnsi(game_.settings().Homepage);
    dialogs_.standings->Present(s.Spieler, s.Rangliste, s.SpielerAnzahl);
    dialogs_.standings->MoneyCountUp = {};
    standingsTick_.setEnabled(false);
}

void Tformmain::HighscoreEntered(const std::string& name, std::int32_t total)
{
    highscore_.AddHighscore(name, total);
}

void Tformmain::HighscoreShown()
{
    // Saved at once, so that the scores are kept even when the program does not end normally.
    highscore_.SaveHighscoreIfChanged();
    if (dialogs_.highscores)
        dialogs_.highscores->Present();
}

void Tformmain::TestButtonsShown()
{
    for (TVKButton* button : {ui_.VKButton1, ui_.VKButton2, ui_.VKButton4})
        button->show();
}

void Tformmain::SolutionButtonCaptioned(const std::string& text)
{
    ui_.VKButton4->setCaption(fromAnsi(text));
}

void Tformmain::BonusGridShown(bool shown)
{
    if (shown) {
        // Centred over the two player panels on the other side of the bar from the bonus
        // player's own, which stays in sight.
        const int player = game_.state().AktuellerSpieler;
        const TvkPanel* firstOne = ui_.displ[player <= 2 ? 3 : 1];
        const TvkPanel* second = ui_.displ[player <= 2 ? 4 : 2];
        const int middle = (firstOne->x() + second->geometry().right() + 1) / 2;
        ui_.Texturpanel5->move(middle - ui_.Texturpanel5->width() / 2,
                               (ui_.Texturpanel3->height() - ui_.Texturpanel5->height()) / 2);
        ui_.Texturpanel5->raise();
    }
    ui_.Texturpanel5->setVisible(shown);
}

void Tformmain::BonusGridPainted(const BonusGrid& grid)
{
    // A blink or a typed character changes a box or two: only those are drawn, and put on screen
    // by the event loop (every 150 ms a blink; painting at once would wait for the X server each time).
    if (!bonusGridDrawn_) {
        ZeichneBonusRaster(BonusRasterBild, grid, bonusGridFont_);
        ui_.bonusloesenpanel->update();
    } else if (const QRegion changed = UpdateBonusRaster(BonusRasterBild, *bonusGridDrawn_, grid, bonusGridFont_);
               !changed.isEmpty()) {
        ui_.bonusloesenpanel->update(changed);
    }
    bonusGridDrawn_ = grid;
}

void Tformmain::SpeechBubbleShown(int player, int raise, const std::string& text)
{
    CloseSpeechBubble();
    if (player < 1 || player > MaxPlayers)
        return;
    // At the player's computer mark, on the top edge of the player's panel, raised.
    const QPoint x = ui_.compi[player]->mapToGlobal(QPoint(0, 0));
    const QPoint y = ui_.displ[player]->mapToGlobal(QPoint(0, 0));
    speechBubble_ = std::make_unique<SpeechBubble>(text);
    speechBubble_->move(x.x(), y.y() - raise);
    // On screen at once: the game may block right after it (bankrupt, lose a turn).
    showPainted(*speechBubble_);
}

void Tformmain::SpeechBubbleClosed()
{
    CloseSpeechBubble();
}

void Tformmain::CloseSpeechBubble()
{
    if (speechBubble_)
        speechBubble_->close();
    speechBubble_.reset();
}

} // namespace vk
