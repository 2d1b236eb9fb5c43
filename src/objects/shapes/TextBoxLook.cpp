#include "objects/shapes/TextBoxLook.h"

#include "core/DrawUtility.h"
#include "win/painting/GdiTypes.h"

#include <cmath>

namespace {

constexpr LONG kDefaultFontHeight = -16;

} // namespace

TextBoxLook::TextBoxLook()
    : LogFont(DefaultFixedPitchFont(kDefaultFontHeight))
{
}

LONG ZoomedFontHeight(LONG height, double factor)
{
    return static_cast<LONG>(std::lround(height * factor));
}

UINT AlignmentFormat(int alignment)
{
    switch (alignment) {
    case TextBoxLook::kCentre:
        return DT_CENTER;
    case TextBoxLook::kRight:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}
