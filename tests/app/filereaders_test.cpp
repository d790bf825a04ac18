// Every file the game reads, in place of its file: a FIFO (that would freeze a plain open), a
// file far larger than its kind can be (sparse, so it costs no disk), and a link to a sound file.
// Each reader refuses the first two at once with a German reason and follows the link.
#include "components/formparts.h"
#include "components/objektcontainer.h"
#include "components/xml.h"
#include "gamefiles/highscore.h"
#include "gamefiles/playernames.h"
#include "platform/audio.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wavefile.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/files.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vk;

namespace {

// What a reader made of a file: empty when it read it, else what it told the user (its box or
// its error text).
using Reader = std::function<QString(const QString& location, MessageBoxRecorder& boxList)>;

struct Kind {
    const char* name;
    std::string valid;       // the bytes of a sound file of the kind
    std::uint64_t tooLarge;  // a size the kind can never have
    QString tooLargeMessage;  // what the reader says about such a file
    Reader lies;
};

QString lastBox(const MessageBoxRecorder& boxList)
{
    return boxList.count() == 0 ? QString() : boxList.boxes().back().text;
}

std::string pngBytes()
{
    QImage pictureImage(3, 2, QImage::Format_RGB32);
    pictureImage.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pictureImage.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string soundSetBytes()
{
    TXML tree;
    tree.createRoot("xml");
    tree.addElement(tree.Root(), "KlangsetInfo");
    tree.setProp(tree.Root(), "KlangsetInfo.version", "2.0");
    return tree.saveToBytes();
}

std::string puzzleBytes()
{
    TPuzzleRecord sentence;
    sentence.Timestamp = "20261215040000";
    return encodePuzzleFile(newPuzzleFileHeader(), {sentence});
}

const QString TooLarge = QStringLiteral("größer als");

std::vector<Kind> allKinds()
{
    return {
        {"highscore.dat", HighscoreBytes(THighscore().Highscores, QDateTime(QDate(2026, 12, 15), QTime(4, 0))),
         LargestHighscoreFile + 1, TooLarge,
         [](const QString& location, MessageBoxRecorder& boxList) {
             THighscore scoreTable;
             scoreTable.Path = location;
             scoreTable.LoadHighscore();
             return lastBox(boxList);
         }},
        {"Spielernamen.dat", "Anna\r\nBernd\r\n", LargestNamesFile + 1, TooLarge,
         [](const QString& location, MessageBoxRecorder&) {
             Namensliste nameList;
             QString reason;
             const NameListRead read = ReadPlayerNames(location, nameList, &reason);
             if (read == NameListRead::Loaded && nameList.size() != 2)
                 return QStringLiteral("falsch gelesen");
             return read == NameListRead::Loaded ? QString() : reason;
         }},
        {"animationen.str", std::string(tObjektContainer::headerSize, '\0'), tObjektContainer::maxFileSize + 1, TooLarge,
         [](const QString& location, MessageBoxRecorder&) {
             tObjektContainer container;
             try {
                 container.LoadContainer(location);
             } catch (const std::exception& failure) {
                 return fromAnsi(failure.what());
             }
             return QString();
         }},
        {"bilder/rad.png", pngBytes(), kMaxPictureFileBytes + 1, TooLarge,
         [](const QString& location, MessageBoxRecorder&) {
             std::string reason;
             const QImage pictureImage = readPictureFile(location, &reason);
             return pictureImage.size() == QSize(3, 2) ? QString() : fromAnsi(reason);
         }},
        {"Standard-Klangset.ks", soundSetBytes(), std::uint64_t(TXML::maxFileSize) + 1, TooLarge,
         [](const QString& location, MessageBoxRecorder&) {
             TXML tree;
             return tree.loadFromFile(location) ? QString() : tree.lastFileError();
         }},
        {"klang.wav", encodeWave16(std::vector<std::int16_t>(100, 7), 22050, 1), kMaxWaveFileBytes + 1, TooLarge,
         [](const QString& location, MessageBoxRecorder&) {
             try {
                 readWholeFile(location);
             } catch (const std::exception& failure) {
                 return fromAnsi(failure.what());
             }
             return QString();
         }},
        // Larger than a header and the most records of the largest size: no puzzle file at all.
        {"begriffe.wbr", puzzleBytes(), LargestPuzzleFile + 1, TooLarge,
         [](const QString& location, MessageBoxRecorder& boxList) {
             PuzzleStore store;
             return LoadPuzzleFile(location, store) ? QString() : lastBox(boxList);
         }},
    };
}

class FileReading : public ::testing::Test {
protected:
    QString location(const char* name) const { return QDir(folder.path()).filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
    MessageBoxRecorder boxList;
};

} // namespace

TEST_F(FileReading, AFifoInPlaceOfAnyFileIsRefusedAtOnce)
{
    for (const Kind& kind : allKinds()) {
        const QString fifo = location(kind.name);
        QDir().mkpath(QFileInfo(fifo).path());
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << kind.name;
        boxList.clear();
        // A reader that opened the FIFO for reading would wait here for a writer forever.
        const QString said = kind.lies(fifo, boxList);
        EXPECT_TRUE(said.contains(QStringLiteral("keine gewöhnliche Datei"))) << kind.name << ": " << said.toStdString();
        EXPECT_LE(boxList.count(), 1u) << kind.name;
        QFile::remove(fifo);
        QFile::remove(fifo + ".damaged");
    }
}

TEST_F(FileReading, AFileLargerThanItsKindCanBeIsRefusedUnread)
{
    for (const Kind& kind : allKinds()) {
        const QString large = location(kind.name);
        // The sound start of the file, then a hole up to the size: no disk, no memory.
        vk::testing::writeFile(large, kind.valid);
        ASSERT_EQ(::truncate(QFile::encodeName(large).constData(), off_t(kind.tooLarge)), 0) << kind.name;
        boxList.clear();
        const QString said = kind.lies(large, boxList);
        EXPECT_TRUE(said.contains(kind.tooLargeMessage)) << kind.name << ": " << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("bad_alloc"))) << kind.name;
        EXPECT_LE(boxList.count(), 1u) << kind.name;
        QFile::remove(large);
        QFile::remove(large + ".damaged");
    }
}

TEST_F(FileReading, ALinkToASoundFileIsFollowed)
{
    for (const Kind& kind : allKinds()) {
        const QString destination = location("ziel");
        vk::testing::writeFile(destination, kind.valid);
        const QString reference = location(kind.name);
        QDir().mkpath(QFileInfo(reference).path());
        ASSERT_TRUE(QFile::link(destination, reference)) << kind.name;
        boxList.clear();
        EXPECT_EQ(kind.lies(reference, boxList), QString()) << kind.name;
        EXPECT_EQ(boxList.count(), 0u) << kind.name;
        QFile::remove(reference);
        QFile::remove(destination);
    }
}
