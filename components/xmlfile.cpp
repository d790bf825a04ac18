#include "xmlfile.h"

#include "components/littleendian.h"

#include <limits>
#include <memory>
#include <vector>

namespace vk::treefile {

namespace {

constexpr std::size_t flagsOffset = 24;
constexpr std::size_t reservedOffset = 34;

bool appendBlock(std::string& out, const std::optional<TXMLBlob>& block)
{
    if (!block)
        return true;
    if (block->size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    appendU32LE(out, static_cast<std::uint32_t>(block->size()));
    appendU32LE(out, 0); // reference slot
    out += block->view();
    return true;
}

void computeFlags(TXMLNode& node)
{
    node.hasName = node.name ? 1 : 0;
    node.hasParent = node.parent ? 1 : 0;
    node.hasValue = node.value ? 1 : 0;
    node.hasProps = node.firstProp ? 1 : 0;
    node.hasChildren = node.firstChild ? 1 : 0;
    node.hasNext = node.next ? 1 : 0;
}

void appendRecord(std::string& out, const TXMLNode& node)
{
    out.append(flagsOffset, '\0'); // six reference slots
    for (std::uint8_t flag : {node.hasName, node.hasParent, node.hasValue, node.hasProps, node.hasChildren,
                              node.hasNext})
        out.push_back(static_cast<char>(flag));
    appendU32LE(out, node.serial);
    for (std::uint8_t b : node.reserved)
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

    bool takeBlock(std::optional<TXMLBlob>& block)
    {
        const char* head = take(blockHeadSize);
        if (!head)
            return false;
        const char* data = take(readU32LE(head));
        if (!data)
            return false;
        block.emplace(TXMLBlob::borrowed(std::string_view(data, readU32LE(head))));
        return true;
    }

    bool atEnd() const { return position_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// A node still to be read: where it hangs and which node comes before it in its chain.
struct PendingNode {
    TXMLNode* parent;
    TXMLNode* previous;
    bool inProps;
    int depth;
};

struct ChainDeleter {
    void operator()(TXMLNode* node) const { freeChain(node); }
};

void link(TXMLNode* node, const PendingNode& at, std::unique_ptr<TXMLNode, ChainDeleter>& tree)
{
    node->parent = at.parent;
    node->hasParent = at.parent ? 1 : 0;
    if (at.previous)
        at.previous->next = node;
    else if (!at.parent)
        tree.reset(node);
    else if (at.inProps)
        at.parent->firstProp = node;
    else
        at.parent->firstChild = node;
    if (at.parent)
        (at.inProps ? at.parent->lastProp : at.parent->lastChild) = node;
}

// Visits the chain that begins at first in the order of the file (a node, its properties,
// its children, then the next node) with an explicit stack. The links of a node are taken
// before it is visited, so the visit may release it.
template <typename Visit>
void forEachInFileOrder(TXMLNode* first, Visit visit)
{
    std::vector<TXMLNode*> toVisit;
    if (first)
        toVisit.push_back(first);
    while (!toVisit.empty()) {
        TXMLNode* node = toVisit.back();
        toVisit.pop_back();
        for (TXMLNode* follower : {node->next, node->firstChild, node->firstProp})
            if (follower)
                toVisit.push_back(follower);
        visit(node);
    }
}

} // namespace

std::optional<std::string> write(TXMLNode* first, std::uint32_t& serial)
{
    // Sized first: one allocation instead of a chain of growing copies of a large file.
    std::size_t size = 0;
    forEachInFileOrder(first, [&size](TXMLNode* node) {
        size += recordSize;
        for (const auto* block : {&node->name, &node->value})
            if (*block)
                size += blockHeadSize + (*block)->size();
    });
    std::string out;
    out.reserve(size);
    bool fits = true;
    forEachInFileOrder(first, [&](TXMLNode* node) {
        computeFlags(*node);
        node->serial = serial++;
        appendRecord(out, *node);
        fits = fits && appendBlock(out, node->name) && appendBlock(out, node->value);
    });
    if (!fits)
        return std::nullopt;
    return out;
}

TXMLNode* read(std::string_view bytes, int maxDepth)
{
    Reader reader(bytes);
    std::unique_ptr<TXMLNode, ChainDeleter> tree;
    std::vector<PendingNode> pending{{nullptr, nullptr, false, 0}};
    while (!pending.empty()) {
        const PendingNode at = pending.back();
        pending.pop_back();
        const char* record = reader.take(recordSize);
        if (!record)
            return nullptr;
        auto node = std::make_unique<TXMLNode>();
        const char* flags = record + flagsOffset;
        node->hasName = flags[0] ? 1 : 0;
        node->hasValue = flags[2] ? 1 : 0;
        node->hasProps = flags[3] ? 1 : 0;
        node->hasChildren = flags[4] ? 1 : 0;
        node->hasNext = flags[5] ? 1 : 0;
        for (std::size_t i = 0; i < node->reserved.size(); ++i)
            node->reserved[i] = static_cast<std::uint8_t>(record[reservedOffset + i]);
        if ((node->hasName && !reader.takeBlock(node->name)) || (node->hasValue && !reader.takeBlock(node->value)))
            return nullptr;
        const bool nested = node->hasProps || node->hasChildren;
        if (nested && at.depth >= maxDepth)
            return nullptr;
        TXMLNode* raw = node.release();
        link(raw, at, tree);
        // Pushed in reverse: the properties are read first, the next node last.
        if (raw->hasNext)
            pending.push_back({at.parent, raw, at.inProps, at.depth});
        if (raw->hasChildren)
            pending.push_back({raw, nullptr, false, at.depth + 1});
        if (raw->hasProps)
            pending.push_back({raw, nullptr, true, at.depth + 1});
    }
    // Bytes left over mean that a length or a flag was damaged: the tree read is not the one written.
    return reader.atEnd() ? tree.release() : nullptr;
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

void freeChain(TXMLNode* node)
{
    forEachInFileOrder(node, [](TXMLNode* n) { delete n; });
}

} // namespace vk::treefile
