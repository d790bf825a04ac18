/*
 * Builds and runs the modal interim-standings dialog shown between rounds. It has one row per
 * player with place, name, total, money from won rounds and won-round count, plus a randomly
 * chosen advert picture and a button to go on. Vorbereiten clears the rows and disables the
 * button; Zeige then stores the ranking and runs the dialog. Showing it starts Timer1, whose
 * handler counts the totals in row by row, then fills the won-round money and enables the button.
 * Until then Escape and closing are ignored. When only computers play, the dialog closes itself a
 * second after the counting.
 */
#include "gameview/zwischenst.h"

#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "gameview/picturebox.h"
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

constexpr int Breite = 620;
constexpr int Hoehe = 342;
constexpr int Rand = 12;          // space between the title strip, the rows and the form's edge
constexpr int ZeileBreite = 572;
constexpr int ZeileHoehe = 40;
// Rows start 44 px down on the stone face and are 44 px apart; at 40 px high this leaves 4 px
// between rows.
constexpr int ErsteZeile = 44;
constexpr int ZeilenAbstand = 44;
constexpr int GesamtLinks = 270;  // columns inside a row
constexpr int GewonnenLinks = 408;
constexpr int RundenLinks = 540;

TvkPanel* flachpanel(QWidget* eltern, const QRect& ort, const QColor& farbe, const FontSpec& schrift)
{
    auto* panel = new TvkPanel(eltern);
    // The panel paints its own face, placed in the parent's coordinates with the given colour and
    // font.
    panel->setZeichnen(true);
    panel->setGeometry(ort);
    panel->setColor(farbe);
    panel->setFont(schrift);
    return panel;
}

TVKSiebenSeg2* ziffernanzeige(QWidget* eltern, const QImage& streifen, int stellen, int links)
{
    auto* anzeige = new TVKSiebenSeg2(eltern);
    anzeige->setZiffernBitmap(streifen);
    anzeige->setStellen(stellen);
    // Multi-digit displays overlap neighbouring digits by 3 px; a single digit gets no overlap.
    anzeige->setOverlap(stellen > 1 ? 3 : 0);
    // The display is centred vertically in its 40-px row: a display 30 high sits at y = 5.
    anzeige->move(links, (ZeileHoehe - anzeige->height()) / 2);
    return anzeige;
}

} // namespace

Tformzwistand::Tformzwistand(bool hoheFarbtiefe, QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Der aktuelle Zwischenstand..."), Breite, Hoehe, false);
    // The title strip runs the form's full height, and its width sets where the stone face begins.
    Label901 = sideTitle(this, QStringLiteral(" Zwischenstand..."), gameTitlePoints, Hoehe);
    const int titel = Label901->width();

    // The depth flag is handed on to stoneFace; every later widget is placed on that face, so its
    // coordinates are relative to it.
    Texturpanel1 = stoneFace(this, titel, hoheFarbtiefe);
    QWidget* flaeche = Texturpanel1;

    // Column heads over the rows.
    const FontSpec kopf = formFont(QStringLiteral("Arial"), 8, true);
    const int zeileLinks = Rand;
    plainLabel(flaeche, QStringLiteral("Gesamtumsatz"), QRect(zeileLinks + GesamtLinks - 10, 22, 142, 16), kopf,
               Qt::AlignCenter);
    plainLabel(flaeche, QStringLiteral("Umsatz durch"), QRect(zeileLinks + GewonnenLinks - 14, 8, 110, 14), kopf,
               Qt::AlignCenter);
    plainLabel(flaeche, QStringLiteral("gewonnene Runden"), QRect(zeileLinks + GewonnenLinks - 14, 22, 110, 16), kopf,
               Qt::AlignCenter);
    // The last head ends with the rows, keeping the form's margin on its right.
    const int letzterKopf = zeileLinks + ZeileBreite - 72;
    // With these constants the last head spans x 512 to 584, over the won-rounds display at 12 +
    // 540 = 552.
    plainLabel(flaeche, QStringLiteral("Gewonnene"), QRect(letzterKopf, 8, 72, 14), kopf, Qt::AlignCenter);
    plainLabel(flaeche, QStringLiteral("Runden"), QRect(letzterKopf, 22, 72, 16), kopf, Qt::AlignCenter);

    const QImage gross = programPicture(pictures::largeDigits.file);
    const QImage klein = programPicture(pictures::smallDigits.file);
    // Every possible row is built here; Vorbereiten later hides those beyond the player count.
    for (int p = 1; p <= MaxSpieler; ++p) {
        zwi[p] = flachpanel(flaeche, QRect(zeileLinks, ErsteZeile + (p - 1) * ZeilenAbstand, ZeileBreite, ZeileHoehe),
                            QColor(0, 0, 0), FontSpec{});
        zwi[p]->setObjectName(QStringLiteral("zwi%1").arg(p));
        zwi[p]->setBevelOuter(bvLowered);
        Platz[p] = flachpanel(zwi[p], QRect(4, 4, 78, 32), buttonGreen, formFont(QStringLiteral("Arial"), 10, true));
        Platz[p]->setObjectName(QStringLiteral("Panel%1").arg(p));
        Platz[p]->setCaption(QStringLiteral("PLATZ %1:").arg(p));
        zwisp[p] = flachpanel(zwi[p], QRect(86, 4, 176, 32), QColor(0x80, 0x80, 0x80),
                              formFont(QStringLiteral("Arial"), 11, true, QColor(0xFF, 0xFF, 0xFF)));
        zwisp[p]->setObjectName(QStringLiteral("zwisp%1").arg(p));
        Gesamt[p] = ziffernanzeige(zwi[p], gross, 6, GesamtLinks);
        Gesamt[p]->setObjectName(QStringLiteral("siebenseg%1").arg(p));
        GeldGewonnen[p] = ziffernanzeige(zwi[p], klein, 6, GewonnenLinks);
        GeldGewonnen[p]->setObjectName(QStringLiteral("siebenseg%1").arg(p + 8));
        Runden[p] = ziffernanzeige(zwi[p], klein, 1, RundenLinks);
        // Object names keep the three display sets apart: totals use p, won-round counts p + 4,
        // won money p + 8.
        Runden[p]->setObjectName(QStringLiteral("siebenseg%1").arg(p + 4));
    }

    // unten is the top of the free area below the last possible row, whether or not that row is
    // shown.
    const int unten = ErsteZeile + MaxSpieler * ZeilenAbstand;
    Label1 = plainLabel(flaeche, QStringLiteral("Die Werbung - wie im Fernsehen:"),
                        QRect(zeileLinks, unten + 2, 300, 16), kopf);
    const pictures::Picture* werbung[4] = {&pictures::advert1, &pictures::advert2, &pictures::advert3, &pictures::advert4};
    // The four adverts lie on top of one another and all start hidden; showEvent shows one at
    // random.
    for (int i = 1; i <= 4; ++i) {
        Image[i] = new TImage(flaeche);
        Image[i]->setObjectName(QStringLiteral("Image%1").arg(i));
        Image[i]->setGeometry(zeileLinks, unten + 20, werbung[i - 1]->width, werbung[i - 1]->height);
        Image[i]->setPicture(programPicture(werbung[i - 1]->file));
        Image[i]->setCursor(Qt::PointingHandCursor);
        // Clicking any advert asks before opening the home page.
        Image[i]->OnClick = [this](QWidget*) { BildClick(); };
        Image[i]->hide();
    }

    // The button sits right of the first advert, bottom-aligned with it and stretched to the rows'
    // right edge. Its placement uses the first advert's size only.
    const int knopfLinks = zeileLinks + pictures::advert1.width + 14;
    VKButton1 = plainButton(flaeche, QStringLiteral("VKButton1"), QStringLiteral("Die nächste Runde starten"), buttonGreen,
                      QRect(knopfLinks, unten + 20 + pictures::advert1.height - 30, zeileLinks + ZeileBreite - knopfLinks, 30));
    VKButton1->setDefault(true);
    VKButton1->setCancel(true);
    // Pressing the button closes the dialog as accepted, which ends the modal run started in
    // Zeige.
    VKButton1->OnClick = [this](QWidget*) { accept(); };

    Timer1.onTimer = [this] { Timer1Timer(); };
}

Tformzwistand::~Tformzwistand() = default;

void Tformzwistand::Vorbereiten(const OneBasedArray<TRangEintrag, 5>& rangliste, std::int32_t spielerAnzahl,
                                const QString& knopftext)
{
    // Row 1 stays visible for any player count; with 3 players, rows 4 and up are hidden.
    for (int p = 2; p <= MaxSpieler; ++p)
        zwi[p]->setVisible(p <= spielerAnzahl);
    for (int p = 1; p <= MaxSpieler; ++p) {
        // Totals start at 0 for the count in Timer1Timer, and names stay empty until their row is
        // counted. Won-round counts are filled at once, but only for players taking part.
        Gesamt[p]->setWert(0);
        if (p <= spielerAnzahl)
            Runden[p]->setWert(rangliste[p].GewonneneRunden);
        zwisp[p]->setCaption(QString());
    }
    // The button stays disabled until the counting has finished, which also blocks reject.
    VKButton1->setEnabled(false);
    VKButton1->setCaption(knopftext);
}

void Tformzwistand::Zeige(const OneBasedArray<TSpieler, 5>& spieler, const OneBasedArray<TRangEintrag, 5>& rangliste,
                          std::int32_t spielerAnzahl)
{
    // Ranking and player count are kept, because Timer1Timer reads them once the dialog is shown.
    rangliste_ = rangliste;
    spielerAnzahl_ = spielerAnzahl;
    nurComputer_ = true;
    // nurComputer_ stays true only if every taking-part player is a computer; with zero players
    // the loop never runs and it stays true.
    for (int p = 1; p <= std::min(spielerAnzahl, MaxSpieler); ++p)
        nurComputer_ = nurComputer_ && spieler[p].IstComputer;
    centreOnScreen(*this);
    execModal(*this);
}

int Tformzwistand::GezeigtesBild() const
{
    // Returns the first visible advert's index, or 0 when none is shown, as before the first
    // showing.
    for (int i = 1; i <= 4; ++i)
        if (!Image[i]->isHidden())
            return i;
    return 0;
}

void Tformzwistand::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events from the window system keep the current advert and do not restart the count;
    // only the dialog's own showing does.
    if (event->spontaneous())
        return;
    for (int i = 1; i <= 4; ++i)
        Image[i]->hide();
    // One of the four adverts is chosen at random for each showing.
    Image[static_cast<int>(random(4)) + 1]->show();
    Timer1.setEnabled(true);
}

void Tformzwistand::Zaehle(TVKSiebenSeg2* anzeige, std::int32_t neu)
{
    // With a counting routine installed the display is handed to it; without one the value is set
    // at once.
    if (Zaehler.ZaehleGuthabenHoch)
        Zaehler.ZaehleGuthabenHoch(anzeige, neu, 0);
    else
        anzeige->setWert(neu);
}

bool Tformzwistand::ZaehltNoch() const
{
    // Without a ZaehlerAktiv callback nothing counts as running, so the waits in Timer1Timer end
    // at once.
    return Zaehler.ZaehlerAktiv && Zaehler.ZaehlerAktiv();
}

void Tformzwistand::Timer1Timer()
{
    // The timer serves once per showing, so it is switched off before the blocking count begins.
    Timer1.setEnabled(false);
    for (int p = 1; p <= MaxSpieler; ++p) {
        // Row 1 is always counted, even when the player count is zero.
        if (p == 1 || spielerAnzahl_ >= p) {
            Zaehle(Gesamt[p], rangliste_[p].Gesamtgeld);
            zwisp[p]->setCaption(fromAnsi(rangliste_[p].Name));
            zwisp[p]->paintNow();
        }
        // Each row waits for its count to end before the next one starts, so the totals roll in
        // one after another. The wait also runs for skipped rows.
        waitUntil([this] { return !ZaehltNoch(); });
    }
    for (int p = 1; p <= MaxSpieler; ++p)
        GeldGewonnen[p]->setWert(rangliste_[p].GeldGewonnenerRunden);
    VKButton1->setEnabled(true);
    VKButton1->setFocus();
    // A computer-only game, or one without players, closes itself one second after the counts;
    // otherwise the user presses the button.
    if (nurComputer_ || spielerAnzahl_ < 1) {
        waitWithoutMessages(1000);
        accept();
    }
}

void Tformzwistand::reject()
{
    // Escape and the window's close button do nothing while the count runs; once the button is
    // enabled the dialog can be dismissed.
    if (VKButton1->isEnabled())
        QDialog::reject();
}

void Tformzwistand::BildClick()
{
    const MsgAnswer antwort = messageBox(
        QStringLiteral("Frage"),
        QStringLiteral("Es wird nun die Vako-Homepage im Internet mit dem Standard-Webbrowser geladen.\r\n"
                       "Dort finden Sie alle Spiele und Anwendungen von Vako-Software!\r\n\r\n"
                       "Möchten Sie fortfahren?"),
        MsgIcon::Question, MsgButtons::YesNo);
    if (antwort != MsgAnswer::Yes)
        return;
    // An empty address means the setting was refused; OpenHomePage is then called only for its box
    // naming the setting.
    const QString adresse = HomePageAddress(Homepage);
    if (adresse.isEmpty()) {
        OpenHomePage(Homepage); // names the refused address
        return;
    }
    if (!OpenInBrowser(adresse))
        messageBox(QStringLiteral("Fehler!"),
                   QStringLiteral("Es konnte kein Internet-Browser gefunden werden.\rBitte öffnen Sie die Seite selbst: ")
                       + adresse,
                   MsgIcon::Error);
}

} // namespace vk
