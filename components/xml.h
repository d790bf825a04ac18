#pragma once
// The tree store: an in-memory tree of named elements and properties, addressed by dotted
// paths ("KlangsetInfo.version", "xml.binfiles.file[2].bin"), saved to and loaded from the
// binary tree file. Sound sets and install packages are such files.
//
// All names, paths and values are Windows-1252 bytes. Element names compare exactly; on
// reading, property names compare case-blind under the ANSI rules.
#include "components/memorystream.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vk {

// A value to be stored: its bytes (the length is their count). The store keeps a copy, or the
// string itself when a large one is handed over.
class TXMLBlob {
public:
    TXMLBlob() = default;
    TXMLBlob(std::string bytes) : bytes_(std::move(bytes)) {}
    TXMLBlob(std::string_view bytes) : bytes_(bytes) {}
    TXMLBlob(const char* bytes) : bytes_(bytes) {}

    std::string_view view() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    // Hands the bytes over, so that a large value is not copied into the store.
    std::string take() && { return std::move(bytes_); }

private:
    std::string bytes_;
};

// A node reference: the number of a node in its store; none is no node. Links are numbers, not
// pointers, so that a tree of many small entries weighs little beside the bytes it holds.
enum class TXMLNodeRef : std::uint32_t { none = 0 };

// One element or property. The store owns every node; callers follow the links through
// TXML::node. A node keeps its address until it is released.
struct TXMLNode {
    // Tag of an element, key of a property; empty and absent (no block in the file) differ.
    std::string_view name() const { return {nameBytes, nameLength}; }
    bool hasName() const { return nameBytes != nullptr; }
    // Bytes of a property; an element's value is empty.
    std::string_view value() const { return {valueBytes, valueLength}; }
    bool hasValue() const { return valueBytes != nullptr; }

    // The blocks' bytes lie in the loaded file or in the store's own copies; null when absent.
    const char* nameBytes = nullptr;
    const char* valueBytes = nullptr;
    std::uint32_t nameLength = 0;
    std::uint32_t valueLength = 0;
    TXMLNodeRef parent = TXMLNodeRef::none;
    TXMLNodeRef firstProp = TXMLNodeRef::none;
    TXMLNodeRef firstChild = TXMLNodeRef::none;
    TXMLNodeRef next = TXMLNodeRef::none;
};

// The nodes of one store, made in chunks (no allocation per node, addresses stay put) and
// numbered from 1. A released node is handed out again by the next add. Owns the blocks'
// bytes: those of a loaded file, which its tree's blocks point into, and a copy of each other
// block.
class TXMLNodes {
public:
    TXMLNodes() = default;
    ~TXMLNodes() { clear(); }
    TXMLNodes(const TXMLNodes&) = delete;
    TXMLNodes& operator=(const TXMLNodes&) = delete;

    TXMLNode* at(TXMLNodeRef ref) const
    {
        if (ref == TXMLNodeRef::none)
            return nullptr;
        const auto index = static_cast<std::uint32_t>(ref) - 1;
        return &chunks_[index >> chunkBits][index & (chunkSize - 1)];
    }
    // The number of a node of this store; none for null.
    TXMLNodeRef refOf(const TXMLNode* node) const;
    // A node without blocks or links.
    TXMLNodeRef add();
    // Gives up the node's own bytes and its number; its links are not followed.
    void release(TXMLNodeRef ref);
    // Releases every node and the file's bytes.
    void clear();

    // Takes the bytes of a file to be read; blocks may then point into fileBytes().
    void adoptFile(std::string bytes);
    std::string_view fileBytes() const { return file_; }
    // For the reader of the file: the tree needs only the bytes of its blocks, not the records
    // around them. keepFileBlock moves a block of the file, read last, down behind the blocks kept
    // before it and returns where it now lies; releaseReadBytes gives the memory of what lies
    // between the kept blocks and the first byte still to be read (readTo) back to the system;
    // finishFile ends the file's bytes behind the last kept block.
    std::string_view keepFileBlock(std::string_view block);
    void releaseReadBytes(std::size_t readTo);
    void finishFile();
    // Sets a block to a copy of bytes (or to the file's bytes, when they lie there), releasing
    // the bytes it held. Raises std::length_error beyond the 32-bit length a file can hold.
    void setName(TXMLNode& node, std::string_view bytes) { setBlock(node.nameBytes, node.nameLength, bytes); }
    void setValue(TXMLNode& node, std::string_view bytes) { setBlock(node.valueBytes, node.valueLength, bytes); }
    // The same, keeping a large value's own bytes instead of a copy.
    void setValue(TXMLNode& node, std::string&& bytes);

    // The 8 bytes a node read from a file kept; zero for every other node.
    using Reserved = std::array<std::uint8_t, 8>;
    Reserved reserved(TXMLNodeRef ref) const;
    void setReserved(TXMLNodeRef ref, const Reserved& bytes);

private:
    static constexpr unsigned chunkBits = 12;
    static constexpr std::uint32_t chunkSize = 1u << chunkBits;
    // Values from this length on are kept in the string handed over, smaller ones copied.
    static constexpr std::uint32_t keptWhole = 4096;

    bool inFile(const char* bytes) const;
    void setBlock(const char*& bytes, std::uint32_t& length, std::string_view source);
    void freeBlock(const char*& bytes, std::uint32_t& length);

    std::vector<std::unique_ptr<TXMLNode[]>> chunks_;
    std::vector<std::pair<const TXMLNode*, std::uint32_t>> chunksByAddress_; // chunk start, chunk number
    std::uint32_t used_ = 0;                   // numbers handed out so far
    TXMLNodeRef freed_ = TXMLNodeRef::none;     // released nodes, linked through next
    std::unordered_map<std::uint32_t, Reserved> reserved_; // only the nodes whose bytes are not zero
    std::unordered_map<const char*, std::unique_ptr<std::string>> keptStrings_; // by their bytes
    std::string file_;
    std::size_t kept_ = 0;     // bytes of the file's blocks kept at its start
    std::size_t released_ = 0; // up to where its memory was given back
};

// The child elements of one element by name, in chain order: indexed lookups and counts take
// constant time however many siblings there are. Made on the first lookup in a long chain,
// kept up to date by appends and dropped when the chain is cut.
using TXMLChildIndex = std::unordered_map<std::string_view, std::vector<TXMLNodeRef>>;

class TXML {
public:
    // Deepest nesting a tree file may have; deeper files are refused as damaged.
    static constexpr int maxFileDepth = 1000;
    // Largest tree file that is read; a larger one is refused unread. Sound sets, the largest
    // tree files, hold a few megabytes of sound.
    static constexpr qint64 maxFileSize = 256 * 1024 * 1024;

    TXML() = default;
    ~TXML();
    TXML(const TXML&) = delete;
    TXML& operator=(const TXML&) = delete;

    static std::string getVersion() { return "1.04"; }

    TXMLNode* Root() const { return nodes_.at(root_); }
    // The node a link names, or null.
    TXMLNode* node(TXMLNodeRef ref) const { return nodes_.at(ref); }
    std::uint32_t nodeSerial() const { return nodeSerial_; }

    // Building. createRoot releases any previous tree.
    TXMLNode* createRoot(std::string_view name);
    TXMLNode* addElement(TXMLNode* parent, std::string_view name);
    void addProp(TXMLNode* element, std::string_view name, TXMLBlob value);

    // Writers: a missing element stores nothing. A bad index raises ConvertError.
    void setProp(TXMLNode* start, std::string_view path, std::string_view text);
    void setBinaryProp(TXMLNode* start, std::string_view path, const MemoryStream& stream);

    // Readers: "" or null when the element or property is missing.
    std::string getProp(TXMLNode* start, std::string_view path) const;
    // Reports every error in a message box and returns null instead.
    std::unique_ptr<MemoryStream> getBinaryProp(TXMLNode* start, std::string_view path) const;
    // The same value without a copy: its bytes where the store holds them (for a loaded file,
    // inside the file's bytes), valid until the tree is changed or released. Errors as
    // getBinaryProp.
    std::optional<std::string_view> getBinaryView(TXMLNode* start, std::string_view path) const;
    // Raises GraphicsError when the value holds no valid BMP file.
    std::optional<QImage> getBitmapProp(TXMLNode* start, std::string_view path) const;

    int countElements(TXMLNode* start, std::string_view path) const;
    int countChildren(const TXMLNode* element, std::string_view name) const;
    // The last property of exactly that name, or null.
    TXMLNode* findProp(const TXMLNode* element, std::string_view name) const;
    TXMLNode* findNode(TXMLNode* start, std::string_view elementPath) const;
    // The n-th (from 1) child element of exactly that name, or null.
    TXMLNode* findChild(const TXMLNode* element, std::string_view name, int n) const;
    int siblingIndex(const TXMLNode* element) const;

    static std::string nodeName(const TXMLNode* node);
    static std::string nodeValue(const TXMLNode* node);
    static std::unique_ptr<MemoryStream> blobToStream(const TXMLNode* node);
    static QImage blobToBitmap(const TXMLNode* node);
    static TXMLBlob blobFromString(std::string_view text) { return TXMLBlob(text); }
    static TXMLBlob blobFromStream(const MemoryStream& stream) { return TXMLBlob(stream.bytes()); }

    static std::vector<std::string> splitPath(std::string_view path);
    static std::string stripIndex(std::string_view component);
    static std::int32_t pathIndex(std::string_view component);

    // Saving goes to a temporary file that replaces the target only when every byte reached
    // the disk; a failed save leaves the old file and returns false.
    bool saveToFile(const QString& fileName);
    std::string saveToBytes();
    // A file that cannot be read, is larger than maxFileSize or is damaged leaves the store
    // empty and returns false.
    bool loadFromFile(const QString& fileName);
    enum class LoadOutcome { Loaded, Unreadable, Damaged };
    // The same with a limit of the caller's and the kind of failure. A file is damaged unless
    // its tree uses every byte of it; the start of a large file is looked at first, so that one
    // whose tree ends early or whose lengths point past its end is refused before it is read.
    LoadOutcome loadTreeFile(const QString& fileName, std::uint64_t maxBytes);
    // Why the last saveToFile or loadFromFile failed: one German sentence, a name in it as spelled.
    const QString& lastFileError() const { return lastFileError_; }
    // False, with the store empty, unless the tree uses every byte.
    bool loadFromBytes(std::string_view bytes);
    // The same, keeping the bytes as the tree's storage instead of copying them.
    bool loadFromOwnedBytes(std::string bytes);

    // Releases the node with its properties, children and the nodes after it in its chain,
    // and cuts it out of its chain.
    void freeNodes(TXMLNode* node);

private:
    TXMLNode* resolveElement(TXMLNode* start, const std::vector<std::string>& components,
                             std::size_t count) const;
    TXMLNode* elementForReading(TXMLNode* start, const std::vector<std::string>& components) const;
    void storeValue(TXMLNode* start, std::string_view path, std::string_view value);
    TXMLNode* findPropCaseBlind(const TXMLNode* element, std::string_view name) const;
    TXMLNode* newNode(TXMLNodeRef parent, std::string_view name, std::string value);
    void append(TXMLNodeRef parent, TXMLNodeRef node, bool asProp);
    TXMLNodeRef chainEnd(TXMLNodeRef parent, bool props);
    const TXMLChildIndex* childIndex(const TXMLNode* element) const;
    void detach(TXMLNodeRef ref);
    void releaseTree();

    std::uint32_t nodeSerial_ = 0;
    TXMLNodes nodes_;
    TXMLNodeRef root_ = TXMLNodeRef::none;
    // Side tables, kept for long chains only: a short one is walked.
    mutable std::unordered_map<std::uint32_t, TXMLChildIndex> childIndexes_;
    std::unordered_map<std::uint32_t, TXMLNodeRef> lastProps_;
    std::unordered_map<std::uint32_t, TXMLNodeRef> lastChildren_;
    QString lastFileError_;
};

} // namespace vk
