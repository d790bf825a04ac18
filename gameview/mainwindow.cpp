#include "gameview/mainwindow.h"

#include "components/objektcontainer.h"
#include "components/texturen.h"
#include "components/formparts.h"
#include "components/vkpanel.h"
#include "gameview/screencover.h"
#include "gameview/assetcheck.h"
#include "gameview/startuphints.h"
#include "components/xml.h"
#include "components/pictures.h"
#include "gameview/optionsdialog.h"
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
#include <QKeyEvent>
#include <QImage>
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

Tformmain::Tformmain(QWidget* parent, PuzzleStore& puzzles) : QMainWindow(parent), display_({ui_, dialogs_, Animationen, Klangsetbaum, Sound, highscore_}, game_), game_(display_, puzzles)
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
    display_.loadWheel(LoadGamePicture(pictures::wheel.file));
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
    display_.clearBonusGrid();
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
    display_.SpeechBubbleClosed();
    highscore_.SaveHighscoreIfChanged(); // a table that did not change is not written again
    if (quitApplication_)
        quitApplication_();
}

} // namespace vk
