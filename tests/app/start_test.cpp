#include "app/start.h"
#include "platform/keptfile.h"
#include "platform/msgbox.h"
#include "tests/support/child.h"

#include <csignal>
#include "platform/quitsignals.h"
#include "platform/registry.h"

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
#include <optional>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vk;

namespace {

class SingleStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.path() + "/wirbelrund.instanz";
    }
    // Runs the event loop until the condition holds or a few seconds have passed.
    static bool waitOn(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 500 && !condition(); ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // A second start of the game in another thread, where every start looks for the guard.
    static SingleInstance::Login secondGameStart()
    {
        std::atomic<bool> done = false;
        SingleInstance::Login second = SingleInstance::Login::First;
        std::thread start([&] {
            second = SingleInstance().report({});
            done = true;
        });
        EXPECT_TRUE(waitOn([&] { return done.load(); }));
        start.join();
        return second;
    }
    // A second start in another thread, as another process would do it.
    bool secondStart()
    {
        std::atomic<bool> done = false;
        bool result = false;
        std::thread start([&] {
            result = SingleInstance(path_).callRunningCopy();
            done = true;
        });
        waitOn([&] { return done.load(); });
        start.join();
        return result;
    }
    // Tries the socket as an unprivileged user in a child process: 0 connected and sent,
    // 1 refused, 2 could not become that user.
    int foreignUserTries() const
    {
        const QByteArray socketPath = QFile::encodeName(path_);
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socketPath.constData());
            const int s = socket(AF_UNIX, SOCK_STREAM, 0);
            if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
                _exit(1);
            const char please[] = "nach vorn\n";
            _exit(write(s, please, sizeof(please) - 1) == sizeof(please) - 1 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
    }

    QTemporaryDir folder_;
    QString path_;
};

TEST_F(SingleStart, WithoutARunningCopyTheStartGoesOn)
{
    EXPECT_FALSE(SingleInstance(path_).callRunningCopy());
}

TEST_F(SingleStart, ASecondStartAsksTheFirstToComeToTheFront)
{
    SingleInstance first(path_);
    int called = 0;
    ASSERT_TRUE(first.listenFor([&] { ++called; }));
    EXPECT_TRUE(secondStart());
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
    EXPECT_TRUE(secondStart());
    EXPECT_TRUE(waitOn([&] { return called == 2; }));
}

TEST_F(SingleStart, ASocketLeftByACopyThatDiedIsTakenOver)
{
    {
        QFile rest(path_);
        ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(SingleInstance(path_).callRunningCopy());
    SingleInstance newcomer(path_);
    int called = 0;
    ASSERT_TRUE(newcomer.listenFor([&] { ++called; }));
    EXPECT_TRUE(secondStart());
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
}

TEST_F(SingleStart, OnlyTheSameUserReachesTheRunningCopy)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to run as root to act as another user";
    SingleInstance first(path_);
    int called = 0;
    ASSERT_TRUE(first.listenFor([&] { ++called; }));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path_).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u); // the socket is the user's alone

    // Even with the folder and the socket opened to everybody, another user's request is dropped.
    ASSERT_EQ(chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path_).constData(), 0777), 0);
    ASSERT_EQ(foreignUserTries(), 0);
    for (int i = 0; i < 50; ++i) { // give the copy every chance to take it
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(secondStart()); // its own user still gets through
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
}

TEST_F(SingleStart, TwoStartsAtTheSameMomentMakeExactlyOneFirst)
{
    // The first start is slow between its unanswered call and its listen; the second comes
    // exactly then.
    SingleInstance first(path_);
    std::atomic<bool> secondRunning = false;
    std::atomic<bool> secondDone = false;
    SingleInstance::Login second = SingleInstance::Login::WithoutGuard;
    std::thread secondThread;
    first.setIntermediateStep([&] {
        secondThread = std::thread([&] {
            secondRunning = true;
            SingleInstance other(path_);
            second = other.report({});
            secondDone = true;
        });
        while (!secondRunning)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the injected delay
    });
    int called = 0;
    EXPECT_EQ(first.report([&] { ++called; }), SingleInstance::Login::First);
    EXPECT_TRUE(waitOn([&] { return secondDone.load(); }));
    secondThread.join();
    EXPECT_EQ(second, SingleInstance::Login::AlreadyRunning);
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
}

TEST_F(SingleStart, AFolderInTheSocketsPlaceDoesNotTurnTheGuardOff)
{
    ASSERT_TRUE(QDir().mkpath(path_ + "/inhalt"));
    SingleInstance first(path_);
    int called = 0;
    EXPECT_EQ(first.report([&] { ++called; }), SingleInstance::Login::First);
    EXPECT_TRUE(secondStart());
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
    EXPECT_TRUE(QFileInfo(path_ + ".beiseite/inhalt").isDir()); // moved aside, not deleted
}

// A file or a link in the socket's place is moved aside before the socket is made, never
// replaced by it: the file's bytes and the link stay under the new name.
TEST_F(SingleStart, AFileOrALinkInTheSocketsPlaceIsMovedAsideNotReplaced)
{
    const QString target = folder_.path() + "/ziel";
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "file");
        QFile::remove(path_);
        QFile::remove(path_ + ".beiseite");
        if (link) {
            ASSERT_TRUE(QFile::link(target, path_));
        } else {
            QFile file(path_);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Notizen des Benutzers");
        }
        SingleInstance first(path_);
        EXPECT_EQ(first.report({}), SingleInstance::Login::First);
        if (link) {
            EXPECT_EQ(QFileInfo(path_ + ".beiseite").symLinkTarget(), target);
        } else {
            QFile kept(path_ + ".beiseite");
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("Notizen des Benutzers"));
        }
    }
}

// A start that holds the guard's lock and is stopped keeps no later start waiting for ever: it
// is told why, and the later start goes on.
TEST_F(SingleStart, AStoppedStartHoldingTheLockIsWaitedForOnlyBriefly)
{
    MessageBoxRecorder boxes;
    const pid_t holder = vk::testing::startChild([this] {
        const FileLock lock(path_);
        ::raise(SIGSTOP);
    });
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
    SingleInstance later(path_);
    EXPECT_EQ(later.report({}), SingleInstance::Login::First);
    ::kill(holder, SIGKILL);
    vk::testing::waitForChild(holder);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("Sperrdatei %1.lock").arg(path_)))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("nicht freigegeben")));
}

// Sets an environment variable (or removes it, for a null value) until the end of the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name))
    {
        had_ = qEnvironmentVariableIsSet(name);
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedEnvironment() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_ = false;
};

// Whatever stands in the socket's place is moved aside, never deleted, also when an older
// ".beiseite" is a link to a folder of the user's: its files stay.
TEST_F(SingleStart, NothingIsDeletedThroughALinkWhenTheSocketsPlaceIsCleared)
{
    const QString users = folder_.path() + "/eigene Dateien";
    ASSERT_TRUE(QDir().mkpath(users));
    {
        QFile letter(users + "/brief.txt");
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        letter.write("wichtig");
    }
    ASSERT_TRUE(QFile::link(users, path_ + ".beiseite"));
    ASSERT_TRUE(QDir().mkpath(path_ + "/inhalt"));
    SingleInstance first(path_);
    int called = 0;
    EXPECT_EQ(first.report([&] { ++called; }), SingleInstance::Login::First);
    EXPECT_TRUE(secondStart());
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
    EXPECT_TRUE(QFileInfo(users + "/brief.txt").isFile()) << "the user's files were deleted through the link";
    EXPECT_TRUE(QFileInfo(path_ + ".beiseite").isSymLink());
    EXPECT_TRUE(QFileInfo(path_ + ".beiseite-2/inhalt").isDir()); // a name of its own
}

TEST_F(SingleStart, WithoutAUsableRuntimeFolderTheGuardLivesInTheSettingsFolder)
{
    // No XDG_RUNTIME_DIR, and the stand-in runtime folder in the temporary folder cannot be used:
    // another user's (made as root) or, for an ordinary user, not to be made at all.
    const QString temporary = folder_.path() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(temporary));
    if (::getuid() == 0) {
        const QString foreign = temporary + "/runtime-root";
        ASSERT_TRUE(QDir().mkpath(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0700), 0);
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(temporary).constData(), 0500), 0);
    }
    const ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", QByteArray());
    const ScopedEnvironment temporaryFolder("TMPDIR", QFile::encodeName(temporary));
    const QString settings = folder_.path() + "/einstellungen";
    setRegistryFolder(settings);

    EXPECT_EQ(SingleInstance::standardPath(), settings + "/wirbelrund.instanz");
    SingleInstance first;
    int called = 0;
    EXPECT_EQ(first.report([&] { ++called; }), SingleInstance::Login::First);
    EXPECT_EQ(secondGameStart(), SingleInstance::Login::AlreadyRunning) << "two copies would run";
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
    setRegistryFolder({});
    ::chmod(QFile::encodeName(temporary).constData(), 0700);
}

TEST_F(SingleStart, LogoutAndCtrlCReachTheEventLoop)
{
    int called = 0;
    onQuitSignals([&] { ++called; });
    ::raise(SIGTERM);
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
    ::raise(SIGINT);
    EXPECT_TRUE(waitOn([&] { return called == 2; }));
    onQuitSignals({});
}

TEST(ToFront, AMinimisedWindowComesBackFromTheTaskBar)
{
    QWidget shownWindow;
    shownWindow.show();
    shownWindow.setWindowState(Qt::WindowMinimized);
    QWidget hidden; // a window the game keeps hidden stays hidden
    BringWindowToFront();
    EXPECT_FALSE(shownWindow.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(shownWindow.isVisible());
    EXPECT_FALSE(hidden.isVisible());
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
    EXPECT_EQ(splash.ProgressBar1->value(), 84); // fourteen steps end short of the full bar
}

} // namespace

// A start inside a session (with a runtime folder) and one outside it (without) find the same
// guard: two copies never run on one settings store.
TEST_F(SingleStart, EveryStartFindsTheGuardInTheSamePlace)
{
    const QString runtime = folder_.path() + "/laufzeit";
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    setRegistryFolder(folder_.path() + "/einstellungen");
    int called = 0;
    std::optional<SingleInstance> first;
    {
        const ScopedEnvironment inSession("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        first.emplace();
        EXPECT_EQ(first->report([&] { ++called; }), SingleInstance::Login::First);
    }
    SingleInstance::Login second = SingleInstance::Login::First;
    {
        const ScopedEnvironment outside("XDG_RUNTIME_DIR", QByteArray());
        second = secondGameStart();
    }
    EXPECT_EQ(second, SingleInstance::Login::AlreadyRunning) << "two copies would run";
    EXPECT_TRUE(waitOn([&] { return called == 1; }));
    first.reset();
    setRegistryFolder({});
}
