// vkstartup: the game's start as the program runs it (single copy, splash, every form, the
// command-line file), offscreen; once the start has done its work it prints what is on screen and
// ends:
//   titel|<application display name>
//   splash|<visible 0/1>|<progress>
//   haupt|<visible 0/1>|<caption>
//   editor|<visible 0/1>|<caption>
//   raetsel|<puzzles in the store>
// The first argument is what a user would give the game (a puzzle file); the game's pictures come
// from the build.
#include "editor/formedit.h"
#include "app/start.h"
#include "gameview/mainwindow.h"
#include "platform/folders.h"
#include "platform/timer.h"
#include "puzzles/puzzlestore.h"
#include "platform/widgets/messagedialog.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

void line(const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

QString shown(const QWidget* w) { return w && w->isVisible() ? QStringLiteral("1") : QStringLiteral("0"); }

// The one window of a kind that the start made, or nullptr before it is made.
template <class Form>
Form* findForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<Form*>(w))
            return form;
    return nullptr;
}

void report()
{
    line(QStringLiteral("titel|") + QGuiApplication::applicationDisplayName());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<vk::TformSplash*>(w))
            line(QStringLiteral("splash|%1|%2").arg(shown(splash)).arg(splash->progress()));
    const auto* mainForm = findForm<vk::Tformmain>();
    const auto* editor = findForm<vk::Tformedit>();
    line(QStringLiteral("haupt|%1|%2").arg(shown(mainForm), mainForm ? mainForm->windowTitle() : QString()));
    line(QStringLiteral("editor|%1|%2").arg(shown(editor), editor ? editor->windowTitle() : QString()));
    line(QStringLiteral("raetsel|%1").arg(mainForm ? GetPuzzleCount(mainForm->game().puzzles()) : 0));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    vk::installMessageBoxDialogs(); // boxes are dialogs on the screen
    QApplication::setApplicationName(QStringLiteral("wirbelrund"));
    vk::setProgramFolder(QStringLiteral(VK_GAME_FOLDER));
    // Looks until the start has done its work: the editor is open, a box was shown, or (without
    // a file) the main window shows; at the latest after half a minute.
    const bool withFile = QCoreApplication::arguments().size() > 1;
    const QString boxLog = qEnvironmentVariable("VK_MSGBOX_LOG");
    int looks = 0;
    vk::Timer probe(100);
    probe.onTimer = [&] {
        const bool box = !boxLog.isEmpty() && QFileInfo(boxLog).size() > 0;
        const auto* mainForm = findForm<vk::Tformmain>();
        const auto* editor = findForm<vk::Tformedit>();
        const bool done = withFile ? (editor && editor->isVisible()) || box : mainForm && mainForm->isVisible();
        if (!done && ++looks < 300)
            return;
        probe.setEnabled(false);
        report();
        QCoreApplication::quit();
    };
    return vk::StartGame(application);
}
