// Paths, readers and writers of the tree store.
#include "components/xml.h"

#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "tests/support/store_fixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace vk;
using namespace vk::literals;

namespace {

// The sound-set shape: xml > KlangsetInfo(version = 2.0).
struct ExampleTree {
    // Declared before root, because members are initialized in declaration order and root's
    // initializer calls createRoot on this store.
    TXML store;
    TXMLNode* root = store.createRoot("xml");
    ExampleTree()
    {
        // The element is added before the property is set, because setProp writes nothing when an
        // element on its path is missing (see WritersStoreNothingWithoutTheirElement).
        store.addElement(root, "KlangsetInfo");
        store.setProp(root, "KlangsetInfo.version", "2.0");
    }
};

// A package shape: xml > xml > files > file (id = a), file (id = b), file (id = c), plus an
// element "other" between them, which the counting must skip.
struct PackageTree {
    TXML store;
    TXMLNode* root = store.createRoot("xml");
    PackageTree()
    {
        // The inner call adds "xml" under the root, and the outer call adds "files" under that new
        // element.
        TXMLNode* files = store.addElement(store.addElement(root, "xml"), "files");
        // Interleaving gives the chain file, other, file, other, file, other, so an indexed "file"
        // lookup must step over each "other".
        for (int i = 0; i < 3; ++i) {
            store.addElement(files, "file");
            store.addElement(files, "other");
        }
        // Indices count from one: i = 1 writes "a" at "xml.files.file[1].id", and i = 3 writes "c"
        // at "file[3]".
        for (int i = 1; i <= 3; ++i)
            store.setProp(root, "xml.files.file[" + std::to_string(i) + "].id", std::string(1, char('a' + i - 1)));
    }
};

// A null stream maps to "<null>", so EXPECT_EQ can compare a missing result with a string and
// print it readably.
std::string toText(const std::unique_ptr<MemoryStream>& stream)
{
    return stream ? stream->bytes() : std::string("<null>");
}

} // namespace

// A lookup that finds nothing yields an empty string, not an error. Property names match without
// regard to case, element names only exactly, and "[2]" asks for a second KlangsetInfo that does
// not exist.
TEST(TreeStore, PropertyNamesAreCaseBlindOnReadingElementNamesExact)
{
    ExampleTree t;
    struct Case { std::string path; std::string expected; };
    const Case cases[] = {
        {"KlangsetInfo.version", "2.0"},
        {"KlangsetInfo.Version", "2.0"},
        {"KlangsetInfo.VERSION", "2.0"},
        {"klangsetinfo.version", ""},
        {"KlangsetInfo.missing", ""},
        {"Nothing.version", ""},
        {"KlangsetInfo[2].version", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.store.getProp(t.root, c.path), c.expected) << c.path;
}

// The case-blind comparison is expected to fold the ANSI-encoded letters, so the upper-case
// spelling finds the stored property.
TEST(TreeStore, CaseBlindReadingFollowsTheAnsiRulesForUmlauts)
{
    TXML store;
    TXMLNode* root = store.createRoot("xml");
    store.addProp(root, std::string("größe"_ansi), "42");
    EXPECT_EQ(store.getProp(root, "GRÖßE"_ansi), "42");
}

// With one component there is no element step: the component is taken as a property of the start
// node itself. The root has no such property, so the second read is empty.
TEST(TreeStore, APathOfOneComponentReadsThePropertyOfTheStartNode)
{
    ExampleTree t;
    TXMLNode* info = t.store.findNode(t.root, "KlangsetInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(t.store.getProp(info, "version"), "2.0");
    EXPECT_EQ(t.store.getProp(t.root, "version"), "");
}

// Brackets are read as in pathIndex. Blanks inside them are ignored, "$" and "0x" give
// hexadecimal, text after "]" is ignored, and a name without "[" means index 1. Indices 0, -1 and
// 4 lie outside the three files and give "". The "other" elements carry no id, and "File" does not
// match the exact element name.
TEST(TreeStore, IndexedComponentsCountSameNamedElementsFromOne)
{
    PackageTree t;
    struct Case { std::string component; std::string id; };
    const Case cases[] = {
        {"file", "a"},        {"file[1]", "a"},      {"file[3]", "c"},     {"file[ 2 ]", "b"},
        {"file[\t2\n]", "b"}, {"file[0]", ""},       {"file[4]", ""},      {"file[-1]", ""},
        {"file[$2]", "b"},    {"file[0x3]", "c"},    {"file[+3]", "c"},    {"file[2]tail", "b"},
        {"file]2[", ""},    {"file[2", "a"},       {"other[3]", ""},     {"File[1]", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.store.getProp(t.root, "xml.files." + c.component + ".id"), c.id) << c.component;
}

// The bracket text is read as a signed 32-bit integer, and a component without brackets counts as
// 1. "$FFFFFFFF" fills all 32 bits and reads as -1, while "2147483648" and the nine-digit hex
// value do not fit and throw.
TEST(TreeStore, IndexTextIsAThirtyTwoBitInteger)
{
    struct Case { std::string component; std::int32_t n; };
    const Case cases[] = {{"a", 1},          {"a[12]", 12},         {"a[ -5 ]", -5},
                          {"a[$FF]", 255},   {"a[0X10]", 16},       {"a[$FFFFFFFF]", -1},
                          {"a[-$10]", -16},  {"a[2147483647]", 2147483647},
                          {"a[-2147483648]", std::numeric_limits<std::int32_t>::min()}};
    for (const auto& c : cases)
        EXPECT_EQ(TXML::pathIndex(c.component), c.n) << c.component;

    // Each of these throws ConvertError: empty or blank brackets, a non-digit, two numbers, an
    // overflow, a prefix or sign with no digits, and a decimal point.
    for (std::string bad : {"a[]", "a[ ]", "a[x]", "a[1 2]", "a[2147483648]", "a[$100000000]", "a[$]", "a[0x]",
                            "a[-]", "a[1.0]"})
        EXPECT_THROW(TXML::pathIndex(bad), ConvertError) << bad;
}

// The conversion error of a bad index passes unchanged out of every method that walks a path, for
// readers and writers alike.
TEST(TreeStore, ABadIndexRaisesAConversionErrorWithTheRuntimeLibrarysMessage)
{
    PackageTree t;
    try {
        t.store.getProp(t.root, "xml.files.file[ x ].id");
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("'x' ist kein gültiger Integerwert"_ansi));
    }
    EXPECT_THROW(t.store.getBitmapProp(t.root, "xml.files.file[x].bin"), ConvertError);
    EXPECT_THROW(t.store.countElements(t.root, "xml[x].files.file"), ConvertError);
    EXPECT_THROW(t.store.setProp(t.root, "xml.files.file[].id", "z"), ConvertError);
    EXPECT_THROW(t.store.setBinaryProp(t.root, "xml.files.file[].id", MemoryStream()), ConvertError);
    // A step that finds nothing ends the walk before a later bad index is read.
    EXPECT_EQ(t.store.getProp(t.root, "missing.file[x].id"), "");
}

// Unlike the other readers, getBinaryProp catches the conversion error, shows its class and
// message in a box without an icon, and returns null. A path that merely finds nothing returns
// null without any box.
TEST(TreeStore, BinaryReaderReportsErrorsInABoxAndReturnsNull)
{
    PackageTree t;
    MessageBoxRecorder boxes;
    EXPECT_EQ(toText(t.store.getBinaryProp(t.root, "xml.files.missing.bin")), "<null>");
    EXPECT_EQ(toText(t.store.getBinaryProp(t.root, "xml.files.file[2].nothing")), "<null>");
    EXPECT_EQ(boxes.count(), 0u);

    EXPECT_EQ(toText(t.store.getBinaryProp(t.root, "xml.files.file[b].id")), "<null>");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QString::fromUtf8("Ausnahme in xml.getBinaryProp: EConvertError/'b' ist kein gültiger Integerwert"));
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::None);
}

// setBinaryProp copies every byte whatever the source's position, and later changes to the source
// do not reach the store. Each read hands out a fresh copy at position 0, so writing to it leaves
// the stored value alone.
TEST(TreeStore, BinaryValuesAreCopiedInBothDirections)
{
    PackageTree t;
    // The length is passed explicitly so the zero byte inside the data is kept rather than ending
    // the string.
    const std::string wave("RIFF\0\x01\x02\xff", 8);
    MemoryStream source(wave);
    source.setPosition(source.size()); // a stream read to its end still gives all its bytes
    t.store.setBinaryProp(t.root, "xml.files.file[2].bin", source);
    source.write("more");

    // "BIN" shows that the binary reader also matches property names without regard to case.
    auto copy = t.store.getBinaryProp(t.root, "xml.files.file[2].BIN");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bytes(), wave);
    EXPECT_EQ(copy->position(), 0u);
    copy->write("XXXX");
    EXPECT_EQ(t.store.getBinaryProp(t.root, "xml.files.file[2].bin")->bytes(), wave);
}

// setProp replaces the value of a property spelled exactly like its key. Any other spelling adds a
// new property node at the end of the chain.
TEST(TreeStore, WritersReplaceTheExactKeyAndAppendOtherSpellings)
{
    ExampleTree t;
    TXMLNode* info = t.store.findNode(t.root, "KlangsetInfo");
    t.store.setProp(t.root, "KlangsetInfo.version", "2.1");
    TXMLNode* first = t.store.node(info->firstProp);
    EXPECT_EQ(TXML::nodeValue(first), "2.1");
    // Replacing the value added no second property node.
    EXPECT_EQ(first->next, TXMLNodeRef::none);

    // Another spelling appends; the reader keeps taking the first case-blind match.
    t.store.setProp(t.root, "KlangsetInfo.VERSION", "3.0");
    ASSERT_NE(first->next, TXMLNodeRef::none);
    EXPECT_EQ(TXML::nodeName(t.store.node(first->next)), "VERSION");
    EXPECT_EQ(t.store.getProp(t.root, "KlangsetInfo.version"), "2.1");
    // Unlike getProp, findProp returns the node spelled exactly "VERSION", not the first
    // case-blind match.
    EXPECT_EQ(t.store.findProp(info, "VERSION"), t.store.node(first->next));
}

// Writers whose element path is not found leave the tree unchanged, as the identical serialized
// bytes show.
TEST(TreeStore, WritersStoreNothingWithoutTheirElement)
{
    ExampleTree t;
    const auto before = t.store.saveToBytes();
    t.store.setProp(t.root, "Missing.version", "1");
    t.store.setBinaryProp(t.root, "KlangsetInfo.Sub.datei", MemoryStream(std::string("x")));
    // One component: the writer looks for a child with an empty name, which is not there.
    t.store.setProp(t.root, "version", "1");
    EXPECT_EQ(t.store.saveToBytes(), before);

    // A store without a root gets none from a write: setProp on the null Root() creates nothing.
    TXML empty;
    empty.setProp(empty.Root(), "a.b", "c");
    EXPECT_EQ(empty.Root(), nullptr);
}

// Writes and reads treat a single component differently: the reader looks at the start node, while
// the writer steps into a child whose name is empty.
TEST(TreeStore, AWriteThroughOneComponentUsesAChildWithAnEmptyName)
{
    TXML store;
    TXMLNode* root = store.createRoot("xml");
    TXMLNode* unnamed = store.addElement(root, "");
    store.setProp(root, "key", "value");
    EXPECT_EQ(store.getProp(unnamed, "key"), "value");
    EXPECT_EQ(store.getProp(root, "key"), "");
}

// countElements walks every component except the last and then counts the children whose names
// equal the last component literally, so "file[1]" matches none. A null start node counts 0.
TEST(TreeStore, CountingComparesTheLastComponentLiterally)
{
    PackageTree t;
    TXMLNode* files = t.store.findNode(t.root, "xml.files");
    struct Case { TXMLNode* start; std::string path; int count; };
    const Case cases[] = {
        {t.root, "xml.files.file", 3},   {t.root, "xml.files.other", 3}, {t.root, "xml.binfiles.file", 0},
        {t.root, "xml.files.file[1]", 0}, {files, "file", 3},            {files, "file[1]", 0},
        {t.root, "xml", 1},              {nullptr, "file", 0},           {nullptr, "xml.files.file", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.store.countElements(c.start, c.path), c.count) << c.path;
    EXPECT_EQ(t.store.countChildren(files, "file"), 3);
}

// siblingIndex is zero-based and counts the same-named siblings before the node, while findChild
// is one-based. Adding 1 therefore turns one into the other, as the round trip shows. The root has
// no earlier siblings and gives 0.
TEST(TreeStore, SiblingIndexCountsEarlierSameNamedElements)
{
    PackageTree t;
    TXMLNode* third = t.store.findNode(t.root, "xml.files.file[3]");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(t.store.siblingIndex(third), 2);
    EXPECT_EQ(t.store.findChild(t.store.node(third->parent), "file", t.store.siblingIndex(third) + 1), third);
    EXPECT_EQ(t.store.siblingIndex(t.root), 0);
}

// Splitting at each "." keeps empty pieces, including a trailing one, and an empty path is one
// empty component. stripIndex drops everything from "[" onward.
TEST(TreeStore, SplittingKeepsEmptyComponents)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(TXML::splitPath(""), V{""});
    EXPECT_EQ(TXML::splitPath("a..b"), (V{"a", "", "b"}));
    EXPECT_EQ(TXML::splitPath("a.b[1].c."), (V{"a", "b[1]", "c", ""}));
    EXPECT_EQ(TXML::stripIndex("file[2]x"), "file");
}

// getBitmapProp decodes the stored bytes as a BMP file. A missing property yields an empty
// optional, but bytes that are no picture throw GraphicsError, which this reader does not catch.
TEST(TreeStore, BitmapValuesDecodeAsBmpFiles)
{
    PackageTree t;
    t.store.setBinaryProp(t.root, "xml.files.file[1].bin", MemoryStream(fixtures::bmpFile(5, 3, qRgb(200, 10, 30))));
    t.store.setProp(t.root, "xml.files.file[2].bin", "no picture");

    const std::optional<QImage> picture = t.store.getBitmapProp(t.root, "xml.files.file[1].bin");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(5, 3));
    // (4, 2) is the bottom-right pixel of the 5 × 3 picture, so the whole stored image was
    // decoded.
    EXPECT_EQ(picture->pixel(4, 2), qRgb(200, 10, 30));
    EXPECT_FALSE(t.store.getBitmapProp(t.root, "xml.files.file[3].bin"));
    EXPECT_THROW(t.store.getBitmapProp(t.root, "xml.files.file[2].bin"), GraphicsError);
}

// freeNodes removes the given node together with every sibling after it. Freeing file[2] in file,
// other, file, other, file, other leaves only file, other, so each name counts 1, and appending
// afterwards still works.
TEST(TreeStore, FreeingANodeCutsItAndItsFollowersOutOfTheChain)
{
    PackageTree t;
    TXMLNode* files = t.store.findNode(t.root, "xml.files");
    TXMLNode* second = t.store.findNode(t.root, "xml.files.file[2]");
    t.store.freeNodes(second);
    EXPECT_EQ(t.store.countChildren(files, "file"), 1);
    EXPECT_EQ(t.store.countChildren(files, "other"), 1);
    t.store.addElement(files, "file");
    EXPECT_EQ(t.store.countChildren(files, "file"), 2);

    // Freeing the first property drops the whole property chain of that file. The later setProp
    // then finds no exact key and adds "id" anew.
    t.store.freeNodes(t.store.node(t.store.findNode(files, "file")->firstProp));
    EXPECT_EQ(t.store.getProp(files, "file.id"), "");
    t.store.setProp(files, "file.id", "new");
    EXPECT_EQ(t.store.getProp(files, "file.id"), "new");

    // Freeing the root leaves the store without a root.
    t.store.freeNodes(t.store.Root());
    EXPECT_EQ(t.store.Root(), nullptr);
}

TEST(TreeStore, IndexedLookupsFollowEveryAppendAndCut)
{
    // Lookups between the changes: each must see the chain as it stands, found by walking it.
    TXML store;
    TXMLNode* root = store.createRoot("xml");
    // The reference answer follows firstChild and next directly and collects the nodes whose name
    // matches exactly.
    const auto walked = [&store, root](std::string_view name) {
        std::vector<TXMLNode*> named;
        for (TXMLNode* child = store.node(root->firstChild); child; child = store.node(child->next))
            if (TXML::nodeName(child) == name)
                named.push_back(child);
        return named;
    };
    const auto expectLookupsAsWalked = [&](const char* when) {
        for (const char* name : {"file", "dir", "none"}) {
            const std::vector<TXMLNode*> named = walked(name);
            EXPECT_EQ(store.countChildren(root, name), static_cast<int>(named.size())) << when << " " << name;
            // n runs from 0 to one past the count, so index 0 and every index after the last must
            // give null.
            for (int n = 0; n <= static_cast<int>(named.size()) + 1; ++n) {
                TXMLNode* expected = n >= 1 && n <= static_cast<int>(named.size()) ? named[n - 1] : nullptr;
                EXPECT_EQ(store.findChild(root, name, n), expected) << when << " " << name << "[" << n << "]";
            }
        }
    };
    // Short chains are walked, long ones indexed: the chain grows from one to the other, is
    // cut back to short and grows again.
    for (int i = 0; i < 6; ++i)
        store.addElement(root, i % 3 ? "file" : "dir");
    expectLookupsAsWalked("built");
    for (int i = 6; i < 40; ++i) {
        store.addElement(root, i % 3 ? "file" : "dir");
        expectLookupsAsWalked("growing");
    }
    TXMLNode* added = store.addElement(root, "file");
    expectLookupsAsWalked("appended after a lookup");
    // Of the 40 elements from i = 0 to 39, the 14 with i % 3 == 0 are "dir" and 26 are "file", so
    // the appended file is file[27].
    EXPECT_EQ(store.findNode(root, "file[27]"), added);
    // File 20 was added at i = 29, so the cut leaves 19 files and the 10 dirs from i = 0 to 27.
    store.freeNodes(store.findChild(root, "file", 20)); // cuts it and the nodes after it
    expectLookupsAsWalked("cut");
    EXPECT_EQ(store.countChildren(root, "file"), 19);
    store.addElement(root, "dir");
    expectLookupsAsWalked("appended after a cut");
    // File 3 sits at i = 4, so this cut keeps dir, file, file, dir: two of each beside the
    // previous additions.
    store.freeNodes(store.findChild(root, "file", 3));
    expectLookupsAsWalked("cut short");
    for (int i = 0; i < 30; ++i)
        store.addElement(root, i % 2 ? "file" : "dir");
    expectLookupsAsWalked("grown again");

    // A loaded tree answers the same.
    TXML loaded;
    ASSERT_TRUE(loaded.loadFromBytes(store.saveToBytes()));
    // The 30 alternating additions start with "dir", adding 15 of each to the 2 + 2 left by the
    // last cut, which gives 17 of each. The final addition (i = 29) is a file, so file[17] ends
    // the chain.
    EXPECT_EQ(loaded.countElements(loaded.Root(), "dir"), 17);
    EXPECT_EQ(loaded.countElements(loaded.Root(), "file"), 17);
    EXPECT_EQ(loaded.node(loaded.findNode(loaded.Root(), "file[17]")->next), nullptr);
    EXPECT_EQ(loaded.findNode(loaded.Root(), "dir[18]"), nullptr);
}

TEST(TreeStore, AppendsToLongChainsFollowEveryCut)
{
    // The end of a long chain is remembered; every cut must move it, for properties and
    // children alike, or an append would hang on a freed node.
    for (const bool props : {true, false}) {
        TXML store;
        TXMLNode* root = store.createRoot("xml");
        std::vector<std::string> expected;
        const auto add = [&](int i) {
            const std::string name = "n" + std::to_string(i);
            if (props)
                store.addProp(root, name, "v");
            else
                store.addElement(root, name);
            expected.push_back(name);
        };
        const auto chain = [&] {
            std::vector<std::string> names;
            for (TXMLNode* n = store.node(props ? root->firstProp : root->firstChild); n; n = store.node(n->next))
                names.push_back(TXML::nodeName(n));
            return names;
        };
        // The walk steps position times from the head and frees from there. Position 0 frees the
        // head and empties the whole chain.
        const auto cutAt = [&](std::size_t position) {
            TXMLNode* n = store.node(props ? root->firstProp : root->firstChild);
            for (std::size_t i = 0; i < position; ++i)
                n = store.node(n->next);
            store.freeNodes(n);
            expected.resize(position);
        };
        for (int i = 0; i < 40; ++i)
            add(i);
        cutAt(30); // still long
        add(100);
        EXPECT_EQ(chain(), expected) << props;
        cutAt(3); // short again
        add(101);
        for (int i = 200; i < 230; ++i)
            add(i);
        EXPECT_EQ(chain(), expected) << props;
        cutAt(0);
        // The chain is empty here, so this append has to become the new head.
        add(102);
        EXPECT_EQ(chain(), expected) << props;
    }
}

// Each entry gets one property whose value grows with i. Freeing all children and their properties
// and adding the same entries again must return exactly the same node addresses in every one of
// 200 rounds, so freed places are used again instead of new ones.
TEST(TreeStore, NodesFreedAndAddedInALoopReuseTheirPlaces)
{
    TXML store;
    TXMLNode* root = store.createRoot("xml");
    const auto addEntries = [&] {
        std::set<TXMLNode*> made;
        for (int i = 0; i < 100; ++i) {
            TXMLNode* entry = store.addElement(root, "file");
            store.addProp(entry, "bin", std::string(static_cast<std::size_t>(i), 'x'));
            made.insert(entry);
            made.insert(store.findProp(entry, "bin"));
        }
        return made;
    };
    const std::set<TXMLNode*> first = addEntries();
    for (int round = 0; round < 200; ++round) {
        store.freeNodes(store.node(root->firstChild));
        const std::set<TXMLNode*> again = addEntries();
        ASSERT_EQ(again, first) << round;
    }
    EXPECT_EQ(store.countChildren(root, "file"), 100);
    // The 100th entry was made with i = 99, so its value is 99 characters.
    EXPECT_EQ(store.getProp(root, "file[100].bin"), std::string(99, 'x'));
}

TEST(TreeStore, VersionNeedsNoTree)
{
    // getVersion is static and needs no store.
    EXPECT_EQ(TXML::getVersion(), "1.04");
}
