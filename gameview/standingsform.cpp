/*
 * Builds the standings dialog: a side title, then on a textured area the column heads, one row per
 * place, four advertising pictures and a button. Each row holds a place label, a name panel and
 * three seven-segment displays. Prepare resets the rows and disables the button. Present stores
 * the ranking and the player count, notes whether every playing seat is a computer, and runs the
 * dialog modally. A show that Qt itself caused picks one random picture and starts Timer1.
 * Timer1Timer then counts up each total place after place through MoneyCountUp, fills the money of
 * won rounds and enables the button.
 */
#include "gameview/standingsform.h"

#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/image.h"
#include "components/formparts.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"

#include <QLabel>
#include <QShowEvent>

namespace vk {

namespace {

constexpr int FormWidth = 620;
constexpr int FormHeight = 342;
constexpr int Margin = 12;          // space between the title strip, the rows and the form's edge
constexpr int LineWidth = 572;
constexpr int LineHeight = 40;
// Row p starts at FirstLine + (p - 1) * LinesSpacing: row 1 at 44, row 2 at 88. Rows are 40 high,
// which leaves 4 pixels between them.
constexpr int FirstLine = 44;
constexpr int LinesSpacing = 44;
// These x positions are inside a row panel, not inside the area.
constexpr int TotalLeft = 270;    // columns inside a row
constexpr int WonLeft = 408;
constexpr int RoundsLeft = 540;

TvkPanel* flatPanel(QWidget* parent, const QRect& geometry, const QColor& colour, const FontSpec& typeface)
{
    auto* panel = new TvkPanel(parent);
    panel->setZeichnen(true);
    panel->setGeometry(geometry);
    panel->setColor(colour);
    panel->setFont(typeface);
    return panel;
}

TVKSiebenSeg2* digitDisplay(QWidget* parent, const QImage& strip, int digitCount, int left)
{
    auto* display = new TVKSiebenSeg2(parent);
    display->setZiffernBitmap(strip);
    display->setStellen(digitCount);
    display->setOverlap(digitCount > 1 ? 3 : 0);
    // Centres the display vertically in a row of LineHeight pixels.
    display->move(left, (LineHeight - display->height()) / 2);
    return display;
}

} // namespace

Tformzwistand::Tformzwistand(bool highColourDepth, QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Der aktuelle Zwischenstand..."), FormWidth, FormHeight, false);
    Label901 = sideTitle(this, QStringLiteral(" Zwischenstand..."), gameTitlePoints, FormHeight);
    const int title = Label901->width();

    Texturpanel1 = stoneFace(this, title, highColourDepth);
    QWidget* area = Texturpanel1;

    // Column heads over the rows.
    const FontSpec head = formFont(QStringLiteral("Arial"), 8, true);
    // Heads and rows share this left edge, so the heads' columns line up with TotalLeft, WonLeft
    // and RoundsLeft inside the rows.
    const int lineLeft = Margin;
    plainLabel(area, QStringLiteral("Gesamtumsatz"), QRect(lineLeft + TotalLeft - 10, 22, 142, 16), head,
               Qt::AlignCenter);
    plainLabel(area, QStringLiteral("Umsatz durch"), QRect(lineLeft + WonLeft - 14, 8, 110, 14), head,
               Qt::AlignCenter);
    plainLabel(area, QStringLiteral("gewonnene Runden"), QRect(lineLeft + WonLeft - 14, 22, 110, 16), head,
               Qt::AlignCenter);
    // The last head ends with the rows, keeping the form's margin on its right.
    const int lastHead = lineLeft + LineWidth - 72;
    // lastHead is 12 + 572 - 72 = 512, so these heads end at 584, the rows' right edge.
    plainLabel(area, QStringLiteral("Gewonnene"), QRect(lastHead, 8, 72, 14), head, Qt::AlignCenter);
    plainLabel(area, QStringLiteral("Runden"), QRect(lastHead, 22, 72, 16), head, Qt::AlignCenter);

    const QImage large = programPicture(pictures::largeDigits.file);
    const QImage small = programPicture(pictures::smallDigits.file);
    for (int p = 1; p <= MaxPlayers; ++p) {
        zwi[p] = flatPanel(area, QRect(lineLeft, FirstLine + (p - 1) * LinesSpacing, LineWidth, LineHeight),
                            QColor(0, 0, 0), FontSpec{});
        zwi[p]->setObjectName(QStringLiteral("zwi%1").arg(p));
        zwi[p]->setBevelOuter(bvLowered);
        Place[p] = flatPanel(zwi[p], QRect(4, 4, 78, 32), buttonGreen, formFont(QStringLiteral("Arial"), 10, true));
        Place[p]->setObjectName(QStringLiteral("Panel%1").arg(p));
        Place[p]->setCaption(QStringLiteral("PLATZ %1:").arg(p));
        zwisp[p] = flatPanel(zwi[p], QRect(86, 4, 176, 32), QColor(0x80, 0x80, 0x80),
                              formFont(QStringLiteral("Arial"), 11, true, QColor(0xFF, 0xFF, 0xFF)));
        zwisp[p]->setObjectName(QStringLiteral("zwisp%1").arg(p));
        Total[p] = digitDisplay(zwi[p], large, 6, TotalLeft);
        Total[p]->setObjectName(QStringLiteral("siebenseg%1").arg(p));
        MoneyWon[p] = digitDisplay(zwi[p], small, 6, WonLeft);
        MoneyWon[p]->setObjectName(QStringLiteral("siebenseg%1").arg(p + 8));
        Rounds[p] = digitDisplay(zwi[p], small, 1, RoundsLeft);
        Rounds[p]->setObjectName(QStringLiteral("siebenseg%1").arg(p + 4));
    }

    // The strip under the rows starts just below the slot of the last row.
    const int lower = FirstLine + MaxPlayers * LinesSpacing;
    Label1 = plainLabel(area, QStringLiteral("Die Werbung - wie im Fernsehen:"),
                        QRect(lineLeft, lower + 2, 300, 16), head);
    // advert counts from 0 and Image from 1, hence the index i - 1 below.
    const pictures::Picture* advert[4] = {&pictures::advert1, &pictures::advert2, &pictures::advert3, &pictures::advert4};
    for (int i = 1; i <= 4; ++i) {
        Image[i] = new TImage(area);
        Image[i]->setObjectName(QStringLiteral("Image%1").arg(i));
        Image[i]->setGeometry(lineLeft, lower + 20, advert[i - 1]->width, advert[i - 1]->height);
        Image[i]->setPicture(programPicture(advert[i - 1]->file));
        Image[i]->setCursor(Qt::PointingHandCursor);
        Image[i]->OnClick = [this](QWidget*) { PictureClick(); };
        // All pictures start hidden, which is why ShownPicture gives 0 before the first show.
        Image[i]->hide();
    }

    // Every picture stands at the same left edge, so the button starts 14 pixels right of the
    // first picture's width. It ends at the rows' right edge, with its bottom level with that
    // picture's bottom.
    const int buttonLeftEdge = lineLeft + pictures::advert1.width + 14;
    VKButton1 = plainButton(area, QStringLiteral("VKButton1"), QStringLiteral("Die nächste Runde starten"), buttonGreen,
                      QRect(buttonLeftEdge, lower + 20 + pictures::advert1.height - 30, lineLeft + LineWidth - buttonLeftEdge, 30));
    VKButton1->setDefault(true);
    VKButton1->setCancel(true);
    VKButton1->OnClick = [this](QWidget*) { accept(); };

    // Timer1 is built disabled; showEvent turns it on.
    Timer1.onTimer = [this] { Timer1Timer(); };
}

Tformzwistand::~Tformzwistand() = default;

void Tformzwistand::Prepare(const OneBasedArray<TRangEintrag, 5>& rangliste, std::int32_t spielerAnzahl,
                                const QString& buttonText)
{
    // Row 1 is never hidden; the loop starts at place 2.
    for (int p = 2; p <= MaxPlayers; ++p)
        zwi[p]->setVisible(p <= spielerAnzahl);
    for (int p = 1; p <= MaxPlayers; ++p) {
        // Totals reset to 0 in every row, matching the old value 0 that CountUp passes to the
        // count-up. Rounds won are set only for playing places, and the other rows keep stale
        // values while hidden.
        Total[p]->setWert(0);
        if (p <= spielerAnzahl)
            Rounds[p]->setWert(rangliste[p].GewonneneRunden);
        zwisp[p]->setCaption(QString());
    }
    // While disabled, the button also makes reject ignore Escape and the close box.
    VKButton1->setEnabled(false);
    VKButton1->setCaption(buttonText);
}

void Tformzwistand::Present(const OneBasedArray<TSpieler, 5>& spieler, const OneBasedArray<TRangEintrag, 5>& rangliste,
                          std::int32_t spielerAnzahl)
{
    // Kept for Timer1Timer, which runs after the dialog is shown.
    rangliste_ = rangliste;
    spielerAnzahl_ = spielerAnzahl;
    onlyComputer_ = true;
    // With spielerAnzahl below 1 the loop does not run, so onlyComputer_ stays true and the form
    // closes by itself.
    for (int p = 1; p <= std::min(spielerAnzahl, MaxPlayers); ++p)
        onlyComputer_ = onlyComputer_ && spieler[p].IstComputer;
    centreOnScreen(*this);
    execModal(*this);
}

int Tformzwistand::ShownPicture() const
{
    for (int i = 1; i <= 4; ++i)
        if (!Image[i]->isHidden())
            return i;
    return 0;
}

void Tformzwistand::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows coming from the window system, such as a restore, return here, so the picture is not
    // chosen again and the fill does not restart.
    if (event->spontaneous())
        return;
    for (int i = 1; i <= 4; ++i)
        Image[i]->hide();
    // random(4) + 1 is used as an index into Image, whose pictures are numbered 1..4.
    Image[static_cast<int>(random(4)) + 1]->show();
    Timer1.setEnabled(true);
}

void Tformzwistand::CountUp(TVKSiebenSeg2* display, std::int32_t newValue)
{
    // Without the callback the display jumps straight to the value. The old value 0 matches the
    // reset in Prepare.
    if (MoneyCountUp.ZaehleGuthabenHoch)
        MoneyCountUp.ZaehleGuthabenHoch(display, newValue, 0);
    else
        display->setWert(newValue);
}

bool Tformzwistand::StillCounting() const
{
    // An unset callback counts as not counting, so the waits in Timer1Timer end at once.
    return MoneyCountUp.ZaehlerAktiv && MoneyCountUp.ZaehlerAktiv();
}

void Tformzwistand::Timer1Timer()
{
    // Disabled first so the fill runs once per show.
    Timer1.setEnabled(false);
    for (int p = 1; p <= MaxPlayers; ++p) {
        // Row 1 is filled even when spielerAnzahl_ is below 1.
        if (p == 1 || spielerAnzahl_ >= p) {
            CountUp(Total[p], rangliste_[p].Gesamtgeld);
            zwisp[p]->setCaption(zwisp[p]->fittedCaption(fromAnsi(rangliste_[p].Name)));
            // Painted now so the name is seen while its total is still counting.
            zwisp[p]->paintNow();
        }
        // The wait also runs for unfilled rows, where no count was started.
        waitUntil([this] { return !StillCounting(); });
    }
    // Filled in every row, hidden ones included, and only after all totals are done.
    for (int p = 1; p <= MaxPlayers; ++p)
        MoneyWon[p]->setWert(rangliste_[p].GeldGewonnenerRunden);
    VKButton1->setEnabled(true);
    VKButton1->setFocus();
    // Closes by itself after one second when no human plays.
    if (onlyComputer_ || spielerAnzahl_ < 1) {
        waitWithoutMessages(1000);
        accept();
    }
}

void Tformzwistand::reject()
{
    // Ignored while the button is disabled, that is, until the totals are filled.
    if (VKButton1->isEnabled())
        QDialog::reject();
}

void Tformzwistand::PictureClick()
{
    const MsgAnswer answer = messageBox(
        QStringLiteral("Frage"),
        QStringLiteral("Es wird nun die Vako-Homepage im Internet mit dem Standard-Webbrowser geladen.\r\n"
                       "Dort finden Sie alle Spiele und Anwendungen von Vako-Software!\r\n\r\n"
                       "Möchten Sie fortfahren?"),
        MsgIcon::Question, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes)
        return;
    // An empty address means the page was not accepted, and OpenHomePage is left to report it.
    const QString address = HomePageAddress(Homepage);
    if (address.isEmpty()) {
        OpenHomePage(Homepage); // names the refused address
        return;
    }
    // If no browser opens, the user gets the address to open by hand.
    if (!OpenInBrowser(address))
        messageBox(QStringLiteral("Fehler!"),
                   QStringLiteral("Es konnte kein Internet-Browser gefunden werden.\rBitte öffnen Sie die Seite selbst: ")
                       + address,
                   MsgIcon::Error);
}

} // namespace vk
