/*
 * Checks PrivateFolder, which makes its folder under a base folder only on the first write, named
 * after a prefix and open to the owner alone. writeNewFile creates new files only, refuses names
 * that exist, links included, and gives the reason in a SaveResult. A failed write leaves nothing
 * behind, and the folder goes with its files when the object ends. removeFoldersOfEndedProcesses
 * deletes only real folders of the prefix whose process id belongs to an ended process.
 */
#include "platform/privatefolder.h"

#include "tests/support/child.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string contents(const QString& path)
{
    QFile file(path);
    // A missing file reads as "<fehlt>", so a failed comparison shows a readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<fehlt>");
}

QStringList entries(const QString& folder)
{
    // QDir::System lists links too, broken ones included, so planted links count as entries.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
}

} // namespace

TEST(PrivateFolder, IsMadeOnFirstUseForTheUserAloneAndGoesWithItsFiles)
{
    QTemporaryDir base;
    QString folder;
    {
        vk::PrivateFolder scratch(QStringLiteral("klaenge"), base.path());
        // No folder exists before the first write, so the path is empty.
        EXPECT_TRUE(scratch.path().isEmpty());
        QString path;
        ASSERT_TRUE(scratch.writeNewFile(QStringLiteral("a.wav"), "RIFF", path));
        folder = scratch.path();
        EXPECT_EQ(QFileInfo(folder).absolutePath(), base.path());
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("klaenge-"));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // The mask also covers the setuid, setgid and sticky bits; only owner read, write and
        // execute may be set.
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(path, folder + "/a.wav");
        EXPECT_EQ(contents(path), "RIFF");
        // A second folder of the same prefix is another one.
        vk::PrivateFolder other(QStringLiteral("klaenge"), base.path());
        QString otherPath;
        ASSERT_TRUE(other.writeNewFile(QStringLiteral("a.wav"), "x", otherPath));
        // The same prefix gives a different folder.
        EXPECT_NE(other.path(), folder);
        EXPECT_TRUE(scratch.removeFile(path));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    // Both folders went with their files when scratch and other ended, so the base is empty again.
    EXPECT_TRUE(entries(base.path()).isEmpty());
}

TEST(PrivateFolder, AFileIsCreatedNewAndNeverThroughALink)
{
    QTemporaryDir base;
    const QString victim = base.filePath("victim");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bleibt");
    }
    vk::PrivateFolder scratch(QStringLiteral("p"), base.path());
    QString path;
    ASSERT_TRUE(scratch.writeNewFile(QStringLiteral("first"), "1", path));
    // A link named "link" inside the private folder points at a file outside it.
    ASSERT_TRUE(QFile::link(victim, scratch.path() + "/link"));
    const vk::SaveResult written = scratch.writeNewFile(QStringLiteral("link"), "boese", path);
    EXPECT_FALSE(written);
    // The write is refused with EEXIST, as for any existing name, and the victim file keeps its
    // contents.
    EXPECT_EQ(written.reason, vk::saveErrorReason(EEXIST));
    EXPECT_EQ(contents(victim), "bleibt");
    EXPECT_FALSE(scratch.writeNewFile(QStringLiteral("first"), "2", path)); // no overwriting either
}

TEST(PrivateFolder, AFailedWriteLeavesNothingAndSaysWhy)
{
    QTemporaryDir base;
    vk::PrivateFolder scratch(QStringLiteral("p"), base.path());
    QString path;
    ASSERT_TRUE(scratch.writeNewFile(QStringLiteral("klein"), "1", path));
    rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    // SIGXFSZ is ignored so that going over the size limit makes the write fail with EFBIG instead
    // of killing the test process.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 100; // a full disk for this process
    setrlimit(RLIMIT_FSIZE, &limit);
    const vk::SaveResult written = scratch.writeNewFile(QStringLiteral("gross"), std::string(1000, 'x'), path);
    // Limit and signal are put back before any check, so a failed expectation cannot leave them
    // changed.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, vk::saveErrorReason(EFBIG));
    // The partly written "gross" file is gone; only the earlier file stays.
    EXPECT_EQ(entries(scratch.path()), QStringList{"klein"});

    // A base that is no folder: the folder cannot be made, and the reason says so.
    vk::PrivateFolder nowhere(QStringLiteral("p"), base.filePath("p-" /* no such folder */ "x/y"));
    // Under a base that does not exist, the folder cannot be made: the write fails with ENOENT and
    // the path stays empty.
    const vk::SaveResult made = nowhere.writeNewFile(QStringLiteral("a"), "1", path);
    EXPECT_FALSE(made);
    EXPECT_EQ(made.reason, vk::saveErrorReason(ENOENT));
    EXPECT_TRUE(nowhere.path().isEmpty());
}

TEST(PrivateFolder, TheFoldersOfKilledProcessesGoWithTheirFilesAndNothingElseDoes)
{
    QTemporaryDir base;
    const QString prefix = QStringLiteral("probe-klaenge");
    // A process that wrote a file into its folder and was killed before it could remove it.
    const pid_t killed = vk::testing::startChild([&] {
        vk::PrivateFolder folder(prefix, base.path());
        QString path;
        folder.writeNewFile(QStringLiteral("klang.wav"), "RIFF", path);
        ::raise(SIGKILL);
    });
    vk::testing::waitForChild(killed);
    const QStringList left = entries(base.path());
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    // The left folder is named prefix, child's process id, then a suffix, which is what removal
    // goes by.
    ASSERT_TRUE(left[0].startsWith(prefix + QStringLiteral("-%1-").arg(killed))) << left[0].toStdString();

    // What stays: this process's own folder, a running process's, another program's, a name
    // without a process, a link in a folder's place and a plain file of that name.
    vk::PrivateFolder own(prefix, base.path());
    QString ownFile;
    ASSERT_TRUE(own.writeNewFile(QStringLiteral("eigen.wav"), "RIFF", ownFile));
    const pid_t ended = vk::testing::endedProcessId();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile(elsewhere.filePath("fremd.wav")).open(QIODevice::WriteOnly));
    // These stay: the parent of this test process is still running, the second name has another
    // prefix, and the third has no process id.
    const QStringList staying = {QStringLiteral("%1-%2-abcdef").arg(prefix).arg(::getppid()),
                                 QStringLiteral("andere-%1-abcdef").arg(ended), prefix + QStringLiteral("-abcdef")};
    for (const QString& name : staying)
        ASSERT_TRUE(QDir(base.path()).mkdir(name));
    const QString link = QStringLiteral("%1-%2-ghijkl").arg(prefix).arg(ended);
    const QString file = QStringLiteral("%1-%2-mnopqr").arg(prefix).arg(ended);
    // A link and a plain file named like an ended process's folder; neither is a real folder, so
    // both must stay, and the link's target must not be emptied.
    ASSERT_TRUE(QFile::link(elsewhere.path(), base.filePath(link)));
    ASSERT_TRUE(QFile(base.filePath(file)).open(QIODevice::WriteOnly));

    // Only the killed child's folder matches every rule and is removed, with its file.
    vk::PrivateFolder::removeFoldersOfEndedProcesses(prefix, base.path());

    QStringList expected = staying;
    expected << QFileInfo(own.path()).fileName() << link << file;
    expected.sort();
    QStringList found = entries(base.path());
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(contents(ownFile), "RIFF");
    // The file in the link's target folder is still there, so the link was not followed.
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath("fremd.wav")));
}
