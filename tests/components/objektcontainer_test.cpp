// The picture container and its file.
#include "components/objektcontainer.h"

#include "platform/errors.h"
#include "tests/support/store_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;
using namespace vk::fixtures;

namespace {

// One table entry to write: the name, the picture's offset in the block, a length byte that may
// differ from the name's length, and the link field.
struct EntrySpec {
    std::string name;
    std::uint32_t offset;
    int lengthByte = -1; // -1: the name's own length
    std::uint32_t nextLink = 0;
};

// Builds one table record: six filler bytes, the length byte, the name cut or padded with dots to
// 20 bytes, the offset, the literal "rsvd" and the link, the numbers as u32 renders them.
std::string entryRecord(const EntrySpec& e)
{
    std::string out(6, 'r');
    out.push_back(static_cast<char>(e.lengthByte >= 0 ? e.lengthByte : static_cast<int>(e.name.size())));
    std::string name = e.name;
    name.resize(20, '.');
    out += name + u32(e.offset) + "rsvd" + u32(e.nextLink);
    return out;
}

// A container file with the given entries and picture block; the header's count and block
// size follow them unless given.
std::string containerFile(const std::vector<EntrySpec>& entries, const std::string& blob,
                          std::optional<std::int32_t> count = {}, std::optional<std::uint32_t> blobSize = {},
                          std::uint32_t firstLink = 0)
{
    // Header: entry count, picture block size and first link, in that order; a given count or
    // block size that disagrees with the entries lets tests build damaged files.
    std::string out = u32(static_cast<std::uint32_t>(count.value_or(static_cast<std::int32_t>(entries.size())))) +
                      u32(blobSize.value_or(static_cast<std::uint32_t>(blob.size()))) + u32(firstLink);
    for (const auto& e : entries)
        out += entryRecord(e);
    return out + blob;
}

const QRgb yellow = qRgb(250, 220, 0);
const QRgb grey = qRgb(128, 128, 128);

// Two pictures: "letter yellow" at 0 and "letter gray" behind it.
struct TwoPictures {
    std::string yellowBmp = bmpFile(4, 4, yellow);
    std::string greyBmp = bmpFile(6, 2, grey);
    std::string blob = yellowBmp + greyBmp;
    // The grey bitmap starts right after the yellow one, so its offset in the block is the yellow
    // file's size.
    std::uint32_t greyAt = static_cast<std::uint32_t>(yellowBmp.size());
};

// A missing picture reads as 0, which the not-found cases expect as their colour.
QRgb firstPixel(const std::optional<QImage>& image)
{
    return image ? image->pixel(0, 0) : 0;
}

} // namespace

TEST(PictureContainer, FindsPicturesByTheirExactName)
{
    TwoPictures p;
    tObjektContainer container;
    container.loadFromBytes(containerFile({{"letter yellow", 0}, {"letter gray", p.greyAt}}, p.blob), "t");

    struct Case { std::string name; bool found; QRgb colour; };
    // Lookup is exact: a different case, a trailing blank, a bare prefix and the empty name all
    // miss.
    const Case cases[] = {
        {"letter yellow", true, yellow}, {"letter gray", true, grey},  {"Letter yellow", false, 0},
        {"letter yellow ", false, 0},    {"letter", false, 0},         {"", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(container.Exists(c.name), c.found) << c.name;
        EXPECT_EQ(firstPixel(container.GetBitmap(c.name)), c.colour) << c.name;
    }
    EXPECT_EQ(container.GetBitmap("letter gray")->size(), QSize(6, 2));
}

TEST(PictureContainer, TheEarlierOfTwoEqualNamesWins)
{
    TwoPictures p;
    tObjektContainer container;
    // The first entry points at grey and the second at yellow, so a grey result shows the earlier
    // entry is used.
    container.loadFromBytes(containerFile({{"same", p.greyAt}, {"same", 0}}, p.blob), "t");
    EXPECT_EQ(firstPixel(container.GetBitmap("same")), grey);
}

TEST(PictureContainer, NamesAreAtMostTwentyBytes)
{
    TwoPictures p;
    // Exactly twenty bytes, the most an entry's name field holds.
    const std::string twenty = "letterani A 12345678";
    tObjektContainer container;
    // A length byte above 20 is cut to the 20 name bytes the entry holds.
    container.loadFromBytes(containerFile({{twenty, 0, 255}, {"short", p.greyAt, 3}}, p.blob), "t");
    EXPECT_TRUE(container.Exists(twenty));
    EXPECT_FALSE(container.Exists(twenty + "9"));
    // A length byte of 3 keeps only the first three name bytes, so "sho" is found and "short" is
    // not.
    EXPECT_TRUE(container.Exists("sho"));
    EXPECT_FALSE(container.Exists("short"));
}

TEST(PictureContainer, LinkSlotsInTheFileAreIgnored)
{
    TwoPictures p;
    tObjektContainer zeros, links;
    zeros.loadFromBytes(containerFile({{"a", 0}, {"b", p.greyAt}}, p.blob), "t");
    // The same entries with the link fields and the header's first link set to arbitrary values;
    // names and offsets must come out as they do with zeros.
    links.loadFromBytes(containerFile({{"a", 0, -1, 0x1234}, {"b", p.greyAt, -1, 0xFFFFFFFF}}, p.blob, {}, {}, 77), "t");
    ASSERT_EQ(links.entries().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(links.entries()[i].name, zeros.entries()[i].name);
        EXPECT_EQ(links.entries()[i].offset, zeros.entries()[i].offset);
    }

    tObjektContainer none;
    // A count of 0 with a first link set still gives an empty table.
    none.loadFromBytes(containerFile({}, "", 0, 0, 0xABCDEF), "t");
    EXPECT_TRUE(none.entries().empty());
}

TEST(PictureContainer, EachRequestGivesAnIndependentPicture)
{
    TwoPictures p;
    tObjektContainer container;
    container.loadFromBytes(containerFile({{"letter yellow", 0}}, p.blob), "t");
    std::optional<QImage> first = container.GetBitmap("letter yellow");
    const std::optional<QImage> second = container.GetBitmap("letter yellow");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    first->fill(grey);
    EXPECT_EQ(second->pixel(0, 0), yellow);
    EXPECT_EQ(firstPixel(container.GetBitmap("letter yellow")), yellow);
}

TEST(PictureContainer, OffsetsWithoutAPictureRaiseTheGraphicsError)
{
    TwoPictures p;
    tObjektContainer container;
    // Offset 3 lies inside the yellow bitmap, the block size is the block's end, and 0xFFFFFFF0
    // lies far past it; none of them starts a picture.
    container.loadFromBytes(containerFile({{"inside", 3}, {"end", static_cast<std::uint32_t>(p.blob.size())},
                                           {"past", 0xFFFFFFF0}},
                                          p.blob),
                            "t");
    for (const char* name : {"inside", "end", "past"})
        EXPECT_THROW(container.GetBitmap(name), GraphicsError) << name;
}

TEST(PictureContainer, AFileThatCannotBeOpenedChangesNothing)
{
    TwoPictures p;
    QTemporaryDir dir;
    const QString path = dir.filePath("animationen.str");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(containerFile({{"letter gray", p.greyAt}}, p.blob)));
    }
    tObjektContainer fresh;
    // A missing file on an empty container: nothing is found, and GetBitmap gives no picture
    // instead of throwing.
    fresh.LoadContainer(dir.filePath("missing.str"));
    EXPECT_FALSE(fresh.Exists("letter gray"));
    EXPECT_FALSE(fresh.GetBitmap("letter gray"));

    tObjektContainer loaded;
    loaded.LoadContainer(path);
    EXPECT_EQ(firstPixel(loaded.GetBitmap("letter gray")), grey);
    // A file that cannot be opened keeps the pictures loaded before.
    loaded.LoadContainer(dir.filePath("missing.str"));
    EXPECT_TRUE(loaded.Exists("letter gray"));
}

TEST(PictureContainer, DamagedFilesLeaveItEmptyAndSaySo)
{
    TwoPictures p;
    const std::string good = containerFile({{"letter yellow", 0}, {"letter gray", p.greyAt}}, p.blob);
    std::vector<std::pair<std::string, std::string>> cases;
    // Every proper prefix of a good file, from no bytes to one byte short, must be refused.
    for (std::size_t length = 0; length < good.size(); ++length)
        cases.emplace_back("cut at " + std::to_string(length), good.substr(0, length));
    // Counts and block sizes that disagree with what was written, by one or by far, must all be
    // refused.
    cases.emplace_back("huge count", containerFile({{"a", 0}}, p.blob, 0x7FFFFFFF));
    cases.emplace_back("count one too many", containerFile({{"a", 0}}, p.blob, 2));
    cases.emplace_back("block size 0xFFFFFFFF", containerFile({{"a", 0}}, p.blob, {}, 0xFFFFFFFF));
    cases.emplace_back("block size one too many",
                       containerFile({{"a", 0}}, p.blob, {}, static_cast<std::uint32_t>(p.blob.size() + 1)));
    // Every byte belongs to the header, the table or the picture block: anything behind the block
    // is not part of the container, so the file is not the one that was written.
    cases.emplace_back("one byte after the picture block", good + std::string(1, '\0'));
    cases.emplace_back("block size one too few",
                       containerFile({{"a", 0}}, p.blob, {}, static_cast<std::uint32_t>(p.blob.size() - 1)));
    // No entries and a block size of 0, yet the picture bytes follow: they are bytes behind the
    // block.
    cases.emplace_back("empty block before pictures", containerFile({}, p.blob, 0, 0));
    for (const auto& [what, bytes] : cases) {
        tObjektContainer container;
        // Loading a good file first shows that a refused file leaves the container empty, unlike a
        // file that cannot be opened.
        container.loadFromBytes(good, "t");
        try {
            container.loadFromBytes(bytes, "animationen.str");
            ADD_FAILURE() << what << ": no error";
        } catch (const ReadError& e) {
            // rfind at position 0 matches only at the start, so the message must begin with the
            // quoted file name.
            EXPECT_EQ(std::string(e.what()).rfind("'animationen.str' ist", 0), 0u) << what;
            EXPECT_STREQ(e.className(), "EReadError");
        }
        EXPECT_TRUE(container.entries().empty()) << what;
        EXPECT_FALSE(container.Exists("letter yellow")) << what;
    }
}

TEST(PictureContainer, ANegativeCountMeansNoEntries)
{
    TwoPictures p;
    tObjektContainer container;
    // A negative count yields no entries and no error, and the header still holds the block size.
    container.loadFromBytes(containerFile({}, p.blob, -5), "t");
    EXPECT_TRUE(container.entries().empty());
    EXPECT_EQ(container.header().blobSize, p.blob.size());
}
