#pragma once
// The straight lines placed above a meter object: while a measurement runs
// the object leaves their regions out when it copies its picture to the
// screen, so that they stay visible over it.

#include <vector>

class CDisplayObjectInfo;

namespace win {
class CDC;
}

namespace overlapping_lines {

struct Found {
    // Page indexes of the later "直線" objects whose pixels meet the object's.
    std::vector<int> indexes;
    // A line of the page, transparent or not, covers the object's centre.
    bool coversCentre = false;
};

// Which lines go into the list: the meters' digital objects leave transparent lines out, the round meter
// takes every line.
enum class Taking { kOpaqueLines, kEveryLine };

// Nothing outside a measurement, in layout-change mode, or for an object of no layout.
Found Find(const CDisplayObjectInfo& object, Taking taking = Taking::kOpaqueLines);
// The hit regions of the object's overlap list, moved by minus the view's scroll position, out of the clipping.
void Exclude(const CDisplayObjectInfo& object, win::CDC* dc);

} // namespace overlapping_lines
