#pragma once
// The rectangle tracker's geometry as pure functions: the handle table, the
// opposite sides, the coordinates a hit moves, the line test, and the
// square, aspect-ratio and line-snapping rules of a drag.

#include "core/RectGeometry.h"
#include "win/kernel/WinTypes.h"

namespace TrackerGeometry {

// Coordinates of a rectangle by index.
enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

struct HandleInfo {
    Side xFrom;
    Side yFrom;
    int centreX;
    int centreY;
    int offsetX;
    int offsetY;
    int invertedX;
    int invertedY;
};
// Hit codes 0 to 7.
const HandleInfo& Handle(int hit);

struct OppositeSide {
    Side side;
    int sign;
};
const OppositeSide& Opposite(Side side);

LONG& Coordinate(RECT& rect, Side side);
LONG Coordinate(const RECT& rect, Side side);

using RectGeometry::Contains;
using RectGeometry::Height;
using RectGeometry::Inflated;
using RectGeometry::Normalised;
using RectGeometry::SameRect;
using RectGeometry::Width;

// The handle the user grabbed, as it lies on a rectangle turned inside out.
int NormalisedHit(int hit, const RECT& rect);

// The coordinates a hit moves (hit 8 moves left and top); null for an axis it leaves.
struct Moved {
    LONG* x = nullptr;
    LONG* y = nullptr;
};
Moved MovedCoordinates(int hit, RECT& rect);
// The current value of the moved coordinates; the middle of an axis the hit leaves.
POINT ReferencePoint(int hit, const RECT& rect);

// Whether the line passes through the square from (x - half, y - half)
// included to (x + half, y + half) excluded, walked pixel by pixel.
bool LineMeetsSquare(POINT from, POINT to, POINT centre, int half);

// The drag rules by hit code: the aspect ratio of the start rectangle, a
// square of the larger extent, and a line snapped level or upright.
void KeepAspectRatio(int hit, RECT& rect, const RECT& start);
void KeepSquare(int hit, RECT& rect);
void SnapLine(int hit, RECT& rect);

} // namespace TrackerGeometry
