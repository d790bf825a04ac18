/*
 * Tests readFileLimited, which returns a ReadResult that is true on success and otherwise carries
 * a reason and the flags tooLarge or notRegular, and readFileStart, which reads only the first
 * bytes of a file. Each test writes its files into a fresh QTemporaryDir through the fixture's
 * write helper. FIFOs, symbolic links and a sparse file are made with POSIX calls, so the refusals
 * for non-regular and oversized files are checked without blocking the test or filling the disk.
 */
#include "platform/readfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ReadFileLimited : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Returns the path even if opening failed. EXPECT_TRUE is used because ASSERT_* cannot leave a
    // function that returns a value.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(ReadFileLimited, ReadsARegularFileWithinItsLimitWhole)
{
    // The explicit length 9 keeps the NUL byte and what follows it. The limit equals the size, so
    // a file exactly at its limit is still read.
    const QByteArray bytes("Rad\0Wort\xe4", 9);
    const vk::ReadResult read = vk::readFileLimited(write("a.dat", bytes), 9);
    ASSERT_TRUE(read) << read.reason;
    EXPECT_EQ(read.bytes, std::string(bytes.constData(), 9));
}

TEST_F(ReadFileLimited, RefusesAFileAboveTheLimitWithoutReadingIt)
{
    // 2048 bytes against a limit of 2047 is one byte over: the file is refused and bytes stays
    // empty.
    const vk::ReadResult read = vk::readFileLimited(write("big.dat", QByteArray(2048, 'x')), 2047);
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.tooLarge);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(read.reason, vk::tooLargeReason(2047));
}

TEST_F(ReadFileLimited, ASparseHugeFileIsRefusedBySizeAlone)
{
    const QString path = dir.filePath("sparse.dat");
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // ftruncate extends the file to 100 GiB without writing any data. Only a check of the size can
    // refuse it quickly; reading it would run through all 100 GiB.
    ASSERT_EQ(::ftruncate(fd, off_t(100) * 1024 * 1024 * 1024), 0);
    ::close(fd);
    const vk::ReadResult read = vk::readFileLimited(path, 1024 * 1024);
    EXPECT_TRUE(read.tooLarge);
    // The limit of 1024 * 1024 bytes appears in the reason as 1 MB.
    EXPECT_EQ(read.reason, "Die Datei ist gr\xf6\xdf" "er als 1 MB, die gr\xf6\xdf" "te, die gelesen wird.");
}

TEST_F(ReadFileLimited, AFifoIsRefusedAtOnceInsteadOfBlocking)
{
    const QString path = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here. The test
    // can only end if the file type is checked before the file is opened.
    const vk::ReadResult read = vk::readFileLimited(path, 1024);
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.notRegular);
    EXPECT_FALSE(read.reason.empty());
}

TEST_F(ReadFileLimited, AFollowedLinkToARegularFileIsRead)
{
    const QString target = write("target.dat", "abc");
    const QString link = dir.filePath("link.dat");
    // QFile::link makes a symbolic link, which is followed to the regular file behind it.
    ASSERT_TRUE(QFile::link(target, link));
    const vk::ReadResult read = vk::readFileLimited(link, 10);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.bytes, "abc");
}

TEST_F(ReadFileLimited, MissingFilesAndFoldersGiveTheirReasons)
{
    const vk::ReadResult missing = vk::readFileLimited(dir.filePath("nichts.dat"), 10);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.reason, "Die Datei existiert nicht.");
    // The temporary folder itself stands in the place of the file.
    const vk::ReadResult folder = vk::readFileLimited(dir.path(), 10);
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.reason, "An der Stelle der Datei steht ein Ordner.");
}

} // namespace

TEST_F(ReadFileLimited, TheStartOfAFileIsReadUpToTheCountWhateverItsSize)
{
    const QString path = write("lang.dat", QByteArray(5000, 'x').prepend("Kopf"));
    // Only 4 bytes of a 5004-byte file are asked for. readFileStart takes no size limit, so the
    // length of the file does not matter.
    const vk::ReadResult start = vk::readFileStart(path, 4);
    ASSERT_TRUE(start) << start.reason;
    EXPECT_EQ(start.bytes, "Kopf");
    // Asking for 84 bytes of a 2-byte file gives the 2 bytes, and the read still succeeds.
    const vk::ReadResult shortRead = vk::readFileStart(write("kurz.dat", "ab"), 84);
    ASSERT_TRUE(shortRead);
    EXPECT_EQ(shortRead.bytes, "ab");
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // readFileStart refuses a FIFO as not regular, just as readFileLimited does.
    EXPECT_TRUE(vk::readFileStart(fifo, 84).notRegular);
}
