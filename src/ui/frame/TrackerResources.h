#pragma once
// What every rectangle tracker shares for the program's run, made once when
// the first one needs it: the hatch brush, the dotted pen, the handle size
// and the cursors by hit code.

#include "win/kernel/Cursor.h"
#include "win/painting/CBrush.h"
#include "win/painting/CPen.h"

struct TrackerResources {
    // Cursor resources of the hit codes; the platform's standard shapes stand for them.
    static constexpr int kCursorNorthWestSouthEast = 30983;
    static constexpr int kCursorNorthEastSouthWest = 30984;
    static constexpr int kCursorNorthSouth = 30985;
    static constexpr int kCursorWestEast = 30986;
    static constexpr int kCursorMove = 30988;
    static constexpr int kCursorEndPoint = 25101;

    // Diagonal stripes.
    win::CBrush hatchBrush;
    win::CPen dottedPen;
    // No profile says otherwise here.
    int handleSize = 6;
    // By hit code 0 to 9.
    int cursorIds[10] = {};
    win::HCURSOR endPointCursor = nullptr;

    static const TrackerResources& Get();
    // The standard shape that stands for a cursor resource; null for another id.
    static win::HCURSOR LoadCursor(int resourceId);
    win::HCURSOR CursorOfHit(int hit) const;
};
