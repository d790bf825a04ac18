// vkscript FILE [PAKET]: runs an install script file (Windows-1252) the way the installer does,
// for tests and for trying scripts by hand: the installer's constants and every built-in that
// needs no window, with the package PAKET (none: an empty one). A call of a dialog built-in ends
// the run with a line that names it. Prints UTF-8: messageBox's text as a line of its own, every
// other box as "caption|text", taking its default answer. Exit status 0 when "main" returned, 1
// when reading, scanning, parsing or the pre-check failed, 2 after a run-time error.
#include "components/xml.h"
#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/text.h"
#include "tests/support/script_runner.h"
#include "setup/builtins.h"
#include "setup/installactions.h"
#include "setup/script/script_host.h"
#include "setup/uninstalllist.h"
#include "setup/unitmain.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <iostream>
#include <string>

namespace {

// Install scripts are small texts; anything larger is no script.
constexpr std::uint64_t MaxScriptBytes = 16 * 1024 * 1024;

// Boxes become lines of the output; each takes its default answer.
class PrintedBoxes : public vk::MessageBoxService {
public:
    PrintedBoxes() { vk::setMessageBoxService(this); }
    ~PrintedBoxes() override { vk::setMessageBoxService(nullptr); }
    PrintedBoxes(const PrintedBoxes&) = delete;
    PrintedBoxes& operator=(const PrintedBoxes&) = delete;

    vk::MsgAnswer show(const vk::MessageBoxRequest& request) override
    {
        // messageBox is how a script prints: its text alone.
        if (request.caption == QLatin1String("Messagebox"))
            std::cout << request.text.toStdString() << '\n';
        else
            std::cout << vk::script::boxLineUtf8(request.caption.toStdString(), request.text.toStdString()) << '\n';
        return vk::defaultAnswer(request);
    }
};

int failed(const std::string& text)
{
    std::cerr << "vkscript: " << text << "\n";
    return vk::script::PreparationFailed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2 && argc != 3)
        return failed("Aufruf: vkscript DATEI [PAKET]");
    const vk::ReadResult file = vk::readFileLimited(QFile::decodeName(argv[1]), MaxScriptBytes);
    if (!file)
        return failed(std::string(argv[1]) + " kann nicht gelesen werden: " + file.text().toStdString());
    vk::TXML package;
    package.createRoot("xml");
    if (argc == 3) {
        const QString packagePath = QFile::decodeName(argv[2]);
        const vk::TXML::LoadOutcome loaded = package.loadTreeFile(packagePath, vk::setup::MaxPackageBytes);
        if (loaded == vk::TXML::LoadOutcome::Unreadable)
            return failed(std::string(argv[2]) + " kann nicht gelesen werden: " + package.lastFileError().toStdString());
        if (loaded == vk::TXML::LoadOutcome::Damaged)
            return failed(std::string(argv[2]) + " ist besch\u00E4digt oder kein Installationspaket.");
    }

    PrintedBoxes boxes;
    vk::setup::UninstallList uninstallList;
    vk::setup::InstallActions actions(package, uninstallList);
    vk::setup::ScriptContext context{package, actions};
    vk::script::RunOptions options;
    options.registerHost = [&context](vk::script::TCInterpreterEx& interpreter) {
        vk::setup::registerConstants(interpreter);
        vk::setup::registerBuiltInsWithoutWindow(interpreter, context, [](const std::string& name) {
            throw vk::script::ScriptError("Die Funktion " + name +
                                          " braucht das Fenster des Installers; vkscript f\xFChrt sie nicht aus.");
        });
    };
    const vk::script::RunStatus status = vk::script::runScript(file.bytes, std::cout, options);
    std::cout.flush();
    return status;
}
