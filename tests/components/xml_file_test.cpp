// The tree file: its exact bytes, what a load keeps and what a damaged file does.
#include "components/xml.h"
#include "components/xmlfile.h"

#include "tests/support/store_fixtures.h"
#include "tests/support/files.h"

#include "platform/readfile.h"
#include "platform/safesave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

using namespace vk;
using namespace vk::fixtures;

namespace {

using vk::testing::readFile;
using vk::testing::writeFile;

// Returns a copy of the bytes with one byte changed, to damage a good file in one spot.
std::string withByte(std::string bytes, std::size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

// Returns a copy with the four bytes at the offset replaced by u32 of the value, used to damage a
// length field.
std::string withU32(std::string bytes, std::size_t at, std::uint32_t value)
{
    bytes.replace(at, 4, u32(value));
    return bytes;
}

// A loaded store that the next load must replace.
void fillWithOldTree(TXML& store)
{
    // Gives the store a root and a property, so a test can see that a failed load leaves nothing
    // of them.
    store.createRoot("old");
    store.addProp(store.Root(), "marker", "old");
}

// A damaged file together with the label that a failing expectation prints.
struct DamagedFile {
    const char* what;
    std::string bytes;
};

// Each load fails and leaves the store empty, whatever it held before.
void expectEachRefused(const std::vector<DamagedFile>& files)
{
    // A fresh store per file, so one file's result cannot carry over to the next.
    for (const DamagedFile& file : files) {
        TXML store;
        fillWithOldTree(store);
        EXPECT_FALSE(store.loadFromBytes(file.bytes)) << file.what;
        EXPECT_EQ(store.Root(), nullptr) << file.what;
    }
}

} // namespace

TEST(TreeFile, TheExampleTreeSavesAsItsExactBytes)
{
    TXML store;
    TXMLNode* root = store.createRoot("xml");
    store.addElement(root, "KlangsetInfo");
    store.setProp(root, "KlangsetInfo.version", "2.0");

    QTemporaryDir dir;
    const QString path = dir.filePath("set.kls");
    ASSERT_TRUE(store.saveToFile(path));
    const std::string bytes = readFile(path);
    // 199 bytes: three nodes of a 42-byte record and two 8-byte block heads each, plus the text
    // "xml", "KlangsetInfo", "version" and "2.0".
    EXPECT_EQ(bytes.size(), 199u);
    EXPECT_EQ(bytes, exampleTreeFile());
    // The save numbers the nodes in file order 0, 1, 2, so the counter ends at 3.
    EXPECT_EQ(store.nodeSerial(), 3u);

    TXML loaded;
    ASSERT_TRUE(loaded.loadFromFile(path));
    EXPECT_EQ(loaded.getProp(loaded.Root(), "KlangsetInfo.version"), "2.0");
    EXPECT_EQ(TXML::nodeName(loaded.Root()), "xml");
}

TEST(TreeFile, ResavingKeepsReservedBytesAndRenumbersSerials)
{
    // The file's serials, reference slots and the reserved bytes carry garbage.
    const std::string reserved[] = {"ABCDEFGH", std::string("\0\1\2\3\4\5\6\7", 8), "zzzzzzzz"};
    // Serials of 77, odd nonzero flags such as 9 and 7, and the extra block arguments are all
    // garbage; only the reserved bytes are to survive.
    const std::string damagedSerials =
        nodeRecord({1, 0, 1, 0, 1, 0}, 77, reserved[0], 0xDEADBEEF) + block("xml", 5) + block("", 6) +
        nodeRecord({1, 9, 1, 7, 0, 0}, 77, reserved[1], 1) + block("KlangsetInfo") + block("") +
        nodeRecord({1, 0, 1, 0, 0, 0}, 77, reserved[2], 2) + block("version") + block("2.0");
    TXML store;
    ASSERT_TRUE(store.loadFromBytes(damagedSerials));

    // Nonzero flags come back as 1, serials as 0, 1, 2, the extra block arguments as their
    // default, and the second flag is set on both nodes under the root.
    const std::string expected = nodeRecord({1, 0, 1, 0, 1, 0}, 0, reserved[0]) + block("xml") + block("") +
                                 nodeRecord({1, 1, 1, 1, 0, 0}, 1, reserved[1]) + block("KlangsetInfo") +
                                 block("") + nodeRecord({1, 1, 1, 0, 0, 0}, 2, reserved[2]) + block("version") +
                                 block("2.0");
    EXPECT_EQ(store.saveToBytes(), expected);
}

TEST(TreeFile, NodesMadeWhereFreedOnesWereKeepNothingOfThem)
{
    // The last child and its property carry reserved bytes; freed, their places serve the
    // next nodes, which are new: zero reserved bytes, their own blocks. What the file still
    // holds keeps its bytes.
    const std::string kept = "ABCDEFGH";
    const std::string freed[] = {"IJKLMNOP", "QRSTUVWX"};
    // Builds a root with two elements: b keeps its property v, and the last element with its
    // property varies between the loaded file and the expected save.
    const auto file = [&](const std::string& last, const std::string& lastReserved, const std::string& prop,
                          const std::string& propReserved, const std::string& value) {
        return nodeRecord({1, 0, 1, 0, 1, 0}, 0, kept) + block("xml") + block("") +
               nodeRecord({1, 1, 1, 1, 0, 1}, 1) + block("b") + block("") +
               nodeRecord({1, 1, 1, 0, 0, 0}, 2) + block("v") + block("in the file") +
               nodeRecord({1, 1, 1, 1, 0, 0}, 3, lastReserved) + block(last) + block("") +
               nodeRecord({1, 1, 1, 0, 0, 0}, 4, propReserved) + block(prop) + block(value);
    };
    TXML store;
    ASSERT_TRUE(store.loadFromBytes(file("a", freed[0], "w", freed[1], "gone")));
    TXMLNode* a = store.findNode(store.Root(), "a");
    ASSERT_NE(a, nullptr);
    // Frees a and its property; the next two nodes take the places at serials 3 and 4.
    store.freeNodes(a);
    store.addElement(store.Root(), "c");
    store.setProp(store.Root(), "c.x", "new");
    const std::string zero(8, '\0');
    // The new nodes are written with zero reserved bytes, while the root keeps "ABCDEFGH".
    EXPECT_EQ(store.saveToBytes(), file("c", zero, "x", zero, "new"));
    EXPECT_EQ(store.getProp(store.Root(), "b.v"), "in the file");
}

TEST(TreeFile, AValueMayBeReplacedByBytesOfItsOwn)
{
    TXML store;
    ASSERT_TRUE(store.loadFromBytes(exampleTreeFile()));
    TXMLNode* root = store.Root();
    // Small values are copied into the store, large ones kept in a string of their own.
    static const std::string large = std::string(5000, 'L') + "end";
    struct Step { std::string_view (*part)(std::string_view); std::string expected; };
    // Each step passes part of the current value as the new one, so the view handed to setProp
    // points into the storage it replaces.
    const Step steps[] = {
        {[](std::string_view v) { return v; }, "2.0"},            // the file's bytes, unchanged
        {[](std::string_view v) { return v.substr(1); }, ".0"},   // part of the file's bytes
        {[](std::string_view) { return std::string_view("a value of its own"); }, "a value of its own"},
        {[](std::string_view v) { return v.substr(2, 5); }, "value"}, // part of the store's own copy
        {[](std::string_view v) { return v; }, "value"},
        {[](std::string_view) { return std::string_view(large); }, large},
        {[](std::string_view v) { return v.substr(3); }, large.substr(3)},
        {[](std::string_view v) { return v.substr(v.size() - 3); }, "end"},
    };
    for (const Step& step : steps) {
        const std::optional<std::string_view> now = store.getBinaryView(root, "KlangsetInfo.version");
        ASSERT_TRUE(now);
        // now points into the value being replaced, so setProp has to read it before that storage
        // is dropped.
        store.setProp(root, "KlangsetInfo.version", step.part(*now));
        EXPECT_EQ(store.getProp(root, "KlangsetInfo.version"), step.expected);
    }
    // A large value handed over, replaced, freed with its node.
    TXMLNode* info = store.findNode(root, "KlangsetInfo");
    // Hands over the large value as its own string.
    store.addProp(info, "wave", std::string(large));
    EXPECT_EQ(store.getProp(root, "KlangsetInfo.wave"), large);
    // Replaces it from a stream that holds the value twice.
    store.setBinaryProp(root, "KlangsetInfo.wave", MemoryStream(large + large));
    EXPECT_EQ(store.getProp(root, "KlangsetInfo.wave"), large + large);
    // Frees the element together with its properties, both large values included.
    store.freeNodes(info);
    EXPECT_EQ(store.countElements(root, "KlangsetInfo"), 0);
}

TEST(TreeFile, NodesOfAnyShapeInAFileSaveBackUnchanged)
{
    // A root without a name block, a property with a property of its own, a child chain,
    // and a sibling of the root that no path reaches.
    const std::string file =
        nodeRecord({0, 0, 1, 1, 1, 1}, 0) + block("rootvalue") +
        nodeRecord({1, 1, 1, 1, 0, 1}, 1) + block("p") + block("1") +
        nodeRecord({1, 1, 0, 0, 0, 0}, 2) + block("pp") +
        nodeRecord({1, 1, 1, 0, 0, 0}, 3) + block("q") + block("2") +
        nodeRecord({1, 1, 1, 0, 0, 1}, 4) + block("child") + block("") +
        nodeRecord({1, 1, 1, 0, 0, 0}, 5) + block("child") + block("") +
        nodeRecord({1, 0, 1, 0, 0, 0}, 6) + block("sibling") + block("");
    TXML store;
    ASSERT_TRUE(store.loadFromBytes(file));
    // The root has no name block, so its name reads as empty.
    EXPECT_EQ(TXML::nodeName(store.Root()), "");
    // "Q" finds the property stored as "q": the lookup ignores case.
    EXPECT_EQ(store.getProp(store.Root(), "Q"), "2");
    EXPECT_EQ(store.countElements(store.Root(), "child"), 2);
    // The root's next link leads to a node that no property or child path reaches.
    EXPECT_EQ(TXML::nodeName(store.node(store.Root()->next)), "sibling");
    // The file comes back byte for byte, with every odd shape kept.
    EXPECT_EQ(store.saveToBytes(), file);

    // Appending after a load goes to the end of the chains that the file built.
    store.addElement(store.Root(), "child");
    store.addProp(store.Root(), "r", "3");
    EXPECT_EQ(store.countElements(store.Root(), "child"), 3);
    EXPECT_EQ(store.getProp(store.Root(), "r"), "3");
}

TEST(TreeFile, AStoreWithoutATreeSavesAnEmptyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.kls");
    writeFile(path, "old content");
    TXML store;
    // With no root the save succeeds and truncates the old file to zero bytes.
    EXPECT_TRUE(store.saveToFile(path));
    EXPECT_EQ(readFile(path), "");
}

TEST(TreeFile, SavingReplacesTheWholeFileOrReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.kls");
    writeFile(path, std::string(1000, 'x'));
    TXML store;
    store.createRoot("xml");
    ASSERT_TRUE(store.saveToFile(path));
    EXPECT_EQ(readFile(path), store.saveToBytes());

    // The folder does not exist, so the save fails.
    EXPECT_FALSE(store.saveToFile(dir.filePath("no such folder/set.kls")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
    // The target is a folder, so the save fails there too.
    EXPECT_FALSE(store.saveToFile(dir.filePath("taken")));
    // Neither failed save leaves a temporary file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"set.kls"}); // no temporary left behind
}

TEST(TreeFile, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.kls");
    writeFile(path, "old content");
    TXML store;
    store.createRoot("xml");
    // Injects the disk-full error once while writing and once while flushing.
    for (const SaveStep step : {SaveStep::Write, SaveStep::Flush}) {
        ScopedSaveFault full(step, ENOSPC);
        EXPECT_FALSE(store.saveToFile(path));
        // The error text comes from saveErrorReason for that error number.
        EXPECT_EQ(store.lastFileError(), fromAnsi(saveErrorReason(ENOSPC)));
        EXPECT_EQ(readFile(path), "old content");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"set.kls"});
}

TEST(TreeFile, AFileLargerThanTheLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("gross.ks");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over maxFileSize; as the file is sparse, the test needs neither disk space nor
        // memory for it.
        ASSERT_TRUE(file.resize(TXML::maxFileSize + 1)); // sparse: no disk space, no memory
    }
    TXML store;
    store.createRoot("alt");
    // Refused by size alone, and even the root the store already held is dropped.
    EXPECT_FALSE(store.loadFromFile(path));
    EXPECT_EQ(store.Root(), nullptr);
    EXPECT_EQ(store.lastFileError(), fromAnsi(tooLargeReason(TXML::maxFileSize)));
}

TEST(TreeFile, ALoadThatFailsLeavesAnEmptyStore)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("empty.kls"), "");
    const QString missing = dir.filePath("missing.kls");
    // An empty file, a missing file and a folder each fail.
    for (const QString& path : {dir.filePath("empty.kls"), missing, dir.path()}) {
        TXML store;
        fillWithOldTree(store);
        EXPECT_FALSE(store.loadFromFile(path)) << path.toStdString();
        EXPECT_EQ(store.Root(), nullptr);
        // With no root, a property read yields the empty string instead of failing.
        EXPECT_EQ(store.getProp(store.Root(), "KlangsetInfo.version"), "");
    }
}

TEST(TreeFile, EveryTruncationOfTheExampleFailsCleanly)
{
    const std::string whole = exampleTreeFile();
    // Every prefix from 0 to 198 bytes fails, and each clears the old tree.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        TXML store;
        fillWithOldTree(store);
        EXPECT_FALSE(store.loadFromBytes(std::string_view(whole).substr(0, length))) << length;
        EXPECT_EQ(store.Root(), nullptr) << length;
    }
    TXML store;
    EXPECT_TRUE(store.loadFromBytes(whole));
}

TEST(TreeFile, DamagedLengthsAndFlagsFailCleanly)
{
    const std::string good = exampleTreeFile();
    // The root's name block starts right after its 42-byte record.
    const std::size_t rootName = 42;       // block head of "xml"
    // The value block of "2.0" follows the version record at 131, its 42 bytes and the 15-byte
    // name block: 131 + 42 + 15 = 188.
    const std::size_t versionValue = 188;  // block head of "2.0"
    ASSERT_EQ(good.substr(versionValue, 4), u32(3));
    expectEachRefused({
        {"name length 0xFFFFFFFF", withU32(good, rootName, 0xFFFFFFFF)},
        {"value length 0xFFFFFFFF", withU32(good, versionValue, 0xFFFFFFFF)},
        {"value length 0x80000000", withU32(good, versionValue, 0x80000000)},
        {"value length one too many", withU32(good, versionValue, 4)},
        {"a next node that is not there", withByte(good, 131 + 29, 1)},
        {"children that are not there", withByte(good, 131 + 28, 1)},
        {"a name flag without its block", nodeRecord({1, 0, 0, 0, 0, 0}, 0)},
    });
    TXML store;
    // 42 zero bytes are one record with every flag clear: a whole tree.
    EXPECT_TRUE(store.loadFromBytes(std::string(42, '\0'))) << "a bare record is a node without blocks";
}

TEST(TreeFile, ATreeThatDoesNotUseEveryByteIsDamaged)
{
    // "HELLO" as the last value: its length cut by two reads "HEL" and leaves "LO" over.
    const std::string good = exampleTreeFile().substr(0, 188) + block("HELLO");
    expectEachRefused({
        {"one byte after the tree", good + '\0'},
        {"a second tree after the tree", good + good},
        {"a value length two short", withU32(good, 188, 3)},
        {"a name length one short", withU32(good, 42, 2)},
        {"a file of zeros", std::string(4096, '\0')},
    });
    TXML store;
    ASSERT_TRUE(store.loadFromBytes(good));
    EXPECT_EQ(store.getProp(store.Root(), "KlangsetInfo.version"), "HELLO");
}

TEST(TreeFile, ADamagedFileIsRefusedWithItsReasonAndOnlyAWholeOneLoads)
{
    QTemporaryDir dir;
    const std::string good = exampleTreeFile();
    const struct {
        const char* name;
        std::string bytes;
        // loadTreeFile reports whether the file loaded or was found damaged, instead of a bare
        // true or false.
        TXML::LoadOutcome outcome;
    } cases[] = {
        {"whole.ks", good, TXML::LoadOutcome::Loaded},
        {"rest.ks", good + "x", TXML::LoadOutcome::Damaged},
        {"short.ks", withU32(good, 188, 1), TXML::LoadOutcome::Damaged},
        // Larger than the start that is looked at first: both ways of finding the damage.
        {"zeros.ks", std::string(200000, '\0'), TXML::LoadOutcome::Damaged},
        {"longrest.ks", good + std::string(200000, 'x'), TXML::LoadOutcome::Damaged},
        {"pastend.ks", withU32(good, 188, 300000) + std::string(200000, 'x'), TXML::LoadOutcome::Damaged},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        writeFile(path, c.bytes);
        TXML store;
        fillWithOldTree(store);
        EXPECT_EQ(store.loadTreeFile(path, TXML::maxFileSize), c.outcome) << c.name;
        if (c.outcome == TXML::LoadOutcome::Loaded) {
            EXPECT_EQ(store.getProp(store.Root(), "KlangsetInfo.version"), "2.0");
            continue;
        }
        EXPECT_EQ(store.Root(), nullptr) << c.name;
        // Every damaged case gives the same German message, "the file is damaged".
        EXPECT_EQ(store.lastFileError(), QStringLiteral("Die Datei ist beschädigt.")) << c.name;
    }
}

TEST(TreeFile, TheStartOfALargeFileShowsWhatIsDamagedBeforeTheRestIsRead)
{
    const std::string good = exampleTreeFile();
    // A tree whose last value goes on beyond the start that was read.
    const std::string bigValue = good.substr(0, 188) + u32(1000000) + u32(0);
    struct Case { const char* what; std::string start; std::uint64_t fileSize; bool fits; };
    const Case cases[] = {
        {"zeros: the tree ends after one record", std::string(65536, '\0'), 3'000'000'000, false},
        {"the whole tree, more file behind it", good, 5000, false},
        {"the whole tree, nothing behind it", good, good.size(), true},
        {"a value that goes on beyond the start", bigValue, 188 + 8 + 1000000, true},
        {"a value that goes on beyond the file", bigValue, 188 + 8 + 999999, false},
        {"a record that the start cuts", good.substr(0, 100), 199, true},
        {"a record beyond the file", good.substr(0, 80), 90, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(treefile::startFits(c.start, c.fileSize, TXML::maxFileDepth), c.fits) << c.what;
}

TEST(TreeFile, AHugeFileOfZerosIsRefusedAsDamaged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nullen.ks");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 3 GiB of zeros under a 4 GiB limit: the size check passes, but the first record already
        // ends the tree after 42 bytes.
        ASSERT_TRUE(file.resize(qint64{3} * 1024 * 1024 * 1024)); // sparse: no disk space
    }
    TXML store;
    EXPECT_EQ(store.loadTreeFile(path, std::uint64_t{4} * 1024 * 1024 * 1024), TXML::LoadOutcome::Damaged);
    EXPECT_EQ(store.Root(), nullptr);
}

namespace {

// Each level is one element holding the next in its child chain.
std::string nestedFile(int levels)
{
    std::string bytes;
    for (int i = 0; i < levels; ++i)
        bytes += nodeRecord({0, 0, 0, 0, static_cast<std::uint8_t>(i + 1 < levels), 0}, 0);
    return bytes;
}

} // namespace

TEST(TreeFile, NestingDeeperThanTheLimitIsRefused)
{
    TXML store;
    // maxFileDepth + 1 levels still load; one more is refused, and so is a much deeper file.
    EXPECT_TRUE(store.loadFromBytes(nestedFile(TXML::maxFileDepth + 1)));
    EXPECT_FALSE(store.loadFromBytes(nestedFile(TXML::maxFileDepth + 2)));
    EXPECT_FALSE(store.loadFromBytes(nestedFile(20000)));
}

TEST(TreeFile, LongChainsLoadSaveAndFreeWithoutRecursion)
{
    constexpr int count = 200000;
    std::string chain;
    for (int i = 0; i < count; ++i)
        chain += nodeRecord({1, 0, 0, 0, 0, static_cast<std::uint8_t>(i + 1 < count)}, 0) + block("n");
    TXML store;
    ASSERT_TRUE(store.loadFromBytes(chain));
    int length = 0;
    // Counts the chain by following next links, one node at a time.
    for (TXMLNode* n = store.Root(); n; n = store.node(n->next))
        ++length;
    EXPECT_EQ(length, count);

    // Saved as a child chain it gets its parent flag; a second load gives the same bytes.
    TXML built;
    TXMLNode* root = built.createRoot("xml");
    for (int i = 0; i < count; ++i)
        built.addElement(root, "file");
    const std::string saved = built.saveToBytes();
    // The root plus 200000 children were numbered.
    EXPECT_EQ(built.nodeSerial(), static_cast<std::uint32_t>(count + 1));
    ASSERT_TRUE(store.loadFromBytes(saved));
    EXPECT_EQ(store.countElements(store.Root(), "file"), count);
    // Loading and saving again reproduces the bytes, including the parent flag on every child.
    EXPECT_EQ(store.saveToBytes(), saved);
}

TEST(TreeFile, ALargeLoadedTreeKeepsEveryBlockAsWritten)
{
    // Several megabytes, so that what has been read is given back while the tree is built:
    // names present, empty and absent, values small, empty, absent and larger than a page.
    TXML built;
    TXMLNode* root = built.createRoot("paket");
    std::vector<std::string> values;
    for (int i = 0; i < 30000; ++i) {
        TXMLNode* entry = built.addElement(root, i % 7 == 0 ? "" : "datei");
        // Every 50th value is over 5000 bytes, the others 0 to 10; the last byte, i % 251, may be
        // zero.
        std::string value(i % 50 == 0 ? 5000 + i % 3 : i % 11, static_cast<char>('a' + i % 26));
        if (!value.empty())
            value.back() = static_cast<char>(i % 251);
        values.push_back(value);
        // "Bin" and "bin" alternate, so names are saved as written.
        built.addProp(entry, i % 3 == 0 ? "Bin" : "bin", value);
    }
    const std::string saved = built.saveToBytes();
    ASSERT_GT(saved.size(), std::size_t{3} << 20);

    TXML store;
    ASSERT_TRUE(store.loadFromBytes(saved));
    int i = 0;
    // Walks the root's child chain and reads each entry's first property.
    for (TXMLNode* entry = store.node(store.Root()->firstChild); entry; entry = store.node(entry->next), ++i) {
        ASSERT_LT(i, 30000);
        EXPECT_EQ(TXML::nodeName(entry), i % 7 == 0 ? "" : "datei") << i;
        EXPECT_EQ(TXML::nodeValue(store.node(entry->firstProp)), values[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(i, 30000);
    EXPECT_EQ(store.saveToBytes(), saved);

    // A value replaced and nodes added after the load leave the loaded ones as they were.
    TXMLNode* first = store.findChild(store.Root(), "datei", 1);
    store.setProp(store.Root(), "datei.bin", "neu");
    store.addProp(store.addElement(store.Root(), "datei"), "bin", std::string(6000, 'z'));
    EXPECT_EQ(store.getProp(first, "bin"), "neu");
    // Datei number 2 is entry 2 and keeps its value from the file.
    EXPECT_EQ(store.getProp(store.findChild(store.Root(), "datei", 2), "bin"), values[2]);
    // Of the 30000 entries, 4286 have empty names, so with the added one there are 25715;
    // "datei[25715]" is the new one.
    EXPECT_EQ(store.getProp(store.Root(), "datei[" + std::to_string(store.countElements(store.Root(), "datei")) + "].bin"),
              std::string(6000, 'z'));
}

TEST(TreeFile, DeepTreesBuiltInMemorySaveAndFreeWithoutRecursion)
{
    TXML store;
    TXMLNode* node = store.createRoot("xml");
    // Each element is made the child of the one before, 200000 levels deep.
    for (int i = 0; i < 200000; ++i)
        node = store.addElement(node, "d");
    const std::string saved = store.saveToBytes();
    // 200001 nodes of a 42-byte record and two 8-byte block heads each, plus 3 bytes for "xml" and
    // 1 for each "d".
    EXPECT_EQ(saved.size(), 200001u * (42 + 8 + 8) + 3 + 200000u);
    // Freeing the root releases the whole depth and leaves the store empty.
    store.freeNodes(store.Root());
    EXPECT_EQ(store.Root(), nullptr);
}

// Why a save failed names the file as it is spelled, for the box that shows it.
TEST(TreeFile, AFailedSaveNamesTheFileAsItIsSpelled)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Звуки_Ωmega.kls"));
    writeFile(path, "old content");
    // A read-only file makes the save fail while the old content stays.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    TXML store;
    store.createRoot("xml");
    EXPECT_FALSE(store.saveToFile(path));
    // The name is checked as it was passed, in Cyrillic and Greek letters.
    EXPECT_TRUE(store.lastFileError().contains(QStringLiteral("Звуки_Ωmega.kls"))) << store.lastFileError().toStdString();
    EXPECT_EQ(readFile(path), "old content");
}
