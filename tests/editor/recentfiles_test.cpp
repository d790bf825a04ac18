/*
 * Tests of RecentFileList: how remember reorders the list, its limit of eight entries, comparison
 * that tells case apart, the round trip through the settings store and the menu caption. SetUp
 * points the registry at a temporary folder, so the settings written here stay apart from the real
 * ones, and TearDown resets it.
 */
#include "editor/recentfiles.h"

#include "rules/settingsstore.h"
#include "platform/registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// Makes one path per letter, e.g. "DB" gives "/puzzles/D.wbr" then "/puzzles/B.wbr", so an
// expected order reads as a letter string.
std::vector<QString> paths(const std::string& letters)
{
    std::vector<QString> list;
    for (char c : letters)
        list.push_back(QStringLiteral("/puzzles/%1.wbr").arg(QChar(c)));
    return list;
}

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        setRegistryFolder(store.path());
    }
    void TearDown() override { setRegistryFolder({}); }

    QTemporaryDir store;
};

} // namespace

TEST_F(RecentFiles, ALoadedFileThatIsListedSwapsWithTheFirst)
{
    RecentFileList list;
    list.setFiles(paths("ABCDE"));
    list.remember(paths("D").front());
    // D at index 3 changes places with A at index 0, while B, C and E stay put, giving DBCAE.
    EXPECT_EQ(list.files(), paths("DBCAE"));
    list.remember(paths("D").front()); // already first: nothing moves
    EXPECT_EQ(list.files(), paths("DBCAE"));
}

TEST_F(RecentFiles, ANewFileGoesFirstAndTheNinthDropsTheOldest)
{
    RecentFileList list;
    list.remember(paths("A").front());
    list.remember(paths("B").front());
    EXPECT_EQ(list.files(), paths("BA"));
    list.setFiles(paths("ABCDEFGH"));
    list.remember(paths("I").front());
    EXPECT_EQ(list.files(), paths("IABCDEFG"));
    list.writeSettings();
    EXPECT_EQ(ReadSettingString("historyCount"), "8");
}

TEST_F(RecentFiles, ComparisonIsCaseSensitive)
{
    RecentFileList list;
    list.setFiles({QStringLiteral("/puzzles/Alt.wbr")});
    list.remember(QStringLiteral("/puzzles/alt.wbr"));
    // Names that differ only in case are two entries.
    EXPECT_EQ(list.count(), 2);
}

TEST_F(RecentFiles, SettingsRoundTripAndDamagedCounts)
{
    RecentFileList list;
    list.setFiles({QStringLiteral("/home/anna/Rätsel/Tiere.wbr"), QStringLiteral("/tmp/b.wbr")});
    list.writeSettings();
    EXPECT_EQ(ReadSettingString("history1"), "/home/anna/R\xE4tsel/Tiere.wbr"); // Windows-1252 in the store

    RecentFileList read;
    read.readSettings();
    EXPECT_EQ(read.files(), list.files());

    struct Case {
        std::string count;
        int expected;
    };
    // Each stored count is read back: an empty or non-numeric count gives 0, a negative one 0, 12
    // is cut to 8 and 3 is kept.
    for (const Case& c : std::vector<Case>{{"", 0}, {"12", 8}, {"-1", 0}, {"zwei", 0}, {"3", 3}}) {
        WriteSettingString("historyCount", c.count);
        read.readSettings();
        EXPECT_EQ(read.count(), c.expected) << c.count;
    }
    // A count above the entries written gives empty entries for the missing ones.
    EXPECT_EQ(read.file(3), QString());
}

TEST_F(RecentFiles, WritingLeavesEntriesAboveTheCountAlone)
{
    RecentFileList list;
    list.setFiles(paths("ABC"));
    list.writeSettings();
    list.setFiles(paths("X"));
    list.writeSettings();
    EXPECT_EQ(ReadSettingString("historyCount"), "1");
    EXPECT_EQ(ReadSettingString("history1"), "/puzzles/X.wbr");
    // history2 from the earlier three-entry write is still there; only historyCount says it no
    // longer counts.
    EXPECT_EQ(ReadSettingString("history2"), "/puzzles/B.wbr");
}

TEST_F(RecentFiles, MenuCaptionShowsTheFileNameOnly)
{
    EXPECT_EQ(RecentFileList::menuCaption(QStringLiteral("/home/anna/Rätsel/Tiere.wbr")), "Laden: Tiere.wbr");
}
