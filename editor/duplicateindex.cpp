/*
 * Builds the duplicate index in three passes and answers the walk from it. build upper-cases each
 * text and merges equal texts into groups through a hash map. It then hashes every proper
 * substring of every distinct text, one character at a time, and looks each one up in TextTable,
 * an open-addressed table of the distinct texts; each group found inside another is recorded once
 * per container as a two-way link. partnersOf collects, for one puzzle, the later puzzles of its
 * own group and of every linked group, and keeps the last answer. next walks the puzzles in order
 * and returns the first partner after j.
 */
#include "editor/duplicateindex.h"

#include "platform/text.h"

#include <algorithm>
#include <unordered_map>

namespace vk {

namespace {

constexpr std::uint64_t HashBase = 0x100000001B3ULL;

// Open addressing over 64-bit polynomial hashes of the distinct texts; equal hashes are
// told apart by comparing the texts.
class TextTable {
public:
    explicit TextTable(const std::vector<std::string>& texts) : texts_(texts)
    {
        // The slot count is a power of two and at least twice the number of texts. This lets mask_
        // wrap indexes and keeps at least half the slots empty, which ends every probe; 20 texts
        // give 64 slots.
        std::size_t size = 16;
        while (size < texts.size() * 2)
            size *= 2;
        mask_ = size - 1;
        slots_.assign(size, Slot{});
        for (std::size_t g = 0; g < texts.size(); ++g) {
            std::uint64_t h = 0;
            for (char c : texts[g])
                h = step(h, c);
            std::size_t s = slotOf(h);
            // Linear probing: the index steps to the next slot and wraps through mask_.
            while (slots_[s].group >= 0)
                s = (s + 1) & mask_;
            slots_[s] = {h, static_cast<int>(g)};
        }
    }

    // Adding 1 to each byte keeps a zero byte from leaving the hash unchanged. The hash is built
    // one character at a time so build can extend a substring's hash without starting over;
    // unsigned arithmetic wraps modulo 2^64.
    static std::uint64_t step(std::uint64_t h, char c) { return h * HashBase + static_cast<unsigned char>(c) + 1; }

    // Every group whose text is the substring with hash h.
    template <typename F>
    void find(std::uint64_t h, std::string_view substring, F&& found) const
    {
        // A probe stops at the first empty slot. A hash match alone is not trusted, so the texts
        // are compared as well.
        for (std::size_t s = slotOf(h); slots_[s].group >= 0; s = (s + 1) & mask_)
            if (slots_[s].hash == h && texts_[static_cast<std::size_t>(slots_[s].group)] == substring)
                found(slots_[s].group);
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        int group = -1;
    };
    // High bits are folded into the low ones before masking, because the mask keeps only the low
    // bits.
    std::size_t slotOf(std::uint64_t h) const { return static_cast<std::size_t>((h ^ (h >> 29)) & mask_); }

    // This is a reference to the caller's vector, so the table must not outlive it; in build it
    // refers to texts_.
    const std::vector<std::string>& texts_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

} // namespace

std::string NormalisedPuzzleText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // The unsigned byte is tested so that bytes above 127 are kept, while the blank and the
        // control characters are dropped.
        if (b < 33 || c == '-')
            continue;
        out += static_cast<char>(ansiUpper(b));
    }
    return out;
}

bool TextsOverlap(std::string_view a, std::string_view b)
{
    const std::string ua = ansiUpper(a);
    const std::string ub = ansiUpper(b);
    // Equality is checked before the empty test, so two empty texts count as equal. An empty text
    // and a non-empty one never overlap, even though find("") would match at 0.
    if (ua == ub)
        return true;
    if (ua.empty() || ub.empty())
        return false;
    return ub.find(ua) != std::string::npos || ua.find(ub) != std::string::npos;
}

bool DuplicateIndex::build(std::vector<std::string> texts, const std::atomic<bool>& stop)
{
    *this = DuplicateIndex();
    // Texts are compared as the pair test compares them: upper-cased once more.
    std::unordered_map<std::string, int> groupOfText;
    group_.reserve(texts.size());
    for (std::size_t p = 0; p < texts.size(); ++p) {
        std::string text = ansiUpper(texts[p]);
        // emplace inserts only on the first occurrence of a text. The new group's id is the size
        // of texts_ before the insert, so groups are numbered in order of first appearance.
        const auto [it, added] = groupOfText.emplace(std::move(text), static_cast<int>(texts_.size()));
        if (added) {
            texts_.push_back(it->first);
            members_.emplace_back();
        }
        group_.push_back(it->second);
        // Puzzles are visited in ascending order, so each members_ list stays sorted, which the
        // upper_bound in partnersOf relies on.
        members_[static_cast<std::size_t>(it->second)].push_back(static_cast<int>(p) + 1);
    }
    groupOfText.clear();

    // Records which lengths occur among the distinct texts, so substrings of a length that no text
    // has skip the table lookup.
    std::vector<bool> lengthUsed(1, false);
    for (const auto& t : texts_) {
        if (t.size() >= lengthUsed.size())
            lengthUsed.resize(t.size() + 1, false);
        lengthUsed[t.size()] = true;
    }

    const TextTable table(texts_);
    linked_.assign(texts_.size(), {});
    std::vector<std::pair<int, int>> edges; // (container, contained)
    // seenBy[f] == g means group f is already recorded as contained in g. The vector never needs
    // resetting, because each g is a new value.
    std::vector<std::size_t> seenBy(texts_.size(), SIZE_MAX);
    for (std::size_t g = 0; g < texts_.size(); ++g) {
        // The stop flag is checked once every 256 groups. On stop the index is emptied before
        // returning false.
        if ((g & 255) == 0 && stop.load(std::memory_order_relaxed)) {
            *this = DuplicateIndex();
            return false;
        }
        const std::string& t = texts_[g];
        // Proper substrings only: the text itself is its own group.
        for (std::size_t from = 0; from < t.size(); ++from) {
            std::uint64_t h = 0;
            for (std::size_t to = from; to < t.size(); ++to) {
                h = TextTable::step(h, t[to]);
                const std::size_t length = to - from + 1;
                // The full text would only find its own group, and equal texts already share that
                // group.
                if (length == t.size() || !lengthUsed[length])
                    continue;
                table.find(h, std::string_view(t).substr(from, length), [&](int found) {
                    // A group that occurs several times in t, as "AB" does in "ABAB", gets only
                    // one edge.
                    if (seenBy[static_cast<std::size_t>(found)] != g) {
                        seenBy[static_cast<std::size_t>(found)] = g;
                        edges.emplace_back(static_cast<int>(g), found);
                    }
                });
            }
        }
    }
    // Links go both ways so the walk finds a pair whichever of its two puzzles comes first.
    for (const auto& [container, contained] : edges) {
        linked_[static_cast<std::size_t>(container)].push_back(contained);
        linked_[static_cast<std::size_t>(contained)].push_back(container);
    }
    return true;
}

const std::vector<int>& DuplicateIndex::partnersOf(int i)
{
    // next asks again for the same i on each call while j advances, so the last answer is reused.
    if (partnersFor_ == i)
        return partners_;
    partnersFor_ = i;
    partners_.clear();
    // Puzzle numbers are 1-based while group_ is 0-based, so i must lie in 1..count().
    const int g = group_[static_cast<std::size_t>(i) - 1];
    auto take = [&](int group) {
        const auto& m = members_[static_cast<std::size_t>(group)];
        // Only puzzles numbered above i are taken: for members {2, 5, 9} and i = 5, only 9.
        partners_.insert(partners_.end(), std::upper_bound(m.begin(), m.end(), i), m.end());
    };
    take(g);
    for (int other : linked_[static_cast<std::size_t>(g)])
        take(other);
    // The lists gathered from several groups are sorted together so next can use upper_bound past
    // j.
    std::sort(partners_.begin(), partners_.end());
    return partners_;
}

std::pair<int, int> DuplicateIndex::next(int i, int j)
{
    const int n = count();
    if (i < 1)
        i = 1;
    // The loop stops at n because the last puzzle has no later partner. For i = 2 and j = 4 it
    // returns the first partner of 2 above 4. If there is none, it moves on to i = 3 with j = 3,
    // so any partner of 3 counts.
    while (i < n) {
        const auto& partners = partnersOf(i);
        const auto it = std::upper_bound(partners.begin(), partners.end(), j);
        if (it != partners.end())
            return {i, *it};
        ++i;
        j = i;
    }
    return {0, 0};
}

} // namespace vk
