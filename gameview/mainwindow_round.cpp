// The main window's part in the round end, the bonus round and the computer players: the comment
// box, the standings, the highscore table, the bonus solution grid, the speech bubble and the
// hidden test buttons. The forms are the program's own, made once at start and reused.
#include "components/float.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "gameview/picturebox.h"
#include "gameview/bonusgrid.h"
#include "gameview/highscoreform.h"
#include "gameview/kommentar.h"
#include "gameview/mainwindow.h"
#include "gameview/zwischenst.h"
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
        resize(Breite + 1, Hoehe + 1);
        setMask(QRegion(umriss().toFillPolygon().toPolygon()));
        text_ = fromAnsi(text);
        text_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        setWindowTitle(text_); // names the bubble to accessibility tools and tests
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor gelb(230, 230, 0);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(gelb);
        p.drawPath(umriss());
        QFont schrift = font();
        schrift.setBold(true);
        p.setFont(schrift);
        p.setPen(Qt::black);
        p.drawText(QRect(7, 3, Breite - 10, Kasten - 4), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    static constexpr int Breite = 130;
    static constexpr int Kasten = 50; // the box without its tail
    static constexpr int Hoehe = 70;

    // The rounded box and its tail as one outline.
    static QPainterPath umriss()
    {
        QPainterPath kasten;
        kasten.addRoundedRect(QRectF(1, 1, Breite - 2, Kasten - 2), 10, 10);
        QPainterPath schwanz;
        schwanz.addPolygon(QPolygonF({QPointF(20, Kasten - 2), QPointF(10, Hoehe - 1), QPointF(40, Kasten - 2)}));
        schwanz.closeSubpath();
        return kasten.united(schwanz);
    }

    QString text_;
};

} // namespace

void Tformmain::ErstelleRundenformen()
{
    standTakt_.onTimer = [this] { StandZaehlerTakt(); };
    highscore_.LoadHighscore();

    // The hidden test buttons: red, in the tool bar, shown after enough clicks on the time display.
    const struct {
        TVKButton** knopf;
        const char* name;
        QString text;
        int links;
    } testknoepfe[] = {{&ui_.VKButton1, "VKButton1", QStringLiteral("cheat: zur bonusrunde"), 520},
                       {&ui_.VKButton2, "VKButton2", QStringLiteral("cheat: runde gew."), 640},
                       {&ui_.VKButton4, "VKButton4", QStringLiteral("Lösung zeigen"), 760}};
    for (const auto& t : testknoepfe) {
        auto* knopf = new TVKButton(ui_.Texturpanel1);
        knopf->setObjectName(QLatin1String(t.name));
        knopf->setCaption(t.text);
        knopf->setColor(QColor(0xFF, 0, 0));
        knopf->setGeometry(t.links, 8, 115, 25);
        knopf->hide();
        *t.knopf = knopf;
    }

    // The grid's picture is copied onto its paint box on every paint.
    ui_.bonusloesenpanel->onPaint = [this](QWidget*) {
        QPainter p(ui_.bonusloesenpanel);
        p.drawImage(0, 0, BonusRasterBild);
    };
}

void Tformmain::VerbindeRundenEingaben()
{
    ui_.zeitSiebenSeg->OnClick = [this](QWidget*) { SicherAusfuehren([this] { game_.ZeitanzeigeKlick(); }); };
    ui_.VKButton1->OnClick = [this](QWidget*) { SicherAusfuehren([this] { game_.CheatZurBonusrunde(); }); };
    ui_.VKButton2->OnClick = [this](QWidget*) { SicherAusfuehren([this] { game_.CheatRundeGewonnen(); }); };
    ui_.VKButton4->OnClick = [this](QWidget*) { SicherAusfuehren([this] { game_.LoesungZeigen(); }); };
    connect(ui_.HighscoreTabelleansehen1, &QAction::triggered, this, [this] { ZeigeHighscoreTabelle(); });
    ui_.Float5->OnClick = [this](QWidget*) { ui_.HighscoreTabelleansehen1->trigger(); };
}

void Tformmain::ZeigeHighscoreTabelle()
{
    SicherAusfuehren([this] {
        game_.PausiereLaufendesSpiel();
        if (dialogs_.highscores)
            dialogs_.highscores->Zeige();
    });
}

void Tformmain::StandZaehlerTakt()
{
    const double wert = static_cast<double>(standBis_ - standVon_) / 100.0 * standSchritt_ + standVon_;
    standAnzeige_->setWert(static_cast<std::int32_t>(wert));
    standSchritt_ += 1;
    if (standSchritt_ >= 100) {
        standAnzeige_->setWert(standBis_);
        standTakt_.setEnabled(false);
    }
}

bool Tformmain::PuzzleCommentShown(const std::string& text)
{
    return dialogs_.comment && ShowComment(*dialogs_.comment, fromAnsi(text), true);
}

void Tformmain::StandingsShown(const Standings& stand)
{
    if (!dialogs_.standings)
        return;
    // The window counts the totals up with this window's timer, in slow motion when asked.
    dialogs_.standings->Zaehler.ZaehleGuthabenHoch = [this](TVKSiebenSeg2* anzeige, std::int32_t neu, std::int32_t alt) {
        if (!game_.settings.SloMo || neu == alt) {
            anzeige->setWert(neu);
            return;
        }
        standAnzeige_ = anzeige;
        standVon_ = alt;
        standBis_ = neu;
        standSchritt_ = 1;
        standTakt_.setEnabled(true);
    };
    dialogs_.standings->Zaehler.ZaehlerAktiv = [this] { return standTakt_.enabled(); };
    const GameState& s = game_.state;
    dialogs_.standings->Vorbereiten(s.Rangliste, s.SpielerAnzahl, fromAnsi(stand.startCaption));
    dialogs_.standings->Homepage = toAnsi(game_.settings.Homepage);
    dialogs_.standings->Zeige(s.Spieler, s.Rangliste, s.SpielerAnzahl);
    dialogs_.standings->Zaehler = {};
    standTakt_.setEnabled(false);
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
        dialogs_.highscores->Zeige();
}

void Tformmain::TestButtonsShown()
{
    for (TVKButton* knopf : {ui_.VKButton1, ui_.VKButton2, ui_.VKButton4})
        knopf->show();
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
        const int spieler = game_.state.AktuellerSpieler;
        const TvkPanel* erstes = ui_.displ[spieler <= 2 ? 3 : 1];
        const TvkPanel* zweites = ui_.displ[spieler <= 2 ? 4 : 2];
        const int mitte = (erstes->x() + zweites->geometry().right() + 1) / 2;
        ui_.Texturpanel5->move(mitte - ui_.Texturpanel5->width() / 2,
                               (ui_.Texturpanel3->height() - ui_.Texturpanel5->height()) / 2);
        ui_.Texturpanel5->raise();
    }
    ui_.Texturpanel5->setVisible(shown);
}

void Tformmain::BonusGridPainted(const BonusGrid& grid)
{
    ZeichneBonusRaster(BonusRasterBild, grid);
    ui_.bonusloesenpanel->repaint();
}

void Tformmain::SpeechBubbleShown(int player, int raise, const std::string& text)
{
    SchliesseSprechblase();
    if (player < 1 || player > MaxSpieler)
        return;
    // At the player's computer mark, on the top edge of the player's panel, raised.
    const QPoint x = ui_.compi[player]->mapToGlobal(QPoint(0, 0));
    const QPoint y = ui_.displ[player]->mapToGlobal(QPoint(0, 0));
    sprechblase_ = std::make_unique<SpeechBubble>(text);
    sprechblase_->move(x.x(), y.y() - raise);
    // On screen at once: the game may block right after it (bankrupt, lose a turn).
    showPainted(*sprechblase_);
}

void Tformmain::SpeechBubbleClosed()
{
    SchliesseSprechblase();
}

void Tformmain::SchliesseSprechblase()
{
    if (sprechblase_)
        sprechblase_->close();
    sprechblase_.reset();
}

} // namespace vk
