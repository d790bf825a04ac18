#include "gameview/mainwindow.h"

#include "components/objektcontainer.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/float.h"
#include "components/formparts.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "gameview/screencover.h"
#include "gameview/assetcheck.h"
#include "gameview/startuphints.h"
#include "components/xml.h"
#include "components/pictures.h"
#include "gameview/commentbox.h"
#include "gameview/optionsdialog.h"
#include "components/image.h"
#include "gameview/wheelpicture.h"
#include "gameview/boardpicture.h"
#include "platform/widgets/display.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/applicationtitle.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/registry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QShowEvent>

#include <utility>

namespace vk {

namespace {

// The plain box of the application: its title and an OK button.
void showPlainBox(const QString& text)
{
    messageBox(applicationTitle(), text);
}

// "<description>: <error class>/<message>" in the plain box, as every caught error is reported.
void reportError(const QString& description, const std::exception& error)
{
    showPlainBox(description.arg(QString::fromLatin1(exceptionClassName(error)), errorText(error)));
}

} // namespace

QImage LoadGamePicture(std::string_view fileName)
{
    return readPictureFile(programFolder() + QLatin1Char('/') + QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
}

Tformmain::Tformmain(QWidget* parent, PuzzleStore& puzzles) : QMainWindow(parent), game_(*this, puzzles)
{
    setWindowTitle(GameTitle);
    buildComponents();
    FormCreate();
    ConnectInputs();
    ConnectCommands();
    CreateRoundForms();
    ConnectRoundInputs();
}

Tformmain::~Tformmain() = default;

void Tformmain::FormCreate()
{
    Sound = std::make_unique<TSoundClass>();
    const bool highColour = highColourDepth();
    if (!highColour)
        for (TTexturpanel* panel : {ui_.Texturpanel1, ui_.Texturpanel3, ui_.Texturpanel2, ui_.bonuspanel,
                                    ui_.KonsonantenPanel, ui_.VokalPanel})
            panel->setTexturbild(nullptr);
    game_.FormCreate(highColour);
    BerechneRadPunkte(radPunkte_, ui_.Image1->width());
    wheelGround_ = LoadGamePicture(pictures::wheel.file);
    WheelStepped();
}

void Tformmain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window coming back from the task bar is not shown anew.
    if (event->spontaneous())
        return;
    try {
        FormShow();
    } catch (const std::exception& failure) {
        showPlainBox(errorText(failure));
    }
}

void Tformmain::FormShow()
{
    game_.testButtons().resetClickCount();
    BonusRasterBild = QImage(ui_.bonusloesenpanel->size(), QImage::Format_RGB32);
    BonusRasterBild.fill(Qt::white);
    bonusGridDrawn_.reset();
    const bool first = !game_.firstShowOver();
    if (first && dialogs_.options)
        dialogs_.options->setCurrentPage(0); // the options open on "Grafik" the first time
    loadLetterPictures();
    game_.FormShow({[this] { showStartHints(); }, [this] { loadSoundSetTree(); }});
    if (first) {
        // The options show the letter style of the setting from the start (and at each of
        // their own shows).
        if (dialogs_.options)
            dialogs_.options->ChooseLetterKind(game_.settings().zeigeGerenderte);
        Sound->OwnFiles = game_.settings().OwnFiles;
        SetzeTafelSchrift();
        if (game_.settings().abdecken)
            SetCover(true);
    }
}

void Tformmain::loadLetterPictures()
{
    Animationen = std::make_unique<tObjektContainer>();
    try {
        Animationen->LoadContainer(programFile(pictures::tileContainerFile));
    } catch (const std::exception& error) {
        reportError(QStringLiteral("Fehler beim Laden der Animationen: %1/%2"), error);
    }
}

void Tformmain::showStartHints()
{
    try {
        HinweisSchriftgroesse();
        HinweisFarbtiefe(game_.state().HoheFarbtiefe);
        HinweisAufloesung();
    } catch (const std::exception& error) {
        reportError(QStringLiteral("Fehler beim Prüfen der Darstellungs-Eigenschaften: %1/%2"), error);
    }
}

void Tformmain::loadSoundSetTree()
{
    if (game_.settings().nimmKlangset)
        readSoundSetFile();
    else
        Klangsetbaum = std::make_unique<TXML>();
}

void Tformmain::readSoundSetFile()
{
    Klangsetbaum = std::make_unique<TXML>();
    if (!QFileInfo(game_.settings().Klangsetname).isFile())
        return;
    try {
        LoadSoundSetWithCheck(*Klangsetbaum, game_.settings().Klangsetname);
    } catch (const std::exception& error) {
        reportError(QStringLiteral("Fehler beim Laden des Klangsets: %1/%2"), error);
    }
}

void Tformmain::SetzeTafelSchrift()
{
    FontSpec typeface = ui_.Panel58->font();
    typeface.face = game_.settings().zeisatz;
    ui_.Panel58->setFont(typeface);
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
    } catch (const std::exception& failure) {
        showPlainBox(errorText(failure));
    }
    event->accept();
}

bool Tformmain::FormCloseQuery()
{
    if (!game_.state().SpielLaeuft)
        return true;
    if (askBeforeClosing_) {
        askingToClose_ = true;
        endRequested_ = false;
        const auto asked = qScopeGuard([this] { askingToClose_ = false; });
        const MsgAnswer answer = messageBox(QStringLiteral("Frage"), QStringLiteral("Wollen Sie Lunara Kreis wirklich beenden?"),
                                            MsgIcon::Question, MsgButtons::YesNo);
        // A request to end that came while the question stood is its answer.
        if (answer != MsgAnswer::Yes && !std::exchange(endRequested_, false))
            return false;
    }
    game_.CancelGame();
    return true;
}

bool Tformmain::CloseOnRequest()
{
    if (askingToClose_) {
        // The window is closing already and asks whether to: a second close would be refused
        // and the request lost. The request answers the question instead; the close then goes on.
        endRequested_ = true;
        for (QWidget* shownWindow : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(shownWindow); dialog && dialog->isVisible() && dialog->isModal())
                dialog->reject();
        return true;
    }
    askBeforeClosing_ = false;
    const bool closed = close();
    askBeforeClosing_ = true;
    return closed;
}

void Tformmain::FormClose()
{
    if (Sound) {
        try {
            game_.WriteSettings();
        } catch (const RegistryError& failure) {
            if (isNewRegistryFailure(failure)) // shown once in a run, not again at the close
                showPlainBox(errorText(failure));
        } catch (const std::exception& failure) {
            showPlainBox(errorText(failure));
        }
    }
    Sound.reset();
    CloseSpeechBubble();
    highscore_.SaveHighscoreIfChanged(); // a table that did not change is not written again
    if (quitApplication_)
        quitApplication_();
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
    ui_.Image2->setPicture(paintBoard(ui_.Image2->size(), boardViewOf(game_.state(), game_.settings(), Animationen.get())));
    ui_.Image2->paintNow();
}

void Tformmain::CellChanged(int nr)
{
    const BoardView view = boardViewOf(game_.state(), game_.settings(), Animationen.get());
    paintOnBoard([&](QPainter& p) { ZeichneFeld(p, view, nr); });
}

void Tformmain::FlipFrameShown(int nr)
{
    const BoardView view = boardViewOf(game_.state(), game_.settings(), Animationen.get());
    paintOnBoard([&](QPainter& p) { paintFlipFrame(p, view, nr); });
}

bool Tformmain::HasFlipFrame(char letter, int frame) const
{
    return Animationen && Animationen->Exists(pictures::flipFrameName(letter, frame));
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
    // Centred in its line; one too long keeps its start and ends in "…" rather than losing both ends.
    const QString message = fromAnsi(text);
    ui_.Label2->setText(QFontMetrics(ui_.Label2->font()).elidedText(message, Qt::ElideRight, ui_.Label2->contentsRect().width()));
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
    // Notices go into the game's comment box, without its check box; a window still being built
    // has none yet and uses the application's plain box.
    if (dialogs_.comment)
        ShowComment(*dialogs_.comment, fromAnsi(text), false);
    else
        showPlainBox(fromAnsi(text));
}

void Tformmain::WheelStepped()
{
    ui_.Image1->setPicture(wheelPicture(wheelGround_, radPunkte_, game_.state().Markerposition));
}

void Tformmain::TimeShown(std::int32_t seconds)
{
    ui_.zeitSiebenSeg->setWert(seconds);
}

void Tformmain::PauseShown(bool shown)
{
    ui_.Texturpanel4->setVisible(shown);
}

void Tformmain::TimeDigitsShown(int places)
{
    ui_.zeitSiebenSeg->setStellen(places);
}

void Tformmain::PlayerNameShown(int player, const std::string& text)
{
    TvkPanel* panel = ui_.name[player];
    panel->setCaption(panel->fittedCaption(fromAnsi(text)));
}

void Tformmain::PlayerCountShown(int count)
{
    for (int p = 2; p <= MaxPlayers; ++p)
        ui_.displ[p]->setVisible(count >= p);
}

void Tformmain::ComputerMarkShown(int player, bool shown)
{
    ui_.compi[player]->setVisible(shown);
}

void Tformmain::CurrentPlayerShown(int player)
{
    for (int p = 1; p <= MaxPlayers; ++p) {
        const bool onTurn = p == player;
        FontSpec font = ui_.name[p]->font();
        font.color = onTurn ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0);
        ui_.name[p]->setFont(font);
        ui_.name[p]->setColor(onTurn ? QColor(0, 0xFF, 0) : QColor(0, 0, 0));
    }
}

void Tformmain::RoundShown(const std::string& text)
{
    ui_.rundencaption->setText(fromAnsi(text));
}

TvkPanel* Tformmain::LetterPanel(LetterPanels group, char letter) const
{
    const QString caption = QString(QLatin1Char(letter));
    // Consonants, vowels, then the bonus letters, as the layout made them.
    const std::size_t bonusStart = ui_.LetterPanelWidgets.size() - 26;
    const std::size_t from = group == LetterPanels::Bonus ? bonusStart : 0;
    const std::size_t to = group == LetterPanels::Bonus ? ui_.LetterPanelWidgets.size() : bonusStart;
    for (std::size_t i = from; i < to; ++i)
        if (ui_.LetterPanelWidgets[i]->caption() == caption)
            return ui_.LetterPanelWidgets[i];
    return nullptr;
}

void Tformmain::LetterPanelColoured(LetterPanels group, char letter, PanelColour colour)
{
    TvkPanel* panel = LetterPanel(group, letter);
    if (!panel)
        return;
    panel->setColor(colour == PanelColour::Red      ? QColor(0xFF, 0, 0)
                    : colour == PanelColour::Silver ? QColor(0xC0, 0xC0, 0xC0)
                                                    : QColor(0xFF, 0xFF, 0));
    panel->repaint();
}

void Tformmain::KnobMoved(int left)
{
    ui_.Image5->move(left, ui_.Image5->y());
}

void Tformmain::SoundsLoaded()
{
    if (Sound && Klangsetbaum)
        Sound->LoadSoundSet(game_.settings().nimmKlangset, *Klangsetbaum, game_.settings().Sounds);
}

void Tformmain::SoundsReleased()
{
    if (Sound)
        Sound->soundsExit();
}

MsgAnswer Tformmain::MessageBoxShown(const MessageBoxRequest& request)
{
    return messageBox(request);
}

} // namespace vk
