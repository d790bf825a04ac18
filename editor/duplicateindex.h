#pragma once
// Finding puzzles whose texts are the same or of which one contains the other, without
// testing every pair. The texts are normalised (blanks, hyphens and control characters
// dropped, ANSI upper-cased); equal texts form a group; every substring of every distinct
// text is looked up in a hash of the distinct texts, which links each group with the groups
// it contains. The walk then visits exactly the hits of the plain walk over all pairs
// (1,2), (1,3), ..., (Count-1, Count), in the same order.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vk {

// A puzzle text without blanks, hyphens and characters below 33, ANSI upper-cased.
std::string NormalisedPuzzleText(std::string_view text);
// The pair test of the plain walk: equal, or one occurs in the other (an empty text occurs
// in none, but two empty texts are equal).
bool TextsOverlap(std::string_view a, std::string_view b);

class DuplicateIndex {
public:
    // Builds the index of texts[0..n-1], which stand for puzzles 1..n. Returns false when
    // stop turned true before the end (the index is then empty).
    bool build(std::vector<std::string> texts, const std::atomic<bool>& stop);

    int count() const { return static_cast<int>(group_.size()); }
    // The first hit after the pair (i, j) in walk order, with 1 <= i < j <= count(); pass
    // (1, 1) to start. {0, 0} when the walk has ended.
    std::pair<int, int> next(int i, int j);

private:
    // Partners k > i of puzzle i, ascending.
    const std::vector<int>& partnersOf(int i);

    std::vector<std::string> texts_;       // by distinct text (group)
    std::vector<int> group_;               // group of puzzle p (index p - 1)
    std::vector<std::vector<int>> members_; // puzzles of each group, ascending
    std::vector<std::vector<int>> linked_;  // groups that contain or are contained in each group
    int partnersFor_ = 0;
    std::vector<int> partners_;
};

} // namespace vk
