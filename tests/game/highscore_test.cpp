/*
 * Tests the high-score table: its default contents, the field transform, number padding, the exact
 * bytes written, where new scores are sorted in, deleting a place, saving and loading, and how
 * damaged files and failed saves are reported. The fixture gives each test a fresh temporary
 * Documents folder, a German default locale, a fixed clock and a recorder of the message boxes
 * shown. Files are made with HighscoreBytes and read with HighscoreAusBytes or LoadHighscore, so
 * the tests pin down both directions of the format.
 */
#include "game/highscore.h"

#include "dateigrenze.h"

#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// Saved on 14 December 2026 at 21:05:09, with the German formats.
const QDateTime Gespeichert(QDate(2026, 12, 14), QTime(21, 5, 9), Qt::UTC);

// Collects the Score of places von through bis inclusive, indexed from 1 like the table, so whole
// ranges compare in one check.
std::vector<std::int32_t> scores(const HighscoreTabelle& tabelle, int von, int bis)
{
    std::vector<std::int32_t> werte;
    for (int k = von; k <= bis; ++k)
        werte.push_back(tabelle[k].Score);
    return werte;
}

// Lists every integer from von down to bis inclusive; absteigend(99, 75) gives the 25 scores of
// the default table.
std::vector<std::int32_t> absteigend(std::int32_t von, std::int32_t bis)
{
    std::vector<std::int32_t> werte;
    for (std::int32_t s = von; s >= bis; --s)
        werte.push_back(s);
    return werte;
}

// An unopenable file yields a marker text instead of contents, so a missing file compares unequal
// rather than failing here.
std::string dateiInhalt(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return "<fehlt>";
    return datei.readAll().toStdString();
}

// Creates the parent folders first, because the game's subfolder does not yet exist in a fresh
// temporary directory.
void schreibe(const QString& pfad, const std::string& bytes)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class Highscore : public ::testing::Test {
protected:
    // The Documents folder is redirected before HighscorePfad is read, so Pfad points into the
    // temporary directory; the fixed clock gives new entries a known date.
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setSpecialFolder(SpecialFolder::Documents, ordner.path());
        tabelle.Pfad = HighscorePfad();
        tabelle.Jetzt = [] { return Gespeichert; };
    }
    // Restores the process-wide folder and locale, which would otherwise carry over into later
    // tests.
    void TearDown() override
    {
        setSpecialFolder(SpecialFolder::Documents, {});
        QLocale::setDefault(QLocale::system());
    }

    QTemporaryDir ordner;
    // Collects the message boxes shown during a test; tests check how many there were and the
    // first one's caption, icon and text.
    MessageBoxRecorder boxen;
    THighscore tabelle;
};

} // namespace

TEST_F(Highscore, FileLivesInTheGamesFolderOfTheDocuments)
{
    EXPECT_EQ(HighscorePfad(), ordner.path() + "/Lunara Kreis/highscore.dat");
}

// Checks all 25 places: scores fall by one per place from 99, and every entry has the same
// placeholder name and date and no new mark.
TEST_F(Highscore, DefaultTableCountsDownFrom99)
{
    EXPECT_EQ(scores(tabelle.Highscores, 1, 25), absteigend(99, 75));
    for (const tHighscoreEntry& eintrag : tabelle.Highscores) {
        EXPECT_EQ(eintrag.Name, "Unbelegt");
        EXPECT_EQ(eintrag.Date, "01.06.98");
        EXPECT_FALSE(eintrag.IsNew);
    }
}

// Applying ScrambleField twice to all 256 byte values gives them back, while applying it once
// changes them.
TEST_F(Highscore, FieldTransformAndItsInverse)
{
    std::string feld = "1";
    ScrambleField(feld);
    EXPECT_EQ(feld, std::string(1, static_cast<char>(0xA7 - '1' + 1)));
    const std::string alle = [] {
        std::string s;
        for (int b = 0; b < 256; ++b)
            s += static_cast<char>(b);
        return s;
    }();
    std::string zweimal = alle;
    ScrambleField(zweimal);
    EXPECT_NE(zweimal, alle);
    ScrambleField(zweimal);
    EXPECT_EQ(zweimal, alle);
}

// PadLeft right-aligns in the given width and never cuts: -12 in width 6 gets three leading
// blanks, and 1234567 keeps all seven digits.
TEST_F(Highscore, PadLeftFillsWithBlanksUpToTheWidth)
{
    EXPECT_EQ(PadLeft(5, 2), " 5");
    EXPECT_EQ(PadLeft(20, 2), "20");
    EXPECT_EQ(PadLeft(-12, 6), "   -12");
    EXPECT_EQ(PadLeft(1234567, 6), "1234567");
}

// The file of a table with one new entry, byte for byte.
TEST_F(Highscore, GoldenBytes)
{
    tabelle.AddHighscore("J\xFCrgen", 12345); // "Jürgen" in Windows-1252
    // The header's date and time come from the time passed in here, not from the table's clock.
    const std::string bytes = HighscoreBytes(tabelle.Highscores, Gespeichert);

    const std::string kopf = "// Highscoredatei f\xFCr das Spiel Lunara Kreis von Vako-Software\r\n"
                             "// nicht manuell \xE4ndern!\r\n"
                             "// <ver>1.00</ver><dat>14.12.26</dat><tim>21:05:09 UTC</tim>\r\n";
    ASSERT_GE(bytes.size(), kopf.size());
    EXPECT_EQ(bytes.substr(0, kopf.size()), kopf);

    // Record 1: "1", "Jürgen", "14.12.26", "12345", "6"; each byte b at i is 0xA7 - b + i.
    const unsigned char satz1[] = {
        0x01, 0x77,                                                 // "1"
        0x06, 0x5E, 0xAD, 0x38, 0x44, 0x47, 0x3F,                   // "Jürgen"
        0x08, 0x77, 0x75, 0x7C, 0x7A, 0x7A, 0x7F, 0x7C, 0x79,       // "14.12.26"
        0x05, 0x77, 0x77, 0x77, 0x77, 0x77,                         // "12345"
        0x01, 0x72,                                                 // "6"
        0x0D, 0x0A};
    EXPECT_EQ(bytes.substr(kopf.size(), sizeof satz1), std::string(reinterpret_cast<const char*>(satz1), sizeof satz1));
    // Record 2 begins with the place "2" and the name of the first default entry.
    const unsigned char satz2[] = {0x01, 0x76, 0x08, 0x53, 0x3B, 0x48, 0x46, 0x40, 0x48, 0x47, 0x3B};
    EXPECT_EQ(bytes.substr(kopf.size() + sizeof satz1, sizeof satz2),
              std::string(reinterpret_cast<const char*>(satz2), sizeof satz2));

    // The whole file, so that no byte anywhere goes unnoticed.
    EXPECT_EQ(bytes.size(), 844u);
    // The total length and the MD5 of the whole file cover records 3 to 25, which are not spelled
    // out byte by byte.
    EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex(),
              "03a7a6eaf4ecba20e31ca56f543f7c94");
}

// Both the entry's date and the header's date use the same day.month.two-digit-year form under the
// C, US English and German locales, so neither follows the default locale.
TEST_F(Highscore, DatesAreGermanWhateverTheLocale)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        THighscore neu;
        neu.Jetzt = [] { return Gespeichert; };
        neu.AddHighscore("Neu", 85);
        // A score of 85 goes to place 16, just below the default 85 at place 15.
        EXPECT_EQ(neu.Highscores[16].Date, "14.12.26") << locale.name().toStdString();
        EXPECT_NE(HighscoreBytes(neu.Highscores, Gespeichert, locale).find("<dat>14.12.26</dat>"), std::string::npos)
            << locale.name().toStdString();
    }
}

// A tie goes below the existing equal score and pushes the entries after it down by one.
TEST_F(Highscore, ScoreEqualToAnExistingOneLandsBelowIt)
{
    tabelle.AddHighscore("Neu", 85);
    std::vector<std::int32_t> erwartet = absteigend(99, 85);
    erwartet.push_back(85);
    for (std::int32_t s : {84, 83, 82, 81, 80, 78, 77, 76})
        erwartet.push_back(s);
    EXPECT_EQ(scores(tabelle.Highscores, 1, 24), erwartet); // the 79 of entry 21 is gone
    EXPECT_EQ(tabelle.Highscores[16].Name, "Neu");
    EXPECT_EQ(tabelle.Highscores[16].Date, "14.12.26");
    EXPECT_TRUE(tabelle.Highscores[16].IsNew);
    EXPECT_FALSE(tabelle.Highscores[15].IsNew);
    EXPECT_EQ(tabelle.Highscores[15].Name, "Unbelegt");
}

// A score lower than every existing one still gets a place, at 24, while places 1 to 20 keep their
// defaults.
TEST_F(Highscore, ScoreBelowAllSinksOutOfSight)
{
    tabelle.AddHighscore("Pech", 10);
    EXPECT_EQ(scores(tabelle.Highscores, 1, 20), absteigend(99, 80));
    EXPECT_EQ(scores(tabelle.Highscores, 21, 24), (std::vector<std::int32_t>{78, 77, 76, 10}));
    EXPECT_EQ(tabelle.Highscores[24].Name, "Pech");
}

// Each call sorts into the table as the previous call left it; a tie keeps the earlier entry
// above, and a negative score ends at place 24.
TEST_F(Highscore, FourPlayersAreSortedInOneAfterTheOther)
{
    tabelle.AddHighscore("Anna", 5000);
    tabelle.AddHighscore("Bernd", 98);
    tabelle.AddHighscore("Carla", 5000);
    tabelle.AddHighscore("Dora", -300);
    EXPECT_EQ(tabelle.Highscores[1].Name, "Anna");
    EXPECT_EQ(tabelle.Highscores[2].Name, "Carla"); // equal score: the earlier stays above
    EXPECT_EQ(tabelle.Highscores[4].Name, "Unbelegt");
    EXPECT_EQ(tabelle.Highscores[5].Name, "Bernd"); // below the existing 98
    EXPECT_EQ(tabelle.Highscores[24].Name, "Dora");
    EXPECT_EQ(scores(tabelle.Highscores, 1, 6), (std::vector<std::int32_t>{5000, 5000, 99, 98, 98, 97}));
}

// Only the first 3 rows of the ranking are entered, so the fourth is ignored despite its high
// total. The two rows with 7000 keep their ranking order, and a second table loaded from Pfad
// shows that the file was written at once.
TEST_F(Highscore, AGamesScoresGoInInRankingOrderAndAreSavedAtOnce)
{
    OneBasedArray<TRangEintrag, 5> rangliste;
    rangliste[1] = TRangEintrag{"Carla", 7000, 2, 5000};
    rangliste[2] = TRangEintrag{"Anna", 7000, 1, 900};
    rangliste[3] = TRangEintrag{"Bernd", 98, 0, 0};
    rangliste[4] = TRangEintrag{"nicht dabei", 50000, 0, 0};
    EXPECT_TRUE(tabelle.AddGameScores(rangliste, 3));
    EXPECT_EQ(tabelle.Highscores[1].Name, "Carla"); // equal totals: the higher ranked stays above
    EXPECT_EQ(tabelle.Highscores[2].Name, "Anna");
    EXPECT_EQ(tabelle.Highscores[5].Name, "Bernd");
    THighscore gespeichert;
    gespeichert.Pfad = tabelle.Pfad;
    gespeichert.LoadHighscore();
    EXPECT_EQ(gespeichert.Highscores[1].Name, "Carla");
    EXPECT_EQ(gespeichert.Highscores[5].Name, "Bernd");
    EXPECT_EQ(boxen.count(), 0u);
}

// Deleting place 1 moves places 2 to 24 up by one and fills place 24 with score 10 under the
// placeholder name; places 0, 21, -1 and 25 then leave the table unchanged.
TEST_F(Highscore, DeletingAPlaceMovesTheOthersUp)
{
    tabelle.DeletePlace(1);
    EXPECT_EQ(scores(tabelle.Highscores, 1, 23), absteigend(98, 76));
    EXPECT_EQ(tabelle.Highscores[24].Score, 10);
    EXPECT_EQ(tabelle.Highscores[24].Name, "Unbelegt");
    const HighscoreTabelle vorher = tabelle.Highscores;
    for (int platz : {0, 21, -1, 25})
        tabelle.DeletePlace(platz);
    for (int k = 1; k <= HighscoreEintraege; ++k)
        EXPECT_EQ(tabelle.Highscores[k], vorher[k]) << k;
}

// Covers an empty name, a negative score and an overlong name; the long name is already cut when
// it is added, before any saving.
TEST_F(Highscore, SaveAndLoadGiveTheSameTable)
{
    tabelle.AddHighscore("Anna", 1500);
    tabelle.AddHighscore("", -20);
    tabelle.AddHighscore(std::string(300, 'L'), 90);
    EXPECT_EQ(tabelle.Highscores[12].Name, std::string(255, 'L')); // cut to what a field holds
    ASSERT_TRUE(tabelle.SaveHighscore());

    THighscore geladen;
    geladen.Pfad = tabelle.Pfad;
    geladen.LoadHighscore();
    for (int k = 1; k <= HighscoreEintraege; ++k) {
        tHighscoreEntry erwartet = tabelle.Highscores[k];
        erwartet.IsNew = false; // the marks of this run are not stored
        EXPECT_EQ(geladen.Highscores[k], erwartet) << k;
    }
    EXPECT_EQ(boxen.count(), 0u);
    // Saved through a temporary file: nothing else is left in the folder.
    EXPECT_EQ(QDir(QFileInfo(tabelle.Pfad).absolutePath()).entryList(QDir::Files), QStringList{"highscore.dat"});
}

// LoadHighscore replaces the table in memory even when no file exists, dropping the added entry,
// and shows no box.
TEST_F(Highscore, MissingFileGivesTheDefaultTableSilently)
{
    tabelle.AddHighscore("Anna", 1500);
    tabelle.LoadHighscore();
    EXPECT_EQ(scores(tabelle.Highscores, 1, 25), absteigend(99, 75));
    EXPECT_EQ(boxen.count(), 0u);
}

// Every proper prefix of a valid file, the empty one included, must be rejected with a non-empty
// error text, while the full bytes parse.
TEST_F(Highscore, EveryCutOfTheFileIsDamage)
{
    tabelle.AddHighscore("Anna", 1500);
    const std::string bytes = HighscoreBytes(tabelle.Highscores, Gespeichert);
    for (std::size_t laenge = 0; laenge < bytes.size(); ++laenge) {
        QString fehler;
        EXPECT_FALSE(HighscoreAusBytes(std::string_view(bytes).substr(0, laenge), fehler)) << laenge;
        EXPECT_FALSE(fehler.isEmpty());
    }
    QString fehler;
    EXPECT_TRUE(HighscoreAusBytes(bytes, fehler));
}

// Each case is written to the same path and loaded into a fresh table whose first name was changed
// first, so the test sees that loading resets it to the default; each case must show exactly one
// error box.
TEST_F(Highscore, DamagedFileLeavesTheDefaultTableAndIsReportedOnce)
{
    tabelle.AddHighscore("Anna", 1500);
    std::string bytes = HighscoreBytes(tabelle.Highscores, Gespeichert);
    struct Fall {
        const char* was;
        std::string bytes;
    };
    // The offset just past the header's last line, where the first record starts.
    const std::size_t kopfEnde = bytes.find("</tim>\r\n") + 8;
    // A field made by hand: length byte, then each byte b at i as 0xA7 - b + i.
    auto feld = [](const std::string& text) {
        // The length byte is the text size; positions in the encoding count from 1.
        std::string f(1, static_cast<char>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i)
            f += static_cast<char>(0xA7 - static_cast<unsigned char>(text[i]) + static_cast<int>(i) + 1);
        return f;
    };
    // Where the record that begins at `pos` ends (after its CR LF).
    auto satzEnde = [&](std::size_t pos) {
        // A record is five length-prefixed fields, so each step skips the length byte plus that
        // many bytes; the 2 added at the end skips the CR LF.
        for (int f = 0; f < 5; ++f)
            pos += 1 + static_cast<unsigned char>(bytes[pos]);
        return pos + 2;
    };
    // Rebuilds the first record with a score field that is not a number and keeps every following
    // record unchanged.
    const std::string keineZahl = bytes.substr(0, kopfEnde) + feld("1") + feld("Anna") + feld("14.12.26") + feld("15x0")
                                  + feld("4") + "\r\n" + bytes.substr(satzEnde(kopfEnde));
    const std::vector<Fall> faelle = {
        {"ends in the middle", bytes.substr(0, bytes.size() / 2)},
        {"no header", "kein Highscore"},
        {"record without its end", bytes.substr(0, bytes.size() - 2) + "xx"},
        {"score that is no number", keineZahl},
        {"another program's scramble", [&] {
             // The same file written with another constant: every field byte shifted by one.
             std::string anders = bytes;
             // Walks every record field by field, using the unchanged length bytes, adds one to
             // each encoded byte and then skips the record's CR LF.
             std::size_t pos = kopfEnde;
             for (int k = 0; k < HighscoreEintraege; ++k) {
                 for (int f = 0; f < 5; ++f) {
                     const auto n = static_cast<unsigned char>(anders[pos]);
                     for (std::size_t i = 1; i <= n; ++i)
                         anders[pos + i] = static_cast<char>(anders[pos + i] + 1);
                     pos += 1 + n;
                 }
                 pos += 2;
             }
             return anders;
         }()},
    };
    for (const Fall& fall : faelle) {
        schreibe(tabelle.Pfad, fall.bytes);
        // Cleared before each load so that the count of one belongs to this case alone.
        boxen.clear();
        THighscore geladen;
        geladen.Pfad = tabelle.Pfad;
        geladen.Highscores[1].Name = "vorher";
        geladen.LoadHighscore();
        EXPECT_EQ(scores(geladen.Highscores, 1, 25), absteigend(99, 75)) << fall.was;
        EXPECT_EQ(geladen.Highscores[1].Name, "Unbelegt") << fall.was;
        ASSERT_EQ(boxen.count(), 1u) << fall.was;
        EXPECT_EQ(boxen.boxes()[0].caption, "Fehler");
        EXPECT_EQ(boxen.boxes()[0].icon, MsgIcon::Error);
        EXPECT_TRUE(boxen.boxes()[0].text.startsWith("Die Highscoredatei ist beschädigt")) << fall.was;
    }
}

// The first save makes a file to compare against. The Dateigrenze scope makes the second save
// fail; afterwards the old contents must remain, no temporary file may be left and one box must
// name the reason.
TEST_F(Highscore, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    ASSERT_TRUE(tabelle.SaveHighscore());
    const std::string alt = dateiInhalt(tabelle.Pfad);
    tabelle.AddHighscore("Anna", 1500);
    {
        vk::testing::Dateigrenze voll(100); // the disk takes no more than 100 bytes a file
        EXPECT_FALSE(tabelle.SaveHighscore());
    }
    EXPECT_EQ(dateiInhalt(tabelle.Pfad), alt);
    EXPECT_EQ(QDir(QFileInfo(tabelle.Pfad).absolutePath()).entryList(QDir::Files), QStringList{"highscore.dat"});
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Fehler");
    EXPECT_TRUE(boxen.boxes()[0].text.startsWith("Der Highscore konnte nicht gespeichert werden:"));
    EXPECT_TRUE(boxen.boxes()[0].text.endsWith("\r\nDie Datei ist zu groß für den Datenträger."))
        << boxen.boxes()[0].text.toStdString();
}
