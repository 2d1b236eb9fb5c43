/*
 * Fills the box with dash styles instead of line types, in the same packed item data that the
 * inherited drawing reads.
 */
#include "objects/shapes/HLinePatternCb2.h"

#include "objects/shapes/LineTypeToPen.h"

void HLinePatternCb2::FillItems()
{
    for (int dashIndex = 0; dashIndex < kDashStyles; ++dashIndex) {
        const int index = AddString("");
        SetItemData(index, (kDashedPen << 16) | DWORD(DashIndexToPenStyle(dashIndex)));
    }
}
