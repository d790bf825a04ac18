// Saving whole or not at all: every step that can fail leaves the old file as it was.
#include "platform/safesave.h"

#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>

using namespace vk;
using namespace vk::literals;

namespace {

std::string readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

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
        ScopedSaveFault fault(c.step, c.error, c.after);
        result = saveFileSafely(path, bytes);
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(readFile(path), "alt");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"daten.bin"});

    // Without the fault the same save goes through.
    ASSERT_TRUE(saveFileSafely(path, bytes));
    EXPECT_EQ(readFile(path), bytes);
}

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

TEST(SafeSave, KeepsTheModeOfTheFileItReplacesAndWritesThroughLinks)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/punkte.dat";
    ASSERT_TRUE(saveFileSafely(path, "1"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(saveFileSafely(path, "2"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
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
    EXPECT_EQ(produced, 4);
    EXPECT_EQ(readFile(path), "alt");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"bild.bmp"});

    ASSERT_TRUE(saveFileSafely(path, [&](const SaveSink& sink) {
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(sink(piece));
    }));
    std::string whole;
    for (int i = 0; i < 10; ++i)
        whole += piece;
    EXPECT_EQ(readFile(path), whole);

    EXPECT_THROW(saveFileSafely(path,
                                [&](const SaveSink& sink) {
                                    sink(piece);
                                    throw std::runtime_error("Zeichnen fehlgeschlagen");
                                }),
                 std::runtime_error);
    EXPECT_EQ(readFile(path), whole);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"bild.bmp"});
}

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

} // namespace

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
