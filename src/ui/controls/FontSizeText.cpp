#include "ui/controls/FontSizeText.h"

#include "core/TextUtility.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"

#include <cstdlib>

namespace {

constexpr long long kPointsPerInch = 72;

int ScreenPixelsPerInch()
{
    win::CDC screen;
    screen.CreateCompatibleDC(nullptr);
    return screen.GetDeviceCaps(LOGPIXELSY);
}

} // namespace

int FontPointSize(const LOGFONT& font)
{
    const long long dpi = ScreenPixelsPerInch();
    if (dpi <= 0)
        return 0;
    const long long height = std::llabs(static_cast<long long>(font.lfHeight));
    return static_cast<int>((height * kPointsPerInch * 2 + dpi) / (2 * dpi));
}

std::string FontPointSizeText(const LOGFONT& font)
{
    return FormatText("%d", FontPointSize(font));
}
