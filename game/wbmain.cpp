#include "game/wbmain.h"

#include "components/objektcontainer.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/float.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "game/bilder.h"
#include "game/bildfeld.h"
#include "game/rad.h"
#include "game/tafel.h"
#include "platform/display.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QShowEvent>

namespace vk {

Tformmain* formmain = nullptr;

namespace {

// The plain box of the application: its title and an OK button.
void showPlainBox(const QString& text)
{
    messageBox(QGuiApplication::applicationDisplayName().isEmpty() ? Anwendungstitel
                                                                   : QGuiApplication::applicationDisplayName(),
               text);
}

} // namespace

QImage LadeSpielbild(std::string_view datei)
{
    return QImage(programFolder() + QLatin1Char('/') + QString::fromUtf8(datei.data(), static_cast<qsizetype>(datei.size())));
}

Tformmain::Tformmain(QWidget* parent) : QMainWindow(parent), game_(*this)
{
    setWindowTitle(Anwendungstitel);
    buildComponents();
    connectInput();
    FormCreate();
    formmain = this;
}

Tformmain::~Tformmain()
{
    if (formmain == this)
        formmain = nullptr;
}

void Tformmain::FormCreate()
{
    Sound = std::make_unique<TSoundClass>();
    const bool highColour = highColourDepth();
    if (!highColour)
        for (TTexturpanel* panel : {ui_.Texturpanel1, ui_.Texturpanel3, ui_.Texturpanel2, ui_.bonuspanel,
                                    ui_.KonsonantenPanel, ui_.VokalPanel})
            panel->setTexturbild(nullptr);
    game_.FormCreate(ui_.Image1->width(), highColour);
    radGrund_ = LadeSpielbild(bilder::rad.datei);
    WheelStepped();
}

void Tformmain::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& fehler) {
        showPlainBox(fromAnsi(fehler.what()));
    }
}

void Tformmain::connectInput()
{
    for (TvkPanel* panel : ui_.Buchstabenpanels)
        panel->OnClick = [this, panel](QWidget*) {
            guarded([&] {
                const std::string buchstabe = toAnsi(panel->caption());
                if (!buchstabe.empty())
                    game_.Panel69Click(buchstabe[0]);
            });
        };
    ui_.Float7->OnClick = [this](QWidget*) { guarded([&] { game_.Pause1Click(); }); };
    connect(ui_.Pause1, &QAction::triggered, this, [this] { guarded([&] { game_.Pause1Click(); }); });
    ui_.VKButton3->OnClick = [this](QWidget*) { guarded([&] { game_.VKButton3Click(); }); };
}

void Tformmain::keyPressEvent(QKeyEvent* event)
{
    const std::string zeichen = toAnsi(event->text());
    if (zeichen.empty()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    guarded([&] {
        for (char taste : zeichen)
            game_.FormKeyPress(taste);
    });
}

void Tformmain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window coming back from the task bar is not shown anew.
    if (event->spontaneous())
        return;
    try {
        FormShow();
    } catch (const std::exception& fehler) {
        showPlainBox(fromAnsi(fehler.what()));
    }
}

void Tformmain::FormShow()
{
    Klickzaehler = 0;
    BonusRasterBild = QImage(ui_.bonusloesenpanel->size(), QImage::Format_RGB32);
    BonusRasterBild.fill(Qt::white);
    const bool first = !game_.ersteAnzeigeVorbei();
    game_.FormShow();
    if (first) {
        Sound->OwnFiles = game_.settings.OwnFiles;
        SetzeTafelSchrift();
    }
}

void Tformmain::SetzeTafelSchrift()
{
    FontSpec schrift = ui_.Panel58->font();
    schrift.face = game_.settings.zeisatz;
    ui_.Panel58->setFont(schrift);
    game_.ZeichneTafel();
}

void Tformmain::closeEvent(QCloseEvent* event)
{
    try {
        if (!FormCloseQuery()) {
            event->ignore();
            return;
        }
        FormClose();
    } catch (const std::exception& fehler) {
        showPlainBox(fromAnsi(fehler.what()));
    }
    event->accept();
}

bool Tformmain::FormCloseQuery()
{
    if (!game_.state.SpielLaeuft)
        return true;
    return messageBox(QStringLiteral("Frage"), QStringLiteral("Wollen Sie Lunara Kreis wirklich beenden?"),
                      MsgIcon::Question, MsgButtons::YesNo)
           == MsgAnswer::Yes;
}

void Tformmain::FormClose()
{
    if (Sound) {
        try {
            game_.SchreibeEinstellungen();
        } catch (const std::exception& fehler) {
            showPlainBox(fromAnsi(fehler.what()));
        }
    }
    Sound.reset();
    if (AnwendungBeenden)
        AnwendungBeenden();
}

// ---- The display of the game ---------------------------------------------------------------------

void Tformmain::paintOnBoard(const std::function<void(QPainter&)>& paint)
{
    {
        QPainter p(&ui_.Image2->picture());
        paint(p);
    }
    ui_.Image2->paintNow();
}

void Tformmain::BoardChanged()
{
    ui_.Image2->setPicture(paintBoard(ui_.Image2->size(), boardViewOf(game_.state, game_.settings, game_.Animationen.get())));
    ui_.Image2->paintNow();
}

void Tformmain::CellChanged(int nr)
{
    const BoardView view = boardViewOf(game_.state, game_.settings, game_.Animationen.get());
    paintOnBoard([&](QPainter& p) { ZeichneFeld(p, view, nr); });
}

void Tformmain::FlipFrameShown(int nr)
{
    const BoardView view = boardViewOf(game_.state, game_.settings, game_.Animationen.get());
    paintOnBoard([&](QPainter& p) { paintFlipFrame(p, view, nr); });
}

void Tformmain::SubjectShown(const std::string& text)
{
    ui_.Panel58->setCaption(fromAnsi(text));
}

void Tformmain::MoneyShown(int player, std::int32_t value)
{
    ui_.kon[player]->setWert(value);
}

void Tformmain::MessageShown(const std::string& text)
{
    ui_.Label2->setText(fromAnsi(text));
    ui_.Label2->repaint();
}

void Tformmain::ActionsOffered(bool spin, bool vowel, bool solve)
{
    ui_.tVKGraphicButton1->setEnabled(spin);
    ui_.tVKGraphicButton2->setEnabled(vowel);
    ui_.tVKGraphicButton3->setEnabled(solve);
}

void Tformmain::LetterPanelsShown(LetterPanels panels, bool shown)
{
    TTexturpanel* panel = panels == LetterPanels::Consonants ? ui_.KonsonantenPanel
                          : panels == LetterPanels::Vowels   ? ui_.VokalPanel
                                                             : ui_.bonuspanel;
    panel->setVisible(shown);
}

void Tformmain::SoundPlayed(int soundId)
{
    if (Sound)
        Sound->einenSoundAbspielen(soundId);
}

void Tformmain::CommentShown(const std::string& text)
{
    // The plain box of the application until the game's own comment box takes its place.
    showPlainBox(fromAnsi(text));
}

void Tformmain::WheelStepped()
{
    ui_.Image1->setPicture(wheelPicture(radGrund_, game_.state.RadPunkte, game_.state.Markerposition));
}

void Tformmain::TimeShown(std::int32_t seconds)
{
    ui_.zeitSiebenSeg->setWert(seconds);
}

void Tformmain::PauseShown(bool shown)
{
    ui_.Texturpanel4->setVisible(shown);
}

} // namespace vk
