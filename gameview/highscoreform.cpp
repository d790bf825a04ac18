#include "gameview/highscoreform.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "gameview/picturebox.h"
#include "components/formparts.h"
#include "gameview/highloesch.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QPainter>

namespace vk {

namespace {

constexpr int BildBreite = 660;
constexpr int BildHoehe = 300;

// Tiles the picture from the top-left corner, each copy one pixel short of its size further on,
// so that the seamless textures join without a visible repeat.
void Kacheln(QPainter& p, const QImage& kachel, const QSize& flaeche)
{
    const int dx = std::max(1, kachel.width() - 1);
    const int dy = std::max(1, kachel.height() - 1);
    for (int y = 0; y < flaeche.height(); y += dy)
        for (int x = 0; x < flaeche.width(); x += dx)
            p.drawImage(x, y, kachel);
}

} // namespace

Tformhigh::Tformhigh(THighscore& tabelle, bool hoheFarbtiefe, QWidget* parent)
    : QDialog(parent), tabelle_(tabelle), hoheFarbtiefe_(hoheFarbtiefe)
{
    Label901 = sideTitle(this, QStringLiteral(" Highscore..."), gameTitlePoints, BildHoehe);
    const int links = Label901->width();
    setUpDialog(*this, QStringLiteral("Highscore-Tabelle"), links + BildBreite, BildHoehe, true);

    wolken_ = programPicture(pictures::clouds.file);
    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(links, 0, BildBreite, BildHoehe);
    Image1->picture() = QImage(BildBreite, BildHoehe, QImage::Format_RGB32);

    const int knopfZeile = BildHoehe - 14 - 28;
    VKButton1 = plainButton(this, QStringLiteral("VKButton1"), QStringLiteral("Kompletten Highscore löschen"), buttonRed,
                      QRect(links + 14, knopfZeile, 200, 28));
    VKButton1->OnClick = [this](QWidget*) { KomplettLoeschenClick(); };
    VKButton2 = plainButton(this, QStringLiteral("VKButton2"), QStringLiteral("Platz löschen"), buttonYellow,
                      QRect(links + 14 + 200 + 10, knopfZeile, 130, 28));
    VKButton2->OnClick = [this](QWidget*) { PlatzLoeschenClick(); };
    VKButton3 = plainButton(this, QStringLiteral("VKButton3"), QStringLiteral("Schließen"), buttonGreen,
                      QRect(links + BildBreite - 14 - 120, knopfZeile, 120, 28));
    VKButton3->setDefault(true);
    VKButton3->setCancel(true);
    VKButton3->OnClick = [this](QWidget*) { accept(); };

}

Tformhigh::~Tformhigh() = default;

void Tformhigh::Zeige()
{
    DrawHighscore();
    centreOnScreen(*this);
    execModal(*this);
}

void Tformhigh::DrawHighscore()
{
    QImage& bild = Image1->picture();
    QPainter p(&bild);
    if (hoheFarbtiefe_ && !wolken_.isNull())
        Kacheln(p, wolken_, bild.size());
    else
        p.fillRect(bild.rect(), QColor(192, 192, 192));

    p.setFont(makeFont(QStringLiteral("Arial"), pointsToPixels(14)));
    p.setPen(QColor(0, 0, 0));
    const QFontMetrics titel(p.font());
    p.drawText(5, 5 + titel.ascent(), QStringLiteral("Hier finden Sie die besten Spieler, die je teilgenommen haben!"));

    const QFont zeilenSchrift = makeFont(QStringLiteral("Courier New"), pointsToPixels(10), true);
    p.setFont(zeilenSchrift);
    const QFontMetrics zeile(zeilenSchrift);
    for (int platz = 1; platz <= HighscorePlaetze; ++platz) {
        const tHighscoreEntry& eintrag = tabelle_.Highscores[platz];
        const QString text = QStringLiteral("%1.: %2 %3 (%4)")
                                 .arg(QString::fromLatin1(PadLeft(platz, 2)), QString::fromLatin1(PadLeft(eintrag.Score, 6)),
                                      fromAnsi(eintrag.Name), fromAnsi(eintrag.Date));
        const int x = platz <= 10 ? 5 : 330;
        const int y = (platz - 1) % 10 * 20 + 50;
        if (eintrag.IsNew)
            p.fillRect(QRect(x, y, zeile.horizontalAdvance(text), zeile.height()), QColor(0, 255, 0));
        p.drawText(x, y + zeile.ascent(), text);
    }
    p.end();
    Image1->paintNow();
}

void Tformhigh::KomplettLoeschenClick()
{
    if (messageBox(QStringLiteral("Frage"),
                   QStringLiteral("Sind Sie sicher, dass der gesamte Highscore\r\ngelöscht werden soll?"),
                   MsgIcon::Question, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    tabelle_.ResetHighscore();
    tabelle_.Geaendert = true;
    tabelle_.SaveHighscore();
    DrawHighscore();
}

void Tformhigh::PlatzLoeschenClick()
{
    if (!placeDialog_)
        return; // the program start makes it
    const int platz = AskHighscorePlace(*placeDialog_);
    if (platz == 0)
        return;
    tabelle_.DeletePlace(platz);
    DrawHighscore();
}

} // namespace vk
