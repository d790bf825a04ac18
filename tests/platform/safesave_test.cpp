// Saving whole or not at all: every step that can fail leaves the old file as it was.
#include "platform/safesave.h"

#include "platform/quitsignals.h"
#include "platform/text.h"
#include "tests/support/child.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vk;
using namespace vk::literals;

namespace {

// A file that cannot be opened marks the test failed with its path but does not stop it. The empty
// result of readAll then also fails the caller's comparison.
std::string readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// When the open fails, ASSERT_TRUE ends only this void helper, not the calling test. The bytes are
// written as given, with no text conversion.
void writeFile(const QString& path, std::string_view bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Lists every name in the folder, hidden and system ones included, without . and .., sorted by
// name. Tests therefore see any leftover and can compare against a sorted list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// In a child process: a save of `bytes` to `path` that stops for good after its first 8 KiB, as
// a save stops when the process is killed in the middle of it. Returns the child's id once its
// temporary file is there.
pid_t startStalledSave(const QString& path, std::size_t bytes, const std::function<void()>& before = {})
{
    // The hook gets the save step and the bytes written so far. At a write with 8192 or more bytes
    // already written it blocks in pause() forever; otherwise it returns 0 and the save goes on.
    const pid_t child = vk::testing::startChild([&] {
        if (before)
            before();
        setSaveFault([](SaveStep step, std::size_t written) {
            while (step == SaveStep::Write && written >= 8192)
                ::pause();
            return 0;
        });
        saveFileSafely(path, std::string(bytes, 'n'));
    });
    // Waits for the child's temporary file, whose name carries .tmp, the child's id and a dash. A
    // signal sent by the caller afterwards hits the save mid-write.
    EXPECT_TRUE(vk::testing::waitForEntry(QFileInfo(path).path(), QStringLiteral(".tmp%1-").arg(child)));
    return child;
}

// One row of the fault table. name becomes the test's suffix. step and after say where the
// injected error strikes, with after counted in bytes already written. error and reason are what
// the failed save must report.
struct FaultCase {
    const char* name;
    SaveStep step;
    int error;
    std::size_t after;
    std::string_view reason;
};

class SafeSaveFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SafeSaveFault, KeepsTheOldFileAndSaysWhy)
{
    const FaultCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.path() + "/daten.bin";
    ASSERT_TRUE(saveFileSafely(path, "alt"));

    const std::string bytes(20000, 'x'); // several pieces, so that a write can fail halfway
    SaveResult result;
    {
        // The injected fault lives only in this block, so the retry at the end runs with no fault.
        ScopedSaveFault fault(c.step, c.error, c.after);
        result = saveFileSafely(path, bytes);
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(readFile(path), "alt");
    // Hidden files are listed too. The only name left is the target, so the failed save removed
    // its temporary file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"daten.bin"});

    // Without the fault the same save goes through.
    ASSERT_TRUE(saveFileSafely(path, bytes));
    EXPECT_EQ(readFile(path), bytes);
}

// Each row yields a test named after its first field, e.g.
// Steps/SafeSaveFault.KeepsTheOldFileAndSaysWhy/halfway. halfway and too_large strike after 8192
// and 4096 of the 20000 bytes, so part of the data is already in the temporary file.
INSTANTIATE_TEST_SUITE_P(
    Steps, SafeSaveFault,
    ::testing::Values(FaultCase{"create", SaveStep::Create, EROFS, 0, "Der Datenträger ist schreibgeschützt."_ansi},
                      FaultCase{"first_write", SaveStep::Write, ENOSPC, 0, "Der Datenträger ist voll."_ansi},
                      FaultCase{"halfway", SaveStep::Write, ENOSPC, 8192, "Der Datenträger ist voll."_ansi},
                      FaultCase{"too_large", SaveStep::Write, EFBIG, 4096, "Die Datei ist zu groß für den Datenträger."_ansi},
                      FaultCase{"flush", SaveStep::Flush, EIO,
                                0, "Beim Schreiben auf den Datenträger ist ein Ein-/Ausgabefehler aufgetreten."_ansi},
                      FaultCase{"rename", SaveStep::Rename, EACCES,
                                0, "Es fehlt die Berechtigung, in diesen Ordner zu schreiben."_ansi}),
    [](const auto& param) { return std::string(param.param.name); });

// A replaced file keeps its permission bits. A save through a symbolic link changes the file it
// points to, and the link stays a link.
TEST(SafeSave, KeepsTheModeOfTheFileItReplacesAndWritesThroughLinks)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/punkte.dat";
    ASSERT_TRUE(saveFileSafely(path, "1"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(saveFileSafely(path, "2"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits of
    // st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const QString link = folder.path() + "/verweis.dat";
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(saveFileSafely(link, "3"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(path), "3");
}

// A save made piece by piece counts its bytes across the pieces, stops its producer at the first
// failed write and leaves neither a changed target nor a temporary file behind.
TEST(SafeSave, PiecewiseSaveFailsWholeAtTheByteWhereTheDiskFilled)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/bild.bmp";
    ASSERT_TRUE(saveFileSafely(path, "alt"));
    const std::string piece(3000, 'x');

    // Counts how often the producer tries another piece, to show it stops right after the first
    // refused write.
    int produced = 0;
    SaveResult result;
    {
        // Full once 8192 bytes are written: the third piece of 3000 still goes in whole, the
        // fourth finds the disk full.
        ScopedSaveFault full(SaveStep::Write, ENOSPC, 8192);
        result = saveFileSafely(path, [&](const SaveSink& sink) {
            for (int i = 0; i < 10; ++i) {
                ++produced;
                if (!sink(piece))
                    return;
            }
        });
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(result.reason, "Der Datenträger ist voll."_ansi);
    // produced is 4, not 10. The producer returns at the first false from the sink, so pieces five
    // to ten are never made.
    EXPECT_EQ(produced, 4);
    EXPECT_EQ(readFile(path), "alt");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"bild.bmp"});

    // The same producer without a fault: ten accepted pieces give 30000 bytes in the file.
    ASSERT_TRUE(saveFileSafely(path, [&](const SaveSink& sink) {
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(sink(piece));
    }));
    std::string whole;
    for (int i = 0; i < 10; ++i)
        whole += piece;
    EXPECT_EQ(readFile(path), whole);

    // An exception thrown by the producer after one accepted piece propagates out of
    // saveFileSafely. The file keeps the ten-piece content and no temporary file stays.
    EXPECT_THROW(saveFileSafely(path,
                                [&](const SaveSink& sink) {
                                    sink(piece);
                                    throw std::runtime_error("Zeichnen fehlgeschlagen");
                                }),
                 std::runtime_error);
    EXPECT_EQ(readFile(path), whole);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"bild.bmp"});
}

// A save first clears leftovers of its own target left by a killed save. It keeps temporary files
// of live processes, of other targets and names of another shape.
TEST(SafeSave, TheNextSaveRemovesWhatAKilledSaveOfTheSameFileLeftAndNothingElse)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/raetsel.wbr";
    ASSERT_TRUE(saveFileSafely(path, "alt"));
    // 200000 bytes, so the child stalls at 8192 and its temporary file is only partly written when
    // it is killed.
    const pid_t killed = startStalledSave(path, 200000);
    ::kill(killed, SIGKILL);
    vk::testing::waitForChild(killed);
    // The killed save's temporary name: the target's name, .tmp, the process id, a dash and 0.
    const QString leftover = QStringLiteral("raetsel.wbr.tmp%1-0").arg(killed);
    ASSERT_EQ(entries(folder.path()), (QStringList{"raetsel.wbr", leftover})) << "the killed save left nothing";

    // What stays: a running process's save, another file's leftover (its own next save removes
    // it), and names that only look alike.
    const QString running = QStringLiteral("raetsel.wbr.tmp%1-0").arg(::getppid());
    // Names built from this id belong to no running process, so only their shape decides whether
    // the next save removes them.
    const pid_t ended = vk::testing::endedProcessId();
    // Each name differs from a leftover of raetsel.wbr in one point: another target, a non-digit
    // after the dash, no dash and suffix, or a longer target name sharing the prefix.
    const QStringList others = {QStringLiteral("andere.wbr.tmp%1-0").arg(ended),
                                QStringLiteral("raetsel.wbr.tmp%1-x").arg(ended),
                                QStringLiteral("raetsel.wbr.tmp%1").arg(ended),
                                QStringLiteral("raetsel.wbr2.tmp%1-0").arg(ended)};
    // The running save's leftover uses the id of this test's parent, a process alive throughout,
    // so its file must survive.
    writeFile(folder.path() + "/" + running, "laeuft");
    for (const QString& name : others)
        writeFile(folder.path() + "/" + name, "anders");
    ASSERT_TRUE(saveFileSafely(path, "neu"));

    QStringList expected = others;
    expected << running << "raetsel.wbr";
    expected.sort();
    EXPECT_EQ(entries(folder.path()), expected);
    EXPECT_EQ(readFile(path), "neu");
}

// A read-only target is refused whether it is named directly or through a link. The reason names
// the real file, not the link.
TEST(SafeSave, AFileTheUserMayNotWriteIsNotReplacedAndTheReasonSaysSo)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/raetsel.wbr";
    const QString link = folder.path() + "/verweis.wbr";
    ASSERT_TRUE(saveFileSafely(path, "alt"));
    ASSERT_TRUE(QFile::link(path, link));
    // 0444 takes the write bits from the file only. The folder stays writable, so the refusal
    // rests on the file's own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    for (const QString& target : {path, link}) {
        const SaveResult saved = saveFileSafely(target, "neu");
        EXPECT_FALSE(saved) << target.toStdString();
        // In both rounds the expected text names path, the link's target, converted by toAnsi into
        // the encoding of the reason.
        EXPECT_EQ(saved.reason, "Die Datei " + toAnsi(path) + std::string(" ist schreibgeschützt."_ansi));
        EXPECT_EQ(readFile(path), "alt");
        EXPECT_EQ(entries(folder.path()), (QStringList{"raetsel.wbr", "verweis.wbr"}));
    }
    // Once the user allows it again, the save goes through (the link still leads to the file).
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    EXPECT_TRUE(saveFileSafely(link, "neu"));
    EXPECT_EQ(readFile(path), "neu");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A save interrupted by SIGTERM or SIGINT ends the process with exit status 1, without its
// temporary file, and the old file stays.
TEST(SafeSave, AQuitSignalDuringASaveEndsTheProgramAsAFailureWithoutTheTornFile)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        QTemporaryDir folder;
        const QString path = folder.path() + "/spiel.bin";
        ASSERT_TRUE(saveFileSafely(path, "alt"));
        // endAtQuitSignals(1) runs in the child before the save, so the signal arrives while the
        // write is stalled at 8192 bytes.
        const pid_t child = startStalledSave(path, 200000, [] { endAtQuitSignals(1); });
        ::kill(child, signal);
        const int status = vk::testing::waitForChild(child);
        // WIFEXITED is true only for a normal exit; a process killed by the signal fails here.
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " cut the program off";
        EXPECT_EQ(WEXITSTATUS(status), 1) << signal;
        EXPECT_EQ(entries(folder.path()), QStringList{"spiel.bin"}) << signal;
        EXPECT_EQ(readFile(path), "alt");
    }
}

// A folder in the target's place and a missing parent folder are each refused with their own
// reason.
TEST(SafeSave, NamesWhatStandsInTheWay)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + "/ordner");
    const SaveResult onFolder = saveFileSafely(folder.path() + "/ordner", "x");
    EXPECT_FALSE(onFolder);
    EXPECT_EQ(onFolder.reason, "An der Stelle der Datei steht ein Ordner.");
    const SaveResult noFolder = saveFileSafely(folder.path() + "/fehlt/datei", "x");
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(noFolder.reason, "Der Ordner existiert nicht.");
}

// A save writes only into a regular file: a FIFO, a device, a socket or a folder in the file's
// place, or at the end of the user's link, is refused with a reason and stays what it was.
TEST(SafeSave, NeverTurnsASpecialFileIntoARegularOne)
{
    enum class Kind { Fifo, Device, Socket, Folder };
    struct Case {
        const char* name;
        Kind kind;
        bool throughLink;
        const char* reason;
    };
    // A folder reached through a link gets the same reason as a folder standing at the name
    // itself.
    const std::vector<Case> cases = {
        {"fifo", Kind::Fifo, false, "An der Stelle der Datei steht keine gewöhnliche Datei, sondern eine Pipe."},
        {"link to a fifo", Kind::Fifo, true, "Die Verknüpfung zeigt auf keine gewöhnliche Datei, sondern auf eine Pipe."},
        {"device", Kind::Device, false, "An der Stelle der Datei steht keine gewöhnliche Datei, sondern ein Gerät."},
        {"link to a device", Kind::Device, true, "Die Verknüpfung zeigt auf keine gewöhnliche Datei, sondern auf ein Gerät."},
        {"socket", Kind::Socket, false, "An der Stelle der Datei steht keine gewöhnliche Datei, sondern ein Socket."},
        {"link to a socket", Kind::Socket, true, "Die Verknüpfung zeigt auf keine gewöhnliche Datei, sondern auf einen Socket."},
        {"link to a folder", Kind::Folder, true, "An der Stelle der Datei steht ein Ordner."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString thing = folder.path() + "/ding";
        const QByteArray name = QFile::encodeName(thing);
        switch (c.kind) {
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            break;
        case Kind::Device:
            // Creating a character device needs privileges; without them the test is skipped.
            if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                GTEST_SKIP() << "device nodes need an administrator";
            break;
        case Kind::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // sun_path needs room for the terminating zero, which the zero-initialised address
            // supplies, hence strictly less than its size.
            ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
            std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
            // bind creates the socket file at the path. The file stays on disk after close, which
            // is all the case needs.
            ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
            break;
        }
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkpath(thing));
            break;
        }
        struct stat before {};
        // lstat describes the thing itself even when it is a link. It gives the type and inode to
        // compare after the save.
        ASSERT_EQ(::lstat(name.constData(), &before), 0);
        const QString target = c.throughLink ? folder.path() + "/verweis.dat" : thing;
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(thing, target));
        }
        const SaveResult saved = saveFileSafely(target, "neu");
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.reason, toAnsi(QString::fromUtf8(c.reason)));
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "replaced by a regular file";
        // The same inode shows the thing was not swapped for a new one of the same type.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(QFileInfo(target).isSymLink(), c.throughLink);
        EXPECT_EQ(entries(folder.path()).size(), c.throughLink ? 2 : 1) << "a temporary file stayed";
    }
}

// A kept copy never replaces an older one, and what is moved aside keeps what it holds.
TEST(SafeSave, KeptCopiesAndMovedThingsTakeTheFirstFreeName)
{
    QTemporaryDir folder;
    const QString base = folder.path() + "/spiel.dat.damaged";
    // The first free name is base itself. The next candidates are base-2, base-3 and so on, with
    // no -1.
    EXPECT_EQ(keepCopyUnderFreeName(base, "eins"), base);
    EXPECT_EQ(keepCopyUnderFreeName(base, "zwei"), base + "-2");
    // base-3 is taken by a folder, so the third copy goes to base-4.
    ASSERT_TRUE(QDir().mkpath(base + "-3")); // whatever takes a name, even a folder
    EXPECT_EQ(keepCopyUnderFreeName(base, "drei"), base + "-4");
    EXPECT_EQ(readFile(base), "eins");
    EXPECT_EQ(readFile(base + "-2"), "zwei");
    EXPECT_EQ(readFile(base + "-4"), "drei");

    // A folder and a link are moved as they are: the link is not followed, nothing is deleted.
    const QString users = folder.path() + "/eigene";
    ASSERT_TRUE(QDir().mkpath(users));
    ASSERT_TRUE(saveFileSafely(users + "/brief.txt", "wichtig"));
    const QString aside = folder.path() + "/x.beiseite";
    // aside is a link to the user's folder and already takes the name. The move must pick aside-2
    // without following or replacing the link.
    ASSERT_TRUE(QFile::link(users, aside));
    const QString inTheWay = folder.path() + "/x";
    ASSERT_TRUE(QDir().mkpath(inTheWay + "/inhalt"));
    EXPECT_EQ(moveAsideUnderFreeName(inTheWay, aside), aside + "-2");
    EXPECT_TRUE(QFileInfo(aside + "-2/inhalt").isDir());
    EXPECT_TRUE(QFileInfo(aside).isSymLink());
    // The file behind the link is untouched, so nothing reached through the link was removed.
    EXPECT_EQ(readFile(users + "/brief.txt"), "wichtig");
    EXPECT_FALSE(QFileInfo::exists(inTheWay));
}

} // namespace

// For EACCES on a folder with mode 0555 the reason names the folder as read-only. Once the folder
// is 0755, the reason is the general saveErrorReason for the error, as it is for ENOSPC.
TEST(SafeSave, AReadOnlyFolderIsCalledSoNotAMissingPermission)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("nurlesen");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    EXPECT_EQ(vk::folderWriteReason(folder, EACCES), "Der Ordner " + vk::toAnsi(folder) + " ist schreibgesch\xFCtzt.");
    // A folder that allows writing: a permission of another kind is missing.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(vk::folderWriteReason(folder, EACCES), vk::saveErrorReason(EACCES));
    EXPECT_EQ(vk::folderWriteReason(folder, ENOSPC), vk::saveErrorReason(ENOSPC));
}
