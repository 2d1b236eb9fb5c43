#pragma once
// A date and time picker (DTS_SHORTDATEFORMAT, DTS_LONGDATEFORMAT,
// DTS_TIMEFORMAT, DTS_UPDOWN); user changes arrive as DTN_DATETIMECHANGE.

#include "win/kernel/CWnd.h"

namespace win {

class CDateTimeCtrl : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    DWORD GetTime(SYSTEMTIME& time) const;
    BOOL SetTime(const SYSTEMTIME& time);
    // The platform's format letters (yyyy, MM, dd, HH, mm, ss, tt).
    BOOL SetFormat(const std::string& format);
};

} // namespace win
