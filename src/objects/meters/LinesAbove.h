#pragma once
// Straight lines placed above an object on its page: collected on a full
// paint into the object's overlap list, and left out of the screen's clip
// when the object copies its picture, so they stay visible.

class CDisplayObjectInfo;

namespace win {
class CDC;
} // namespace win

namespace lines_above {

// The later "直線" objects of the page whose rectangles meet the object's, while a measurement runs outside
// layout-change mode; the list is emptied otherwise.
void CollectInto(CDisplayObjectInfo& object);
// Their hit regions, moved by the page's scroll position, out of the context's clip.
void ExcludeFromClip(const CDisplayObjectInfo& object, win::CDC& screen);

} // namespace lines_above
