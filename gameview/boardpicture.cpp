#include "gameview/boardpicture.h"

#include "components/objektcontainer.h"
#include "components/pictures.h"
#include "rules/gamesettings.h"
#include "platform/errors.h"
#include "platform/widgets/fonts.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

using namespace vk::literals;

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);

QColor grey(int wert)
{
    return QColor(wert, wert, wert);
}

int roundHalfEven(double x)
{
    return static_cast<int>(std::nearbyint(x)); // the default rounding mode: halves to even
}

// A picture of the container, or nothing when it is missing or no valid picture.
std::optional<QImage> containerPicture(const tObjektContainer* pictures, std::string_view name)
{
    if (!pictures)
        return std::nullopt;
    try {
        return pictures->GetBitmap(name);
    } catch (const GraphicsError&) {
        return std::nullopt;
    }
}

std::string flipFrameName(const TFeld& feld, int bild)
{
    return pictures::flipFrameName(static_cast<char>(ansiUpper(static_cast<unsigned char>(feld.Buchstabe[0]))),
                                  bild);
}

void fillQuad(QPainter& p, const QColor& farbe, std::initializer_list<QPoint> ecken)
{
    p.setPen(QPen(farbe, 1));
    p.setBrush(farbe);
    p.drawPolygon(QPolygon(QList<QPoint>(ecken)));
}

// Text with its top left corner placed so that it sits centred on a w x h tile.
void writeCentred(QPainter& p, const QString& text, int w, int h, int versatz, const QColor& farbe)
{
    const QFontMetrics metrik(p.font());
    const int x = roundHalfEven(w / 2.0 - metrik.horizontalAdvance(text) / 2.0) + versatz;
    const int y = roundHalfEven(h / 2.0 - metrik.height() / 2.0) + versatz;
    p.setPen(farbe);
    p.drawText(x, y + metrik.ascent(), text);
}

void tint(QImage& bild, int rot, int gruen, int blau)
{
    for (int y = 0; y < bild.height(); ++y) {
        auto* pixel = bild.scanLine(y);
        for (int x = 0; x < bild.width(); ++x, pixel += 4) {
            pixel[0] = static_cast<uchar>(std::clamp(pixel[0] + blau, 0, 255));
            pixel[1] = static_cast<uchar>(std::clamp(pixel[1] + gruen, 0, 255));
            pixel[2] = static_cast<uchar>(std::clamp(pixel[2] + rot, 0, 255));
        }
    }
}

// The cursor frame: eight half-sides, each blink swaps their two colours.
void cursorFrame(QPainter& p, int w, int h, int phase)
{
    const QColor erste = phase == 0 ? Qt::black : Qt::white;
    const QColor zweite = phase == 0 ? Qt::white : Qt::black;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(erste, 3));
    p.drawLine(0, 0, w / 2, 0);
    p.drawLine(w, 0, w, h / 2);
    p.drawLine(w / 2, h, w, h);
    p.drawLine(0, h / 2, 0, h);
    p.setPen(QPen(zweite, 3));
    p.drawLine(w / 2, 0, w, 0);
    p.drawLine(w, h / 2, w, h);
    p.drawLine(0, h, w / 2, h);
    p.drawLine(0, 0, 0, h / 2);
}

int blinkPhaseOf(const BoardView& view)
{
    return view.Blinkphase == 1 ? 1 : 0;
}

// The container pictures of a pre-rendered cell, bottom first; nothing when one is missing.
std::optional<std::vector<QImage>> renderedPictures(const BoardView& view, int nr)
{
    const TFeld& feld = view.Tafel[nr];
    std::vector<std::string> namen;
    if (!feld.Buchstabe.empty()) {
        if (feld.Aufgedeckt)
            namen.push_back(feld.Umgedreht ? flipFrameName(feld, LastFlipFrame) : std::string(pictures::yellowTile));
        else
            namen.push_back(std::string(pictures::greyTile));
    }
    if (nr == view.Blinkfeld)
        namen.push_back(std::string(blinkPhaseOf(view) == 0 ? pictures::greyTile : pictures::yellowTile));

    std::vector<QImage> bilderListe;
    for (const std::string& name : namen) {
        auto bild = containerPicture(view.Animationen, name);
        if (!bild)
            return std::nullopt;
        bilderListe.push_back(std::move(*bild));
    }
    return bilderListe;
}

} // namespace

CellPlace cellPlace(int nr, bool zeigeGerenderte)
{
    if (nr < 1 || nr > TafelFelder)
        throw std::out_of_range("Feld " + std::to_string(nr) + " außerhalb 1.." + std::to_string(TafelFelder));
    const int rand = zeigeGerenderte ? 2 : 0;
    const int r = (nr - 1) / TafelSpalten;
    const int c = (nr - 1) % TafelSpalten;
    return {31 * c + rand, 47 * r + rand, TileWidth, TileHeight};
}

QFont boardFont(const QString& face, int size)
{
    return makeFont(face, pointsToPixels(size), true);
}

BoardView boardViewOf(const GameState& state, const GameSettings& settings, const tObjektContainer* pictures)
{
    return {state.Tafel,
            state.Blinkfeld,
            state.Blinkphase,
            settings.zeigeGerenderte,
            settings.schatten,
            settings.unscharf,
            boardFont(settings.zeisatz, settings.ZeichenGroesse),
            pictures};
}

void blurInPlace(QImage& bild)
{
    const int w = bild.width();
    const int h = bild.height();
    std::vector<uchar*> zeilen(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        zeilen[static_cast<std::size_t>(y)] = bild.scanLine(y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int kanal = 0; kanal < 3; ++kanal) {
                int summe = 0;
                for (int ny = y - 1; ny <= y + 1; ++ny)
                    for (int nx = x - 1; nx <= x + 1; ++nx)
                        summe += (nx < 0 || ny < 0 || nx >= w || ny >= h)
                                     ? 255
                                     : zeilen[static_cast<std::size_t>(ny)][4 * nx + kanal];
                // A ninth is never exactly half-way, so this is the rounded mean.
                zeilen[static_cast<std::size_t>(y)][4 * x + kanal] = static_cast<uchar>((summe + 4) / 9);
            }
}

QImage drawnTile(const BoardView& view, int nr)
{
    const TFeld& feld = view.Tafel[nr];
    const CellPlace platz = cellPlace(nr, view.zeigeGerenderte);
    const int w = platz.Breite;
    const int h = platz.Hoehe;
    const bool hatBuchstabe = !feld.Buchstabe.empty();
    const bool gezeigt = hatBuchstabe && feld.Aufgedeckt;
    const QString zeichen = hatBuchstabe ? fromAnsi(feld.Buchstabe) : QString();

    QImage kachel(w, h, QImage::Format_RGB32);
    kachel.fill(Silver);
    {
        QPainter p(&kachel);
        fillQuad(p, grey(0xC8), {{0, 0}, {4, 4}, {4, h - 4}, {0, h}});
        fillQuad(p, grey(0xFA), {{0, 0}, {4, 4}, {w - 4, 4}, {w, 0}});
        fillQuad(p, grey(0x32), {{0, h}, {4, h - 4}, {w - 4, h - 4}, {w, h}});
        fillQuad(p, grey(0x64), {{w, 0}, {w - 4, 4}, {w - 4, h - 4}, {w, h}});
        if (gezeigt && view.schatten) {
            p.setFont(view.font);
            writeCentred(p, zeichen, w, h, 2, grey(0x80));
        }
    }
    if (view.unscharf)
        blurInPlace(kachel);
    if (hatBuchstabe) {
        if (feld.Aufgedeckt)
            tint(kachel, 35, 35, -60);
        else
            tint(kachel, -70, -70, -70);
    }

    QPainter p(&kachel);
    if (gezeigt) {
        p.setFont(view.font);
        writeCentred(p, zeichen, w, h, 0, Qt::black);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, w - 1, h - 1);
    if (nr == view.Blinkfeld)
        cursorFrame(p, w, h, blinkPhaseOf(view));
    return kachel;
}

void ZeichneFeld(QPainter& leinwand, const BoardView& view, int nr)
{
    const TFeld& feld = view.Tafel[nr];
    const CellPlace platz = cellPlace(nr, view.zeigeGerenderte);
    if (view.zeigeGerenderte) {
        if (auto bilderListe = renderedPictures(view, nr)) {
            for (const QImage& bild : *bilderListe)
                leinwand.drawImage(platz.X, platz.Y, bild);
            return;
        }
        // A missing picture would leave a letter invisible: draw the tile instead.
        if (feld.Buchstabe.empty())
            return;
    }
    leinwand.drawImage(platz.X, platz.Y, drawnTile(view, nr));
}

void paintFlipFrame(QPainter& leinwand, const BoardView& view, int nr)
{
    const TFeld& feld = view.Tafel[nr];
    if (!feld.Buchstabe.empty())
        if (auto bild = containerPicture(view.Animationen, flipFrameName(feld, feld.Umdrehbild))) {
            const CellPlace platz = cellPlace(nr, view.zeigeGerenderte);
            leinwand.drawImage(platz.X, platz.Y, *bild);
            return;
        }
    ZeichneFeld(leinwand, view, nr);
}

QImage paintBoard(QSize groesse, const BoardView& view)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Silver);
    QPainter p(&bild);
    if (view.zeigeGerenderte) {
        // Frame lines, each without its end point.
        const int w = groesse.width();
        const int h = groesse.height();
        p.setPen(QPen(Qt::black, 1));
        for (int x : {0, 1, w - 2, w - 1})
            p.drawLine(x, 0, x, h - 2);
        const int links = cellPlace(1, true).X;
        const CellPlace rechtsOben = cellPlace(TafelSpalten, true);
        const int rechts = rechtsOben.X + rechtsOben.Breite - 1;
        for (int r = 0; r < TafelZeilen; ++r) {
            const int y = cellPlace(TafelSpalten * r + 1, true).Y;
            p.drawLine(links, y - 2, rechts, y - 2);
            p.drawLine(links, y - 1, rechts, y - 1);
        }
        const CellPlace unten = cellPlace(TafelSpalten * (TafelZeilen - 1) + 1, true);
        for (int abstand : {2, 3})
            p.drawLine(links, unten.Y + unten.Hoehe - abstand, rechts, unten.Y + unten.Hoehe - abstand);
    }
    for (int nr = 1; nr <= TafelFelder; ++nr)
        ZeichneFeld(p, view, nr);
    return bild;
}

} // namespace vk
