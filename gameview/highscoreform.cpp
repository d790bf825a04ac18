/*
 * Draws the highscore table into a fixed 660×300 picture beside a title strip and handles the
 * delete buttons. Present paints the picture, then shows the window modally. DrawHighscore runs
 * again after each deletion so the picture follows table_. The window keeps a reference to its
 * owner's table and a pointer to the place dialog, which setPlaceDialog must supply before "Platz
 * löschen" does anything.
 */
#include "gameview/highscoreform.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/image.h"
#include "components/formparts.h"
#include "gameview/highscoredelete.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QPainter>
#include <algorithm>

namespace vk {

namespace {

constexpr int PictureWidth = 660;
constexpr int PictureHeight = 300;
constexpr int ColumnGap = 10; // between a line of the left column and the right one

// Tiles the picture from the top-left corner, each copy one pixel short of its size further on,
// so that the seamless textures join without a visible repeat.
void Tiles(QPainter& p, const QImage& tile, const QSize& area)
{
    // Each copy starts one pixel before the previous one ends, so a 64-pixel tile lands at x 0, 63
    // and 126. The max with 1 keeps the step positive for a tile of size 0 or 1, which would
    // otherwise loop forever.
    const int dx = std::max(1, tile.width() - 1);
    const int dy = std::max(1, tile.height() - 1);
    for (int y = 0; y < area.height(); y += dy)
        for (int x = 0; x < area.width(); x += dx)
            p.drawImage(x, y, tile);
}

} // namespace

Tformhigh::Tformhigh(THighscore& scoreTable, bool highColourDepth, QWidget* parent)
    : QDialog(parent), table_(scoreTable), highColourDepth_(highColourDepth)
{
    // The title strip comes first because its width sets the picture's left edge and the dialog's
    // total width.
    Label901 = sideTitle(this, QStringLiteral(" Highscore..."), gameTitlePoints, PictureHeight);
    const int left = Label901->width();
    setUpDialog(*this, QStringLiteral("Highscore-Tabelle"), left + PictureWidth, PictureHeight, true);

    wolken_ = programPicture(pictures::clouds.file);
    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(left, 0, PictureWidth, PictureHeight);
    Image1->picture() = QImage(PictureWidth, PictureHeight, QImage::Format_RGB32);

    const int buttonLine = PictureHeight - 14 - 28;
    VKButton1 = plainButton(this, QStringLiteral("VKButton1"), QStringLiteral("Kompletten Highscore löschen"), buttonRed,
                      QRect(left + 14, buttonLine, 200, 28));
    VKButton1->OnClick = [this](QWidget*) { DeleteAllClick(); };
    VKButton2 = plainButton(this, QStringLiteral("VKButton2"), QStringLiteral("Platz löschen"), buttonYellow,
                      QRect(left + 14 + 200 + 10, buttonLine, 130, 28));
    VKButton2->OnClick = [this](QWidget*) { DeletePlaceClick(); };
    VKButton3 = plainButton(this, QStringLiteral("VKButton3"), QStringLiteral("Schließen"), buttonGreen,
                      QRect(left + PictureWidth - 14 - 120, buttonLine, 120, 28));
    VKButton3->setDefault(true);
    VKButton3->setCancel(true);
    VKButton3->OnClick = [this](QWidget*) { accept(); };

}

Tformhigh::~Tformhigh() = default;

void Tformhigh::Present()
{
    DrawHighscore();
    centreOnScreen(*this);
    execModal(*this);
}

void Tformhigh::DrawHighscore()
{
    QImage& pictureImage = Image1->picture();
    QPainter p(&pictureImage);
    if (highColourDepth_ && !wolken_.isNull())
        Tiles(p, wolken_, pictureImage.size());
    else
        p.fillRect(pictureImage.rect(), QColor(192, 192, 192));

    p.setFont(makeFont(QStringLiteral("Arial"), pointsToPixels(14)));
    p.setPen(QColor(0, 0, 0));
    const QFontMetrics title(p.font());
    p.drawText(5, 5 + title.ascent(), QStringLiteral("Hier finden Sie die besten Spieler, die je teilgenommen haben!"));

    const QFont linesFont = makeFont(QStringLiteral("Courier New"), pointsToPixels(10), true);
    p.setFont(linesFont);
    const QFontMetrics metrics(linesFont);
    for (int slot = 1; slot <= HighscorePlaces; ++slot) {
        const tHighscoreEntry& entry = table_.Highscores[slot];
        // Places up to 10 fill the left column from x 5, the others the right one from x 330. Each
        // row is 20 pixels lower, so places 1 and 11 both sit at y 50 and place 10 at y 230.
        const int x = slot <= 10 ? 5 : 330;
        // A name too long for its column keeps its start and ends in "…"; the date stays in sight.
        const QString front = QStringLiteral("%1.: %2 ").arg(QString::fromLatin1(PadLeft(slot, 2)),
                                                              QString::fromLatin1(PadLeft(entry.Score, 6)));
        const QString back = QStringLiteral(" (%1)").arg(fromAnsi(entry.Date));
        const int columnEnd = slot <= 10 ? 330 - ColumnGap : PictureWidth - 5;
        // The name gets whatever width the number part and the date leave in the column. A
        // negative room is clamped to 0.
        const int nameRoom = columnEnd - x - metrics.horizontalAdvance(front) - metrics.horizontalAdvance(back);
        const QString text =
            front + metrics.elidedText(fromAnsi(entry.Name), Qt::ElideRight, std::max(0, nameRoom)) + back;
        const int y = (slot - 1) % 10 * 20 + 50;
        if (entry.IsNew)
            p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), QColor(0, 255, 0));
        p.drawText(x, y + metrics.ascent(), text);
    }
    // The painter is ended before paintNow, so the picture is complete when it is shown.
    p.end();
    Image1->paintNow();
}

void Tformhigh::DeleteAllClick()
{
    if (messageBox(QStringLiteral("Frage"),
                   QStringLiteral("Sind Sie sicher, dass der gesamte Highscore\r\ngelöscht werden soll?"),
                   MsgIcon::Question, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    table_.ResetHighscore();
    table_.Changed = true;
    table_.SaveHighscore();
    DrawHighscore();
}

void Tformhigh::DeletePlaceClick()
{
    if (!placeDialog_)
        return; // the program start makes it
    // A result of 0 covers both a cancel and an out-of-range number, so nothing is deleted in
    // either case. The deletion is not saved here.
    const int slot = AskHighscorePlace(*placeDialog_);
    if (slot == 0)
        return;
    table_.DeletePlace(slot);
    DrawHighscore();
}

} // namespace vk
