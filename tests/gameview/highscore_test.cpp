/*
 * Checks the highscore table: its default contents, where new scores are sorted in, deleting
 * places, and the byte format kept in the documents folder. Each test gets a fresh THighscore
 * whose path lies in a temporary documents folder and whose clock always returns Gespeichert, so
 * dates and file bytes can be reproduced. The format is checked directly through HighscoreBytes
 * and HighscoreAusBytes, and indirectly by saving with one table and loading with another. Damaged
 * or unreadable files must end in one error box, a copy beside the file and places refilled from
 * the defaults. A MessageBoxRecorder collects the boxes, and most tests check its count.
 */
#include "gameview/highscore.h"

#include "filelimit.h"

#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vk;

namespace {

// Saved on 14 December 2026 at 21:05:09, with the German formats.
const QDateTime Gespeichert(QDate(2026, 12, 14), QTime(21, 5, 9), Qt::UTC);

// Collects the scores of places von to bis, both included and 1-based as the table is indexed, so
// a stretch of the table can be compared in one assertion.
std::vector<std::int32_t> scores(const HighscoreTabelle& tabelle, int von, int bis)
{
    std::vector<std::int32_t> werte;
    for (int k = von; k <= bis; ++k)
        werte.push_back(tabelle[k].Score);
    return werte;
}

// Counts down from von to bis, both included; absteigend(99, 75) gives 25 values, the scores of
// the default table.
std::vector<std::int32_t> absteigend(std::int32_t von, std::int32_t bis)
{
    std::vector<std::int32_t> werte;
    for (std::int32_t s = von; s >= bis; --s)
        werte.push_back(s);
    return werte;
}

// Reads the whole file as raw bytes; a file that cannot be opened gives the marker "<fehlt>", so a
// missing file fails a comparison instead of reading as empty.
std::string dateiInhalt(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return "<fehlt>";
    return datei.readAll().toStdString();
}

// Writes raw bytes to pfad after making its parent folders, so a path inside a game folder that
// does not exist yet works; ASSERT_TRUE returns only from this helper.
void schreibe(const QString& pfad, const std::string& bytes)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class Highscore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path below lies in this folder, so setup stops without it.
        ASSERT_TRUE(ordner.isValid());
        // German is the default here; DatesAreGermanWhateverTheLocale switches to other locales to
        // show that dates do not follow them.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // HighscorePfad() resolves inside the redirected documents folder; TearDown undoes this
        // with an empty path.
        setSpecialFolder(SpecialFolder::Documents, ordner.path());
        tabelle.Pfad = HighscorePfad();
        // A fixed clock, so every entry added carries the same date, which GoldenBytes relies on.
        tabelle.Jetzt = [] { return Gespeichert; };
    }
    void TearDown() override
    {
        setSpecialFolder(SpecialFolder::Documents, {});
        QLocale::setDefault(QLocale::system());
    }

    QTemporaryDir ordner;
    // Collects message boxes, so tests can count them and read their caption, icon and text.
    MessageBoxRecorder boxen;
    THighscore tabelle;
};

} // namespace

TEST_F(Highscore, FileLivesInTheGamesFolderOfTheDocuments)
{
    EXPECT_EQ(HighscorePfad(), ordner.path() + "/Lunara Kreis/highscore.dat");
}

TEST_F(Highscore, DefaultTableCountsDownFrom99)
{
    // Place k of the default table holds 100 - k: place 1 has 99, place 25 has 75.
    EXPECT_EQ(scores(tabelle.Highscores, 1, 25), absteigend(99, 75));
    for (const tHighscoreEntry& eintrag : tabelle.Highscores) {
        EXPECT_EQ(eintrag.Name, "Unbelegt");
        EXPECT_EQ(eintrag.Date, "01.06.98");
        EXPECT_FALSE(eintrag.IsNew);
    }
}

TEST_F(Highscore, FieldTransformAndItsInverse)
{
    std::string feld = "1";
    ScrambleField(feld);
    // '1' is 0x31, so at position 1 the expected byte is 0xA7 - 0x31 + 1 = 0x77.
    EXPECT_EQ(feld, std::string(1, static_cast<char>(0xA7 - '1' + 1)));
    // Every byte value once, each at its own position, so the transform is tried for all 256
    // values.
    const std::string alle = [] {
        std::string s;
        for (int b = 0; b < 256; ++b)
            s += static_cast<char>(b);
        return s;
    }();
    std::string zweimal = alle;
    ScrambleField(zweimal);
    EXPECT_NE(zweimal, alle);
    // With b' = 0xA7 - b + i modulo 256, a second pass gives 0xA7 - b' + i = b, so the same
    // transform also decodes.
    ScrambleField(zweimal);
    EXPECT_EQ(zweimal, alle);
}

TEST_F(Highscore, PadLeftFillsWithBlanksUpToTheWidth)
{
    // PadLeft right-aligns the number in the width; a wider number, as 1234567 in width 6, comes
    // back whole instead of cut.
    EXPECT_EQ(PadLeft(5, 2), " 5");
    EXPECT_EQ(PadLeft(20, 2), "20");
    EXPECT_EQ(PadLeft(-12, 6), "   -12");
    EXPECT_EQ(PadLeft(1234567, 6), "1234567");
}

// The file of a table with one new entry, byte for byte.
TEST_F(Highscore, GoldenBytes)
{
    tabelle.AddHighscore("J\xFCrgen", 12345); // "Jürgen" in Windows-1252
    const std::string bytes = HighscoreBytes(tabelle.Highscores, Gespeichert);

    // Three CR LF lines in Windows-1252; the last gives the format version and the date and time
    // of the time passed to HighscoreBytes, in UTC.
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
    // After the header each record is five fields, each a length byte followed by that many
    // transformed bytes, then CR LF.
    EXPECT_EQ(bytes.substr(kopf.size(), sizeof satz1), std::string(reinterpret_cast<const char*>(satz1), sizeof satz1));
    // Record 2 begins with the place "2" and the name of the first default entry.
    const unsigned char satz2[] = {0x01, 0x76, 0x08, 0x53, 0x3B, 0x48, 0x46, 0x40, 0x48, 0x47, 0x3B};
    // The second record starts right after the first, so this also proves the first ends exactly
    // where satz1 does.
    EXPECT_EQ(bytes.substr(kopf.size() + sizeof satz1, sizeof satz2),
              std::string(reinterpret_cast<const char*>(satz2), sizeof satz2));

    // The whole file, so that no byte anywhere goes unnoticed.
    EXPECT_EQ(bytes.size(), 844u);
    // The MD5 of all bytes pins down the records the tables above leave out.
    EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex(),
              "03a7a6eaf4ecba20e31ca56f543f7c94");
}

TEST_F(Highscore, ScoreEqualToAnExistingOneLandsBelowIt)
{
    // Default place 15 already holds 85; the new 85 goes in below it, at 16, and the entries below
    // move down.
    tabelle.AddHighscore("Neu", 85);
    // Expected: 99 to 85 at places 1 to 15, the new 85 at 16, the old 84 to 80 at 17 to 21, then
    // 78, 77 and 76.
    std::vector<std::int32_t> erwartet = absteigend(99, 85);
    erwartet.push_back(85);
    for (std::int32_t s : {84, 83, 82, 81, 80, 78, 77, 76})
        erwartet.push_back(s);
    EXPECT_EQ(scores(tabelle.Highscores, 1, 24), erwartet); // the 79 of entry 21 is gone
    EXPECT_EQ(tabelle.Highscores[16].Name, "Neu");
    EXPECT_EQ(tabelle.Highscores[16].Date, "14.12.26");
    // IsNew marks only entries added in this run; the neighbour with the same score keeps false.
    EXPECT_TRUE(tabelle.Highscores[16].IsNew);
    EXPECT_FALSE(tabelle.Highscores[15].IsNew);
    EXPECT_EQ(tabelle.Highscores[15].Name, "Unbelegt");
}

TEST_F(Highscore, ScoreBelowAllSinksOutOfSight)
{
    // 10 is below every default score: places 1 to 20 stay as they were and the new entry appears
    // at 24, after 78, 77 and 76.
    tabelle.AddHighscore("Pech", 10);
    EXPECT_EQ(scores(tabelle.Highscores, 1, 20), absteigend(99, 80));
    EXPECT_EQ(scores(tabelle.Highscores, 21, 24), (std::vector<std::int32_t>{78, 77, 76, 10}));
    EXPECT_EQ(tabelle.Highscores[24].Name, "Pech");
}

TEST_F(Highscore, FourPlayersAreSortedInOneAfterTheOther)
{
    tabelle.AddHighscore("Anna", 5000);
    tabelle.AddHighscore("Bernd", 98);
    tabelle.AddHighscore("Carla", 5000);
    tabelle.AddHighscore("Dora", -300);
    // Trace: the first 5000 takes place 1; 98 goes below the default 98, to 3; the second 5000
    // goes below the first, to 2, pushing the two 98s to 4 and 5; -300 ends at 24.
    EXPECT_EQ(tabelle.Highscores[1].Name, "Anna");
    EXPECT_EQ(tabelle.Highscores[2].Name, "Carla"); // equal score: the earlier stays above
    EXPECT_EQ(tabelle.Highscores[4].Name, "Unbelegt");
    EXPECT_EQ(tabelle.Highscores[5].Name, "Bernd"); // below the existing 98
    EXPECT_EQ(tabelle.Highscores[24].Name, "Dora");
    EXPECT_EQ(scores(tabelle.Highscores, 1, 6), (std::vector<std::int32_t>{5000, 5000, 99, 98, 98, 97}));
}

TEST_F(Highscore, AGamesScoresGoInInRankingOrderAndAreSavedAtOnce)
{
    // 1-based like the table; rangliste[4] is filled, but the count passed below is 3.
    OneBasedArray<TRangEintrag, 5> rangliste;
    rangliste[1] = TRangEintrag{"Carla", 7000, 2, 5000};
    rangliste[2] = TRangEintrag{"Anna", 7000, 1, 900};
    rangliste[3] = TRangEintrag{"Bernd", 98, 0, 0};
    rangliste[4] = TRangEintrag{"nicht dabei", 50000, 0, 0};
    // AddGameScores also saves: a second table loaded from the same path sees the entries without
    // a save call here.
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

TEST_F(Highscore, DeletingAPlaceMovesTheOthersUp)
{
    // Removing place 1 moves 98 to 76 up to places 1 to 23 and leaves an entry named "Unbelegt"
    // with score 10 at place 24.
    tabelle.DeletePlace(1);
    EXPECT_EQ(scores(tabelle.Highscores, 1, 23), absteigend(98, 76));
    EXPECT_EQ(tabelle.Highscores[24].Score, 10);
    EXPECT_EQ(tabelle.Highscores[24].Name, "Unbelegt");
    const HighscoreTabelle vorher = tabelle.Highscores;
    // 0 and -1 lie below the first place, 21 and 25 outside the deletable places; each call must
    // leave every entry as it was.
    for (int platz : {0, 21, -1, 25})
        tabelle.DeletePlace(platz);
    for (int k = 1; k <= HighscoreEintraege; ++k)
        EXPECT_EQ(tabelle.Highscores[k], vorher[k]) << k;
}

TEST_F(Highscore, SaveAndLoadGiveTheSameTable)
{
    tabelle.AddHighscore("Anna", 1500);
    // An empty name and a negative score must survive the round trip.
    tabelle.AddHighscore("", -20);
    // The field's length is a single byte, so a 300-byte name cannot be stored whole and is cut to
    // 255 when added.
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

TEST_F(Highscore, MissingFileGivesTheDefaultTableSilently)
{
    // The added entry is discarded: loading where no file exists gives the defaults and shows no
    // box.
    tabelle.AddHighscore("Anna", 1500);
    tabelle.LoadHighscore();
    EXPECT_EQ(scores(tabelle.Highscores, 1, 25), absteigend(99, 75));
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(Highscore, EveryCutOfTheFileIsDamage)
{
    tabelle.AddHighscore("Anna", 1500);
    const std::string bytes = HighscoreBytes(tabelle.Highscores, Gespeichert);
    // Every prefix, from empty to one byte short, must be rejected with an error text; only the
    // whole file is accepted.
    for (std::size_t laenge = 0; laenge < bytes.size(); ++laenge) {
        QString fehler;
        EXPECT_FALSE(HighscoreAusBytes(std::string_view(bytes).substr(0, laenge), fehler)) << laenge;
        EXPECT_FALSE(fehler.isEmpty());
    }
    QString fehler;
    EXPECT_TRUE(HighscoreAusBytes(bytes, fehler));
}

TEST_F(Highscore, ADamagedFileKeepsTheEntriesBeforeTheDamageAndIsKeptAsideAndReportedOnce)
{
    // Five added entries fill places 1 to 5, so records 1 to 5 differ from the defaults and kept
    // entries can be told apart.
    for (const auto& [name, score] : {std::pair{"Anna", 1500}, {"Bernd", 1200}, {"Carla", 900}, {"Dora", 700}, {"Emil", 500}})
        tabelle.AddHighscore(name, score);
    const std::string bytes = HighscoreBytes(tabelle.Highscores, Gespeichert);
    // The header ends after "</tim>\r\n", 8 characters past its start.
    const std::size_t kopfEnde = bytes.find("</tim>\r\n") + 8;
    // Where record k (1-based) ends, after its CR LF.
    auto satzEnde = [&](int k) {
        std::size_t pos = kopfEnde;
        for (int satz = 1; satz <= k; ++satz) {
            for (int f = 0; f < 5; ++f)
                pos += 1 + static_cast<unsigned char>(bytes[pos]);
            pos += 2;
        }
        return pos;
    };
    // A field made by hand: length byte, then each byte b at i as 0xA7 - b + i.
    auto feld = [](const std::string& text) {
        std::string f(1, static_cast<char>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i)
            f += static_cast<char>(0xA7 - static_cast<unsigned char>(text[i]) + static_cast<int>(i) + 1);
        return f;
    };
    struct Fall {
        const char* was;
        std::string bytes;
        int behalten; // entries read soundly before the damage
    };
    // behalten is how many leading entries must still match the saved table: 3 when cut 5 bytes
    // into record 4, 4 when record 5's CR LF is "xx", 1 when record 2's score is no number.
    const std::vector<Fall> faelle = {
        {"no header", "kein Highscore", 0},
        {"ends inside record 4", bytes.substr(0, satzEnde(3) + 5), 3},
        {"record 5 without its end", bytes.substr(0, satzEnde(5) - 2) + "xx" + bytes.substr(satzEnde(5)), 4},
        {"score of record 2 that is no number",
         bytes.substr(0, satzEnde(1)) + feld("2") + feld("Bernd") + feld("14.12.26") + feld("12x0") + feld("5") + "\r\n"
             + bytes.substr(satzEnde(2)),
         1},
        {"ends after its last record but one", bytes.substr(0, satzEnde(24)), 24},
    };
    for (const Fall& fall : faelle) {
        schreibe(tabelle.Pfad, fall.bytes);
        // Each case writes over the same path and clears the boxes, so the count below belongs to
        // this load alone.
        boxen.clear();
        THighscore geladen;
        geladen.Pfad = tabelle.Pfad;
        geladen.Jetzt = [] { return Gespeichert; };
        geladen.LoadHighscore();
        for (int k = 1; k <= fall.behalten; ++k) {
            tHighscoreEntry gelesen = tabelle.Highscores[k];
            gelesen.IsNew = false;
            EXPECT_EQ(geladen.Highscores[k], gelesen) << fall.was << ", entry " << k;
        }
        // The other places from the default table, sorted in below.
        for (int k = fall.behalten + 1; k < HighscoreLetzterPlatz; ++k) {
            EXPECT_EQ(geladen.Highscores[k].Name, "Unbelegt") << fall.was << ", entry " << k;
            // Scores must fall strictly down to HighscoreLetzterPlatz, so the defaults are sorted
            // in rather than appended.
            EXPECT_GT(geladen.Highscores[k].Score, geladen.Highscores[k + 1].Score) << fall.was << ", entry " << k;
        }
        // One box per damaged load, however much is damaged.
        ASSERT_EQ(boxen.count(), 1u) << fall.was;
        const QString text = boxen.boxes()[0].text;
        EXPECT_EQ(boxen.boxes()[0].caption, "Fehler");
        EXPECT_EQ(boxen.boxes()[0].icon, MsgIcon::Error);
        EXPECT_TRUE(text.startsWith("Die Highscoredatei ist beschädigt")) << fall.was;
        EXPECT_TRUE(text.contains(tabelle.Pfad + ".damaged")) << text.toStdString();
        // The damaged file is kept beside it, byte for byte.
        EXPECT_EQ(dateiInhalt(tabelle.Pfad + ".damaged"), fall.bytes) << fall.was;

        // The mended table replaces the damaged file at the next save, and is then read quietly.
        EXPECT_TRUE(geladen.Geaendert) << fall.was;
        // Writes because loading the damaged file set Geaendert.
        EXPECT_TRUE(geladen.SaveHighscoreIfChanged());
        boxen.clear();
        THighscore wieder;
        wieder.Pfad = tabelle.Pfad;
        wieder.LoadHighscore();
        // No box on this load proves the damaged bytes were replaced.
        EXPECT_EQ(boxen.count(), 0u) << fall.was;
        for (int k = 1; k <= HighscoreEintraege; ++k)
            EXPECT_EQ(wieder.Highscores[k].Score, geladen.Highscores[k].Score) << fall.was << ", entry " << k;
    }
}

TEST_F(Highscore, AnUnchangedTableIsNotWrittenAgain)
{
    ASSERT_TRUE(tabelle.SaveHighscore());
    // A successful save clears Geaendert.
    EXPECT_FALSE(tabelle.Geaendert);
    THighscore geladen;
    geladen.Pfad = tabelle.Pfad;
    geladen.LoadHighscore();
    {
        // A full disk: a save would fail with a box. Nothing changed, so nothing is saved.
        vk::testing::Dateigrenze voll(10);
        // True although any write would fail, showing that nothing was written.
        EXPECT_TRUE(geladen.SaveHighscoreIfChanged());
    }
    EXPECT_EQ(boxen.count(), 0u);
    // Each change is saved once.
    const std::string vorher = dateiInhalt(tabelle.Pfad);
    // DeletePlace sets Geaendert; the save after it changes the file and clears the flag.
    geladen.DeletePlace(3);
    EXPECT_TRUE(geladen.Geaendert);
    EXPECT_TRUE(geladen.SaveHighscoreIfChanged());
    EXPECT_NE(dateiInhalt(tabelle.Pfad), vorher);
    EXPECT_FALSE(geladen.Geaendert);
    geladen.AddHighscore("Anna", 5);
    EXPECT_TRUE(geladen.Geaendert);
}

TEST_F(Highscore, AFileThatCannotBeReadIsMovedAsideAndTheTableStartsFromTheDefaults)
{
    QDir().mkpath(QFileInfo(tabelle.Pfad).path());
    // A FIFO at the file's path exists but is no regular file, so loading cannot read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tabelle.Pfad).constData(), 0600), 0);
    tabelle.AddHighscore("Anna", 1500);
    tabelle.LoadHighscore();
    EXPECT_EQ(scores(tabelle.Highscores, 1, 25), absteigend(99, 75));
    // Unlike damaged contents, an unreadable file leaves Geaendert false: the defaults are saved
    // only once something changes.
    EXPECT_FALSE(tabelle.Geaendert);
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_TRUE(boxen.boxes()[0].text.contains("kann nicht gelesen werden: An der Stelle der Datei steht keine gewöhnliche Datei."))
        << boxen.boxes()[0].text.toStdString();
    // Out of the way, not deleted; the next save writes a new file in its place.
    EXPECT_FALSE(QFileInfo::exists(tabelle.Pfad));
    EXPECT_TRUE(QFileInfo(tabelle.Pfad + ".damaged").exists());
    tabelle.AddHighscore("Bernd", 2000);
    EXPECT_TRUE(tabelle.SaveHighscoreIfChanged());
    EXPECT_TRUE(QFileInfo(tabelle.Pfad).isFile());
}

TEST_F(Highscore, DatesAreGermanWhateverTheLocale)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France)}) {
        // The locale changes before the table is made, so a table created under it is tested.
        QLocale::setDefault(locale);
        THighscore andere;
        andere.Jetzt = [] { return Gespeichert; };
        andere.AddHighscore("Anna", 1500);
        EXPECT_EQ(andere.Highscores[1].Date, "14.12.26") << locale.name().toStdString();
        const std::string bytes = HighscoreBytes(andere.Highscores, Gespeichert);
        EXPECT_NE(bytes.find("<dat>14.12.26</dat><tim>21:05:09 UTC</tim>"), std::string::npos)
            << locale.name().toStdString();
    }
}

TEST_F(Highscore, AFolderThatCannotBeMadeIsReportedAsSuch)
{
    // A file where the game's folder should be.
    schreibe(ordner.path() + "/Lunara Kreis", "kein Ordner");
    tabelle.AddHighscore("Anna", 1500);
    EXPECT_FALSE(tabelle.SaveHighscore());
    ASSERT_EQ(boxen.count(), 1u);
    const QString text = boxen.boxes()[0].text;
    EXPECT_TRUE(text.contains("Der Ordner \"" + ordner.path() + "/Lunara Kreis\" kann nicht angelegt werden:"))
        << text.toStdString();
    // The box names the failure to make the folder, not a missing folder.
    EXPECT_FALSE(text.contains("existiert nicht")) << text.toStdString();
}

TEST_F(Highscore, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    // An unlimited first save leaves an old file to compare against.
    ASSERT_TRUE(tabelle.SaveHighscore());
    const std::string alt = dateiInhalt(tabelle.Pfad);
    tabelle.AddHighscore("Anna", 1500);
    {
        vk::testing::Dateigrenze voll(100); // the disk takes no more than 100 bytes a file
        // The table no longer fits in 100 bytes, so writing fails and SaveHighscore returns false.
        EXPECT_FALSE(tabelle.SaveHighscore());
    }
    // The old file is untouched and no temporary file stays behind.
    EXPECT_EQ(dateiInhalt(tabelle.Pfad), alt);
    EXPECT_EQ(QDir(QFileInfo(tabelle.Pfad).absolutePath()).entryList(QDir::Files), QStringList{"highscore.dat"});
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Fehler");
    EXPECT_TRUE(boxen.boxes()[0].text.startsWith("Der Highscore konnte nicht gespeichert werden:"));
    // The lead sentence and the reason are joined by CR LF.
    EXPECT_TRUE(boxen.boxes()[0].text.endsWith("\r\nDie Datei ist zu groß für den Datenträger."))
        << boxen.boxes()[0].text.toStdString();
}
