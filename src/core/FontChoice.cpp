#include "core/FontChoice.h"

#include "core/TextUtility.h"
#include "win/dialogs/CDialog.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CDC.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr double kPointsPerInch = 72;

int ScreenPixelsPerInch()
{
    win::CDC screen;
    screen.CreateCompatibleDC(nullptr);
    return screen.GetDeviceCaps(LOGPIXELSY);
}

std::string FaceNameOf(const LOGFONT& font)
{
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

} // namespace

int ScreenFontPoints(const LOGFONT& font)
{
    const int dpi = ScreenPixelsPerInch();
    if (dpi <= 0)
        return 0;
    return static_cast<int>(std::lround(std::labs(static_cast<long>(font.lfHeight)) * kPointsPerInch / dpi));
}

void ShowFontFaceAndSize(win::CDialog& dialog, const LOGFONT& font, int faceId, int sizeId)
{
    dialog.SetDlgItemText(faceId, FaceNameOf(font));
    dialog.SetDlgItemText(sizeId, FormatText("%d", ScreenFontPoints(font)));
}

std::string FontButtonText(const LOGFONT& font)
{
    return FormatText("%s [%d]", FaceNameOf(font).c_str(), ScreenFontPoints(font));
}

BOOL ChooseFontWithColour(LOGFONT& font, COLORREF& colour, win::CWnd* parent)
{
    win::CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS, parent);
    dialog.m_cf.rgbColors = colour;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetCurrentFont(&font);
    colour = dialog.GetColor();
    return TRUE;
}

BOOL ChooseScreenFont(LOGFONT& font, win::CWnd* parent)
{
    win::CFontDialog dialog(&font, CF_SCREENFONTS, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetCurrentFont(&font);
    return TRUE;
}
