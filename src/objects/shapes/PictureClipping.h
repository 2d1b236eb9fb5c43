#pragma once
// How the picture objects leave out the straight lines drawn above them:
// while a measurement runs, the later lines of the page that meet the area
// are listed, and the screen clip is the object's region less theirs.

#include "win/kernel/WinTypes.h"

class CDisplayObjectInfo;

namespace win {
class CDC;
}

// Rebuilds the object's overlap list with the later, non-transparent lines that meet the area; empty in
// layout-change mode and while nothing is measured.
void CollectOverlappingLines(CDisplayObjectInfo& object, const RECT& area);
// The object's region less those of its listed lines, moved by the layout's scroll position, as the clip.
void ClipToRegionLessLines(win::CDC& dc, const CDisplayObjectInfo& object);
