/*
 * Keeps an element tree in a node store addressed by numeric refs. TXMLNodes hands out nodes from
 * fixed-size chunks and reuses released ones through a free list threaded over their next links.
 * Name and value bytes live inside the loaded file's buffer, in heap arrays, or, when large, in
 * owned strings. TXML builds and reads the tree through dotted paths with optional [n] indexes;
 * each node links to its parent, its first property, its first child and its next sibling. For
 * long chains TXML keeps each chain's end and a by-name child index, which append keeps current
 * and detach and freeNodes drop.
 */
#include "xml.h"

#include "components/bmpbytes.h"
#include "components/xmlfile.h"
#include "platform/errors.h"
#include "platform/applicationtitle.h"
#include "platform/memory.h"
#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace vk {

using namespace vk::literals;

namespace {

// Chains up to this long are walked; the ends and child indexes of longer ones are kept.
constexpr std::size_t shortChain = 16;

// An empty block: present, without bytes of its own.
constexpr char emptyBlock[1] = {};

// Every byte up to 32 counts as a control here, so spaces, tabs and line ends are trimmed from
// both ends; for example, " 3\t" becomes "3".
std::string_view trimControls(std::string_view text)
{
    auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// Returns -1 for any character that is not a digit in the given base; hexadecimal letters are
// accepted in either case.
int digitValue(char c, unsigned base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A 32-bit integer written in decimal with an optional sign, or in hexadecimal behind "$"
// or "0x"; hexadecimal takes all 32 bits, so "$FFFFFFFF" is -1.
std::optional<std::int32_t> parseInt32(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    // For example, "-2147483648" is accepted because a negative decimal may reach 0x80000000,
    // while "2147483648" is refused. The hexadecimal limit ignores the sign, so "-$1" is read as 0
    // - 1 and gives -1.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        // The check runs after each digit, so the magnitude never grows past limit * 16 + 15 and
        // always fits in 64 bits.
        if (magnitude > limit)
            return std::nullopt;
    }
    // The unsigned negation wraps, and its low 32 bits are the two's complement; for example, a
    // negative magnitude of 0x80000000 keeps the bits 0x80000000, which is the smallest int32.
    const auto bits = static_cast<std::uint32_t>(negative ? (0 - magnitude) : magnitude);
    return static_cast<std::int32_t>(bits);
}

// Joins every component but the last with dots: {"a", "b", "c"} gives "a.b", and a single
// component gives an empty path.
std::string joinElementPath(const std::vector<std::string>& components)
{
    std::string path;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        if (i > 0)
            path += '.';
        path += components[i];
    }
    return path;
}

} // namespace

// ---- the nodes

TXMLNodeRef TXMLNodes::refOf(const TXMLNode* node) const
{
    if (!node)
        return TXMLNodeRef::none;
    // std::less gives a total order even for pointers into unrelated chunks, where the < operator
    // does not.
    const std::less<const TXMLNode*> before;
    // The last chunk starting at or before the node.
    const auto after = std::upper_bound(chunksByAddress_.begin(), chunksByAddress_.end(), node,
                                        [&before](const TXMLNode* n, const auto& chunk) { return before(n, chunk.first); });
    // No chunk starts at or below the node, so the node is not in this store.
    if (after == chunksByAddress_.begin())
        throw std::invalid_argument("node of another store");
    const auto& chunk = *(after - 1);
    const auto offset = static_cast<std::size_t>(node - chunk.first);
    if (offset >= chunkSize)
        throw std::invalid_argument("node of another store");
    // Refs are one-based: the node at offset 5 of chunk 2 gets (2 << chunkBits) + 6. The add
    // method hands out the same numbers by counting used_ up from 1.
    return static_cast<TXMLNodeRef>((chunk.second << chunkBits) + offset + 1);
}

TXMLNodeRef TXMLNodes::add()
{
    // A released node is reused first: its next link holds the following free ref, and the slot is
    // reset before it is handed out again.
    if (freed_ != TXMLNodeRef::none) {
        const TXMLNodeRef ref = freed_;
        TXMLNode* node = at(ref);
        freed_ = node->next;
        *node = TXMLNode();
        return ref;
    }
    // Refs are 32 bits wide, so used_ cannot grow past this.
    if (used_ == std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Der Baum hat zu viele Knoten.");
    // Every slot of the existing chunks is in use, so a new chunk is added. chunksByAddress_ stays
    // sorted by address so that refOf can search it by binary search.
    if (used_ == chunks_.size() * chunkSize) {
        chunks_.push_back(std::make_unique<TXMLNode[]>(chunkSize));
        const std::pair<const TXMLNode*, std::uint32_t> chunk(chunks_.back().get(),
                                                              static_cast<std::uint32_t>(chunks_.size() - 1));
        const std::less<const TXMLNode*> before;
        chunksByAddress_.insert(std::upper_bound(chunksByAddress_.begin(), chunksByAddress_.end(), chunk,
                                                 [&before](const auto& a, const auto& b) { return before(a.first, b.first); }),
                                chunk);
    }
    return static_cast<TXMLNodeRef>(++used_);
}

void TXMLNodes::release(TXMLNodeRef ref)
{
    // The node's blocks are given back, the node is reset and pushed onto the free list, and any
    // reserved bytes for its ref are dropped.
    TXMLNode* node = at(ref);
    freeBlock(node->nameBytes, node->nameLength);
    freeBlock(node->valueBytes, node->valueLength);
    *node = TXMLNode();
    node->next = freed_;
    freed_ = ref;
    reserved_.erase(static_cast<std::uint32_t>(ref));
}

void TXMLNodes::clear()
{
    // Walks every slot ever handed out, released ones included, to give back blocks owned outside
    // the file buffer before the chunks go.
    for (std::uint32_t n = 1; n <= used_; ++n) {
        TXMLNode* node = at(static_cast<TXMLNodeRef>(n));
        freeBlock(node->nameBytes, node->nameLength);
        freeBlock(node->valueBytes, node->valueLength);
    }
    chunks_.clear();
    chunksByAddress_.clear();
    used_ = 0;
    freed_ = TXMLNodeRef::none;
    reserved_.clear();
    keptStrings_.clear();
    file_ = std::string();
    kept_ = 0;
    released_ = 0;
}

void TXMLNodes::adoptFile(std::string bytes)
{
    file_ = std::move(bytes);
    kept_ = 0;
    released_ = 0;
}

std::string_view TXMLNodes::keepFileBlock(std::string_view block)
{
    // Kept blocks are packed at the front of the file buffer in the order they are kept. memmove
    // is used because the old and new places may overlap, and the returned view points at the new
    // place.
    char* to = file_.data() + kept_;
    if (!block.empty() && to != block.data())
        std::memmove(to, block.data(), block.size());
    kept_ += block.size();
    return std::string_view(to, block.size());
}

void TXMLNodes::releaseReadBytes(std::size_t readTo)
{
    // Between what is kept and what is still to be read; a page given back is simply filled
    // again when a kept block is moved into it later.
    const std::size_t from = std::max(kept_, released_);
    // For example, with kept_ 100, released_ 0 and readTo 4096, bytes 100 to 4096 are given back
    // and released_ becomes 4096; a later call with readTo 4096 then gives back nothing.
    const std::size_t to = std::min(readTo, file_.size());
    if (to > from)
        returnUnusedBytes(file_.data() + from, file_.data() + to);
    released_ = std::max(released_, to);
}

void TXMLNodes::finishFile()
{
    // Cuts the buffer down to the kept prefix. Shrinking a std::string with resize does not move
    // its bytes, so views into the kept prefix stay valid.
    releaseReadBytes(file_.size());
    file_.resize(kept_);
}

bool TXMLNodes::inFile(const char* bytes) const
{
    const std::less<const char*> before;
    return !file_.empty() && !before(bytes, file_.data()) && before(bytes, file_.data() + file_.size());
}

void TXMLNodes::setBlock(const char*& bytes, std::uint32_t& length, std::string_view source)
{
    if (source.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Ein Wert von 4 GB und mehr passt in keine Baumdatei.");
    const char* kept = emptyBlock;
    // Bytes that already lie inside the file buffer are pointed at, not copied.
    if (!source.empty() && inFile(source.data())) {
        kept = source.data();
    } else if (source.size() >= keptWhole) {
        auto copy = std::make_unique<std::string>(source);
        kept = copy->data();
        keptStrings_.emplace(kept, std::move(copy));
    } else if (!source.empty()) {
        auto* copy = new char[source.size()];
        std::memcpy(copy, source.data(), source.size());
        kept = copy;
    }
    // Released only now: the new bytes may have been read from the old ones.
    freeBlock(bytes, length);
    bytes = kept;
    length = static_cast<std::uint32_t>(source.size());
}

void TXMLNodes::setValue(TXMLNode& node, std::string&& bytes)
{
    // Small values and values too long for 32 bits take the copying path, which copies or throws.
    // Large values are moved into an owned string without a copy.
    if (bytes.size() < keptWhole || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        setValue(node, std::string_view(bytes));
        return;
    }
    auto kept = std::make_unique<std::string>(std::move(bytes));
    const char* data = kept->data();
    const auto length = static_cast<std::uint32_t>(kept->size());
    keptStrings_.emplace(data, std::move(kept));
    // The old value is given back only after the new string is stored.
    freeBlock(node.valueBytes, node.valueLength);
    node.valueBytes = data;
    node.valueLength = length;
}

void TXMLNodes::freeBlock(const char*& bytes, std::uint32_t& length)
{
    // emptyBlock and bytes inside the file buffer are not owned by the block, so they are left
    // alone. The length must match the form the block was stored in, because it alone decides
    // whether the bytes are erased from keptStrings_ or deleted as an array.
    if (bytes && bytes != emptyBlock && !inFile(bytes)) {
        if (length >= keptWhole)
            keptStrings_.erase(bytes);
        else
            delete[] bytes;
    }
    bytes = nullptr;
    length = 0;
}

TXMLNodes::Reserved TXMLNodes::reserved(TXMLNodeRef ref) const
{
    const auto found = reserved_.find(static_cast<std::uint32_t>(ref));
    return found == reserved_.end() ? Reserved{} : found->second;
}

void TXMLNodes::setReserved(TXMLNodeRef ref, const Reserved& bytes)
{
    // Default reserved bytes are not stored, so the map only holds refs with something set;
    // reading an absent ref gives the default again.
    if (bytes == Reserved{})
        reserved_.erase(static_cast<std::uint32_t>(ref));
    else
        reserved_[static_cast<std::uint32_t>(ref)] = bytes;
}

// ---- the store

TXML::~TXML() = default;

// If setting the name or value throws, the slot goes back to the free list before the exception is
// passed on. The node is not linked into any chain here; the caller appends it.
TXMLNode* TXML::newNode(TXMLNodeRef parent, std::string_view name, std::string value)
{
    const TXMLNodeRef ref = nodes_.add();
    TXMLNode* node = nodes_.at(ref);
    try {
        nodes_.setName(*node, name);
        nodes_.setValue(*node, std::move(value));
    } catch (...) {
        nodes_.release(ref);
        throw;
    }
    node->parent = parent;
    return node;
}

// The last node of the parent's property or child chain. A long chain's end is kept, so that
// appending to it never walks it again.
TXMLNodeRef TXML::chainEnd(TXMLNodeRef parent, bool props)
{
    auto& ends = props ? lastProps_ : lastChildren_;
    const auto key = static_cast<std::uint32_t>(parent);
    // A kept end is trusted as it is; append moves it forward, and detach and freeNodes erase it.
    if (const auto found = ends.find(key); found != ends.end())
        return found->second;
    const TXMLNode* element = nodes_.at(parent);
    TXMLNodeRef last = props ? element->firstProp : element->firstChild;
    std::size_t length = 0;
    if (last != TXMLNodeRef::none)
        for (length = 1; nodes_.at(last)->next != TXMLNodeRef::none; ++length)
            last = nodes_.at(last)->next;
    // For example, a chain of 20 is walked once here and its end kept for later appends, while a
    // chain of 5 is walked again on every call.
    if (length > shortChain)
        ends[key] = last;
    return last;
}

void TXML::append(TXMLNodeRef parent, TXMLNodeRef ref, bool asProp)
{
    const TXMLNodeRef last = chainEnd(parent, asProp);
    TXMLNode* element = nodes_.at(parent);
    (last != TXMLNodeRef::none ? nodes_.at(last)->next : asProp ? element->firstProp : element->firstChild) = ref;
    auto& ends = asProp ? lastProps_ : lastChildren_;
    // Only an end that is already kept is moved forward; a short chain gets no entry here.
    if (const auto found = ends.find(static_cast<std::uint32_t>(parent)); found != ends.end())
        found->second = ref;
    // Properties have no index; a child index that already exists gets the new child appended
    // under its name.
    if (!asProp)
        if (const auto index = childIndexes_.find(static_cast<std::uint32_t>(parent)); index != childIndexes_.end())
            index->second[nodes_.at(ref)->name()].push_back(ref);
}

TXMLNode* TXML::createRoot(std::string_view name)
{
    // Any tree held before is released.
    releaseTree();
    TXMLNode* root = newNode(TXMLNodeRef::none, name, {});
    root_ = nodes_.refOf(root);
    return root;
}

TXMLNode* TXML::addElement(TXMLNode* parent, std::string_view name)
{
    // With a null parent nothing is created and null is returned.
    if (!parent)
        return nullptr;
    const TXMLNodeRef parentRef = nodes_.refOf(parent);
    TXMLNode* node = newNode(parentRef, name, {});
    append(parentRef, nodes_.refOf(node), false);
    return node;
}

void TXML::addProp(TXMLNode* element, std::string_view name, TXMLBlob value)
{
    if (!element)
        return;
    const TXMLNodeRef elementRef = nodes_.refOf(element);
    TXMLNode* node = newNode(elementRef, name, std::move(value).take());
    append(elementRef, nodes_.refOf(node), true);
}

void TXML::setProp(TXMLNode* start, std::string_view path, std::string_view text)
{
    storeValue(start, path, text);
}

void TXML::setBinaryProp(TXMLNode* start, std::string_view path, const MemoryStream& stream)
{
    storeValue(start, path, stream.bytes());
}

void TXML::storeValue(TXMLNode* start, std::string_view path, std::string_view value)
{
    const std::vector<std::string> components = splitPath(path);
    // Writers resolve the element path even when it is empty; it then names a child with an empty name.
    TXMLNode* element = findNode(start, joinElementPath(components));
    if (!element)
        return;
    // Writing looks a property up by its exact name and takes the last match, while reading
    // matches case-blind and takes the first, so two properties that differ only in case can be
    // written and read as different ones.
    if (TXMLNode* prop = findProp(element, components.back()))
        nodes_.setValue(*prop, value);
    else
        addProp(element, components.back(), TXMLBlob(std::string(value)));
}

TXMLNode* TXML::elementForReading(TXMLNode* start, const std::vector<std::string>& components) const
{
    // A single component names a property of start itself.
    if (components.size() == 1)
        return start;
    return resolveElement(start, components, components.size() - 1);
}

std::string TXML::getProp(TXMLNode* start, std::string_view path) const
{
    const std::vector<std::string> components = splitPath(path);
    TXMLNode* element = elementForReading(start, components);
    if (!element)
        return {};
    TXMLNode* prop = findPropCaseBlind(element, components.back());
    return prop ? nodeValue(prop) : std::string();
}

std::unique_ptr<MemoryStream> TXML::getBinaryProp(TXMLNode* start, std::string_view path) const
{
    const std::optional<std::string_view> bytes = getBinaryView(start, path);
    return bytes ? std::make_unique<MemoryStream>(std::string(*bytes)) : nullptr;
}

std::optional<std::string_view> TXML::getBinaryView(TXMLNode* start, std::string_view path) const
{
    try {
        const std::vector<std::string> components = splitPath(path);
        TXMLNode* element = elementForReading(start, components);
        if (!element)
            return std::nullopt;
        TXMLNode* prop = findPropCaseBlind(element, components.back());
        if (!prop)
            return std::nullopt;
        // The view points into the store's bytes; nothing is copied.
        return prop->value();
    } catch (const std::exception& e) {
        // For example, a malformed index such as "a[x].b" throws ConvertError inside the path
        // lookup; it is shown in a message box and the lookup gives no value.
        messageBox(applicationTitle(),
                   QStringLiteral("Ausnahme in xml.getBinaryProp: %1/%2")
                       .arg(QString::fromLatin1(exceptionClassName(e)), errorText(e)));
        return std::nullopt;
    }
}

std::optional<QImage> TXML::getBitmapProp(TXMLNode* start, std::string_view path) const
{
    const std::vector<std::string> components = splitPath(path);
    TXMLNode* element = elementForReading(start, components);
    if (!element)
        return std::nullopt;
    TXMLNode* prop = findPropCaseBlind(element, components.back());
    if (!prop)
        return std::nullopt;
    return blobToBitmap(prop);
}

int TXML::countElements(TXMLNode* start, std::string_view path) const
{
    const std::vector<std::string> components = splitPath(path);
    // For example, "a.b.item" counts the children named "item" of element a.b, while a single
    // component counts start's own children with that name.
    if (components.size() == 1)
        return countChildren(start, path);
    TXMLNode* element = resolveElement(start, components, components.size() - 1);
    return element ? countChildren(element, components.back()) : 0;
}

// The index of a long child chain, made on the first look at it; null for a short chain.
const TXMLChildIndex* TXML::childIndex(const TXMLNode* element) const
{
    const auto key = static_cast<std::uint32_t>(nodes_.refOf(element));
    if (const auto found = childIndexes_.find(key); found != childIndexes_.end())
        return &found->second;
    std::size_t length = 0;
    // Counting stops at shortChain + 1, so a short chain is walked once and a long one is not
    // walked to its end here.
    for (TXMLNode* child = node(element->firstChild); child && length <= shortChain; child = node(child->next))
        ++length;
    if (length <= shortChain)
        return nullptr;
    TXMLChildIndex index;
    for (TXMLNodeRef child = element->firstChild; child != TXMLNodeRef::none; child = node(child)->next)
        index[node(child)->name()].push_back(child);
    // The index lists each name's children in chain order and is cached in the map even though
    // this method is const.
    return &(childIndexes_[key] = std::move(index));
}

int TXML::countChildren(const TXMLNode* element, std::string_view name) const
{
    if (!element)
        return 0;
    if (const TXMLChildIndex* index = childIndex(element)) {
        const auto found = index->find(name);
        return found == index->end() ? 0 : static_cast<int>(found->second.size());
    }
    int count = 0;
    for (TXMLNode* child = node(element->firstChild); child; child = node(child->next))
        count += child->name() == name ? 1 : 0;
    return count;
}

TXMLNode* TXML::findProp(const TXMLNode* element, std::string_view name) const
{
    TXMLNode* found = nullptr;
    // The loop keeps walking after a match, so the last property with that name wins.
    for (TXMLNode* prop = node(element->firstProp); prop; prop = node(prop->next))
        if (prop->name() == name)
            found = prop;
    return found;
}

// Reading takes the first property whose name matches case-blind.
TXMLNode* TXML::findPropCaseBlind(const TXMLNode* element, std::string_view name) const
{
    for (TXMLNode* prop = node(element->firstProp); prop; prop = node(prop->next))
        if (ansiEqualsIgnoreCase(prop->name(), name))
            return prop;
    return nullptr;
}

TXMLNode* TXML::findNode(TXMLNode* start, std::string_view elementPath) const
{
    const std::vector<std::string> components = splitPath(elementPath);
    return resolveElement(start, components, components.size());
}

TXMLNode* TXML::resolveElement(TXMLNode* start, const std::vector<std::string>& components,
                               std::size_t count) const
{
    TXMLNode* current = start;
    // The walk stops at the first component with no matching child and gives null.
    for (std::size_t i = 0; i < count && current; ++i)
        current = findChild(current, stripIndex(components[i]), pathIndex(components[i]));
    return current;
}

TXMLNode* TXML::findChild(const TXMLNode* element, std::string_view name, int n) const
{
    if (!element || n < 1)
        return nullptr;
    // The n-th of that name is the one whose sibling index is n - 1.
    if (const TXMLChildIndex* index = childIndex(element)) {
        const auto found = index->find(name);
        return found != index->end() && static_cast<std::size_t>(n) <= found->second.size()
                   ? node(found->second[static_cast<std::size_t>(n) - 1])
                   : nullptr;
    }
    for (TXMLNode* child = node(element->firstChild); child; child = node(child->next))
        if (child->name() == name && --n == 0)
            return child;
    return nullptr;
}

int TXML::siblingIndex(const TXMLNode* element) const
{
    if (!element || element->parent == TXMLNodeRef::none)
        return 0;
    // For example, with children a, b, a, the second a has index 1, so findChild with index + 1
    // finds it again.
    int earlier = 0;
    for (const TXMLNode* child = node(node(element->parent)->firstChild); child && child != element;
         child = node(child->next))
        if (child->name() == element->name())
            ++earlier;
    return earlier;
}

std::string TXML::nodeName(const TXMLNode* node)
{
    return node ? std::string(node->name()) : std::string();
}

std::string TXML::nodeValue(const TXMLNode* node)
{
    return node ? std::string(node->value()) : std::string();
}

std::unique_ptr<MemoryStream> TXML::blobToStream(const TXMLNode* node)
{
    return std::make_unique<MemoryStream>(nodeValue(node));
}

QImage TXML::blobToBitmap(const TXMLNode* node)
{
    return decodeBmp(node ? node->value() : std::string_view());
}

std::vector<std::string> TXML::splitPath(std::string_view path)
{
    std::vector<std::string> components;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t dot = path.find('.', begin);
        // For example, "a..b" gives "a", "", "b", an empty path gives one empty component, and a
        // trailing dot gives an empty last component.
        components.emplace_back(path.substr(begin, dot == std::string_view::npos ? dot : dot - begin));
        if (dot == std::string_view::npos)
            return components;
        begin = dot + 1;
    }
}

std::string TXML::stripIndex(std::string_view component)
{
    // For example, "item[3]" gives "item"; a component without "[" is kept whole.
    return std::string(component.substr(0, component.find('[')));
}

std::int32_t TXML::pathIndex(std::string_view component)
{
    const std::size_t open = component.find('[');
    const std::size_t close = component.find(']');
    // For example, "item" or "item]x[" both give index 1, "item[ 2 ]" gives 2 after trimming,
    // "item[$10]" gives 16, and "item[x]" throws ConvertError.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return 1;
    const std::string_view text = trimControls(component.substr(open + 1, close - open - 1));
    if (auto n = parseInt32(text))
        return *n;
    throw ConvertError("'" + std::string(text) + std::string("' ist kein gültiger Integerwert"_ansi));
}

std::string TXML::saveToBytes()
{
    // The serial starts from 0 again for each save.
    nodeSerial_ = 0;
    return treefile::write(nodes_, root_, nodeSerial_);
}

bool TXML::saveToFile(const QString& fileName)
{
    lastFileError_.clear();
    const SaveResult saved = saveFileSafely(fileName, saveToBytes());
    lastFileError_ = saved.text();
    return saved.ok;
}

bool TXML::loadFromBytes(std::string_view bytes)
{
    // The old tree is released before the bytes are copied, so its memory is free for the copy. If
    // the copy itself runs out of memory, the store is left empty and false is returned.
    releaseTree();
    try {
        return loadFromOwnedBytes(std::string(bytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool TXML::loadFromOwnedBytes(std::string bytes)
{
    // The new tree is built aside and only a complete one is taken. The old tree goes first:
    // a failed load leaves the store empty all the same, and its memory serves the new nodes.
    releaseTree();
    nodes_.adoptFile(std::move(bytes));
    try {
        root_ = treefile::read(nodes_, maxFileDepth);
    } catch (const std::bad_alloc&) {
        // Drops any nodes built so far together with the adopted file bytes.
        nodes_.clear();
        root_ = TXMLNodeRef::none;
    }
    return root_ != TXMLNodeRef::none;
}

bool TXML::loadFromFile(const QString& fileName)
{
    return loadTreeFile(fileName, maxFileSize) == LoadOutcome::Loaded;
}

TXML::LoadOutcome TXML::loadTreeFile(const QString& fileName, std::uint64_t maxBytes)
{
    lastFileError_.clear();
    releaseTree();
    const auto damaged = [this] {
        lastFileError_ = QStringLiteral("Die Datei ist beschädigt.");
        return LoadOutcome::Damaged;
    };
    const auto unreadable = [this](const ReadResult& read) {
        lastFileError_ = read.text();
        return LoadOutcome::Unreadable;
    };
    // The start of a large file can show that it is damaged: a tree that ends before the file
    // does (a file of zeros is one empty record and the rest) or a length past the file's end.
    constexpr std::uint64_t startBytes = 64 * 1024;
    const auto size = static_cast<std::uint64_t>(QFileInfo(fileName).size());
    // For example, a 200 KB file under the limit first has its first 64 KB checked. Files of 64 KB
    // or less, and files over the limit, go straight to the limited read, which refuses the
    // oversized ones.
    if (size > startBytes && size <= maxBytes) {
        const ReadResult start = readFileStart(fileName, startBytes);
        if (!start)
            return unreadable(start);
        if (!treefile::startFits(start.bytes, size, maxFileDepth))
            return damaged();
    }
    // A regular file only, opened without blocking, refused before anything is read when it is
    // larger than the limit.
    ReadResult read = readFileLimited(fileName, maxBytes);
    if (!read)
        return unreadable(read);
    if (!loadFromOwnedBytes(std::move(read.bytes)))
        return damaged();
    return LoadOutcome::Loaded;
}

void TXML::freeNodes(TXMLNode* node)
{
    if (!node)
        return;
    // The ref is looked up only to compare it with the root; a node of another store throws here.
    const TXMLNodeRef ref = nodes_.refOf(node);
    // The root's chain is the whole tree.
    if (ref == root_) {
        releaseTree();
        return;
    }
    // The node is cut out of its parent's chain before the walk frees it. Each node the walk
    // visits loses its cached chain ends and child index and goes back to the free list.
    detach(ref);
    treefile::forEachInFileOrder(nodes_, ref, [this](TXMLNodeRef freed, TXMLNode&) {
        const auto key = static_cast<std::uint32_t>(freed);
        childIndexes_.erase(key);
        lastProps_.erase(key);
        lastChildren_.erase(key);
        nodes_.release(freed);
    });
}

void TXML::releaseTree()
{
    // Every cached end and index refers to nodes of the old tree, so all of them are cleared
    // together with the nodes.
    root_ = TXMLNodeRef::none;
    childIndexes_.clear();
    lastProps_.clear();
    lastChildren_.clear();
    nodes_.clear();
}

void TXML::detach(TXMLNodeRef ref)
{
    const TXMLNodeRef parentRef = nodes_.at(ref)->parent;
    const auto key = static_cast<std::uint32_t>(parentRef);
    // Made again at the next lookup.
    childIndexes_.erase(key);
    lastProps_.erase(key);
    lastChildren_.erase(key);
    // The node's predecessor in its chain ends the chain from now on.
    auto cutFrom = [this, ref](TXMLNodeRef& first) {
        if (first == ref) {
            first = TXMLNodeRef::none;
            return true;
        }
        for (TXMLNode* n = node(first); n; n = node(n->next))
            if (n->next == ref) {
                n->next = TXMLNodeRef::none;
                return true;
            }
        return false;
    };
    if (TXMLNode* parent = node(parentRef)) {
        // A node sits in either the property chain or the child chain, so the child chain is
        // searched only when the node is not found among the properties.
        if (!cutFrom(parent->firstProp))
            cutFrom(parent->firstChild);
    } else {
        cutFrom(root_);
    }
}

} // namespace vk
