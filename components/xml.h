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
#include <variant>
#include <vector>

namespace vk {

// A name or value block: its bytes (the length is their count). A block of a tree read from a
// file points into the file's bytes, which the store keeps, so that a large package is held
// once and not twice; every other block holds its own copy.
class TXMLBlob {
public:
    TXMLBlob() = default;
    TXMLBlob(std::string bytes) : bytes_(std::move(bytes)) {}
    TXMLBlob(std::string_view bytes) : bytes_(std::string(bytes)) {}
    TXMLBlob(const char* bytes) : bytes_(std::string(bytes)) {}
    // A block whose bytes stay where they are; they must outlive it.
    static TXMLBlob borrowed(std::string_view bytes)
    {
        TXMLBlob blob;
        blob.bytes_ = bytes;
        return blob;
    }

    std::string_view view() const
    {
        return std::visit([](const auto& bytes) { return std::string_view(bytes); }, bytes_);
    }
    std::size_t size() const { return view().size(); }

private:
    std::variant<std::string, std::string_view> bytes_;
};

struct TXMLNode;

// The child elements of one element by name, in chain order: indexed lookups and counts take
// constant time however many siblings there are. Made on the first lookup, kept up to date
// by appends and dropped when a chain is cut.
using TXMLChildIndex = std::unordered_map<std::string_view, std::vector<TXMLNode*>>;

// One element or property. The store owns every node; callers only follow the links.
struct TXMLNode {
    std::optional<TXMLBlob> name;  // tag of an element, key of a property
    std::optional<TXMLBlob> value; // bytes of a property; an element's value is empty
    TXMLNode* parent = nullptr;
    TXMLNode* firstProp = nullptr;
    TXMLNode* firstChild = nullptr;
    TXMLNode* next = nullptr;

    // Link flags, computed when the node is saved.
    std::uint8_t hasName = 0;
    std::uint8_t hasParent = 0;
    std::uint8_t hasValue = 0;
    std::uint8_t hasProps = 0;
    std::uint8_t hasChildren = 0;
    std::uint8_t hasNext = 0;
    std::uint32_t serial = 0; // number the last save gave the node
    std::array<std::uint8_t, 8> reserved{}; // kept from the file, written back unchanged

    // Ends of the two chains, so that appending never walks them.
    TXMLNode* lastProp = nullptr;
    TXMLNode* lastChild = nullptr;
    mutable std::unique_ptr<TXMLChildIndex> childIndex;
};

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

    TXMLNode* Root() const { return root_; }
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
    static int countChildren(const TXMLNode* element, std::string_view name);
    // The last property of exactly that name, or null.
    static TXMLNode* findProp(const TXMLNode* element, std::string_view name);
    TXMLNode* findNode(TXMLNode* start, std::string_view elementPath) const;
    // The n-th (from 1) child element of exactly that name, or null.
    static TXMLNode* findChild(const TXMLNode* element, std::string_view name, int n);
    static int siblingIndex(const TXMLNode* element);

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
    std::optional<std::string> saveToBytes();
    // A file that cannot be read, is larger than maxFileSize or is damaged leaves the store
    // empty and returns false.
    bool loadFromFile(const QString& fileName);
    enum class LoadOutcome { Loaded, Unreadable, Damaged };
    // The same with a limit of the caller's and the kind of failure. A file is damaged unless
    // its tree uses every byte of it; the start of a large file is looked at first, so that one
    // whose tree ends early or whose lengths point past its end is refused before it is read.
    LoadOutcome loadTreeFile(const QString& fileName, std::uint64_t maxBytes);
    // Why the last saveToFile or loadFromFile failed: one German sentence (Windows-1252).
    const std::string& lastFileError() const { return lastFileError_; }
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
    void storeValue(TXMLNode* start, std::string_view path, TXMLBlob value);
    void detach(TXMLNode* node);

    std::uint32_t nodeSerial_ = 0;
    TXMLNode* root_ = nullptr;
    std::string fileBytes_; // the loaded file, into which its tree's blocks point
    std::string lastFileError_;
};

} // namespace vk
