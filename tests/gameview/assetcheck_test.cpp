// The start's checks: missing or damaged pictures are named in one box, and a sound set that
// cannot be loaded is told apart from one of another version.
#include "gameview/assetcheck.h"

#include "components/xml.h"
#include "components/pictures.h"
#include "platform/folders.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vk;

namespace {

// Fourteen pictures, each written by SetUp at its own width and height. The installation therefore
// starts complete, and each test damages only what it names. The order here is the order
// MissingGamePictures reports in.
const pictures::Picture allImportant[] = {
    pictures::wheel,           pictures::sliderTrack, pictures::sliderKnob, pictures::spinUp,  pictures::spinDown,
    pictures::spinInactive, pictures::vowelUp,     pictures::vowelDown,  pictures::vowelInactive, pictures::solveUp,
    pictures::solveDown,   pictures::solveInactive, pictures::largeDigits, pictures::smallDigits,
};

// Joins the folder with a picture's relative file name. The name is converted with its explicit
// length because a string_view need not end in a null byte.
QString location(const QTemporaryDir& folder, std::string_view name)
{
    return folder.path() + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The folder is made first so that saving into it cannot fail for a missing directory. Only the
// size is checked by the game, so a plain colour is enough. ASSERT_TRUE here ends only this
// helper, not the calling test.
void writePicture(const QTemporaryDir& folder, const pictures::Picture& picture, int width, int height)
{
    QDir().mkpath(folder.path() + "/bilder");
    QImage content(width, height, QImage::Format_RGB32);
    content.fill(Qt::darkGreen);
    ASSERT_TRUE(content.save(location(folder, picture.file), "PNG"));
}

// Each test gets a fresh temporary folder holding every picture at its right size, set as the
// program folder. TearDown clears the program folder so that no later test reads the removed
// temporary one.
class StartCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const pictures::Picture& picture : allImportant)
            writePicture(program_, picture, picture.width, picture.height);
        setProgramFolder(program_.path());
    }
    void TearDown() override { setProgramFolder({}); }

    QTemporaryDir program_;
    MessageBoxRecorder boxes_;
};

TEST_F(StartCheck, ACompleteInstallationSaysNothing)
{
    EXPECT_TRUE(MissingGamePictures(program_.path()).empty());
    CheckGamePictures();
    EXPECT_EQ(boxes_.count(), 0u);
}

// Three kinds of fault at once: a file removed, a file that opens as PNG but cannot be decoded,
// and a good picture of the wrong size.
TEST_F(StartCheck, MissingDamagedOrWrongPicturesAreNamedInOneBox)
{
    QFile::remove(location(program_, pictures::wheel.file));
    QFile broken(location(program_, pictures::largeDigits.file));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only the PNG signature followed by junk, so the file exists but yields no image.
    broken.write("\x89PNG\r\n\x1a\nkaputt");
    broken.close();
    writePicture(program_, pictures::spinUp, 10, 10);

    // The list follows the table's order, not the order of damage. The wheel is first, spinUp
    // fourth and largeDigits thirteenth.
    EXPECT_EQ(MissingGamePictures(program_.path()),
              (std::vector<std::string_view>{pictures::wheel.file, pictures::spinUp.file, pictures::largeDigits.file}));
    CheckGamePictures();
    ASSERT_EQ(boxes_.count(), 1u);
    const QString text = boxes_.boxes()[0].text;
    // The box names each picture by its path relative to the program folder.
    for (const char* path : {"bilder/rad.png", "bilder/drehen_oben.png", "bilder/ziffern_gross.png"})
        EXPECT_TRUE(text.contains(QLatin1String(path))) << path;
    EXPECT_TRUE(text.contains(QStringLiteral("Installation von Lunara Kreis ist unvollständig")));
    EXPECT_EQ(boxes_.boxes()[0].icon, MsgIcon::Error);
}

TEST_F(StartCheck, ADamagedSoundSetIsNotCalledIncompatible)
{
    const QString good = program_.path() + "/gut.ks";
    const QString oldSetPath = program_.path() + "/alt.ks";
    const QString broken = program_.path() + "/kaputt.ks";
    // One tree is saved twice, differing only in its version. Version 2.0 loads silently, while
    // 1.0 is reported as incompatible rather than damaged.
    TXML set;
    set.createRoot("xml");
    set.addElement(set.Root(), "KlangsetInfo");
    set.setProp(set.Root(), "KlangsetInfo.version", "2.0");
    ASSERT_TRUE(set.saveToFile(good));
    set.setProp(set.Root(), "KlangsetInfo.version", "1.0");
    ASSERT_TRUE(set.saveToFile(oldSetPath));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sixty-four filler bytes that form no sound set. This must give the damaged-file text, not
    // the incompatible one.
    file.write(QByteArray(64, '\x7f'));
    file.close();
    // A whole sound set with bytes after its tree is damaged too, not taken as the set.
    const QString withRest = program_.path() + "/rest.ks";
    // A copy of the good set with two extra bytes appended. Its tree alone would load, so the
    // check must also reject anything after the tree.
    ASSERT_TRUE(QFile::copy(good, withRest));
    QFile rest(withRest);
    ASSERT_TRUE(rest.open(QIODevice::Append));
    rest.write("LO");
    rest.close();

    TXML tree;
    EXPECT_TRUE(LoadSoundSetWithCheck(tree, good));
    EXPECT_EQ(boxes_.count(), 0u);

    EXPECT_FALSE(LoadSoundSetWithCheck(tree, broken));
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].caption, "Klangset-Fehler");
    EXPECT_EQ(boxes_.boxes()[0].text,
              QStringLiteral("Fehler beim Laden des Klangsets: EReadError/Die Datei \"%1\" ist beschädigt oder keine Klangset-Datei.")
                  .arg(broken));

    EXPECT_FALSE(LoadSoundSetWithCheck(tree, oldSetPath));
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_TRUE(boxes_.boxes()[1].text.contains(QStringLiteral("nicht kompatibel")));

    EXPECT_FALSE(LoadSoundSetWithCheck(tree, withRest));
    ASSERT_EQ(boxes_.count(), 3u);
    EXPECT_EQ(boxes_.boxes()[2].text,
              QStringLiteral("Fehler beim Laden des Klangsets: EReadError/Die Datei \"%1\" ist beschädigt oder keine Klangset-Datei.")
                  .arg(withRest));
    // The tree held the good set from the first call; a failed load leaves it with no root rather
    // than keeping the old content.
    EXPECT_EQ(tree.Root(), nullptr);

    // Something that is no file is refused at once, with what it is.
    const QString fifo = program_.path() + "/fifo.ks";
    // A named pipe exists under the path but is no regular file. The expected EFOpenError text
    // shows it is refused before any read, which on POSIX could otherwise block waiting for a
    // writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(LoadSoundSetWithCheck(tree, fifo));
    ASSERT_EQ(boxes_.count(), 4u);
    EXPECT_EQ(boxes_.boxes()[3].text,
              QStringLiteral("Fehler beim Laden des Klangsets: EFOpenError/Die Datei \"%1\" kann nicht gelesen werden: "
                             "An der Stelle der Datei steht keine gewöhnliche Datei.")
                  .arg(fifo));
    EXPECT_EQ(tree.Root(), nullptr);
}

// The wheel picture is replaced by a named pipe and must be listed as missing, just like a removed
// file.
TEST_F(StartCheck, APictureThatIsNoFileCountsAsMissing)
{
    const QString wheelImage = location(program_, pictures::wheel.file);
    QFile::remove(wheelImage);
    ASSERT_EQ(::mkfifo(QFile::encodeName(wheelImage).constData(), 0600), 0);
    EXPECT_EQ(MissingGamePictures(program_.path()), std::vector<std::string_view>{pictures::wheel.file});
}

} // namespace
