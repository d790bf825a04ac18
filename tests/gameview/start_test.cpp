/*
 * Tests the single-start guard EinzelInstanz, which works over a local socket in a temporary
 * folder. It also tests the quit-signal hook, bringing windows to the front and the splash
 * progress. A first copy listens through lausche or melde and gets its callback when a later
 * rufeLaufendeKopie reaches it. That later call runs on another thread while the main thread
 * processes events through warteAuf, so the callback can run. fremderBenutzerVersucht forks a
 * child under another user id to check that requests from other users are dropped.
 */
#include "app/start.h"
#include "platform/quitsignals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vk;

namespace {

class Einzelstart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner_.isValid());
        // The socket path sits inside the temporary folder and goes away with it.
        pfad_ = ordner_.path() + "/wirbelrund.instanz";
    }
    // Runs the event loop until the condition holds or a few seconds have passed.
    static bool warteAuf(const std::function<bool()>& bedingung)
    {
        // Up to 500 rounds of 10 ms of events plus a 2 ms sleep, about six seconds at most; the
        // condition's final value is returned so callers can EXPECT it.
        for (int i = 0; i < 500 && !bedingung(); ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return bedingung();
    }
    // A second start in another thread, as another process would do it.
    bool zweiterStart()
    {
        std::atomic<bool> fertig = false;
        bool ergebnis = false;
        // ergebnis is read only after join, which orders the thread's write before the read.
        std::thread start([&] {
            ergebnis = EinzelInstanz(pfad_).rufeLaufendeKopie();
            fertig = true;
        });
        // The main thread keeps processing events while the second start waits for its answer.
        warteAuf([&] { return fertig.load(); });
        start.join();
        return ergebnis;
    }
    // Tries the socket as an unprivileged user in a child process: 0 connected and sent,
    // 1 refused, 2 could not become that user.
    int fremderBenutzerVersucht() const
    {
        const QByteArray ort = QFile::encodeName(pfad_);
        const pid_t kind = fork();
        // In the child, the group is dropped before the user, because once setuid gives up root a
        // later setgid would be refused.
        if (kind == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            // snprintf truncates the path to sun_path's size and always ends it with a zero.
            std::snprintf(adresse.sun_path, sizeof(adresse.sun_path), "%s", ort.constData());
            const int s = socket(AF_UNIX, SOCK_STREAM, 0);
            if (connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) != 0)
                _exit(1);
            const char bitte[] = "nach vorn\n";
            // Sends the request without its terminating zero, exiting 0 only if every byte was
            // written; _exit skips the exit handlers and destructors the child inherited.
            _exit(write(s, bitte, sizeof(bitte) - 1) == sizeof(bitte) - 1 ? 0 : 1);
        }
        int status = 0;
        waitpid(kind, &status, 0);
        // 3 means the child did not exit normally, for instance when a signal killed it.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
    }

    QTemporaryDir ordner_;
    QString pfad_;
};

TEST_F(Einzelstart, WithoutARunningCopyTheStartGoesOn)
{
    // Nothing listens, so the call reports false and the caller goes on as the first copy.
    EXPECT_FALSE(EinzelInstanz(pfad_).rufeLaufendeKopie());
}

TEST_F(Einzelstart, ASecondStartAsksTheFirstToComeToTheFront)
{
    EinzelInstanz erste(pfad_);
    int gerufen = 0;
    ASSERT_TRUE(erste.lausche([&] { ++gerufen; }));
    // Each later start reports true and adds one callback.
    EXPECT_TRUE(zweiterStart());
    EXPECT_TRUE(warteAuf([&] { return gerufen == 1; }));
    EXPECT_TRUE(zweiterStart());
    EXPECT_TRUE(warteAuf([&] { return gerufen == 2; }));
}

TEST_F(Einzelstart, ASocketLeftByACopyThatDiedIsTakenOver)
{
    {
        // An ordinary file where the socket belongs, as a copy that died might leave it.
        QFile rest(pfad_);
        ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    }
    // The leftover file answers nothing, so the call reports false, and lausche still succeeds
    // over it.
    EXPECT_FALSE(EinzelInstanz(pfad_).rufeLaufendeKopie());
    EinzelInstanz neue(pfad_);
    int gerufen = 0;
    ASSERT_TRUE(neue.lausche([&] { ++gerufen; }));
    EXPECT_TRUE(zweiterStart());
    EXPECT_TRUE(warteAuf([&] { return gerufen == 1; }));
}

TEST_F(Einzelstart, OnlyTheSameUserReachesTheRunningCopy)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to run as root to act as another user";
    EinzelInstanz erste(pfad_);
    int gerufen = 0;
    ASSERT_TRUE(erste.lausche([&] { ++gerufen; }));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(pfad_).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u); // the socket is the user's alone

    // Even with the folder and the socket opened to everybody, another user's request is dropped.
    ASSERT_EQ(chmod(QFile::encodeName(ordner_.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(pfad_).constData(), 0777), 0);
    // Connect and write succeed here (0), so keeping the request out has to happen in the
    // listener, not through file modes.
    ASSERT_EQ(fremderBenutzerVersucht(), 0);
    for (int i = 0; i < 50; ++i) { // give the copy every chance to take it
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(gerufen, 0);
    EXPECT_TRUE(zweiterStart()); // its own user still gets through
    EXPECT_TRUE(warteAuf([&] { return gerufen == 1; }));
}

TEST_F(Einzelstart, TwoStartsAtTheSameMomentMakeExactlyOneFirst)
{
    // The first start is slow between its unanswered call and its listen; the second comes
    // exactly then.
    EinzelInstanz erste(pfad_);
    std::atomic<bool> zweiteLaeuft = false;
    std::atomic<bool> zweiteFertig = false;
    // Starts as OhneWaechter, so a second thread that never assigns it fails the check.
    EinzelInstanz::Anmeldung zweite = EinzelInstanz::Anmeldung::OhneWaechter;
    std::thread zweiterThread;
    // The hook runs inside erste.melde between its unanswered call and its listen. It starts the
    // second copy, waits until that thread has begun, then stalls 300 ms so the second melde races
    // the first's listen.
    erste.setzeZwischenschritt([&] {
        zweiterThread = std::thread([&] {
            zweiteLaeuft = true;
            EinzelInstanz andere(pfad_);
            zweite = andere.melde({});
            zweiteFertig = true;
        });
        while (!zweiteLaeuft)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the injected delay
    });
    int gerufen = 0;
    EXPECT_EQ(erste.melde([&] { ++gerufen; }), EinzelInstanz::Anmeldung::Erste);
    EXPECT_TRUE(warteAuf([&] { return zweiteFertig.load(); }));
    zweiterThread.join();
    // Exactly one copy is Erste; the other gets LaeuftSchon, and its request still reaches the
    // first, so gerufen becomes 1.
    EXPECT_EQ(zweite, EinzelInstanz::Anmeldung::LaeuftSchon);
    EXPECT_TRUE(warteAuf([&] { return gerufen == 1; }));
}

TEST_F(Einzelstart, AFolderInTheSocketsPlaceDoesNotTurnTheGuardOff)
{
    ASSERT_TRUE(QDir().mkpath(pfad_ + "/inhalt"));
    EinzelInstanz erste(pfad_);
    int gerufen = 0;
    EXPECT_EQ(erste.melde([&] { ++gerufen; }), EinzelInstanz::Anmeldung::Erste);
    EXPECT_TRUE(zweiterStart());
    EXPECT_TRUE(warteAuf([&] { return gerufen == 1; }));
    // The folder is moved to the socket path plus ".beiseite", with its contents kept.
    EXPECT_TRUE(QFileInfo(pfad_ + ".beiseite/inhalt").isDir()); // moved aside, not deleted
}

TEST_F(Einzelstart, LogoutAndCtrlCReachTheEventLoop)
{
    int gerufen = 0;
    // Both signals must reach the callback through the event loop; the final {} removes it so no
    // later test sees it.
    onQuitSignals([&] { ++gerufen; });
    ::raise(SIGTERM);
    EXPECT_TRUE(warteAuf([&] { return gerufen == 1; }));
    ::raise(SIGINT);
    EXPECT_TRUE(warteAuf([&] { return gerufen == 2; }));
    onQuitSignals({});
}

TEST(NachVorn, AMinimisedWindowComesBackFromTheTaskBar)
{
    QWidget fenster;
    fenster.show();
    fenster.setWindowState(Qt::WindowMinimized);
    QWidget versteckt; // a window the game keeps hidden stays hidden
    // A minimised shown window is restored, while a widget never shown stays hidden.
    HoleFensterNachVorn();
    EXPECT_FALSE(fenster.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_FALSE(versteckt.isVisible());
}

TEST(Splash, EachStepMovesTheBarBySixAndShowsItsText)
{
    TformSplash splash;
    EXPECT_EQ(splash.size(), QSize(361, 112));
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    splash.SplashSchritt("Haupt-Formular");
    EXPECT_EQ(splash.Label1->text(), "Haupt-Formular...");
    EXPECT_EQ(splash.ProgressBar1->value(), 6);
    for (int i = 2; i <= 14; ++i)
        splash.SplashSchritt("Schritt");
    // Fourteen steps of 6 give 84.
    EXPECT_EQ(splash.ProgressBar1->value(), 84); // fourteen steps end short of the full bar
}

} // namespace
