#include "xml.h"

#include "components/bmpbytes.h"
#include "components/xmlfile.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace vk {

using namespace vk::literals;

namespace {

std::string_view nameOf(const TXMLNode* node)
{
    return node->name ? node->name->view() : std::string_view();
}

std::string_view trimControls(std::string_view text)
{
    auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControl(text.back()))
        text.remove_suffix(1);
    return text;
}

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
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(negative ? (0 - magnitude) : magnitude);
    return static_cast<std::int32_t>(bits);
}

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

// Reading takes the first property whose name matches case-blind.
TXMLNode* findPropCaseBlind(const TXMLNode* element, std::string_view name)
{
    for (TXMLNode* prop = element->firstProp; prop; prop = prop->next)
        if (ansiEqualsIgnoreCase(nameOf(prop), name))
            return prop;
    return nullptr;
}

// The element's children of that name in chain order, or null when it has none.
const std::vector<TXMLNode*>* childrenNamed(const TXMLNode* element, std::string_view name)
{
    if (!element->childIndex) {
        auto index = std::make_unique<TXMLChildIndex>();
        for (TXMLNode* child = element->firstChild; child; child = child->next)
            (*index)[nameOf(child)].push_back(child);
        element->childIndex = std::move(index);
    }
    const auto found = element->childIndex->find(name);
    return found == element->childIndex->end() ? nullptr : &found->second;
}

TXMLNode* newNode(TXMLNode* parent, std::string_view name, TXMLBlob value)
{
    auto* node = new TXMLNode;
    node->name.emplace(name);
    node->value.emplace(std::move(value));
    node->parent = parent;
    return node;
}

} // namespace

TXML::~TXML()
{
    treefile::freeChain(root_);
}

TXMLNode* TXML::createRoot(std::string_view name)
{
    freeNodes(root_);
    root_ = newNode(nullptr, name, TXMLBlob());
    return root_;
}

TXMLNode* TXML::addElement(TXMLNode* parent, std::string_view name)
{
    if (!parent)
        return nullptr;
    TXMLNode* node = newNode(parent, name, TXMLBlob());
    (parent->lastChild ? parent->lastChild->next : parent->firstChild) = node;
    parent->lastChild = node;
    if (parent->childIndex)
        (*parent->childIndex)[nameOf(node)].push_back(node);
    return node;
}

void TXML::addProp(TXMLNode* element, std::string_view name, TXMLBlob value)
{
    if (!element)
        return;
    TXMLNode* node = newNode(element, name, std::move(value));
    (element->lastProp ? element->lastProp->next : element->firstProp) = node;
    element->lastProp = node;
}

void TXML::setProp(TXMLNode* start, std::string_view path, std::string_view text)
{
    storeValue(start, path, blobFromString(text));
}

void TXML::setBinaryProp(TXMLNode* start, std::string_view path, const MemoryStream& stream)
{
    storeValue(start, path, blobFromStream(stream));
}

void TXML::storeValue(TXMLNode* start, std::string_view path, TXMLBlob value)
{
    const std::vector<std::string> components = splitPath(path);
    // Writers resolve the element path even when it is empty; it then names a child with an empty name.
    TXMLNode* element = findNode(start, joinElementPath(components));
    if (!element)
        return;
    if (TXMLNode* prop = findProp(element, components.back()))
        prop->value = std::move(value);
    else
        addProp(element, components.back(), std::move(value));
}

TXMLNode* TXML::elementForReading(TXMLNode* start, const std::vector<std::string>& components) const
{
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
        return prop->value ? prop->value->view() : std::string_view();
    } catch (const std::exception& e) {
        messageBox(applicationTitle(),
                   QStringLiteral("Ausnahme in xml.getBinaryProp: %1/%2")
                       .arg(QString::fromLatin1(exceptionClassName(e)), fromAnsi(e.what())));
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
    if (components.size() == 1)
        return countChildren(start, path);
    TXMLNode* element = resolveElement(start, components, components.size() - 1);
    return element ? countChildren(element, components.back()) : 0;
}

int TXML::countChildren(const TXMLNode* element, std::string_view name)
{
    if (!element)
        return 0;
    const std::vector<TXMLNode*>* named = childrenNamed(element, name);
    return named ? static_cast<int>(named->size()) : 0;
}

TXMLNode* TXML::findProp(const TXMLNode* element, std::string_view name)
{
    TXMLNode* found = nullptr;
    for (TXMLNode* prop = element->firstProp; prop; prop = prop->next)
        if (nameOf(prop) == name)
            found = prop;
    return found;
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
    for (std::size_t i = 0; i < count && current; ++i)
        current = findChild(current, stripIndex(components[i]), pathIndex(components[i]));
    return current;
}

TXMLNode* TXML::findChild(const TXMLNode* element, std::string_view name, int n)
{
    if (!element || n < 1)
        return nullptr;
    // The n-th of that name is the one whose sibling index is n - 1.
    const std::vector<TXMLNode*>* named = childrenNamed(element, name);
    return named && static_cast<std::size_t>(n) <= named->size() ? (*named)[static_cast<std::size_t>(n) - 1] : nullptr;
}

int TXML::siblingIndex(const TXMLNode* element)
{
    if (!element || !element->parent)
        return 0;
    int earlier = 0;
    for (const TXMLNode* child = element->parent->firstChild; child && child != element; child = child->next)
        if (nameOf(child) == nameOf(element))
            ++earlier;
    return earlier;
}

std::string TXML::nodeName(const TXMLNode* node)
{
    return node && node->name ? std::string(node->name->view()) : std::string();
}

std::string TXML::nodeValue(const TXMLNode* node)
{
    return node && node->value ? std::string(node->value->view()) : std::string();
}

std::unique_ptr<MemoryStream> TXML::blobToStream(const TXMLNode* node)
{
    return std::make_unique<MemoryStream>(nodeValue(node));
}

QImage TXML::blobToBitmap(const TXMLNode* node)
{
    return decodeBmp(node && node->value ? node->value->view() : std::string_view());
}

std::vector<std::string> TXML::splitPath(std::string_view path)
{
    std::vector<std::string> components;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t dot = path.find('.', begin);
        components.emplace_back(path.substr(begin, dot == std::string_view::npos ? dot : dot - begin));
        if (dot == std::string_view::npos)
            return components;
        begin = dot + 1;
    }
}

std::string TXML::stripIndex(std::string_view component)
{
    return std::string(component.substr(0, component.find('[')));
}

std::int32_t TXML::pathIndex(std::string_view component)
{
    const std::size_t open = component.find('[');
    const std::size_t close = component.find(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return 1;
    const std::string_view text = trimControls(component.substr(open + 1, close - open - 1));
    if (auto n = parseInt32(text))
        return *n;
    throw ConvertError("'" + std::string(text) + std::string("' ist kein gültiger Integerwert"_ansi));
}

std::optional<std::string> TXML::saveToBytes()
{
    nodeSerial_ = 0;
    return treefile::write(root_, nodeSerial_);
}

bool TXML::saveToFile(const QString& fileName)
{
    lastFileError_.clear();
    const std::optional<std::string> bytes = saveToBytes();
    if (!bytes) {
        lastFileError_ = "Der Baum ist zu tief verschachtelt, um gespeichert zu werden.";
        return false;
    }
    const SaveResult saved = saveFileSafely(fileName, *bytes);
    lastFileError_ = saved.reason;
    return saved.ok;
}

bool TXML::loadFromBytes(std::string_view bytes)
{
    freeNodes(root_);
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
    freeNodes(root_);
    fileBytes_ = std::move(bytes);
    try {
        root_ = treefile::read(fileBytes_, maxFileDepth);
    } catch (const std::bad_alloc&) {
        root_ = nullptr;
    }
    if (!root_)
        fileBytes_ = std::string();
    return root_ != nullptr;
}

bool TXML::loadFromFile(const QString& fileName)
{
    return loadTreeFile(fileName, maxFileSize) == LoadOutcome::Loaded;
}

TXML::LoadOutcome TXML::loadTreeFile(const QString& fileName, std::uint64_t maxBytes)
{
    lastFileError_.clear();
    freeNodes(root_);
    const auto damaged = [this] {
        lastFileError_ = "Die Datei ist besch\xE4" "digt.";
        return LoadOutcome::Damaged;
    };
    const auto unreadable = [this](const ReadResult& read) {
        lastFileError_ = read.reason;
        return LoadOutcome::Unreadable;
    };
    // The start of a large file can show that it is damaged: a tree that ends before the file
    // does (a file of zeros is one empty record and the rest) or a length past the file's end.
    constexpr std::uint64_t startBytes = 64 * 1024;
    const auto size = static_cast<std::uint64_t>(QFileInfo(fileName).size());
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
    detach(node);
    treefile::freeChain(node);
}

void TXML::detach(TXMLNode* node)
{
    if (node == root_) {
        root_ = nullptr;
        fileBytes_ = std::string(); // nothing points into the file any more
        return;
    }
    if (node->parent)
        node->parent->childIndex.reset(); // made again at the next lookup
    // The node's predecessor in its chain ends the chain from now on.
    auto cutFrom = [node](TXMLNode*& first, TXMLNode*& last) {
        if (first == node) {
            first = last = nullptr;
            return true;
        }
        for (TXMLNode* n = first; n; n = n->next)
            if (n->next == node) {
                n->next = nullptr;
                last = n;
                return true;
            }
        return false;
    };
    TXMLNode* noLast = nullptr;
    if (node->parent) {
        if (!cutFrom(node->parent->firstProp, node->parent->lastProp))
            cutFrom(node->parent->firstChild, node->parent->lastChild);
    } else {
        cutFrom(root_, noLast);
    }
}

} // namespace vk
