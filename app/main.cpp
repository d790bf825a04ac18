// The game program.
#include "app/start.h"
#include "platform/audio.h"
#include "platform/applicationtitle.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/widgets/messagedialog.h"

#include <QApplication>

#include <exception>

int main(int argc, char** argv)
{
    // The game places its windows itself, which Wayland does not allow: run under XWayland there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    vk::installMessageBoxDialogs(); // boxes are dialogs on the screen
    QApplication::setApplicationName(QStringLiteral("wirbelrund"));
    vk::SetUpApplication();
    int exitCode = 1;
    try {
        exitCode = vk::StartGame(application);
    } catch (const std::exception& failure) {
        vk::messageBox(vk::applicationTitle(), vk::errorText(failure), vk::MsgIcon::Error);
    }
    // The sound device is released before the program ends, not left to the exit handlers.
    vk::closeAudioOutput();
    return exitCode;
}
