// Every file the game reads, in place of its file: a FIFO (that would freeze a plain open), a
// file far larger than its kind can be (sparse, so it costs no disk), and a link to a sound file.
// Each reader refuses the first two at once with a German reason and follows the link.
#include "components/formparts.h"
#include "components/objektcontainer.h"
#include "components/xml.h"
#include "gameview/highscore.h"
#include "gameview/playernames.h"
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
using Leser = std::function<QString(const QString& pfad, MessageBoxRecorder& boxen)>;

struct Art {
    const char* name;
    std::string gueltig;     // the bytes of a sound file of the kind
    std::uint64_t zuGross;   // a size the kind can never have
    QString zuGrossMeldung;  // what the reader says about such a file
    Leser lies;
};

QString letzteBox(const MessageBoxRecorder& boxen)
{
    return boxen.count() == 0 ? QString() : boxen.boxes().back().text;
}

std::string pngBytes()
{
    QImage bild(3, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes.toStdString();
}

std::string klangsetBytes()
{
    TXML baum;
    baum.createRoot("xml");
    baum.addElement(baum.Root(), "KlangsetInfo");
    baum.setProp(baum.Root(), "KlangsetInfo.version", "2.0");
    return *baum.saveToBytes();
}

std::string raetselBytes()
{
    TPuzzleRecord satz;
    satz.Timestamp = "20261215040000";
    return encodePuzzleFile(newPuzzleFileHeader(), {satz});
}

const QString ZuGross = QStringLiteral("größer als");

std::vector<Art> alleArten()
{
    return {
        {"highscore.dat", HighscoreBytes(THighscore().Highscores, QDateTime(QDate(2026, 12, 15), QTime(4, 0))),
         GroessteHighscoreDatei + 1, ZuGross,
         [](const QString& pfad, MessageBoxRecorder& boxen) {
             THighscore tabelle;
             tabelle.Pfad = pfad;
             tabelle.LoadHighscore();
             return letzteBox(boxen);
         }},
        {"Spielernamen.dat", "Anna\r\nBernd\r\n", GroessteNamensdatei + 1, ZuGross,
         [](const QString& pfad, MessageBoxRecorder&) {
             Namensliste liste;
             QString grund;
             const NamenLesen gelesen = LiesSpielernamen(pfad, liste, &grund);
             if (gelesen == NamenLesen::Gelesen && liste.size() != 2)
                 return QStringLiteral("falsch gelesen");
             return gelesen == NamenLesen::Gelesen ? QString() : grund;
         }},
        {"animationen.str", std::string(tObjektContainer::headerSize, '\0'), tObjektContainer::maxFileSize + 1, ZuGross,
         [](const QString& pfad, MessageBoxRecorder&) {
             tObjektContainer container;
             try {
                 container.LoadContainer(pfad);
             } catch (const std::exception& fehler) {
                 return fromAnsi(fehler.what());
             }
             return QString();
         }},
        {"bilder/rad.png", pngBytes(), kMaxPictureFileBytes + 1, ZuGross,
         [](const QString& pfad, MessageBoxRecorder&) {
             std::string grund;
             const QImage bild = readPictureFile(pfad, &grund);
             return bild.size() == QSize(3, 2) ? QString() : fromAnsi(grund);
         }},
        {"Standard-Klangset.ks", klangsetBytes(), std::uint64_t(TXML::maxFileSize) + 1, ZuGross,
         [](const QString& pfad, MessageBoxRecorder&) {
             TXML baum;
             return baum.loadFromFile(pfad) ? QString() : fromAnsi(baum.lastFileError());
         }},
        {"klang.wav", encodeWave16(std::vector<std::int16_t>(100, 7), 22050, 1), kMaxWaveFileBytes + 1, ZuGross,
         [](const QString& pfad, MessageBoxRecorder&) {
             try {
                 readWholeFile(pfad);
             } catch (const std::exception& fehler) {
                 return fromAnsi(fehler.what());
             }
             return QString();
         }},
        // A header that counts one record: no file of one record can be 3 GB, so it is damaged
        // without being read.
        {"begriffe.wbr", raetselBytes(), std::uint64_t(3) << 30,
         QStringLiteral("Falsches Format der Rätseldatei oder defekte Datei"),
         [](const QString& pfad, MessageBoxRecorder& boxen) {
             PuzzleStore store;
             return LoadPuzzleFile(pfad, store) ? QString() : letzteBox(boxen);
         }},
    };
}

class Dateilesen : public ::testing::Test {
protected:
    QString pfad(const char* name) const { return QDir(ordner.path()).filePath(QString::fromUtf8(name)); }

    QTemporaryDir ordner;
    MessageBoxRecorder boxen;
};

} // namespace

TEST_F(Dateilesen, AFifoInPlaceOfAnyFileIsRefusedAtOnce)
{
    for (const Art& art : alleArten()) {
        const QString fifo = pfad(art.name);
        QDir().mkpath(QFileInfo(fifo).path());
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << art.name;
        boxen.clear();
        // A reader that opened the FIFO for reading would wait here for a writer forever.
        const QString gesagt = art.lies(fifo, boxen);
        EXPECT_TRUE(gesagt.contains(QStringLiteral("keine gewöhnliche Datei"))) << art.name << ": " << gesagt.toStdString();
        EXPECT_LE(boxen.count(), 1u) << art.name;
        QFile::remove(fifo);
        QFile::remove(fifo + ".damaged");
    }
}

TEST_F(Dateilesen, AFileLargerThanItsKindCanBeIsRefusedUnread)
{
    for (const Art& art : alleArten()) {
        const QString gross = pfad(art.name);
        // The sound start of the file, then a hole up to the size: no disk, no memory.
        vk::testing::writeFile(gross, art.gueltig);
        ASSERT_EQ(::truncate(QFile::encodeName(gross).constData(), off_t(art.zuGross)), 0) << art.name;
        boxen.clear();
        const QString gesagt = art.lies(gross, boxen);
        EXPECT_TRUE(gesagt.contains(art.zuGrossMeldung)) << art.name << ": " << gesagt.toStdString();
        EXPECT_FALSE(gesagt.contains(QStringLiteral("bad_alloc"))) << art.name;
        EXPECT_LE(boxen.count(), 1u) << art.name;
        QFile::remove(gross);
        QFile::remove(gross + ".damaged");
    }
}

TEST_F(Dateilesen, ALinkToASoundFileIsFollowed)
{
    for (const Art& art : alleArten()) {
        const QString ziel = pfad("ziel");
        vk::testing::writeFile(ziel, art.gueltig);
        const QString verweis = pfad(art.name);
        QDir().mkpath(QFileInfo(verweis).path());
        ASSERT_TRUE(QFile::link(ziel, verweis)) << art.name;
        boxen.clear();
        EXPECT_EQ(art.lies(verweis, boxen), QString()) << art.name;
        EXPECT_EQ(boxen.count(), 0u) << art.name;
        QFile::remove(verweis);
        QFile::remove(ziel);
    }
}
