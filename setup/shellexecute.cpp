/*
 * Carries out a script's request to run or open something: an address that isOpenableUrl accepts
 * goes to openUrl, an existing executable file is started, and any other existing path is opened.
 * Programs and files go through shell(), which uses the ShellRecorder currently installed or else
 * the system service. Each recorder puts itself in place when built and puts back the one it
 * replaced when destroyed, so recorders must end in reverse order of creation.
 */
#include "setup/shellexecute.h"

#include "platform/widgets/opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vk::setup {

namespace {

class SystemShell : public ShellService {
public:
    void startProgram(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        QProcess::startDetached(program, arguments, folder);
    }
    void openFile(const QString& path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

ShellService*& currentShell()
{
    // Null while no recorder is installed; returning a reference lets ShellRecorder swap the
    // pointer.
    static ShellService* service = nullptr;
    return service;
}

ShellService& shell()
{
    static SystemShell system;
    return currentShell() ? *currentShell() : system;
}

} // namespace

void shellExecute(const QString& file, const QString& parameters, const QString& directory)
{
    if (isOpenableUrl(file)) {
        openUrl(file);
        return;
    }
    // Backslashes become slashes so Windows-style paths from a script resolve; a path that does
    // not exist does nothing.
    const QFileInfo info(QString(file).replace(u'\\', u'/'));
    if (!info.exists())
        return;
    if (info.isFile() && info.isExecutable())
        shell().startProgram(info.absoluteFilePath(), QProcess::splitCommand(parameters),
                             QString(directory).replace(u'\\', u'/'));
    else
        shell().openFile(info.absoluteFilePath());
}

ShellRecorder::ShellRecorder() : previous_(currentShell())
{
    currentShell() = this;
}

ShellRecorder::~ShellRecorder()
{
    currentShell() = previous_;
}

void ShellRecorder::startProgram(const QString& program, const QStringList& arguments, const QString& folder)
{
    starts.push_back({program, arguments, folder});
}

void ShellRecorder::openFile(const QString& path)
{
    openedFiles << path;
}

} // namespace vk::setup
