#pragma once
// The start of the game program: only one copy runs per user; the first one makes its windows
// behind a splash window that reports each step, shows the main window and runs the event loop.
#include <QFrame>
#include <QString>

#include <functional>
#include <memory>

class QApplication;
class QLabel;
class QLocalServer;
class QProgressBar;

namespace vk {

class GameForms;
class TImage;

// The guard of the one running copy: a local socket beside the settings that only the same user
// may reach, the same for every start of the user (with or without a runtime folder). A second
// start asks the first to come to the front.
class SingleInstance {
public:
    explicit SingleInstance(QString location = standardPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The socket of the current user's copy.
    static QString standardPath();

    // True when a running copy took the request to come to the front.
    bool callRunningCopy() const;
    // Takes the requests of later starts (of the same user only) and calls toFront for each.
    // Something else in the socket's place (a file, a folder, a link) is moved aside under a free
    // name (".beiseite", ".beiseite-2", ...) before the socket is made, never deleted or replaced.
    // False when the socket cannot be made; the game then runs without the guard.
    bool listenFor(std::function<void()> toFront);

    enum class Login { AlreadyRunning, First, WithoutGuard };
    static constexpr int LockWaitMs = 3000;
    // The whole check at start: under a file lock beside the socket, asks a running copy to come
    // to the front or, when none answers, listens in its place. Of several starts at the same
    // moment exactly one is the first; the others wait for its socket and ask it. A start that
    // holds the lock and does not let go is waited for LockWaitMs at most: then a box says why
    // and the check goes on without the lock.
    Login report(std::function<void()> toFront);
    // For tests: runs between the unanswered call and the listen.
    void setIntermediateStep(std::function<void()> step) { intermediateStep_ = std::move(step); }

private:
    void takeConnection();

    QString path_;
    std::function<void()> intermediateStep_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> toFront_;
};

// The splash window: the game's picture, a status line and a progress bar.
class TformSplash : public QFrame {
public:
    TformSplash();

    // One step: the bar moves on by 6 and the line shows the text followed by "...", at once.
    void SplashSchritt(const QString& text);
    int progress() const { return counter_; }

    TImage* Picture = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    int counter_ = 0;
};

// Brings the visible windows of the game to the front, out of the task bar if need be; the main
// window (when given) takes the focus unless a modal dialog is open.
void BringWindowToFront(const QWidget* mainWindow = nullptr);

// What the program sets up once its application object is made: the title its boxes carry
// (window captions stay as each form sets them), Qt's own texts and formats in German.
void SetUpApplication();

// From now on a logout or Ctrl+C (SIGTERM, SIGINT) ends the program through the forms'
// EndOnRequest: the settings are written, and only an editor with unsaved changes asks.
void EndOnQuitSignals(GameForms& forms);

// The whole start; the exit code of the program.
int StartGame(QApplication& application);

} // namespace vk
