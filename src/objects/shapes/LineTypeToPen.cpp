/*
 * Translates line settings into GDI pen values through small tables whose order has to follow the
 * codes.
 */
#include "objects/shapes/LineTypeToPen.h"

#include "win/painting/GdiTypes.h"

#include <iterator>

void LineTypeToPen(int lineType, int* penStyle, int* penWidth)
{
    int style = PS_SOLID;
    int width = 1;
    if (lineType >= 1 && lineType <= 5) {
        // For the solid codes the code is itself the width: 3 gives a solid pen 3 wide.
        width = lineType;
    } else if (lineType >= 6 && lineType <= 9) {
        // Code 8 takes entry 2, PS_DASHDOT. The width stays 1, since GDI's simple pens show dashes
        // only at that width.
        static constexpr int kDashed[] = { PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT };
        style = kDashed[lineType - 6];
    }
    if (penStyle != nullptr)
        *penStyle = style;
    if (penWidth != nullptr)
        *penWidth = width;
}

int DashIndexToPenStyle(int dashIndex, int* penStyle)
{
    static constexpr int kStyles[] = { PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT };
    const bool known = dashIndex >= 0 && dashIndex < static_cast<int>(std::size(kStyles));
    const int style = known ? kStyles[dashIndex] : PS_SOLID;
    if (penStyle != nullptr)
        *penStyle = style;
    return style;
}
