#include "win/kernel/SystemParameters.h"

#include "win/painting/CFont.h"
#include "win/text/Cp932.h"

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

} // namespace win
