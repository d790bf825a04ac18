#include "xmlfile.h"

#include "components/littleendian.h"

#include <array>
#include <cstring>
#include <vector>

namespace vk::treefile {

namespace {

constexpr std::size_t flagsOffset = 24;
constexpr std::size_t reservedOffset = 34;

void appendBlock(std::string& out, bool present, std::string_view bytes)
{
    if (!present)
        return;
    appendU32LE(out, static_cast<std::uint32_t>(bytes.size()));
    appendU32LE(out, 0); // reference slot
    out += bytes;
}

// The link flags are not kept in the node: they follow from its blocks and links.
void appendRecord(std::string& out, const TXMLNode& node, std::uint32_t serial, const TXMLNodes::Reserved& reserved)
{
    out.append(flagsOffset, '\0'); // six reference slots
    for (bool flag : {node.hasName(), node.parent != TXMLNodeRef::none, node.hasValue(),
                      node.firstProp != TXMLNodeRef::none, node.firstChild != TXMLNodeRef::none,
                      node.next != TXMLNodeRef::none})
        out.push_back(flag ? 1 : 0);
    appendU32LE(out, serial);
    for (std::uint8_t b : reserved)
        out.push_back(static_cast<char>(b));
}

// Reads forward through the bytes; every take checks that the bytes are there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    const char* take(std::size_t count)
    {
        if (count > bytes_.size() - position_)
            return nullptr;
        const char* p = bytes_.data() + position_;
        position_ += count;
        return p;
    }

    // The bytes of the block that follows, or nothing when they are not all there.
    std::optional<std::string_view> takeBlock()
    {
        const char* head = take(blockHeadSize);
        if (!head)
            return std::nullopt;
        const char* data = take(readU32LE(head));
        if (!data)
            return std::nullopt;
        return std::string_view(data, readU32LE(head));
    }

    bool atEnd() const { return position_ == bytes_.size(); }
    std::size_t position() const { return position_; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// A node still to be read: where it hangs and which node comes before it in its chain.
struct PendingNode {
    TXMLNodeRef parent;
    TXMLNodeRef previous;
    bool inProps;
    int depth;
};

TXMLNodeRef readNodes(TXMLNodes& nodes, int maxDepth)
{
    const std::string_view bytes = nodes.fileBytes();
    Reader reader(bytes);
    TXMLNodeRef first = TXMLNodeRef::none;
    std::vector<PendingNode> pending{{TXMLNodeRef::none, TXMLNodeRef::none, false, 0}};
    constexpr std::size_t releaseStep = 1 << 20;
    std::size_t released = 0;
    while (!pending.empty()) {
        const PendingNode at = pending.back();
        pending.pop_back();
        // What has been read is given back as the tree grows, so that the two are not held at once.
        if (reader.position() - released >= releaseStep) {
            nodes.releaseReadBytes(reader.position());
            released = reader.position();
        }
        const char* record = reader.take(recordSize);
        if (!record)
            return TXMLNodeRef::none;
        // Taken out first: the blocks moved down may overwrite the record.
        std::array<char, 6> flags;
        std::memcpy(flags.data(), record + flagsOffset, flags.size());
        TXMLNodes::Reserved reserved;
        std::memcpy(reserved.data(), record + reservedOffset, reserved.size());
        const bool hasProps = flags[3] != 0;
        const bool hasChildren = flags[4] != 0;
        const TXMLNodeRef ref = nodes.add();
        TXMLNode& node = *nodes.at(ref);
        for (const bool isName : {true, false}) {
            if (!flags[isName ? 0 : 2])
                continue;
            const std::optional<std::string_view> block = reader.takeBlock();
            if (!block)
                return TXMLNodeRef::none;
            const std::string_view kept = nodes.keepFileBlock(*block);
            if (isName)
                nodes.setName(node, kept);
            else
                nodes.setValue(node, kept);
        }
        nodes.setReserved(ref, reserved);
        if ((hasProps || hasChildren) && at.depth >= maxDepth)
            return TXMLNodeRef::none;
        node.parent = at.parent;
        if (at.previous != TXMLNodeRef::none)
            nodes.at(at.previous)->next = ref;
        else if (at.parent == TXMLNodeRef::none)
            first = ref;
        else
            (at.inProps ? nodes.at(at.parent)->firstProp : nodes.at(at.parent)->firstChild) = ref;
        // Pushed in reverse: the properties are read first, the next node last.
        if (flags[5])
            pending.push_back({at.parent, ref, at.inProps, at.depth});
        if (hasChildren)
            pending.push_back({ref, TXMLNodeRef::none, false, at.depth + 1});
        if (hasProps)
            pending.push_back({ref, TXMLNodeRef::none, true, at.depth + 1});
    }
    // Bytes left over mean that a length or a flag was damaged: the tree read is not the one written.
    if (!reader.atEnd())
        return TXMLNodeRef::none;
    nodes.finishFile();
    return first;
}

} // namespace

std::string write(const TXMLNodes& nodes, TXMLNodeRef first, std::uint32_t& serial)
{
    // Sized first: one allocation instead of a chain of growing copies of a large file.
    std::size_t size = 0;
    forEachInFileOrder(nodes, first, [&size](TXMLNodeRef, const TXMLNode& node) {
        size += recordSize;
        size += node.hasName() ? blockHeadSize + node.nameLength : 0;
        size += node.hasValue() ? blockHeadSize + node.valueLength : 0;
    });
    std::string out;
    out.reserve(size);
    forEachInFileOrder(nodes, first, [&](TXMLNodeRef ref, const TXMLNode& node) {
        appendRecord(out, node, serial++, nodes.reserved(ref));
        appendBlock(out, node.hasName(), node.name());
        appendBlock(out, node.hasValue(), node.value());
    });
    return out;
}

TXMLNodeRef read(TXMLNodes& nodes, int maxDepth)
{
    const TXMLNodeRef first = readNodes(nodes, maxDepth);
    if (first == TXMLNodeRef::none)
        nodes.clear();
    return first;
}

bool startFits(std::string_view start, std::uint64_t fileSize, int maxDepth)
{
    // The same walk as read(), without building anything: records and block heads are looked
    // at, block contents skipped.
    std::uint64_t position = 0;
    // Whether count bytes from the position are known: false when they lie beyond the start.
    const auto known = [&](std::uint64_t count) { return position + count <= start.size(); };
    std::vector<int> pending{0};
    while (!pending.empty()) {
        const int depth = pending.back();
        pending.pop_back();
        if (position + recordSize > fileSize)
            return false;
        if (!known(recordSize))
            return true;
        const char* flags = start.data() + position + flagsOffset;
        position += recordSize;
        for (const bool hasBlock : {flags[0] != 0, flags[2] != 0}) {
            if (!hasBlock)
                continue;
            if (position + blockHeadSize > fileSize)
                return false;
            if (!known(blockHeadSize))
                return true;
            const std::uint64_t length = readU32LE(start.data() + position);
            position += blockHeadSize;
            if (position + length > fileSize)
                return false;
            position += length;
        }
        const bool hasProps = flags[3] != 0;
        const bool hasChildren = flags[4] != 0;
        if ((hasProps || hasChildren) && depth >= maxDepth)
            return false;
        if (flags[5])
            pending.push_back(depth);
        if (hasChildren)
            pending.push_back(depth + 1);
        if (hasProps)
            pending.push_back(depth + 1);
    }
    return position == fileSize;
}

} // namespace vk::treefile
