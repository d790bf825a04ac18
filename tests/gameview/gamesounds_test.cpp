/*
 * Tests for TSoundClass, which loads a sound set and then plays its sounds. LoadSoundSet writes
 * each sound to a temporary file numbered with a running serial and makes one player per instance.
 * The sounds come either from the XML set or from the user's OwnFiles, and the files go into a
 * private folder under TempBase. einenSoundAbspielen picks one player of a sound. AudioRecorder
 * records the plays and MessageBoxRecorder records the error boxes. The fixture builds a complete
 * set in SoundSetWriteOrder, where each wave's sample values tell its sound apart. The tests cover
 * serials across loads, player choice, sounds switched off, missing or broken sounds, own files,
 * the folder's permissions and planted links, failures to create or write files, and cleanup.
 */
#include "gameview/gamesounds.h"

#include "components/xml.h"
#include "platform/folders.h"
#include "platform/applicationtitle.h"
#include "platform/msgbox.h"
#include "platform/wavefile.h"
#include "tests/support/filelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// A short wave that tells its sound apart by its samples.
std::string waveOf(int id)
{
    // 441 mono samples at 44100 Hz, each equal to id*100: for id 3 every sample is 300, so each
    // sound's bytes differ and a temporary file can be matched to its source.
    return encodeWave16(std::vector<std::int16_t>(441, std::int16_t(id * 100)), 44100, 1);
}

std::string readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty string, so a comparison with a wave fails instead of
    // throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class SoundClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(documents.isValid());
        ASSERT_TRUE(scratch.isValid());
        setSpecialFolder(SpecialFolder::Documents, documents.path());
        // Set before any load, so the private folder is made under the scratch folder and removed
        // with it.
        sounds.TempBase = scratch.path();
        set.createRoot("xml");
        set.addElement(set.Root(), "KlangsetInfo");
        set.setProp(set.Root(), "KlangsetInfo.version", "2.0");
        for (int id : SoundSetWriteOrder)
            addSound(id, waveOf(id));
    }
    void TearDown() override { setSpecialFolder(SpecialFolder::Documents, QString()); }

    void addSound(int id, const std::string& bytes)
    {
        std::string element(soundInfo(id).element);
        set.addElement(set.Root(), element);
        // The sound's bytes become the element's binary "datei" property, which LoadSoundSet reads
        // when the set is the source.
        set.setBinaryProp(set.Root(), element + ".datei", MemoryStream(bytes));
    }
    std::vector<int> instanceIds() const
    {
        std::vector<int> ids;
        for (const TSoundInstance& i : sounds.Instances)
            ids.push_back(i.SoundId);
        return ids;
    }
    // Index of the player (in the order made) that the last recorded play came from.
    int lastPlayer() const
    {
        // Needs at least one recorded play, since back() on an empty list is undefined.
        const std::string& label = audio.plays().back().label;
        for (std::size_t i = 0; i < sounds.Instances.size(); ++i)
            if (sounds.Instances[i].Player->clip()->label() == label)
                return int(i);
        // -1 when no player's clip carries the label of the last play.
        return -1;
    }
    QString tempName(int id, int serial) const
    {
        // The file name carries the sound id and then the serial; for example, sound 7 at serial 4
        // ends in "_7_4.wav".
        return QDir(sounds.TempFolder()).filePath(QStringLiteral("lunara_kreis_temp_sound_%1_%2.wav").arg(id).arg(serial));
    }

    QTemporaryDir documents;
    QTemporaryDir scratch; // where the player makes its private folder
    TXML set;
    MessageBoxRecorder boxes;
    AudioRecorder audio;
    TSoundClass sounds;
};

// The sound id of each player in the order made: sound 1 gets four players and every other sound
// one, 15 in all.
const std::vector<int> fullLoad = {1, 1, 1, 1, 7, 9, 10, 11, 8, 12, 2, 3, 4, 5, 6};

} // namespace

TEST_F(SoundClass, LoadingASetMakesFifteenPlayersWithNumberedTemporaryFiles)
{
    sounds.LoadSoundSet(true, set, true);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(instanceIds(), fullLoad);
    ASSERT_EQ(sounds.TempFiles.size(), 15u);
    for (int serial = 0; serial < 15; ++serial) {
        int id = fullLoad[std::size_t(serial)];
        // The serial follows the order in which players are made, so file n belongs to
        // fullLoad[n].
        EXPECT_EQ(sounds.TempFiles[std::size_t(serial)], tempName(id, serial));
        EXPECT_EQ(readAll(tempName(id, serial)), waveOf(id)) << serial;
    }
    EXPECT_EQ(sounds.TempSerial, 15);
}

TEST_F(SoundClass, SecondLoadGoesOnWithTheSerialsAndDeletesTheFirstLoadsFiles)
{
    sounds.LoadSoundSet(true, set, true);
    sounds.LoadSoundSet(true, set, true);
    // The second load goes on from serial 15 to 29 and deletes the first load's files 0 to 14,
    // leaving just 15 in the folder.
    EXPECT_EQ(sounds.TempFiles.front(), tempName(1, 15));
    EXPECT_EQ(sounds.TempFiles.back(), tempName(6, 29));
    EXPECT_FALSE(QFile::exists(tempName(1, 0)));
    EXPECT_FALSE(QFile::exists(tempName(6, 14)));
    EXPECT_EQ(QDir(sounds.TempFolder()).entryList(QDir::Files).size(), 15);
}

TEST_F(SoundClass, PlaysTakeTheLeastRecentlyUsedPlayerOfTheSound)
{
    sounds.LoadSoundSet(true, set, true);
    struct Step {
        int id;
        int player; // index in the order made
    } steps[] = {
        // The first play of the run stamps its player with 0, so the next play takes it again.
        {1, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 0}, {7, 4}, {6, 14}, {1, 1},
    };
    // Trace for sound 1: player 0 is picked and stamped 0, which still ties as least recent, so it
    // is picked again. Players 1 to 3, never played, come next, and then player 0 again as the
    // oldest. Sounds 7 and 6 each have one player, 4 and 14.
    for (const Step& step : steps) {
        sounds.einenSoundAbspielen(step.id);
        EXPECT_EQ(lastPlayer(), step.player);
    }
    EXPECT_EQ(sounds.PlayCount, 9);
    EXPECT_EQ(audio.plays().size(), 9u);
}

TEST_F(SoundClass, FivePlaysOfTheWheelAfterOtherPlaysGoRoundTheFourPlayers)
{
    sounds.LoadSoundSet(true, set, true);
    // Playing sound 2 first means that no stamp of 0 goes to sound 1, so its four players are
    // taken in turn, 0 to 3, and then 0 again.
    sounds.einenSoundAbspielen(2);
    std::vector<int> players;
    for (int n = 0; n < 5; ++n) {
        sounds.einenSoundAbspielen(1);
        players.push_back(lastPlayer());
    }
    EXPECT_EQ(players, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(SoundClass, NothingPlaysWithoutALoadAfterAnExitOrWithSoundsOff)
{
    // Before any load there are no players, so the call must do nothing.
    sounds.einenSoundAbspielen(1); // before the first game
    sounds.LoadSoundSet(true, set, true);
    // Exit drops all players and deletes their temporary files.
    sounds.soundsExit();
    sounds.einenSoundAbspielen(1);
    EXPECT_TRUE(sounds.Instances.empty());
    EXPECT_TRUE(QDir(sounds.TempFolder()).entryList(QDir::Files).isEmpty());

    // With the last argument false the set is still loaded in full, but plays do nothing and
    // PlayCount stays 0.
    sounds.LoadSoundSet(true, set, false);
    EXPECT_EQ(instanceIds(), fullLoad) << "loaded all the same";
    EXPECT_EQ(QDir(sounds.TempFolder()).entryList(QDir::Files).size(), 15);
    sounds.einenSoundAbspielen(1);
    EXPECT_EQ(sounds.PlayCount, 0);
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SoundClass, SetWithoutTheBankruptSoundLoadsTheOthers)
{
    TXML partial;
    partial.createRoot("xml");
    for (int id : SoundSetWriteOrder)
        if (id != SoundBankrupt) {
            std::string element(soundInfo(id).element);
            partial.addElement(partial.Root(), element);
            partial.setBinaryProp(partial.Root(), element + ".datei", MemoryStream(waveOf(id)));
        }
    sounds.LoadSoundSet(true, partial, true);
    // A sound missing from the set costs one box and its player; the other 14 load.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Fehler bei newSoundObject: "));
    EXPECT_EQ(sounds.Instances.size(), 14u);
    sounds.einenSoundAbspielen(SoundBankrupt);
    EXPECT_TRUE(audio.plays().empty());
    sounds.einenSoundAbspielen(SoundRegret);
    EXPECT_EQ(audio.plays().size(), 1u);
    // The missing sound used up its serial all the same: the next load still starts at 15.
    EXPECT_EQ(sounds.TempSerial, 15);
    // The last file written is SoundPresent's at serial 14, the end of the write order.
    EXPECT_EQ(sounds.TempFiles.back(), tempName(SoundPresent, 14));
    EXPECT_EQ(QDir(sounds.TempFolder()).entryList(QDir::Files).size(), 14) << "no file for the missing sound";
}

TEST_F(SoundClass, SoundThatIsNoWaveIsSilentAndReportedOnlyWhenLoaded)
{
    TXML broken;
    broken.createRoot("xml");
    for (int id : SoundSetWriteOrder) {
        std::string element(soundInfo(id).element);
        broken.addElement(broken.Root(), element);
        broken.setBinaryProp(broken.Root(), element + ".datei",
                             MemoryStream(id == SoundSpin ? std::string("kein Klang") : waveOf(id)));
    }
    sounds.LoadSoundSet(true, broken, true);
    EXPECT_EQ(boxes.count(), 1u) << "one box for the one bad sound, not one per wheel player";
    // The four wheel players of the bad sound are dropped, 15 - 4 = 11, but their written files
    // stay listed so they can be deleted.
    EXPECT_EQ(sounds.Instances.size(), 11u);
    EXPECT_EQ(sounds.TempFiles.size(), 15u) << "the written files are still cleaned up";
    // Playing the silent sound again and again adds no box.
    for (int n = 0; n < 20; ++n)
        sounds.einenSoundAbspielen(SoundSpin);
    EXPECT_EQ(boxes.count(), 1u);
    // The next game's load tells it again.
    sounds.LoadSoundSet(true, broken, true);
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_EQ(sounds.PlayCount, 0);
}

TEST_F(SoundClass, OwnFilesAreLoadedFromTheirSlots)
{
    for (const SoundInfo& info : SoundTable) {
        QString path = QDir(documents.path()).filePath(QStringLiteral("eigen_%1.wav").arg(info.id));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        std::string bytes = waveOf(info.id);
        file.write(bytes.data(), qint64(bytes.size()));
        // Each slot gets its own file in documents, holding the wave of that sound.
        sounds.OwnFiles[std::size_t(info.slot)] = path;
    }
    // The first argument false takes the sounds from OwnFiles rather than from the set.
    sounds.LoadSoundSet(false, set, true);
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_EQ(instanceIds(), fullLoad);
    for (std::size_t i = 0; i < sounds.TempFiles.size(); ++i)
        EXPECT_EQ(readAll(sounds.TempFiles[i]), waveOf(fullLoad[i])) << i;
}

TEST_F(SoundClass, EmptyOwnFilesGiveOneReportAndNoSound)
{
    // Every OwnFiles entry is empty, yet the load reports this once and makes no player.
    sounds.LoadSoundSet(false, set, true);
    ASSERT_EQ(boxes.count(), 1u) << "one cause, one box";
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Fehler bei newSoundObject: Es ist keine Datei angegeben."));
    EXPECT_TRUE(sounds.Instances.empty());
    for (int id = 1; id <= SoundCount; ++id)
        sounds.einenSoundAbspielen(id);
    EXPECT_TRUE(audio.plays().empty());
}

TEST_F(SoundClass, BadOwnFilesGiveOneBoxPerFileThatNamesIt)
{
    const auto ownFile = [&](const QString& name, const std::string& bytes) {
        const QString path = QDir(documents.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path;
    };
    const QString noWave = ownFile(QStringLiteral("kaputt.wav"), "kein Klang, nur Text");
    const QString missing = QDir(documents.path()).filePath(QStringLiteral("fehlt.wav"));
    for (const SoundInfo& info : SoundTable)
        sounds.OwnFiles[std::size_t(info.slot)] = ownFile(QStringLiteral("eigen_%1.wav").arg(info.id), waveOf(info.id));
    // The wheel's four players and two more sounds take the same broken file; one sound's file is gone.
    sounds.OwnFiles[std::size_t(soundInfo(SoundSpin).slot)] = noWave;
    sounds.OwnFiles[std::size_t(soundInfo(SoundBankrupt).slot)] = noWave;
    sounds.OwnFiles[std::size_t(soundInfo(SoundRegret).slot)] = noWave;
    sounds.OwnFiles[std::size_t(soundInfo(SoundPresent).slot)] = missing;
    sounds.LoadSoundSet(false, set, true);
    ASSERT_EQ(boxes.count(), 2u);
    // Each inequality holds only if just one of the two boxes names the file. So the broken file
    // shared by six players gets one box, and the missing file gets the other.
    EXPECT_TRUE(boxes.boxes()[0].text.contains(noWave) != boxes.boxes()[1].text.contains(noWave));
    EXPECT_TRUE(boxes.boxes()[0].text.contains(missing) != boxes.boxes()[1].text.contains(missing));
    for (const MessageBoxRequest& box : boxes.boxes()) {
        EXPECT_TRUE(box.text.startsWith("Fehler bei newSoundObject: ")) << box.text.toStdString();
        EXPECT_EQ(box.caption, applicationTitle());
    }
    // 15 players less the wheel's four and the three sounds with bad files leaves 8.
    EXPECT_EQ(sounds.Instances.size(), 15u - 4u - 1u - 1u - 1u);
}

TEST_F(SoundClass, TemporaryFilesLiveInAPrivateFolderAndNeverInTheDocuments)
{
    sounds.LoadSoundSet(true, set, true);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(sounds.Instances.size(), 15u);
    const QFileInfo folder(sounds.TempFolder());
    EXPECT_EQ(folder.absolutePath(), scratch.path());
    EXPECT_TRUE(folder.isDir());
    EXPECT_FALSE(folder.isSymLink());
    // Once the owner and user bits are masked out, no permission may remain: the folder belongs to
    // the user alone.
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                       | QFile::WriteUser | QFile::ExeUser),
              QFile::Permissions()); // the user's alone
    EXPECT_TRUE(QFile::exists(tempName(1, 0)));
    // The documents folder stays empty, so no temporary file lands there.
    EXPECT_TRUE(QDir(documents.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Two players never share a folder, so one cannot delete the other's files.
    TSoundClass other;
    other.TempBase = scratch.path();
    other.LoadSoundSet(true, set, true);
    // A second player under the same TempBase gets a folder of its own.
    EXPECT_NE(other.TempFolder(), sounds.TempFolder());
}

TEST_F(SoundClass, APlantedLinkIsNeverWrittenThrough)
{
    // Someone guesses the name of the first load's folder and file: he cannot, since the folder
    // is made new with a name of its own, but even a link inside it would not be followed.
    const QString victim = QDir(documents.path()).filePath("fremd.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("unberuehrt");
    }
    sounds.LoadSoundSet(true, set, true);
    // Serial 15 is the first file the next load writes, so the link is planted at exactly that
    // name.
    const QString planted = QDir(sounds.TempFolder()).filePath("lunara_kreis_temp_sound_1_15.wav");
    ASSERT_TRUE(QFile::link(victim, planted));
    boxes.clear();
    // The load must fail on the link rather than write through it: the target keeps its text, the
    // link stays in place, and one box is raised.
    sounds.LoadSoundSet(true, set, true); // the second load writes serial 15 first
    EXPECT_EQ(readAll(victim), "unberuehrt");
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Fehler bei newSoundObject: Die temporäre Klangdatei"))
        << boxes.boxes()[0].text.toStdString();
}

TEST_F(SoundClass, AFolderThatCannotBeMadeGivesOneBoxAndUsesUpTheSerials)
{
    QString blocker = QDir(scratch.path()).filePath("datei");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // With a file in place of TempBase, the private folder cannot be created under it.
    sounds.TempBase = blocker; // a file where the folder should be made
    sounds.LoadSoundSet(true, set, true);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
        "Fehler bei newSoundObject: Der Ordner für die temporären Klangdateien kann in \"" + blocker + "\" nicht angelegt werden: "))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(sounds.Instances.empty());
    // The serials are used up as if all 15 files had been written.
    EXPECT_EQ(sounds.TempSerial, 15);
    // The next load tells it again, once.
    sounds.LoadSoundSet(true, set, true);
    EXPECT_EQ(boxes.count(), 2u);
}

TEST_F(SoundClass, AFullDiskGivesOneBoxWithItsReasonAndLeavesNoEmptyFiles)
{
    {
        vk::testing::FileLimit full(600); // the first wave (926 bytes) does not fit
        // The load runs inside the block, so the limit is lifted again before the checks below.
        sounds.LoadSoundSet(true, set, true);
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.endsWith("Die Datei ist zu groß für den Datenträger.")) << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(sounds.Instances.empty());
    // The file that failed to write is removed, leaving the folder empty.
    EXPECT_TRUE(QDir(sounds.TempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(SoundClass, TemporaryFilesGoWhenThePlayerIsFreed)
{
    QString folder;
    {
        // The player lives only in this block; freeing it at the closing brace must remove its
        // files and its folder.
        TSoundClass other;
        other.TempBase = scratch.path();
        other.LoadSoundSet(true, set, true);
        folder = other.TempFolder();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 15);
    }
    // The files and their folder.
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The scratch folder is empty again, so nothing is left behind under TempBase.
    EXPECT_TRUE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
