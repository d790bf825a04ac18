// Every file the programs keep, through one table of faults, with real files and a real second
// process: a read that fails (EIO, no permission), a FIFO, a folder or a link to a FIFO in the
// file's place, a damaged file (also on a full disk), bytes after what the format holds, a file
// that could not be read followed by the user's own change, the lock as a FIFO, a folder or a
// link, a lock holder that is stopped, and two writers at once. For each: nothing is lost (bytes
// compared), nothing waits for ever, and what the user is told names the right thing.
//
// A store is one row of `stores()` (tests/support/keptstores.h); every case runs against every row
// it applies to.
#include "platform/keptfile.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/safesave.h"
#include "tests/support/child.h"
#include "tests/support/files.h"
#include "tests/support/keptstores.h"
#include "tests/support/syscall_faults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vk;
using namespace vk::testing;

namespace {

// Each value is one row of the fault table; the suite runs every value against every store, and
// the test body skips a pair whose store cannot meet that fault.
enum class Fault {
    ReadFails,
    NoPermission,
    Fifo,
    Folder,
    LinkToFifo,
    Damaged,
    DamagedOnFullDisk,
    BytesAfterEnd,
    UnreadableThenChange,
    LockFifo,
    LockFolder,
    LockLink,
    LockHolderStopped,
    TwoWriters,
};

// Gives the enumerator's own spelling for skip messages and, through caseName, for test names; "?"
// is reached only for a value outside the listed enumerators.
const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::ReadFails: return "ReadFails";
    case Fault::NoPermission: return "NoPermission";
    case Fault::Fifo: return "Fifo";
    case Fault::Folder: return "Folder";
    case Fault::LinkToFifo: return "LinkToFifo";
    case Fault::Damaged: return "Damaged";
    case Fault::DamagedOnFullDisk: return "DamagedOnFullDisk";
    case Fault::BytesAfterEnd: return "BytesAfterEnd";
    case Fault::UnreadableThenChange: return "UnreadableThenChange";
    case Fault::LockFifo: return "LockFifo";
    case Fault::LockFolder: return "LockFolder";
    case Fault::LockLink: return "LockLink";
    case Fault::LockHolderStopped: return "LockHolderStopped";
    case Fault::TwoWriters: return "TwoWriters";
    }
    return "?";
}

// These four faults put something in the lock file's place or hold the lock, so they apply to
// every shared store, even one without content.
bool isLockFault(Fault fault)
{
    return fault == Fault::LockFifo || fault == Fault::LockFolder || fault == Fault::LockLink
           || fault == Fault::LockHolderStopped;
}

// The parameter is an index into stores() plus a fault; gtest builds a fresh fixture, and with it
// a fresh temporary folder, for each pair.
class FileFaults : public ::testing::TestWithParam<std::tuple<std::size_t, Fault>> {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no case works without its
        // own folder.
        ASSERT_TRUE(dir_.isValid());
        // at() throws for an index outside the table; the Range in the instantiation is bounded by
        // stores().size(), so each index lies inside it.
        store_ = stores().at(std::get<0>(GetParam()));
        fault_ = std::get<1>(GetParam());
        path_ = QDir(dir_.path()).filePath(store_.file);
        // The registry folder points into the temporary folder for this case; TearDown sets it
        // back.
        setRegistryFolder(dir_.path());
        // A store that waits for ever ends the test program here instead of hanging it.
        ::alarm(120);
    }
    // The alarm is cancelled first, so one left pending cannot end a later test.
    void TearDown() override
    {
        ::alarm(0);
        setRegistryFolder({});
    }

    // Starts and finishes one program's use of the store; what it told the user.
    QString use(const std::string& mark)
    {
        // Collects, in order, what start reported, what the finish returned, and each recorded
        // box's text, each box on its own line.
        QString told;
        const Finish finish = store_.start(path_, mark, true, told);
        told += finish();
        for (const MessageBoxRequest& box : boxes_.boxes())
            told += box.text + QLatin1Char('\n');
        return told;
    }

    std::string bytesAt() const { return readFile(path_); }
    // Nothing of the damaged bytes is lost: they are still the file, or a kept copy holds them.
    bool kept(const std::string& bytes) const
    {
        // Either the path is still a regular file with exactly these bytes, or some file named
        // like "<store file>.damaged*" in the folder holds them; for a store file "x.dat", both
        // "x.dat.damaged" and "x.dat.damaged2" are checked.
        if (QFileInfo(path_).isFile() && readFile(path_) == bytes)
            return true;
        for (const QString& name : QDir(dir_.path()).entryList({store_.file + QStringLiteral(".damaged*")}, QDir::Files))
            if (readFile(QDir(dir_.path()).filePath(name)) == bytes)
                return true;
        return false;
    }

    QTemporaryDir dir_;
    Store store_;
    Fault fault_ = Fault::ReadFails;
    QString path_;
    MessageBoxRecorder boxes_;
};

TEST_P(FileFaults, nothingIsLostAndTheMessageIsTrue)
{
    // The store's flags decide whether the case applies. A shared store without content gets the
    // four lock faults but not TwoWriters. BytesAfterEnd needs a non-empty trailing sample,
    // UnreadableThenChange also needs readsAtStart, and every other fault needs content.
    const bool applies = fault_ == Fault::TwoWriters                   ? store_.shared && store_.content
                         : isLockFault(fault_)                         ? store_.shared
                         : fault_ == Fault::BytesAfterEnd              ? !store_.trailing.empty()
                         : fault_ == Fault::UnreadableThenChange       ? store_.content && store_.readsAtStart
                                                                       : store_.content;
    if (!applies)
        GTEST_SKIP() << store_.name << " has no " << faultName(fault_);
    const QString lockFile = FileLock::lockFileOf(path_);
    // mkfifo and lstat take the path as bytes in the file system's encoding.
    const QByteArray name = QFile::encodeName(path_);

    switch (fault_) {
    case Fault::ReadFails:
    case Fault::NoPermission: {
        writeFile(path_, store_.sound);
        // EIO stands for a failing read and EACCES for a refused open.
        const int error = fault_ == Fault::ReadFails ? EIO : EACCES;
        QString told;
        {
            // The block ends the injected fault before bytesAt reads the file back, so the check
            // itself reads normally.
            const ScopedCallFault fault(fault_ == Fault::ReadFails ? FailingCall::Read : FailingCall::Open,
                                        store_.file.toStdString(), error);
            told = use("Neu");
        }
        EXPECT_EQ(bytesAt(), store_.sound) << "written over a file that could not be read";
        // Each error must reach the user in German words that name its cause.
        EXPECT_TRUE(told.contains(fault_ == Fault::ReadFails ? QStringLiteral("Ein-/Ausgabefehler") : QStringLiteral("Berechtigung")))
            << told.toStdString();
        break;
    }
    case Fault::UnreadableThenChange: {
        writeFile(path_, store_.sound);
        QString told;
        // The finish is kept outside the fault's scope: start runs with reads failing, the finish
        // runs with them working, and the sound bytes must still be there afterwards.
        Finish finish;
        {
            const ScopedCallFault fault(FailingCall::Read, store_.file.toStdString(), EIO);
            finish = store_.start(path_, "Neu", true, told);
        }
        finish(); // the user's own change, with the file readable again
        EXPECT_EQ(bytesAt(), store_.sound) << "written over, in the same run, a file that could not be read";
        break;
    }
    case Fault::Fifo:
    case Fault::Folder:
    case Fault::LinkToFifo: {
        if (fault_ == Fault::Folder) {
            // The folder gets a child entry, so the check afterwards shows the folder survived
            // with what it held.
            ASSERT_TRUE(QDir().mkpath(path_ + QStringLiteral("/inhalt")));
        } else if (fault_ == Fault::Fifo) {
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        } else {
            // The link points at a FIFO named "rohr" in the same folder.
            const QString fifo = QDir(dir_.path()).filePath(QStringLiteral("rohr"));
            ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            ASSERT_TRUE(QFile::link(fifo, path_));
        }
        const QString told = use("Neu");
        struct stat info {};
        // lstat does not follow links, so for LinkToFifo it reports the link itself, which S_ISLNK
        // then checks.
        ASSERT_EQ(::lstat(name.constData(), &info), 0) << "what stood there is gone";
        if (fault_ == Fault::Folder) {
            EXPECT_TRUE(QFileInfo(path_ + QStringLiteral("/inhalt")).isDir());
            EXPECT_TRUE(told.contains(QStringLiteral("Ordner"))) << told.toStdString();
        } else {
            EXPECT_TRUE(fault_ == Fault::Fifo ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
            EXPECT_TRUE(told.contains(QStringLiteral("keine gewöhnliche Datei"))) << told.toStdString();
        }
        break;
    }
    case Fault::Damaged:
    case Fault::DamagedOnFullDisk:
    case Fault::BytesAfterEnd: {
        // The trailing sample stands for bytes after the end; both damage cases use the damaged
        // sample.
        const std::string& bytes = fault_ == Fault::BytesAfterEnd ? store_.trailing : store_.damaged;
        writeFile(path_, bytes);
        if (fault_ == Fault::DamagedOnFullDisk) {
            // The disk is full when the first new file is made (the copy), and has room later.
            int creates = 0;
            // Only the first Create step fails. With steps Create, Write, Create, the
            // post-increment makes the first Create see creates == 0 and return ENOSPC, while the
            // Write and the second Create return 0. The size argument is ignored.
            setSaveFault([&creates](SaveStep step, std::size_t) { return step == SaveStep::Create && creates++ == 0 ? ENOSPC : 0; });
            const QString told = use("Neu");
            // The hook is removed before the checks, so a failed expectation leaves no save fault
            // in place.
            setSaveFault({});
            EXPECT_TRUE(kept(bytes)) << "the damaged file was written over without a copy";
            (void)told;
        } else {
            const QString told = use("Neu");
            EXPECT_TRUE(kept(bytes)) << "the damaged file was written over without a copy";
            // The message is checked only where the store reads at start and the fault is extra
            // trailing bytes.
            if (store_.readsAtStart && fault_ == Fault::BytesAfterEnd) {
                EXPECT_TRUE(told.contains(QStringLiteral("beschädigt"))) << told.toStdString();
            }
            // The same damage met again keeps no second copy.
            use("Nochmal");
            // After the second use, at most one ".damaged*" copy may exist.
            EXPECT_LE(QDir(dir_.path()).entryList({store_.file + QStringLiteral(".damaged*")}, QDir::Files).size(), 1);
        }
        break;
    }
    case Fault::LockFifo:
    case Fault::LockFolder:
    case Fault::LockLink:
    case Fault::LockHolderStopped: {
        // Content stores get sound bytes, so the test can prove nothing was saved without the
        // lock.
        if (store_.content)
            writeFile(path_, store_.sound);
        const QByteArray lockName = QFile::encodeName(lockFile);
        QString word;
        pid_t holder = -1;
        if (fault_ == Fault::LockFifo) {
            ASSERT_EQ(::mkfifo(lockName.constData(), 0600), 0);
            word = QStringLiteral("Pipe");
        } else if (fault_ == Fault::LockFolder) {
            ASSERT_TRUE(QDir().mkpath(lockFile));
            word = QStringLiteral("Ordner");
        } else if (fault_ == Fault::LockLink) {
            ASSERT_TRUE(QFile::link(QDir(dir_.path()).filePath(QStringLiteral("woanders")), lockFile));
            word = QStringLiteral("Verknüpfung");
        } else {
            // The child takes the lock and stops itself while holding it. waitpid with WUNTRACED
            // returns only once the child has stopped, so the lock is surely held before use runs.
            holder = startChild([this] {
                const FileLock lock(path_);
                ::raise(SIGSTOP);
            });
            int status = 0;
            ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
            ASSERT_TRUE(WIFSTOPPED(status));
            word = QStringLiteral("nicht freigegeben");
        }
        const QString told = use("Neu");
        // The holder is only set in the stopped case; it is killed while still stopped and then
        // reaped.
        if (holder > 0) {
            ::kill(holder, SIGKILL);
            waitForChild(holder);
        }
        if (store_.content) {
            EXPECT_EQ(bytesAt(), store_.sound) << "saved without the lock";
        }
        // The message must name the lock file's native path together with a word for what stands
        // there: "Pipe", "Ordner", "Verknüpfung", or "nicht freigegeben" for a held lock.
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(lockFile)) && told.contains(word)) << told.toStdString();
        struct stat info {};
        // A planted FIFO, folder or link must still stand in the lock's place.
        if (holder < 0) {
            EXPECT_EQ(::lstat(lockName.constData(), &info), 0) << "what stood in the lock's place is gone";
        }
        break;
    }
    case Fault::TwoWriters: {
        writeFile(path_, store_.sound);
        // The child blocks on reading this pipe, so both writers have started before either
        // finishes. If the read fails, the child exits with 2, and the exit-status check below
        // fails.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        QString told;
        const Finish mine = store_.start(path_, "Erster", false, told);
        const pid_t other = startChild([this, &go] {
            MessageBoxRecorder quiet;
            QString theirs;
            const Finish finish = store_.start(path_, "Zweiter", false, theirs);
            char c = 0;
            if (::read(go[0], &c, 1) != 1)
                ::_exit(2);
            finish();
        });
        // One byte releases the child, and the parent finishes its own write at once, so both
        // saves overlap.
        ASSERT_EQ(::write(go[1], "g", 1), 1); // both save at once
        mine();
        EXPECT_EQ(waitForChild(other), 0);
        ::close(go[0]);
        ::close(go[1]);
        const std::string bytes = bytesAt();
        // Both marks must survive in the final bytes; losing either writer's change fails.
        EXPECT_TRUE(store_.holds(bytes, "Erster")) << bytes;
        EXPECT_TRUE(store_.holds(bytes, "Zweiter")) << bytes;
        break;
    }
    }
}

// Test names may hold only letters, digits and underscores, so spaces and hyphens are removed; "a
// b-c" with Fifo becomes "abc_Fifo". Other characters are kept as they are.
std::string caseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Fault>>& info)
{
    std::string store = stores().at(std::get<0>(info.param)).name;
    std::erase(store, ' ');
    std::erase(store, '-');
    return store + "_" + faultName(std::get<1>(info.param));
}

// Combine makes one case for each store index, from 0 up to but not including stores().size(),
// times each of the fourteen faults.
INSTANTIATE_TEST_SUITE_P(EveryStore, FileFaults,
                         ::testing::Combine(::testing::Range<std::size_t>(0, stores().size()),
                                            ::testing::Values(Fault::ReadFails, Fault::NoPermission, Fault::Fifo,
                                                              Fault::Folder, Fault::LinkToFifo, Fault::Damaged,
                                                              Fault::DamagedOnFullDisk, Fault::BytesAfterEnd,
                                                              Fault::UnreadableThenChange, Fault::LockFifo,
                                                              Fault::LockFolder, Fault::LockLink,
                                                              Fault::LockHolderStopped, Fault::TwoWriters)),
                         caseName);

} // namespace
