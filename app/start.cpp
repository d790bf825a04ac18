#include "app/start.h"

#include "gameview/assetcheck.h"
#include "components/pictures.h"
#include "gameview/picturebox.h"
#include "app/forms.h"
#include "gameview/mainwindow.h"
#include "platform/widgets/fonts.h"
#include "platform/language.h"
#include "platform/quitsignals.h"

#include <QApplication>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

namespace {

const QByteArray NachVornBitte = QByteArrayLiteral("nach vorn\n");
constexpr int Wartezeit = 1000; // ms for a running copy to answer

// The user id of the process at the other end of a local socket, or -1.
long gegenueberBenutzer(const QLocalSocket& socket)
{
    ucred wer{};
    socklen_t laenge = sizeof(wer);
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &wer, &laenge) != 0)
        return -1;
    return static_cast<long>(wer.uid);
}

} // namespace

// ---- Single copy -----------------------------------------------------------------------------------

EinzelInstanz::EinzelInstanz(QString pfad) : pfad_(std::move(pfad)) {}

EinzelInstanz::~EinzelInstanz() = default;

QString EinzelInstanz::standardPfad()
{
    // The runtime folder belongs to the user alone (mode 0700).
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/wirbelrund.instanz");
}

bool EinzelInstanz::rufeLaufendeKopie() const
{
    QLocalSocket socket;
    socket.connectToServer(pfad_);
    if (!socket.waitForConnected(Wartezeit))
        return false;
    socket.write(NachVornBitte);
    if (!socket.waitForBytesWritten(Wartezeit))
        return false;
    // The running copy closes the connection once it has taken the request.
    if (socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(Wartezeit);
    return true;
}

bool EinzelInstanz::lausche(std::function<void()> nachVorn)
{
    nachVorn_ = std::move(nachVorn);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(pfad_)) {
        // Nobody answered on it, so the socket is left over from a copy that ended abruptly.
        // Anything else in its place (a folder, say) is moved aside, not deleted.
        struct stat ort {};
        if (::lstat(QFile::encodeName(pfad_).constData(), &ort) == 0 && !S_ISSOCK(ort.st_mode)) {
            const QString beiseite = pfad_ + QStringLiteral(".beiseite");
            QDir(beiseite).removeRecursively();
            QFile::remove(beiseite);
            ::rename(QFile::encodeName(pfad_).constData(), QFile::encodeName(beiseite).constData());
        }
        QLocalServer::removeServer(pfad_);
        if (!server_->listen(pfad_)) {
            server_.reset();
            return false;
        }
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { nimmVerbindung(); });
    return true;
}

EinzelInstanz::Anmeldung EinzelInstanz::melde(std::function<void()> nachVorn)
{
    // The lock is released when the file is closed, also when the program ends abruptly. A lock
    // file that cannot be opened leaves the check as it was without it.
    const int sperre = ::open(QFile::encodeName(pfad_ + QStringLiteral(".sperre")).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (sperre >= 0) {
        while (::flock(sperre, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    Anmeldung ergebnis = Anmeldung::LaeuftSchon;
    if (!rufeLaufendeKopie()) {
        if (zwischenschritt_)
            zwischenschritt_();
        ergebnis = lausche(std::move(nachVorn)) ? Anmeldung::Erste : Anmeldung::OhneWaechter;
    }
    if (sperre >= 0)
        ::close(sperre);
    return ergebnis;
}

void EinzelInstanz::nimmVerbindung()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (gegenueberBenutzer(*socket) != static_cast<long>(getuid())) {
            socket->abort(); // another user's program has no business here
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray bitte = socket->readLine();
            socket->disconnectFromServer();
            if (bitte == NachVornBitte && nachVorn_)
                nachVorn_();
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
    QPalette farben = palette();
    farben.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(farben);

    Bild = new TImage(this);
    Bild->setPicture(LadeSpielbild(pictures::splash.file));
    Bild->setGeometry(3, 3, pictures::splash.width, pictures::splash.height);
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(makeFont(QStringLiteral("MS Sans Serif"), 11));
    Label1->setGeometry(5, 80, 351, 14);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(5, 96, 351, 11);

    if (const QScreen* schirm = QGuiApplication::primaryScreen())
        move(schirm->geometry().center() - rect().center());
}

void TformSplash::SplashSchritt(const QString& text)
{
    zaehler_ += 6;
    Label1->setText(text + QStringLiteral("..."));
    ProgressBar1->setValue(zaehler_);
    repaint(); // the event loop does not run yet
}

// ---- Start ---------------------------------------------------------------------------------------------

void HoleFensterNachVorn(const QWidget* mainWindow)
{
    QWidget* ziel = nullptr;
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        if (!fenster->isVisible() || dynamic_cast<TformSplash*>(fenster) || fenster->inherits("QMenu"))
            continue;
        fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
        fenster->raise();
        if (!ziel || fenster == mainWindow)
            ziel = fenster;
    }
    if (QWidget* aktiv = QApplication::activeModalWidget())
        ziel = aktiv;
    if (ziel)
        ziel->activateWindow();
}

void RichteAnwendungEin()
{
    setApplicationTitle(Anwendungstitel);
    installGermanQtTexts();
}

int StarteSpiel(QApplication& anwendung)
{
    // Made first, so that the guard (and its calls to the front) ends before the forms do.
    Spielformen formen;
    EinzelInstanz instanz;
    if (instanz.melde([&formen] { HoleFensterNachVorn(formen.formmain.get()); })
        == EinzelInstanz::Anmeldung::LaeuftSchon)
        return 0;

    // The main window hides while the editor is open; the program ends when it closes.
    QApplication::setQuitOnLastWindowClosed(false);

    TformSplash splash;
    splash.show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // let the window appear
    splash.repaint();
    const auto schritt = [&splash](const QString& text) { splash.SplashSchritt(text); };

    formen.Erstelle(schritt);
    formen.formmain->AnwendungBeenden = [] { QCoreApplication::quit(); };
    // A logout or Ctrl+C ends the program as the user would, so the settings are written; an
    // editor with unsaved changes is asked before anything is torn down.
    onQuitSignals([&formen] { formen.BeendeAufWunsch(); });

    PruefeSpielbilder();

    // A puzzle file named on the command line opens in the editor once the loop runs.
    const QStringList parameter = QCoreApplication::arguments();
    formen.formmain->StarteKommandozeile(parameter.size() > 1 ? parameter.at(1) : QString());

    formen.ZeigeHauptfenster(schritt);
    splash.hide();

    const int ergebnis = anwendung.exec();
    onQuitSignals({});
    return ergebnis;
}

} // namespace vk
