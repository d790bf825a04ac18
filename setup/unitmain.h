#pragma once
// The installer's window: a small splash panel that loads the package beside the program,
// prepares and checks its script, and 600 ms later runs the script's function "main", whose
// dialogs make up the install. The program ends when "main" returns.
#include "components/xml.h"
#include "platform/timer.h"
#include "setup/builtins.h"
#include "setup/installactions.h"
#include "setup/script/c_interpreter.h"
#include "setup/script/c_parser.h"
#include "setup/script/c_scanner.h"
#include "setup/scriptdialogs.h"
#include "setup/uninstalllist.h"
#include "setup/vkordnerdialog.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;

namespace vk::setup {

// The largest package that is read: a package holds the whole program it installs, and is read
// whole into memory.
inline constexpr std::uint64_t MaxPackageBytes = std::uint64_t{4} * 1024 * 1024 * 1024;

// The package of a program file: its name up to and including the first ".", then "vksp", in
// the given folder ("setup.new.exe" gives "setup.vksp"; a name without "." gives "vksp").
QString packagePathFor(const QString& folder, const QString& programFileName);

class TForm1 : public QWidget {
public:
    // Starts up at once: finds and loads the package, prepares and checks the script and arms
    // the timer; any failure shows its box and ends the run.
    explicit TForm1(const QString& packagePath);
    ~TForm1() override;

    // Called once when the run is over (the program then ends).
    std::function<void()> OnTerminate;
    bool terminated() const { return terminated_; }
    // True when "main" ran and returned without an error.
    bool succeeded() const { return succeeded_; }

    TXML XML1;
    Timer Timer1;
    QWidget* Panel1;
    QLabel* Label1;
    TVKOrdnerDialog VKOrdnerDialog1;
    UninstallList Uninstall;

    script::TCInterpreterEx& interpreter() { return *interpreter_; }
    // The window shown while another install holds the uninstall list's lock (null otherwise).
    QWidget* lockWaitWindow() const { return lockWindow_.get(); }
    ScriptDialogs& dialogs() { return *dialogs_; }

private:
    void FormCreate(const QString& packagePath);
    void Timer1Timer();
    void terminate();
    // Another install holds the uninstall list's lock: after a moment a window says so and
    // offers to cancel; false once the user did.
    bool lockWait(int waitedMs);
    void lockWaitOver();

    script::Scanner scanner_;
    std::unique_ptr<script::Parser> parser_;
    std::unique_ptr<script::TCInterpreterEx> interpreter_;
    std::unique_ptr<InstallActions> actions_;
    std::unique_ptr<ScriptDialogs> dialogs_;
    std::unique_ptr<InstallerContext> context_;
    std::unique_ptr<QWidget> lockWindow_;
    bool lockCancelled_ = false;
    bool terminated_ = false;
    bool succeeded_ = false;
};

} // namespace vk::setup
