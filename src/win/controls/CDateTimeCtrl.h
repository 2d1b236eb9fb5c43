#pragma once
// A date and time picker (DTS_SHORTDATEFORMAT, DTS_LONGDATEFORMAT,
// DTS_TIMEFORMAT, DTS_UPDOWN) that shows its time as fields of its format.
// The selected field is chosen with the mouse or the Left and Right keys
// and stepped with Up and Down (or + and -), with digits, or with the
// up-down arrows (child kUpDownId, whose UDN_DELTAPOS the picker hears).
// User changes arrive at the parent as DTN_DATETIMECHANGE.
//
// A callback field (a run of X) is shown and edited by its owner: the picker
// asks DTN_FORMAT for its text, DTN_FORMATQUERY for its size and passes the
// keys pressed in it as DTN_WMKEYDOWN, taking the time the answer leaves in
// the block. Each is offered to the control itself first, as
// WM_REFLECT_BASE + WM_NOTIFY (TRUE: handled), and otherwise sent to the parent.

#include "win/kernel/CWnd.h"

namespace win {

class CDateTimeCtrl : public CWnd {
public:
    static constexpr UINT kUpDownId = 1000;

    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    DWORD GetTime(SYSTEMTIME& time) const;
    // FALSE for a date or a clock time that does not exist.
    BOOL SetTime(const SYSTEMTIME& time);
    // Sends DTM_SETFORMAT.
    BOOL SetFormat(const std::string& format);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

} // namespace win
