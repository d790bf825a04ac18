// The installer: installs what its package beside the program holds, as the package's script says.
#include "platform/folders.h"
#include "platform/germanqttexts.h"
#include "platform/quitsignals.h"
#include "platform/text.h"
#include "setup/boxes.h"
#include "setup/unitmain.h"
#include "platform/widgets/germanlocale.h"
#include "platform/widgets/messagedialog.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    // The installer places its windows itself, which Wayland does not allow: run under XWayland there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    // A logout or Ctrl+C ends the run as a failure does; a file being copied goes with it.
    vk::endAtQuitSignals(1);
    vk::installMessageBoxDialogs(); // boxes are dialogs on the screen
    // The application's title, caption of the boxes of the libraries below (the tree store's).
    QApplication::setApplicationName(vk::fromAnsi(vk::setup::ApplicationTitle));
    vk::installGermanQtTexts();
    vk::useGermanLocale();
    // The splash is hidden while the script's dialogs come and go; the run's end ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    int status = 1;
    try {
        const QString package = vk::setup::packagePathFor(
            vk::programFolder(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        vk::setup::TForm1 form(package);
        if (form.terminated())
            return 1;
        form.OnTerminate = [] { QCoreApplication::quit(); };
        form.show();
        application.exec();
        status = form.succeeded() ? 0 : 1;
    } catch (const std::exception& e) {
        vk::setup::showScriptError(e);
    }
    return status;
}
