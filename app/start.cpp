#include "app/start.h"

#include "gameview/assetcheck.h"
#include "components/pictures.h"
#include "components/image.h"
#include "app/forms.h"
#include "gameview/mainwindow.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/germanlocale.h"
#include "platform/germanqttexts.h"
#include "platform/applicationtitle.h"
#include "platform/keptfile.h"
#include "platform/msgbox.h"
#include "platform/privatefolder.h"
#include "platform/quitsignals.h"
#include "platform/registry.h"
#include "platform/safesave.h"
#include "gameview/gamesounds.h"

#include <QApplication>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProgressBar>
#include <QScreen>

#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

namespace {

const QByteArray ToFrontPlease = QByteArrayLiteral("nach vorn\n");
constexpr int WaitTime = 1000; // ms for a running copy to answer

// The user id of the process at the other end of a local socket, or -1.
long towardsUser(const QLocalSocket& socket)
{
    ucred who{};
    socklen_t length = sizeof(who);
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &who, &length) != 0)
        return -1;
    return static_cast<long>(who.uid);
}

} // namespace

// ---- Single copy -----------------------------------------------------------------------------------

SingleInstance::SingleInstance(QString location) : path_(std::move(location)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::standardPath()
{
    // Beside the settings, whatever the session provides: the guard keeps two copies off one
    // settings store and one highscore file, so every start must find it in the same place (a
    // runtime folder comes and goes with XDG_RUNTIME_DIR).
    const QString folder = registryFolder();
    QDir().mkpath(folder);
    return folder + QStringLiteral("/wirbelrund.instanz");
}

bool SingleInstance::callRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(WaitTime))
        return false;
    socket.write(ToFrontPlease);
    if (!socket.waitForBytesWritten(WaitTime))
        return false;
    // The running copy closes the connection once it has taken the request.
    if (socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(WaitTime);
    return true;
}

bool SingleInstance::listenFor(std::function<void()> toFront)
{
    toFront_ = std::move(toFront);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Made this way, the socket is renamed into its place, over whatever stands there. So first:
    // a socket there is left over from a copy that ended abruptly (nobody answered on it), and
    // anything else (a file, a folder, a link) is moved aside under a free name, never deleted or
    // replaced: what it holds or points to is the user's.
    const QByteArray name = QFile::encodeName(path_);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0) {
        if (S_ISSOCK(info.st_mode))
            ::unlink(name.constData()); // only the socket itself, our own
        else if (moveAsideUnderFreeName(path_, path_ + QStringLiteral(".beiseite")).isEmpty()) {
            server_.reset();
            return false;
        }
    }
    if (!server_->listen(path_)) {
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { takeConnection(); });
    return true;
}

SingleInstance::Login SingleInstance::report(std::function<void()> toFront)
{
    // The lock is released when the process ends, also abruptly. A start that holds it and does
    // not let go (stopped, say) is waited for only briefly; then, as when the lock cannot be had
    // at all, the user is told why and the check goes on without it.
    const FileLock lock(path_, LockWaitMs);
    if (!lock.ok())
        messageBox(QStringLiteral("Hinweis"),
                   QStringLiteral("Ob das Spiel schon läuft, lässt sich nicht sicher prüfen: %1").arg(lock.reason()),
                   MsgIcon::Warning);
    Login result = Login::AlreadyRunning;
    if (!callRunningCopy()) {
        if (intermediateStep_)
            intermediateStep_();
        result = listenFor(std::move(toFront)) ? Login::First : Login::WithoutGuard;
    }
    return result;
}

void SingleInstance::takeConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (towardsUser(*socket) != static_cast<long>(getuid())) {
            socket->abort(); // another user's program has no business here
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine();
            socket->disconnectFromServer();
            if (request == ToFrontPlease && toFront_)
                toFront_();
        });
    }
}

// ---- Splash window ---------------------------------------------------------------------------------------

TformSplash::TformSplash()
    : QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("formSplash"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFixedSize(361, 112);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(colours);

    Picture = new TImage(this);
    Picture->setPicture(LoadGamePicture(pictures::splash.file));
    Picture->setGeometry(3, 3, pictures::splash.width, pictures::splash.height);
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(makeFont(QStringLiteral("MS Sans Serif"), 11));
    Label1->setGeometry(5, 80, 351, 14);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(5, 96, 351, 11);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TformSplash::SplashSchritt(const QString& text)
{
    counter_ += 6;
    Label1->setText(text + QStringLiteral("..."));
    ProgressBar1->setValue(counter_);
    repaint(); // the event loop does not run yet
}

// ---- Start ---------------------------------------------------------------------------------------------

void BringWindowToFront(const QWidget* mainWindow)
{
    QWidget* destination = nullptr;
    for (QWidget* shownWindow : QApplication::topLevelWidgets()) {
        if (!shownWindow->isVisible() || dynamic_cast<TformSplash*>(shownWindow) || shownWindow->inherits("QMenu"))
            continue;
        shownWindow->setWindowState(shownWindow->windowState() & ~Qt::WindowMinimized);
        shownWindow->raise();
        if (!destination || shownWindow == mainWindow)
            destination = shownWindow;
    }
    if (QWidget* active = QApplication::activeModalWidget())
        destination = active;
    if (destination)
        destination->activateWindow();
}

void SetUpApplication()
{
    setApplicationTitle(GameTitle);
    installGermanQtTexts();
    useGermanLocale();
}

void EndOnQuitSignals(GameForms& forms)
{
    onQuitSignals([&forms] { forms.EndOnRequest(); });
}

int StartGame(QApplication& application)
{
    // Made first, so that the guard (and its calls to the front) ends before the forms do.
    GameForms forms;
    SingleInstance instance;
    if (instance.report([&forms] { BringWindowToFront(forms.formmain.get()); })
        == SingleInstance::Login::AlreadyRunning)
        return 0;

    // The sound files of copies that were killed would stay for ever.
    PrivateFolder::removeFoldersOfEndedProcesses(QString::fromLatin1(TSoundClass::TempFolderPrefix));

    // The main window hides while the editor is open; the program ends when it closes.
    QApplication::setQuitOnLastWindowClosed(false);

    TformSplash splash;
    splash.show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // let the window appear
    splash.repaint();
    const auto step = [&splash](const QString& text) { splash.SplashSchritt(text); };

    forms.CreateForms(step);
    forms.formmain->setQuitApplication([] { QCoreApplication::quit(); });
    EndOnQuitSignals(forms);

    CheckGamePictures();

    // A puzzle file named on the command line opens in the editor once the loop runs.
    const QStringList parameter = QCoreApplication::arguments();
    forms.formmain->StartCommandLine(parameter.size() > 1 ? parameter.at(1) : QString());

    forms.ShowMainWindow(step);
    splash.hide();

    const int exitCode = application.exec();
    onQuitSignals({});
    return exitCode;
}

} // namespace vk
