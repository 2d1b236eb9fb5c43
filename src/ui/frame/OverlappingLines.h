#pragma once
// The straight lines placed above an object while a measurement runs: the
// meters leave their regions out when they copy their picture to the screen,
// the text boxes draw them again into theirs, so that they stay visible.

#include <vector>

class CDisplayObjectInfo;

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

} // namespace overlapping_lines
