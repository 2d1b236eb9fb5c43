#include "ui/frame/TrackerResources.h"

namespace {

struct CursorShape {
    int resourceId;
    int standardId;
};

constexpr CursorShape kShapes[] = {
    { TrackerResources::kCursorNorthWestSouthEast, win::IDC_SIZENWSE },
    { TrackerResources::kCursorNorthEastSouthWest, win::IDC_SIZENESW },
    { TrackerResources::kCursorNorthSouth, win::IDC_SIZENS },
    { TrackerResources::kCursorWestEast, win::IDC_SIZEWE },
    { TrackerResources::kCursorMove, win::IDC_SIZEALL },
    { TrackerResources::kCursorEndPoint, win::IDC_CROSS },
};

TrackerResources Make()
{
    TrackerResources made;
    made.hatchBrush.CreatePatternBrush({ 0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88 });
    made.dottedPen.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    const int byHit[10] = { TrackerResources::kCursorNorthWestSouthEast, TrackerResources::kCursorNorthEastSouthWest,
        TrackerResources::kCursorNorthWestSouthEast, TrackerResources::kCursorNorthEastSouthWest,
        TrackerResources::kCursorNorthSouth, TrackerResources::kCursorWestEast, TrackerResources::kCursorNorthSouth,
        TrackerResources::kCursorWestEast, TrackerResources::kCursorMove, TrackerResources::kCursorMove };
    for (int hit = 0; hit < 10; ++hit)
        made.cursorIds[hit] = byHit[hit];
    made.endPointCursor = TrackerResources::LoadCursor(TrackerResources::kCursorEndPoint);
    return made;
}

} // namespace

const TrackerResources& TrackerResources::Get()
{
    // Made once, under the lock of a static's first use.
    static const TrackerResources shared = Make();
    return shared;
}

win::HCURSOR TrackerResources::LoadCursor(int resourceId)
{
    for (const CursorShape& shape : kShapes) {
        if (shape.resourceId == resourceId)
            return win::LoadStandardCursor(shape.standardId);
    }
    return nullptr;
}

win::HCURSOR TrackerResources::CursorOfHit(int hit) const
{
    return hit >= 0 && hit < 10 ? LoadCursor(cursorIds[hit]) : nullptr;
}
