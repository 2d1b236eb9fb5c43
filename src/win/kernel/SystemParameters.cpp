#include "win/kernel/SystemParameters.h"

#include "win/painting/CFont.h"
#include "win/text/Cp932.h"

#include <QApplication>
#include <QStyle>

namespace win {

BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT)
{
    if (action != SPI_GETICONTITLELOGFONT || value == nullptr || param < sizeof(LOGFONT))
        return FALSE;
    // The Japanese desktop's 9-point proportional Gothic.
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    SetFaceName(font, Utf8ToCp932("ＭＳ Ｐゴシック"));
    *static_cast<LOGFONT*>(value) = font;
    return TRUE;
}

int GetSystemMetrics(int index)
{
    if (index != SM_CXVSCROLL && index != SM_CYHSCROLL)
        return 0;
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace win
