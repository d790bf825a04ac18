#pragma once
// What the overview window shows: the index pane (title, order links, shortcuts) and the list
// pane (headings and one line per puzzle) for one order of the overview records.
//
// Links and anchors are named by group number ("shortcut_3" jumps to "bereich_3"), never by
// category: the view keeps only 32 bytes of a name, so long categories that begin alike
// would otherwise meet under one name. A category link of the alphabetical order is named by
// its puzzle's number ("hyper_17").
#include "editor/overviewrecords.h"

#include <string>
#include <vector>

namespace vk {

class TLightHTML;

// The heading keys of one build: group g (1-based) is groupKeys[g - 1], a block's first
// number, a category or a letter.
struct OverviewGroups {
    int mode = ByNumber;
    std::vector<std::string> keys;
    // Group number of a key, or 0.
    int groupOf(const std::string& key) const;
};

// Fills both panes (which the caller has cleared) from records sorted by mode (the end record
// last), the list pane a slice at a time: a full puzzle file gives the list pane more than half
// a million words, and the window goes on painting between slices. The index pane is filled
// and the groups are known as soon as the fill is made. The records are read, not copied: the
// owner keeps them unchanged until the fill is done or dropped.
class OverviewFill {
public:
    OverviewFill(TLightHTML& indexPane, TLightHTML& listPane, const std::vector<TDGdata>& records, int mode);

    // Adds the lines of the next records, at most count of them; true once all are in.
    bool fillSome(std::size_t count);
    bool done() const;
    const OverviewGroups& groups() const { return groups_; }

private:
    TLightHTML& listPane_;
    const std::vector<TDGdata>& records_;
    int mode_;
    OverviewGroups groups_;
    std::size_t next_ = 0; // position of the next record to add
    std::string key_;      // key of the group being filled
    int group_ = 0;
};

} // namespace vk
