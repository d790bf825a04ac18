#pragma once
// Starting programs and opening files for install scripts. A program is started with an
// argument list in its working folder, never through a shell; other files and web or mail
// addresses go to the system's opener. Tests put a ShellRecorder in the service's place.
#include <QString>
#include <QStringList>
#include <vector>

namespace vk::setup {

class ShellService {
public:
    virtual ~ShellService() = default;
    virtual void startProgram(const QString& program, const QStringList& arguments, const QString& folder) = 0;
    virtual void openFile(const QString& path) = 0;
};

// What shellExecute(file, parameters, directory) does, with the script's texts in Unicode.
// The parameters are split as a command line is split; the outcome is not checked.
void shellExecute(const QString& file, const QString& parameters, const QString& directory);

// Records instead of starting anything; installs itself for its lifetime.
class ShellRecorder : public ShellService {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    ShellRecorder();
    ~ShellRecorder() override;
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    void startProgram(const QString& program, const QStringList& arguments, const QString& folder) override;
    void openFile(const QString& path) override;

    std::vector<Start> starts;
    QStringList openedFiles;

private:
    ShellService* previous_;
};

} // namespace vk::setup
