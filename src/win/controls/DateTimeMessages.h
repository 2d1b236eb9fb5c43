#pragma once
// Messages and notifications of the date and time picker, in the narrow
// (cp932) forms: its format with callback fields, and what it asks about
// those fields.

#include "win/kernel/CommandMessages.h"
#include "win/kernel/WinTypes.h"

// lParam: the format text (null: the format of the picker's style).
constexpr UINT DTM_SETFORMAT = 0x1005;

// Asked for each callback field (a run of "X" in the format).
constexpr UINT DTN_WMKEYDOWN = UINT(-737);
constexpr UINT DTN_FORMAT = UINT(-736);
constexpr UINT DTN_FORMATQUERY = UINT(-735);

namespace win {

// The text a callback field shows for st, in szDisplay (pszDisplay points to it).
struct NMDATETIMEFORMAT {
    NMHDR nmhdr;
    const char* pszFormat = nullptr;
    SYSTEMTIME st;
    const char* pszDisplay = nullptr;
    char szDisplay[64] = {};
};

// The largest size the callback field's text takes.
struct NMDATETIMEFORMATQUERY {
    NMHDR nmhdr;
    const char* pszFormat = nullptr;
    SIZE szMax;
};

// A key pressed while the callback field is selected; st as the picker is to show it next.
struct NMDATETIMEWMKEYDOWN {
    NMHDR nmhdr;
    int nVirtKey = 0;
    const char* pszFormat = nullptr;
    SYSTEMTIME st;
};

} // namespace win
