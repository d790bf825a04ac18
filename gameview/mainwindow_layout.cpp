// The components of the main window and where they stand.
#include "components/float.h"
#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/pictures.h"
#include "gameview/bonusgrid.h"
#include "gameview/picturebox.h"
#include "gameview/wheelpicture.h"
#include "gameview/boardpicture.h"
#include "gameview/mainwindow.h"

#include "components/formparts.h"
#include "platform/widgets/fonts.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace vk {

namespace {

// The client area of the window below its menu, as on an 800 x 600 window of old.
constexpr int FlaecheBreite = 792;
constexpr int FlaecheHoehe = 552;
constexpr int LeisteHoehe = 41;    // tool bar
constexpr int SpielHoehe = 382;    // game area
constexpr int TitelBreite = 28;    // side title
constexpr int Oben = 28;           // top edge of the board and of the wheel in the game area
constexpr int KnopfLinksMin = 492; // left edge of the slider knob at the lowest power

const QColor Gelb(0xFF, 0xFF, 0x00);
const QColor Nachtblau(0x14, 0x28, 0x6E);

constexpr std::string_view Konsonanten = "BCDFGHJKLMNPQRSTVWXYZ";
constexpr std::string_view Vokale = "AEIOU";
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The main window's labels are all Arial.
FontSpec arial(int points, bool bold, const QColor& colour)
{
    return formFont(QStringLiteral("Arial"), points, bold, colour);
}

TTexturpanel* texturpanel(QWidget* eltern, const QImage& textur, QRect ort, TBevelCut aussen = bvRaised)
{
    auto* panel = new TTexturpanel(eltern);
    panel->setGeometry(ort);
    panel->setTexturbild(&textur);
    panel->setBevelOuter(aussen);
    return panel;
}

TvkPanel* flachpanel(QWidget* eltern, QRect ort, const QColor& farbe, TBevelCut aussen)
{
    auto* panel = new TvkPanel(eltern);
    panel->setZeichnen(true);
    panel->setGeometry(ort);
    panel->setColor(farbe);
    panel->setBevelOuter(aussen);
    return panel;
}

TFloat* werkzeug(TTexturpanel* leiste, const QString& text, const pictures::Picture& bunt, const pictures::Picture& grau)
{
    auto* knopf = new TFloat(leiste);
    knopf->setTexturpanel(leiste);
    knopf->setBitmap(LadeSpielbild(bunt.file));
    knopf->setBitmapInactive(LadeSpielbild(grau.file));
    knopf->setCaption1(text);
    knopf->resize(knopf->width(), LeisteHoehe - 2);
    return knopf;
}

tVKGraphicButton* bildknopf(QWidget* eltern, const pictures::Picture& oben, const pictures::Picture& unten,
                            const pictures::Picture& inaktiv, QPoint ort)
{
    auto* knopf = new tVKGraphicButton(eltern);
    knopf->setBitmapUp(LadeSpielbild(oben.file));
    knopf->setBitmapDown(LadeSpielbild(unten.file));
    knopf->setBitmapInactive(LadeSpielbild(inaktiv.file));
    knopf->setGeometry(QRect(ort, QSize(oben.width, oben.height)));
    return knopf;
}

TImage* bildfeld(QWidget* eltern, const QImage& bild, QRect ort)
{
    auto* feld = new TImage(eltern);
    feld->setPicture(bild);
    feld->setGeometry(ort);
    return feld;
}

} // namespace

void Tformmain::loadPictures()
{
    steinTextur_ = LadeSpielbild(pictures::stoneTexture.file);
    steinDunkel_ = LadeSpielbild(pictures::darkStoneTexture.file);
    textur2_ = LadeSpielbild(pictures::sandstoneTexture.file);
    panelTextur_ = LadeSpielbild(pictures::panelTexture.file);
}

void Tformmain::buildComponents()
{
    loadPictures();
    auto* flaeche = new QWidget(this);
    flaeche->setFixedSize(FlaecheBreite, FlaecheHoehe);
    setCentralWidget(flaeche);
    buildMenu();

    ui_.Texturpanel1 = texturpanel(flaeche, steinTextur_, {0, 0, FlaecheBreite, LeisteHoehe});
    buildToolBar();

    ui_.Label901 = new TLabel90(flaeche);
    ui_.Label901->setObjectName(QStringLiteral("Label901"));
    ui_.Label901->setFont(arial(TitelBreite, true, QColor(0xFF, 0xD2, 0x3C)));
    ui_.Label901->setCaption(QStringLiteral(" Lunara Kreis"));
    ui_.Label901->setBgColor(QColor(0x50, 0x5A, 0x78));
    ui_.Label901->setGeometry(0, LeisteHoehe, TitelBreite, FlaecheHoehe - LeisteHoehe);

    ui_.Texturpanel2 = texturpanel(flaeche, steinDunkel_, {TitelBreite, LeisteHoehe, FlaecheBreite - TitelBreite, SpielHoehe});
    buildGameArea();

    ui_.Texturpanel3 = texturpanel(flaeche, textur2_,
                               {TitelBreite, LeisteHoehe + SpielHoehe, FlaecheBreite - TitelBreite,
                                FlaecheHoehe - LeisteHoehe - SpielHoehe});
    buildPlayerBar();

    setFixedSize(FlaecheBreite, FlaecheHoehe + menuBar()->sizeHint().height());
}

void Tformmain::buildMenu()
{
    auto eintrag = [](QMenu* menue, const QString& text, QKeySequence taste = {}) {
        QAction* aktion = menue->addAction(text);
        aktion->setShortcut(taste);
        return aktion;
    };
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    ui_.NeuesSpiel1 = eintrag(datei, QStringLiteral("&Neues Spiel beginnen"), QKeySequence(Qt::Key_F2));
    ui_.Pause1 = eintrag(datei, QStringLiteral("Pause!"));
    ui_.Spielabbrechen1 = eintrag(datei, QStringLiteral("Laufendes Spiel &abbrechen"));
    datei->addSeparator();
    ui_.Beenden1 = eintrag(datei, QStringLiteral("Lunara Kreis &beenden"));

    QMenu* extras = menuBar()->addMenu(QStringLiteral("&Extras"));
    ui_.HighscoreTabelleansehen1 = eintrag(extras, QStringLiteral("&Highscore-Tabelle"), QKeySequence(Qt::Key_F4));
    ui_.Rtseleditor1 = eintrag(extras, QStringLiteral("&Rätseleditor"), QKeySequence(Qt::Key_F3));
    extras->addSeparator();
    ui_.Hintergrundabblenden2 = eintrag(extras, QStringLiteral("Hintergrund ab&decken"));
    ui_.Hintergrundabblenden2->setCheckable(true);
    ui_.Hintergrundfarbeeinstellen2 = eintrag(extras, QStringLiteral("Hintergrund&farben einstellen"));
    extras->addSeparator();
    ui_.Optionen2 = eintrag(extras, QStringLiteral("&Optionen"));

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    ui_.Hilfethemen1 = eintrag(hilfe, QStringLiteral("&Hilfe / Spielanleitung"), QKeySequence(Qt::Key_F1));
    ui_.VakoHomepagebesuchen1 = eintrag(hilfe, QStringLiteral("&Vako-Homepage besuchen"));
    hilfe->addSeparator();
    ui_.berWirbelrund1 = eintrag(hilfe, QStringLiteral("&Über Lunara Kreis"));

    connect(ui_.Beenden1, &QAction::triggered, this, &QWidget::close);
}

void Tformmain::buildToolBar()
{
    TTexturpanel* leiste = ui_.Texturpanel1;
    ui_.Float1 = werkzeug(leiste, QStringLiteral("Neues Spiel"), pictures::iconNewGame, pictures::iconNewGameGrey);
    ui_.Float7 = werkzeug(leiste, QStringLiteral("Pause"), pictures::iconPause, pictures::iconPauseGrey);
    ui_.Float5 = werkzeug(leiste, QStringLiteral("Highscore"), pictures::iconHighscore, pictures::iconHighscoreGrey);
    ui_.Float3 = werkzeug(leiste, QStringLiteral("Rätseleditor"), pictures::iconEditor, pictures::iconEditorGrey);
    ui_.Float8 = werkzeug(leiste, QStringLiteral("Optionen"), pictures::iconOptions, pictures::iconOptionsGrey);
    ui_.Float4 = werkzeug(leiste, QStringLiteral("Hilfe"), pictures::iconHelp, pictures::iconHelpGrey);
    ui_.Float6 = werkzeug(leiste, QStringLiteral("Minimieren"), pictures::iconMinimise, pictures::iconMinimiseGrey);
    ui_.Float2 = werkzeug(leiste, QStringLiteral("Beenden"), pictures::iconQuit, pictures::iconQuitGrey);

    int links = 6;
    for (TFloat* knopf : {ui_.Float1, ui_.Float7, ui_.Float5, ui_.Float3, ui_.Float8}) {
        knopf->move(links, 1);
        links += knopf->width() + 2;
    }
    int rechts = leiste->width() - 6;
    for (TFloat* knopf : {ui_.Float2, ui_.Float6, ui_.Float4}) {
        rechts -= knopf->width();
        knopf->move(rechts, 1);
        rechts -= 2;
    }
    ui_.Float2->OnClick = [this](QWidget*) { close(); };
}

void Tformmain::buildGameArea()
{
    QWidget* flaeche = ui_.Texturpanel2;

    ui_.Panel58 = flachpanel(flaeche, {8, Oben, BoardPictureWidth, 24}, Nachtblau, bvLowered);
    ui_.Panel58->setFont(arial(11, true, Gelb));

    ui_.Image2 = bildfeld(flaeche, QImage(), {8, Oben + 28, BoardPictureWidth, BoardPictureHeight});

    ui_.Label2 = plainLabel(flaeche, QStringLiteral("Kein Spiel aktiv"),
                            {8, ui_.Image2->geometry().bottom() + 7, BoardPictureWidth, 24}, arial(10, true, Gelb),
                            Qt::AlignCenter);
    ui_.Label2->setAutoFillBackground(true);
    QPalette meldung = ui_.Label2->palette();
    meldung.setColor(QPalette::Window, QColor(0, 0, 0));
    ui_.Label2->setPalette(meldung);

    buildLetterPanels();
    buildPausePanel();

    const int knopfZeile = ui_.KonsonantenPanel->geometry().bottom() + 11;
    ui_.tVKGraphicButton1 = bildknopf(flaeche, pictures::spinUp, pictures::spinDown, pictures::spinInactive, {8, knopfZeile});
    ui_.tVKGraphicButton2 = bildknopf(flaeche, pictures::vowelUp, pictures::vowelDown, pictures::vowelInactive, {101, knopfZeile});
    ui_.tVKGraphicButton3 = bildknopf(flaeche, pictures::solveUp, pictures::solveDown, pictures::solveInactive, {194, knopfZeile});
    for (tVKGraphicButton* knopf : {ui_.tVKGraphicButton1, ui_.tVKGraphicButton2, ui_.tVKGraphicButton3})
        knopf->setEnabled(false); // nothing is offered without a game

    plainLabel(flaeche, QStringLiteral("Zeit:"),
               {296, knopfZeile, 36, 22}, arial(9, true, QColor(0xFF, 0xFF, 0xFF)), Qt::AlignRight | Qt::AlignVCenter);
    ui_.zeitSiebenSeg = new TVKSiebenSeg2(flaeche);
    ui_.zeitSiebenSeg->setStellen(2);
    ui_.zeitSiebenSeg->setZiffernBitmap(LadeSpielbild(pictures::smallDigits.file));
    ui_.zeitSiebenSeg->move(336, knopfZeile);
    ui_.rundencaption = plainLabel(flaeche, QStringLiteral("Runde 1"),
                                   {386, knopfZeile - 2, 92, 26}, arial(12, true, QColor(0xFF, 0xFF, 0xFF)),
                                   Qt::AlignRight | Qt::AlignVCenter);

    ui_.Image1 = bildfeld(flaeche, QImage(), {484, Oben, WheelPictureSize, WheelPictureSize}); // drawn on creation
    const int reglerZeile = Oben + WheelPictureSize + 12;
    ui_.Image4 = bildfeld(flaeche, LadeSpielbild(pictures::sliderTrack.file),
                      {KnopfLinksMin, reglerZeile, pictures::sliderTrack.width, pictures::sliderTrack.height});
    ui_.Image5 = bildfeld(flaeche, LadeSpielbild(pictures::sliderKnob.file),
                      {KnopfLinksMin, reglerZeile, pictures::sliderKnob.width, pictures::sliderKnob.height});
    const FontSpec klein = arial(8, true, QColor(0xFF, 0xFF, 0xFF));
    const int breite = pictures::sliderTrack.width;
    plainLabel(flaeche, QStringLiteral("Niedrig"), {KnopfLinksMin, reglerZeile + 24, 80, 16}, klein);
    plainLabel(flaeche, QStringLiteral("Kraft"),
               {KnopfLinksMin + breite / 2 - 40, reglerZeile + 24, 80, 16}, klein, Qt::AlignCenter);
    plainLabel(flaeche, QStringLiteral("Hoch"),
               {KnopfLinksMin + breite - 80, reglerZeile + 24, 80, 16}, klein, Qt::AlignRight | Qt::AlignVCenter);
}

void Tformmain::buildLetterPanels()
{
    const QRect zeile{8, ui_.Label2->geometry().bottom() + 7, BoardPictureWidth, 36};
    auto reihe = [&](std::string_view buchstaben, int breite, int schritt) {
        const int innen = schritt * static_cast<int>(buchstaben.size()) - (schritt - breite);
        auto* panel = texturpanel(ui_.Texturpanel2, textur2_,
                                  {zeile.x() + (zeile.width() - innen - 8) / 2, zeile.y(), innen + 8, zeile.height()});
        int links = 4;
        for (char zeichen : buchstaben) {
            // Yellow is the normal state; the game colours called letters red and silver.
            auto* feld = flachpanel(panel, {links, 4, breite, zeile.height() - 8}, QColor(0xFF, 0xFF, 0), bvRaised);
            feld->setBevelWidth(2);
            feld->setFont(arial(12, true, QColor(0, 0, 0)));
            feld->setCaption(QString(QLatin1Char(zeichen)));
            feld->setCursor(Qt::PointingHandCursor);
            ui_.Buchstabenpanels.push_back(feld);
            links += schritt;
        }
        panel->hide(); // shown while a letter is awaited
        return panel;
    };
    ui_.KonsonantenPanel = reihe(Konsonanten, 20, 22);
    ui_.VokalPanel = reihe(Vokale, 20, 22);
    ui_.bonuspanel = reihe(Alphabet, 16, 17);
}

void Tformmain::buildPausePanel()
{
    ui_.Texturpanel4 = texturpanel(ui_.Texturpanel2, panelTextur_, ui_.Image2->geometry());
    ui_.Texturpanel4->setRand(true);
    ui_.Texturpanel4->setRanddicke(3);
    ui_.Texturpanel4->setRandFarbe(QColor(0x40, 0x40, 0x40));
    plainLabel(ui_.Texturpanel4, QStringLiteral("Pause"),
               {0, 30, BoardPictureWidth, 40}, arial(24, true, Nachtblau), Qt::AlignCenter);
    plainLabel(ui_.Texturpanel4, QStringLiteral("Sollten Sie eines Tages wieder bereit sein, klicken Sie bitte"),
               {0, 90, BoardPictureWidth, 20}, arial(9, false, QColor(0, 0, 0)), Qt::AlignCenter);
    ui_.VKButton3 = new TVKButton(ui_.Texturpanel4);
    ui_.VKButton3->setObjectName(QStringLiteral("VKButton3"));
    ui_.VKButton3->setCaption(QStringLiteral("HIER"));
    ui_.VKButton3->setNewStyle(true);
    ui_.VKButton3->setColor(QColor(0x60, 0xA0, 0xE0));
    ui_.VKButton3->setGeometry((BoardPictureWidth - 100) / 2, 124, 100, 26);
    ui_.Texturpanel4->hide();
}

void Tformmain::buildPlayerBar()
{
    const QImage ziffern = LadeSpielbild(pictures::largeDigits.file);
    const QImage computer = LadeSpielbild(pictures::computerMark.file);
    constexpr int Breite = 168;
    constexpr int Hoehe = 80;
    const int oben = (ui_.Texturpanel3->height() - Hoehe) / 2;
    for (int p = 1; p <= MaxSpieler; ++p) {
        ui_.displ[p] = flachpanel(ui_.Texturpanel3, {24 + 184 * (p - 1), oben, Breite, Hoehe}, QColor(0x2A, 0x2A, 0x34), bvRaised);
        ui_.displ[p]->setBevelWidth(2);
        ui_.displ[p]->setObjectName(QStringLiteral("displ%1").arg(p));

        ui_.name[p] = flachpanel(ui_.displ[p], {6, 6, Breite - 12, 24}, QColor(0, 0, 0), bvLowered);
        ui_.name[p]->setFont(arial(10, true, Gelb));
        ui_.name[p]->setCaption(QStringLiteral("- - -"));

        ui_.kon[p] = new TVKSiebenSeg2(ui_.displ[p]);
        ui_.kon[p]->setStellen(5);
        ui_.kon[p]->setZiffernBitmap(ziffern);
        ui_.kon[p]->move(8, 38);
        ui_.kon[p]->setObjectName(QStringLiteral("kon%1").arg(p));

        ui_.compi[p] = bildfeld(ui_.displ[p], computer, {140, 46, pictures::computerMark.width, pictures::computerMark.height});
        ui_.compi[p]->hide(); // marks a computer player during a game
    }

    // The bonus solution grid lies in this bar, over the panels of the players who wait, so that
    // the board with the letters just uncovered stays in sight while the solution is typed.
    ui_.Texturpanel5 = flachpanel(ui_.Texturpanel3, {0, 0, BonusRasterBreite + 6, BonusRasterHoehe + 6},
                                  QColor(0xC0, 0xC0, 0xC0), bvRaised);
    ui_.Texturpanel5->setObjectName(QStringLiteral("Texturpanel5"));
    ui_.bonusloesenpanel = new TvkPanel(ui_.Texturpanel5);
    ui_.bonusloesenpanel->setObjectName(QStringLiteral("bonusloesenpanel"));
    ui_.bonusloesenpanel->setGeometry(3, 3, BonusRasterBreite, BonusRasterHoehe);
    ui_.Texturpanel5->hide();
}

} // namespace vk
