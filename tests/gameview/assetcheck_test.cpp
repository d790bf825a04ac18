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

const pictures::Picture alleWichtigen[] = {
    pictures::wheel,           pictures::sliderTrack, pictures::sliderKnob, pictures::spinUp,  pictures::spinDown,
    pictures::spinInactive, pictures::vowelUp,     pictures::vowelDown,  pictures::vowelInactive, pictures::solveUp,
    pictures::solveDown,   pictures::solveInactive, pictures::largeDigits, pictures::smallDigits,
};

QString pfad(const QTemporaryDir& ordner, std::string_view datei)
{
    return ordner.path() + QLatin1Char('/') + QString::fromUtf8(datei.data(), static_cast<qsizetype>(datei.size()));
}

void schreibeBild(const QTemporaryDir& ordner, const pictures::Picture& bild, int breite, int hoehe)
{
    QDir().mkpath(ordner.path() + "/bilder");
    QImage inhalt(breite, hoehe, QImage::Format_RGB32);
    inhalt.fill(Qt::darkGreen);
    ASSERT_TRUE(inhalt.save(pfad(ordner, bild.file), "PNG"));
}

class Startpruefung : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const pictures::Picture& bild : alleWichtigen)
            schreibeBild(programm_, bild, bild.width, bild.height);
        setProgramFolder(programm_.path());
    }
    void TearDown() override { setProgramFolder({}); }

    QTemporaryDir programm_;
    MessageBoxRecorder boxen_;
};

TEST_F(Startpruefung, ACompleteInstallationSaysNothing)
{
    EXPECT_TRUE(FehlendeSpielbilder(programm_.path()).empty());
    PruefeSpielbilder();
    EXPECT_EQ(boxen_.count(), 0u);
}

TEST_F(Startpruefung, MissingDamagedOrWrongPicturesAreNamedInOneBox)
{
    QFile::remove(pfad(programm_, pictures::wheel.file));
    QFile kaputt(pfad(programm_, pictures::largeDigits.file));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kaputt.write("\x89PNG\r\n\x1a\nkaputt");
    kaputt.close();
    schreibeBild(programm_, pictures::spinUp, 10, 10);

    EXPECT_EQ(FehlendeSpielbilder(programm_.path()),
              (std::vector<std::string_view>{pictures::wheel.file, pictures::spinUp.file, pictures::largeDigits.file}));
    PruefeSpielbilder();
    ASSERT_EQ(boxen_.count(), 1u);
    const QString text = boxen_.boxes()[0].text;
    for (const char* datei : {"bilder/rad.png", "bilder/drehen_oben.png", "bilder/ziffern_gross.png"})
        EXPECT_TRUE(text.contains(QLatin1String(datei))) << datei;
    EXPECT_TRUE(text.contains(QStringLiteral("Installation von Lunara Kreis ist unvollständig")));
    EXPECT_EQ(boxen_.boxes()[0].icon, MsgIcon::Error);
}

TEST_F(Startpruefung, ADamagedSoundSetIsNotCalledIncompatible)
{
    const QString gut = programm_.path() + "/gut.ks";
    const QString alt = programm_.path() + "/alt.ks";
    const QString kaputt = programm_.path() + "/kaputt.ks";
    TXML set;
    set.createRoot("xml");
    set.addElement(set.Root(), "KlangsetInfo");
    set.setProp(set.Root(), "KlangsetInfo.version", "2.0");
    ASSERT_TRUE(set.saveToFile(gut));
    set.setProp(set.Root(), "KlangsetInfo.version", "1.0");
    ASSERT_TRUE(set.saveToFile(alt));
    QFile datei(kaputt);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray(64, '\x7f'));
    datei.close();

    TXML baum;
    EXPECT_TRUE(LadeKlangsetMitPruefung(baum, gut));
    EXPECT_EQ(boxen_.count(), 0u);

    EXPECT_FALSE(LadeKlangsetMitPruefung(baum, kaputt));
    ASSERT_EQ(boxen_.count(), 1u);
    EXPECT_EQ(boxen_.boxes()[0].caption, "Klangset-Fehler");
    EXPECT_EQ(boxen_.boxes()[0].text,
              QStringLiteral("Fehler beim Laden des Klangsets: EReadError/Die Datei \"%1\" ist beschädigt oder keine Klangset-Datei.")
                  .arg(kaputt));

    EXPECT_FALSE(LadeKlangsetMitPruefung(baum, alt));
    ASSERT_EQ(boxen_.count(), 2u);
    EXPECT_TRUE(boxen_.boxes()[1].text.contains(QStringLiteral("nicht kompatibel")));

    // Something that is no file is refused at once, with what it is.
    const QString fifo = programm_.path() + "/fifo.ks";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(LadeKlangsetMitPruefung(baum, fifo));
    ASSERT_EQ(boxen_.count(), 3u);
    EXPECT_EQ(boxen_.boxes()[2].text,
              QStringLiteral("Fehler beim Laden des Klangsets: EFOpenError/Die Datei \"%1\" kann nicht gelesen werden: "
                             "An der Stelle der Datei steht keine gewöhnliche Datei.")
                  .arg(fifo));
    EXPECT_EQ(baum.Root(), nullptr);
}

TEST_F(Startpruefung, APictureThatIsNoFileCountsAsMissing)
{
    const QString rad = pfad(programm_, pictures::wheel.file);
    QFile::remove(rad);
    ASSERT_EQ(::mkfifo(QFile::encodeName(rad).constData(), 0600), 0);
    EXPECT_EQ(FehlendeSpielbilder(programm_.path()), std::vector<std::string_view>{pictures::wheel.file});
}

} // namespace
