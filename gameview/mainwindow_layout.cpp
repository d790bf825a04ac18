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
#include "components/image.h"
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
constexpr int AreaWidth = 792;
// AreaHeight is the area below the menu bar only; buildComponents adds the menu bar's height when
// it fixes the window size.
constexpr int AreaHeight = 552;
// Tool bar 41 plus game area 382 leaves 552 − 423 = 129 pixels for the player bar at the bottom.
constexpr int BarHeight = 41;      // tool bar
constexpr int GameHeight = 382;    // game area
// The side title's font is also set to 28 points from this constant.
constexpr int TitleWidth = 28;     // side title
constexpr int BoardTop = 28;       // top edge of the board and of the wheel in the game area
// The slider track and the knob both start at this x. Dragging later moves the knob through
// game_.SetKnob, so the track's left edge matches the lowest power.
constexpr int KnobLeftMin = Wheel::KnobLeftMin; // left edge of the slider knob at the lowest power (the rules own it)

const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor NightBlue(0x14, 0x28, 0x6E);

// Each string becomes one row of clickable panels, in this order. LetterPanelWidgets then holds 21
// consonants, 5 vowels and 26 bonus letters, 52 in all.
constexpr std::string_view Consonants = "BCDFGHJKLMNPQRSTVWXYZ";
constexpr std::string_view Vowels = "AEIOU";
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The main window's labels are all Arial.
FontSpec arial(int points, bool bold, const QColor& colour)
{
    return formFont(QStringLiteral("Arial"), points, bold, colour);
}

// The panel is given the texture's address, not a copy, so the picture must outlive the panel.
// That is why the textures are members of the window and are loaded before any panel is made.
TTexturpanel* texturpanel(QWidget* parent, const QImage& texture, QRect geometry, TBevelCut outer = bvRaised)
{
    auto* panel = new TTexturpanel(parent);
    panel->setGeometry(geometry);
    panel->setTexturbild(&texture);
    panel->setBevelOuter(outer);
    return panel;
}

TvkPanel* flatPanel(QWidget* parent, QRect geometry, const QColor& colour, TBevelCut outer)
{
    auto* panel = new TvkPanel(parent);
    panel->setZeichnen(true);
    panel->setGeometry(geometry);
    panel->setColor(colour);
    panel->setBevelOuter(outer);
    return panel;
}

// Each tool button keeps its own width and is made 39 pixels high. Placed at y 1, it leaves one
// pixel above and below inside the 41-pixel bar. The grey picture is the inactive look.
TFloat* tool(TTexturpanel* bar, const QString& text, const pictures::Picture& colourful, const pictures::Picture& grey)
{
    auto* button = new TFloat(bar);
    button->setTexturpanel(bar);
    button->setBitmap(LoadGamePicture(colourful.file));
    button->setBitmapInactive(LoadGamePicture(grey.file));
    button->setCaption1(text);
    button->resize(button->width(), BarHeight - 2);
    return button;
}

// Only the position comes from the caller; the button's size is taken from the up picture's stated
// width and height.
tVKGraphicButton* pictureButton(QWidget* parent, const pictures::Picture& up, const pictures::Picture& down,
                            const pictures::Picture& inactive, QPoint geometry)
{
    auto* button = new tVKGraphicButton(parent);
    button->setBitmapUp(LoadGamePicture(up.file));
    button->setBitmapDown(LoadGamePicture(down.file));
    button->setBitmapInactive(LoadGamePicture(inactive.file));
    button->setGeometry(QRect(geometry, QSize(up.width, up.height)));
    return button;
}

TImage* pictureField(QWidget* parent, const QImage& pictureImage, QRect geometry)
{
    auto* image = new TImage(parent);
    image->setPicture(pictureImage);
    image->setGeometry(geometry);
    return image;
}

} // namespace

// These four images must be filled before the textured panels point at them. A missing file leaves
// an empty picture rather than failing.
void Tformmain::loadPictures()
{
    steintextur = LoadGamePicture(pictures::stoneTexture.file);
    steindunkel = LoadGamePicture(pictures::darkStoneTexture.file);
    textur2 = LoadGamePicture(pictures::sandstoneTexture.file);
    paneltextur = LoadGamePicture(pictures::panelTexture.file);
}

// The order matters. buildToolBar reads the tool bar panel's width, buildGameArea needs its parent
// panel, and buildPlayerBar reads the player bar's height, so each panel is placed before its
// contents are built.
void Tformmain::buildComponents()
{
    loadPictures();
    auto* area = new QWidget(this);
    area->setFixedSize(AreaWidth, AreaHeight);
    setCentralWidget(area);
    buildMenu();

    ui_.Texturpanel1 = texturpanel(area, steintextur, {0, 0, AreaWidth, BarHeight});
    buildToolBar();

    ui_.Label901 = new TLabel90(area);
    ui_.Label901->setObjectName(QStringLiteral("Label901"));
    ui_.Label901->setFont(arial(TitleWidth, true, QColor(0xFF, 0xD2, 0x3C)));
    ui_.Label901->setCaption(QStringLiteral(" Lunara Kreis"));
    ui_.Label901->setBgColor(QColor(0x50, 0x5A, 0x78));
    // The title runs down the left edge from the tool bar's bottom (y 41) to the area's bottom, 28
    // × 511 pixels.
    ui_.Label901->setGeometry(0, BarHeight, TitleWidth, AreaHeight - BarHeight);

    // The game area sits right of the title: x 28, y 41, 764 × 382.
    ui_.Texturpanel2 = texturpanel(area, steindunkel, {TitleWidth, BarHeight, AreaWidth - TitleWidth, GameHeight});
    buildGameArea();

    // The player bar takes the rest: y 423, 764 × 129.
    ui_.Texturpanel3 = texturpanel(area, textur2,
                               {TitleWidth, BarHeight + GameHeight, AreaWidth - TitleWidth,
                                AreaHeight - BarHeight - GameHeight});
    buildPlayerBar();

    // The window cannot be resized. Its height is the 552-pixel area plus the menu bar's preferred
    // height.
    setFixedSize(AreaWidth, AreaHeight + menuBar()->sizeHint().height());
}

void Tformmain::buildMenu()
{
    // An empty key sequence leaves the entry without a shortcut.
    auto entry = [](QMenu* menu, const QString& text, QKeySequence shortcut = {}) {
        QAction* action = menu->addAction(text);
        action->setShortcut(shortcut);
        return action;
    };
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&Datei"));
    ui_.NeuesSpiel1 = entry(fileMenu, QStringLiteral("&Neues Spiel beginnen"), QKeySequence(Qt::Key_F2));
    ui_.Pause1 = entry(fileMenu, QStringLiteral("Pause!"));
    ui_.Spielabbrechen1 = entry(fileMenu, QStringLiteral("Laufendes Spiel &abbrechen"));
    fileMenu->addSeparator();
    ui_.Beenden1 = entry(fileMenu, QStringLiteral("Lunara Kreis &beenden"));

    QMenu* extras = menuBar()->addMenu(QStringLiteral("&Extras"));
    ui_.HighscoreTabelleansehen1 = entry(extras, QStringLiteral("&Highscore-Tabelle"), QKeySequence(Qt::Key_F4));
    ui_.Rtseleditor1 = entry(extras, QStringLiteral("&Rätseleditor"), QKeySequence(Qt::Key_F3));
    extras->addSeparator();
    ui_.Hintergrundabblenden2 = entry(extras, QStringLiteral("Hintergrund ab&decken"));
    // Checkable, so the action flips its own check mark before Hintergrundabblenden2Click reads
    // it.
    ui_.Hintergrundabblenden2->setCheckable(true);
    ui_.Hintergrundfarbeeinstellen2 = entry(extras, QStringLiteral("Hintergrund&farben einstellen"));
    extras->addSeparator();
    ui_.Optionen2 = entry(extras, QStringLiteral("&Optionen"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    ui_.Hilfethemen1 = entry(help, QStringLiteral("&Hilfe / Spielanleitung"), QKeySequence(Qt::Key_F1));
    ui_.VakoHomepagebesuchen1 = entry(help, QStringLiteral("&Vako-Homepage besuchen"));
    help->addSeparator();
    ui_.berWirbelrund1 = entry(help, QStringLiteral("&Über Lunara Kreis"));

    // Quitting from the menu goes through QWidget::close, the same as the tool bar's Beenden
    // button, so both reach closeEvent.
    connect(ui_.Beenden1, &QAction::triggered, this, &QWidget::close);
}

void Tformmain::buildToolBar()
{
    TTexturpanel* bar = ui_.Texturpanel1;
    ui_.Float1 = tool(bar, QStringLiteral("Neues Spiel"), pictures::iconNewGame, pictures::iconNewGameGrey);
    ui_.Float7 = tool(bar, QStringLiteral("Pause"), pictures::iconPause, pictures::iconPauseGrey);
    ui_.Float5 = tool(bar, QStringLiteral("Highscore"), pictures::iconHighscore, pictures::iconHighscoreGrey);
    ui_.Float3 = tool(bar, QStringLiteral("Rätseleditor"), pictures::iconEditor, pictures::iconEditorGrey);
    ui_.Float8 = tool(bar, QStringLiteral("Optionen"), pictures::iconOptions, pictures::iconOptionsGrey);
    ui_.Float4 = tool(bar, QStringLiteral("Hilfe"), pictures::iconHelp, pictures::iconHelpGrey);
    ui_.Float6 = tool(bar, QStringLiteral("Minimieren"), pictures::iconMinimise, pictures::iconMinimiseGrey);
    ui_.Float2 = tool(bar, QStringLiteral("Beenden"), pictures::iconQuit, pictures::iconQuitGrey);

    // The left group is laid out from x 6 with 2-pixel gaps.
    int left = 6;
    for (TFloat* button : {ui_.Float1, ui_.Float7, ui_.Float5, ui_.Float3, ui_.Float8}) {
        button->move(left, 1);
        left += button->width() + 2;
    }
    // The right group is laid out from the bar's right edge inward, so Float2 ends up rightmost.
    // On a 792-wide bar with a 60-wide Float2, right starts at 786 and Float2 stands at 726; the
    // next button then ends at 724.
    int right = bar->width() - 6;
    for (TFloat* button : {ui_.Float2, ui_.Float6, ui_.Float4}) {
        right -= button->width();
        button->move(right, 1);
        right -= 2;
    }
    // Float2 closes the window directly rather than through the Beenden1 action.
    ui_.Float2->OnClick = [this](QWidget*) { close(); };
}

void Tformmain::buildGameArea()
{
    QWidget* area = ui_.Texturpanel2;

    // The subject line sits at y 28 and is 24 high. The board picture starts four pixels below it,
    // at y 56.
    ui_.Panel58 = flatPanel(area, {8, BoardTop, BoardPictureWidth, 24}, NightBlue, bvLowered);
    ui_.Panel58->setFont(arial(11, true, Yellow));

    // The picture starts empty; the board is painted into it later.
    ui_.Image2 = pictureField(area, QImage(), {8, BoardTop + 28, BoardPictureWidth, BoardPictureHeight});

    // QRect::bottom() is top + height − 1, so this leaves a 7-pixel gap below the board.
    ui_.Label2 = plainLabel(area, QStringLiteral("Kein Spiel aktiv"),
                            {8, ui_.Image2->geometry().bottom() + 7, BoardPictureWidth, 24}, arial(10, true, Yellow),
                            Qt::AlignCenter);
    // Filling the background with the palette's window colour gives the message line its black
    // ground.
    ui_.Label2->setAutoFillBackground(true);
    QPalette palette = ui_.Label2->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0));
    ui_.Label2->setPalette(palette);

    // The letter rows are placed below Label2, and the action buttons below the consonant row, so
    // these calls must follow Label2 and precede the buttons.
    buildLetterPanels();
    buildPausePanel();

    // All three letter rows share letterRow's top and height, so the consonant row's bottom also
    // stands for the other two.
    const int buttonLine = ui_.KonsonantenPanel->geometry().bottom() + 11;
    // The three buttons stand 93 pixels apart, at x 8, 101 and 194.
    ui_.tVKGraphicButton1 = pictureButton(area, pictures::spinUp, pictures::spinDown, pictures::spinInactive, {8, buttonLine});
    ui_.tVKGraphicButton2 = pictureButton(area, pictures::vowelUp, pictures::vowelDown, pictures::vowelInactive, {101, buttonLine});
    ui_.tVKGraphicButton3 = pictureButton(area, pictures::solveUp, pictures::solveDown, pictures::solveInactive, {194, buttonLine});
    for (tVKGraphicButton* button : {ui_.tVKGraphicButton1, ui_.tVKGraphicButton2, ui_.tVKGraphicButton3})
        button->setEnabled(false); // nothing is offered without a game

    plainLabel(area, QStringLiteral("Zeit:"),
               {296, buttonLine, 36, 22}, arial(9, true, QColor(0xFF, 0xFF, 0xFF)), Qt::AlignRight | Qt::AlignVCenter);
    ui_.zeitSiebenSeg = new TVKSiebenSeg2(area);
    // Two digits for the time display.
    ui_.zeitSiebenSeg->setStellen(2);
    ui_.zeitSiebenSeg->setZiffernBitmap(LoadGamePicture(pictures::smallDigits.file));
    ui_.zeitSiebenSeg->move(336, buttonLine);
    ui_.rundencaption = plainLabel(area, QStringLiteral("Runde 1"),
                                   {386, buttonLine - 2, 92, 26}, arial(12, true, QColor(0xFF, 0xFF, 0xFF)),
                                   Qt::AlignRight | Qt::AlignVCenter);

    ui_.Image1 = pictureField(area, QImage(), {484, BoardTop, WheelPictureSize, WheelPictureSize}); // drawn on creation
    // The slider line lies 12 pixels below the wheel picture.
    const int dialLine = BoardTop + WheelPictureSize + 12;
    ui_.Image4 = pictureField(area, LoadGamePicture(pictures::sliderTrack.file),
                      {KnobLeftMin, dialLine, pictures::sliderTrack.width, pictures::sliderTrack.height});
    ui_.Image5 = pictureField(area, LoadGamePicture(pictures::sliderKnob.file),
                      {KnobLeftMin, dialLine, pictures::sliderKnob.width, pictures::sliderKnob.height});
    const FontSpec small = arial(8, true, QColor(0xFF, 0xFF, 0xFF));
    const int trackWidth = pictures::sliderTrack.width;
    // Below the track, "Niedrig" is left-aligned at its start and "Kraft" is centred on its
    // middle. "Hoch" is right-aligned so that it ends where the track ends.
    plainLabel(area, QStringLiteral("Niedrig"), {KnobLeftMin, dialLine + 24, 80, 16}, small);
    plainLabel(area, QStringLiteral("Kraft"),
               {KnobLeftMin + trackWidth / 2 - 40, dialLine + 24, 80, 16}, small, Qt::AlignCenter);
    plainLabel(area, QStringLiteral("Hoch"),
               {KnobLeftMin + trackWidth - 80, dialLine + 24, 80, 16}, small, Qt::AlignRight | Qt::AlignVCenter);
}

void Tformmain::buildLetterPanels()
{
    const QRect letterRow{8, ui_.Label2->geometry().bottom() + 7, BoardPictureWidth, 36};
    auto row = [&](std::string_view letters, int panelWidth, int stride) {
        // inner is the width of the panels plus the gaps between them, without a trailing gap.
        // Consonants give 22·21 − 2 = 460, vowels 22·5 − 2 = 108, and the alphabet 17·26 − 1 =
        // 441.
        const int inner = stride * static_cast<int>(letters.size()) - (stride - panelWidth);
        // The holder is inner + 8 wide, matching the 4-pixel margin on each side, and is centred
        // horizontally on the board's width.
        auto* panel = texturpanel(ui_.Texturpanel2, textur2,
                                  {letterRow.x() + (letterRow.width() - inner - 8) / 2, letterRow.y(), inner + 8, letterRow.height()});
        int left = 4;
        for (char character : letters) {
            // Yellow is the normal state; the game colours called letters red and silver.
            auto* letterPanel = flatPanel(panel, {left, 4, panelWidth, letterRow.height() - 8}, QColor(0xFF, 0xFF, 0), bvRaised);
            letterPanel->setBevelWidth(2);
            letterPanel->setFont(arial(12, true, QColor(0, 0, 0)));
            // The caption is the letter itself; a click sends the caption's first character to the
            // game.
            letterPanel->setCaption(QString(QLatin1Char(character)));
            letterPanel->setCursor(Qt::PointingHandCursor);
            ui_.LetterPanelWidgets.push_back(letterPanel);
            left += stride;
        }
        // All three rows are made hidden at the same height below the message line.
        panel->hide(); // shown while a letter is awaited
        return panel;
    };
    ui_.KonsonantenPanel = row(Consonants, 20, 22);
    ui_.VokalPanel = row(Vowels, 20, 22);
    ui_.bonuspanel = row(Alphabet, 16, 17);
}

void Tformmain::buildPausePanel()
{
    // The pause panel covers exactly the board picture's rectangle. Made after Image2 in the same
    // parent, it is stacked above it.
    ui_.Texturpanel4 = texturpanel(ui_.Texturpanel2, paneltextur, ui_.Image2->geometry());
    ui_.Texturpanel4->setRand(true);
    ui_.Texturpanel4->setRanddicke(3);
    ui_.Texturpanel4->setRandFarbe(QColor(0x40, 0x40, 0x40));
    plainLabel(ui_.Texturpanel4, QStringLiteral("Pause"),
               {0, 30, BoardPictureWidth, 40}, arial(24, true, NightBlue), Qt::AlignCenter);
    plainLabel(ui_.Texturpanel4, QStringLiteral("Sollten Sie eines Tages wieder bereit sein, klicken Sie bitte"),
               {0, 90, BoardPictureWidth, 20}, arial(9, false, QColor(0, 0, 0)), Qt::AlignCenter);
    ui_.VKButton3 = new TVKButton(ui_.Texturpanel4);
    ui_.VKButton3->setObjectName(QStringLiteral("VKButton3"));
    ui_.VKButton3->setCaption(QStringLiteral("HIER"));
    ui_.VKButton3->setNewStyle(true);
    ui_.VKButton3->setColor(QColor(0x60, 0xA0, 0xE0));
    // The button is centred on the board's width: (width − 100) / 2.
    ui_.VKButton3->setGeometry((BoardPictureWidth - 100) / 2, 124, 100, 26);
    ui_.Texturpanel4->hide();
}

void Tformmain::buildPlayerBar()
{
    // The digit and computer pictures are loaded once and given to every player's panel.
    const QImage digits = LoadGamePicture(pictures::largeDigits.file);
    const QImage computer = LoadGamePicture(pictures::computerMark.file);
    constexpr int PanelWidth = 168;
    constexpr int PanelHeight = 80;
    // The panels are centred vertically in the bar: (129 − 80) / 2 = 24.
    const int top = (ui_.Texturpanel3->height() - PanelHeight) / 2;
    // The player arrays are filled from index 1 to MaxPlayers; index 0 is not set here.
    for (int p = 1; p <= MaxPlayers; ++p) {
        // Panels are 168 wide with a 16-pixel gap, so players 1, 2 and 3 start at x 24, 208 and
        // 392.
        ui_.displ[p] = flatPanel(ui_.Texturpanel3, {24 + 184 * (p - 1), top, PanelWidth, PanelHeight}, QColor(0x2A, 0x2A, 0x34), bvRaised);
        ui_.displ[p]->setBevelWidth(2);
        ui_.displ[p]->setObjectName(QStringLiteral("displ%1").arg(p));

        ui_.name[p] = flatPanel(ui_.displ[p], {6, 6, PanelWidth - 12, 24}, QColor(0, 0, 0), bvLowered);
        ui_.name[p]->setFont(arial(10, true, Yellow));
        ui_.name[p]->setCaption(QStringLiteral("- - -"));

        // Five digits show the player's money.
        ui_.kon[p] = new TVKSiebenSeg2(ui_.displ[p]);
        ui_.kon[p]->setStellen(5);
        ui_.kon[p]->setZiffernBitmap(digits);
        ui_.kon[p]->move(8, 38);
        ui_.kon[p]->setObjectName(QStringLiteral("kon%1").arg(p));

        ui_.compi[p] = pictureField(ui_.displ[p], computer, {140, 46, pictures::computerMark.width, pictures::computerMark.height});
        // The mark is made hidden.
        ui_.compi[p]->hide(); // marks a computer player during a game
    }

    // The bonus solution grid lies in this bar, over the panels of the players who wait, so that
    // the board with the letters just uncovered stays in sight while the solution is typed.
    ui_.Texturpanel5 = flatPanel(ui_.Texturpanel3, {0, 0, BonusGridWidth + 6, BonusGridHeight + 6},
                                  QColor(0xC0, 0xC0, 0xC0), bvRaised);
    ui_.Texturpanel5->setObjectName(QStringLiteral("Texturpanel5"));
    ui_.bonusloesenpanel = new TvkPanel(ui_.Texturpanel5);
    ui_.bonusloesenpanel->setObjectName(QStringLiteral("bonusloesenpanel"));
    ui_.bonusloesenpanel->setGeometry(3, 3, BonusGridWidth, BonusGridHeight);
    // Its picture covers it whole: what lies below is not painted first at every blink.
    ui_.bonusloesenpanel->setAttribute(Qt::WA_OpaquePaintEvent);
    // The bonus grid stays hidden until the game needs it.
    ui_.Texturpanel5->hide();
}

} // namespace vk
