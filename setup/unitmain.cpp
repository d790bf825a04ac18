/*
 * Drives one install run. The constructor builds the splash and wires the installer objects
 * together, then FormCreate loads the package and prepares and checks the script before it arms
 * the timer. Timer1Timer later runs "main". Every outcome, failure or success, ends in terminate,
 * which fires OnTerminate at most once. lockWait and lockWaitOver are handed to InstallActions as
 * its callbacks for the uninstall list's lock.
 */
#include "setup/unitmain.h"

#include "components/formparts.h"
#include "platform/widgets/fonts.h"
#include "platform/text.h"
#include "setup/boxes.h"

#include <QFileInfo>
#include <QFrame>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace vk::setup {

namespace {

constexpr int SplashWidth = 314;
constexpr int SplashHeight = 113;
constexpr std::uint32_t StartDelayMs = 600;

// Parser and interpreter boxes keep only the Error icon; any other icon is shown without one.
script::MessageHook engineBoxes()
{
    return [](const std::string& caption, const std::string& text, script::BoxIcon icon) {
        showBox(caption, text, icon == script::BoxIcon::Error ? MsgIcon::Error : MsgIcon::None);
    };
}

void fatal(std::string_view caption, std::string_view text)
{
    showBox(caption, text, MsgIcon::Error);
}

// The package's path is shown as it really is, whatever characters it holds.
void fatalNamingPath(const QString& caption, const QString& text)
{
    messageBox(caption, text, MsgIcon::Error);
}

} // namespace

QString packagePathFor(const QString& folder, const QString& programFileName)
{
    const qsizetype dot = programFileName.indexOf(u'.');
    const QString base = dot < 0 ? QString() : programFileName.left(dot + 1);
    return folder + u'/' + base + QStringLiteral("vksp");
}

TForm1::TForm1(const QString& packagePath)
    : Timer1(StartDelayMs, false), parser_(std::make_unique<script::Parser>(engineBoxes())),
      interpreter_(std::make_unique<script::TCInterpreterEx>(engineBoxes()))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(SplashWidth, SplashHeight);
    setFont(makeFont(QStringLiteral("MS Sans Serif"), 11));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(rect());
    auto* caption = new QLabel(QStringLiteral("Installation wird vorbereitet..."), panel);
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(makeFont(QStringLiteral("MS Sans Serif"), 16, true));
    caption->setGeometry(panel->rect());
    Panel1 = panel;
    Label1 = new QLabel(QStringLiteral("Vako-Installer 3.5"), panel);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(makeFont(QStringLiteral("MS Sans Serif"), 11, true));
    Label1->setGeometry(105, 88, 104, 13);
    // The caption label covers the whole panel, so raise keeps Label1 stacked above it.
    Label1->raise();
    centreOnScreen(*this);

    // Built in this order because each takes references to earlier ones: context_ holds *actions_
    // and *dialogs_, and dialogs_ holds *interpreter_. FormCreate comes last because the hook it
    // installs reads *context_.
    actions_ = std::make_unique<InstallActions>(XML1, Uninstall);
    actions_->setLockWaiting([this](int waitedMs) { return lockWait(waitedMs); }, [this] { lockWaitOver(); });
    dialogs_ = std::make_unique<ScriptDialogs>(*interpreter_, XML1);
    context_ = std::make_unique<InstallerContext>(InstallerContext{{XML1, *actions_}, *dialogs_, VKOrdnerDialog1});
    VKOrdnerDialog1.Title = QStringLiteral("Zielordner wählen");
    VKOrdnerDialog1.AllowNewDir = true;
    Timer1.onTimer = [this] { Timer1Timer(); };

    FormCreate(packagePath);
}

TForm1::~TForm1()
{
    // The script's controls go before the interpreter whose table holds them.
    dialogs_.reset();
}

// waitedMs is the caller's time spent waiting so far. Below 500 ms nothing is shown. From then on,
// the window is built on the first call, and every call processes events for up to 5 ms so the
// window paints and a click on Abbrechen can land. The result stays false from that click until
// lockWaitOver.
bool TForm1::lockWait(int waitedMs)
{
    constexpr int NoticeAfterMs = 500; // a short wait passes unseen
    if (waitedMs < NoticeAfterMs)
        return !lockCancelled_;
    if (!lockWindow_) {
        lockWindow_ = std::make_unique<QWidget>(nullptr, Qt::Window);
        lockWindow_->setObjectName(QStringLiteral("formWarten"));
        lockWindow_->setWindowTitle(QStringLiteral("Installer"));
        auto* layout = new QVBoxLayout(lockWindow_.get());
        auto* text = new QLabel(QStringLiteral("Eine andere Installation schreibt gerade die Deinstallationsliste in "
                                               "diesem Ordner.\nSetup wartet, bis sie damit fertig ist."),
                                lockWindow_.get());
        text->setTextFormat(Qt::PlainText);
        layout->addWidget(text);
        auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), lockWindow_.get());
        cancel->setObjectName(QStringLiteral("Abbrechen"));
        QObject::connect(cancel, &QPushButton::clicked, lockWindow_.get(), [this] { lockCancelled_ = true; });
        layout->addWidget(cancel);
        centreOnScreen(*lockWindow_);
        lockWindow_->show();
    }
    // Without this, the cancel button's click would never be delivered while the caller keeps
    // waiting.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return !lockCancelled_;
}

// Clears the cancel flag along with the window, so a later wait starts out not cancelled.
void TForm1::lockWaitOver()
{
    lockWindow_.reset();
    lockCancelled_ = false;
}

// The checks run in order: file present, readable, not damaged, scannable, parsable, passing
// PreCheck. Each failure shows its box, calls terminate and returns before the timer is armed, so
// the script never runs.
void TForm1::FormCreate(const QString& packagePath)
{
    const QString critical = QStringLiteral("Kritischer Fehler");
    if (!QFileInfo(packagePath).isFile()) {
        fatalNamingPath(critical, QStringLiteral("Install Script %1 nicht gefunden.").arg(packagePath));
        terminate();
        return;
    }
    // The package is read whole, up to MaxPackageBytes; Unreadable and Damaged get different
    // messages.
    const TXML::LoadOutcome loaded = XML1.loadTreeFile(packagePath, MaxPackageBytes);
    if (loaded == TXML::LoadOutcome::Unreadable) {
        fatalNamingPath(critical, QStringLiteral("Das Installationspaket %1 kann nicht gelesen werden: %2")
                            .arg(packagePath, XML1.lastFileError()));
        terminate();
        return;
    }
    if (loaded == TXML::LoadOutcome::Damaged) {
        fatalNamingPath(critical, QStringLiteral("Das Installationspaket %1 ist besch\u00E4digt oder kein Installationspaket.")
                            .arg(packagePath));
        terminate();
        return;
    }
    try {
        // The script text is the package's property "xml.program.text". Scanner errors arrive as
        // exceptions, while parse and PreCheck failures arrive as false.
        scanner_.scanSource(script::splitSourceLines(XML1.getProp(XML1.Root(), "xml.program.text")));
    } catch (const std::exception& e) {
        showScriptError(e);
        terminate();
        return;
    }
    if (!parser_->parseProgram(scanner_.TokenList)) {
        fatal("Fatal Error", "Parsing failed");
        terminate();
        return;
    }
    // The hook binds the script's built-ins to context_, so the script's calls act on this
    // window's XML1, actions and dialogs.
    interpreter_->OnInitialize = [this](script::TCInterpreterEx& sender) {
        registerConstants(sender);
        registerBuiltIns(sender, *context_);
    };
    interpreter_->Prepare(parser_->ProgramRoot);
    if (!interpreter_->PreCheck()) {
        fatal("Fatal Error", "PreCheck failed");
        terminate();
        return;
    }
    Timer1.setEnabled(true);
}

// The timer is disabled first so it fires only once. An exception from main is shown, succeeded_
// then stays false, and the run still ends through FreeGlobals and terminate.
void TForm1::Timer1Timer()
{
    Timer1.setEnabled(false);
    hide(); // the splash vanishes for good
    interpreter_->controls().clear();
    const script::TCNode* main = interpreter_->FindFunction("main");
    if (!main) {
        fatal("Fataler Fehler", "Main-Funktion nicht gefunden");
        terminate();
        return;
    }
    try {
        script::TCVariable* locals = nullptr;
        interpreter_->CallFunction(main, nullptr, locals);
        succeeded_ = true;
    } catch (const std::exception& e) {
        showScriptError(e);
    }
    interpreter_->FreeGlobals();
    terminate();
}

// The terminated_ guard keeps the several failure paths and the normal end from firing OnTerminate
// more than once; an unset OnTerminate is skipped.
void TForm1::terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    if (OnTerminate)
        OnTerminate();
}

} // namespace vk::setup
