/*
 * Shows and edits an elapsed time in a date-time picker by treating the seconds as a calendar
 * time. Hours can exceed 23, so they are a callback field: the picker asks for its width, its text
 * and the effect of a key through notifications, which come back reflected and which WindowProc
 * hands to MeasureHours, FormatHours and EnterHourKey. The up-down control's clicks arrive in
 * OnNotify and become arrow keys, so they take the same path as typing.
 */
#include "viewer/CElapsedTimeCtrl.h"

#include "core/TextUtility.h"
#include "win/controls/DateTimeMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/painting/CClientDC.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <cstdio>
#include <cstring>

namespace {

// The picker leaves a field written with X to its owner and names it in pszFormat. The match is
// exact, so "XX" would be another field.
constexpr char kHourField[] = "X";
constexpr INT64 kSecondsPerHour = 3600;
// The last second the local-time conversion takes: the end of the year 3000, universal time.
constexpr INT64 kLastLocalTime = 32535215999;
// The largest value is the largest hour count plus 59:59, which lets ValueAfterKey check the hours
// alone when a digit is typed.
static_assert(
    CElapsedTimeCtrl::kLargestHours * kSecondsPerHour + kSecondsPerHour - 1 == CElapsedTimeCtrl::kLargestValue);

BOOL ToSystemTime(INT64 value, SYSTEMTIME& time)
{
    // On refusal the caller's time is left untouched.
    if (value < 0 || value > kLastLocalTime)
        return FALSE;
    time = LocalSystemTimeOf(value);
    return TRUE;
}

// Has to undo ToSystemTime exactly, or a value would change merely by being set and read back.
INT64 ValueOf(const SYSTEMTIME& time)
{
    return MakeTime64(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

bool IsHourField(const char* format)
{
    return format != nullptr && std::strcmp(format, kHourField) == 0;
}

int DigitOfKey(int vk)
{
    if (vk >= '0' && vk <= '9')
        return vk - '0';
    if (vk >= int(VK_NUMPAD0) && vk <= int(VK_NUMPAD0) + 9)
        return vk - int(VK_NUMPAD0);
    return -1;
}

// The value after a key in the hour field; the value itself for a key that changes nothing.
INT64 ValueAfterKey(INT64 value, int vk)
{
    const INT64 hours = value / kSecondsPerHour;
    const INT64 rest = value % kSecondsPerHour;
    switch (vk) {
    case VK_BACK:
        // Drops the last hour digit and keeps minutes and seconds: 123:20:00 is 444000, 444000 /
        // 36000 is 12, and 12 * 3600 + 1200 is 44400, or 12:20:00.
        return value / (10 * kSecondsPerHour) * kSecondsPerHour + rest;
    case VK_CLEAR:
    case VK_DELETE:
        return rest;
    case VK_UP:
    case VK_ADD:
        return value + kSecondsPerHour;
    case VK_DOWN:
    case VK_SUBTRACT:
        // Can go below zero: from 0:20:00 it gives -2400, which ToSystemTime refuses, so the
        // display stays.
        return value - kSecondsPerHour;
    default:
        break;
    }
    const int digit = DigitOfKey(vk);
    if (digit < 0)
        return value;
    // Within the hour limit the value stays within the largest value.
    INT64 typed = hours * 10 + digit;
    // Digits are appended, so 12 and then 3 gives 123; past the limit, entry starts over with the
    // new digit.
    if (typed > CElapsedTimeCtrl::kLargestHours)
        typed = digit;
    return typed * kSecondsPerHour + rest;
}

} // namespace

void CElapsedTimeCtrl::SetHourWidth(int width)
{
    m_hourWidth = width;
}

int CElapsedTimeCtrl::GetHourWidth() const
{
    return m_hourWidth;
}

BOOL CElapsedTimeCtrl::SetFormat(int width, const std::string& format)
{
    // Stored before the message, since a new format can make the picker ask for the field's width.
    SetHourWidth(width);
    return BOOL(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format.c_str())));
}

BOOL CElapsedTimeCtrl::SetElapsedSeconds(INT64 seconds)
{
    SYSTEMTIME time;
    return ToSystemTime(seconds, time) && SetTime(time);
}

INT64 CElapsedTimeCtrl::GetElapsedSeconds() const
{
    SYSTEMTIME time;
    // 0 also stands for a picker that holds no valid time.
    return GetTime(time) == GDT_VALID ? ValueOf(time) : 0;
}

void CElapsedTimeCtrl::FormatHours(win::NMDATETIMEFORMAT& format) const
{
    const std::string digits = FormatText("%lld", static_cast<long long>(GetElapsedSeconds() / kSecondsPerHour));
    const std::size_t width = m_hourWidth > 0 ? std::size_t(m_hourWidth) : 0;
    // Right-aligns the hours: 12 in a width of 4 gets two blanks in front. A number longer than
    // the width is not cut to it.
    const std::string blanks(digits.size() < width ? width - digits.size() : 0, ' ');
    std::snprintf(format.szDisplay, sizeof format.szDisplay, "%s%s", blanks.c_str(), digits.c_str());
    // Points into the notification block itself, so the text is still there after this method
    // returns.
    format.pszDisplay = format.szDisplay;
}

void CElapsedTimeCtrl::MeasureHours(win::NMDATETIMEFORMATQUERY& query)
{
    win::CClientDC dc(this);
    win::CFont* font = GetFont();
    win::CGdiObject* old = font != nullptr ? dc.SelectObject(font) : dc.SelectStockObject(DEFAULT_GUI_FONT);
    // Measured in the control's own font, or the default GUI font if none is set, with one '8' for
    // each digit place.
    query.szMax = dc.GetTextExtent(std::string(std::size_t(m_hourWidth > 0 ? m_hourWidth : 0), '8'));
    // The earlier font goes back in before the device context is released.
    dc.SelectObject(old);
}

void CElapsedTimeCtrl::EnterHourKey(win::NMDATETIMEWMKEYDOWN& key) const
{
    const INT64 value = GetElapsedSeconds();
    const INT64 next = ValueAfterKey(value, key.nVirtKey);
    SYSTEMTIME time;
    // A value the conversion refuses leaves the block's time as it was, and so the shown value.
    if (next != value && ToSystemTime(next, time))
        key.st = time;
}

// A negative delta means up: -2 posts two up-arrow presses. Being posted, they are handled after
// the notification has returned, and the picker applies them to whichever field is selected.
void CElapsedTimeCtrl::PostArrowKeys(int delta)
{
    const WPARAM vk = delta < 0 ? VK_UP : VK_DOWN;
    for (int step = 0; step < (delta < 0 ? -delta : delta); ++step) {
        PostMessage(WM_KEYDOWN, vk, 1);
        PostMessage(WM_KEYUP, vk, 0x10000001);
    }
}

LRESULT CElapsedTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only notifications that the parent reflects back are handled here; everything else goes to
    // the base class.
    if (message != WM_REFLECT_BASE + WM_NOTIFY)
        return CDateTimeCtrl::WindowProc(message, wParam, lParam);
    auto* header = reinterpret_cast<win::NMHDR*>(lParam);
    switch (header->code) {
    case DTN_FORMAT: {
        auto* format = reinterpret_cast<win::NMDATETIMEFORMAT*>(lParam);
        if (IsHourField(format->pszFormat))
            FormatHours(*format);
        return TRUE;
    }
    case DTN_FORMATQUERY: {
        auto* query = reinterpret_cast<win::NMDATETIMEFORMATQUERY*>(lParam);
        if (IsHourField(query->pszFormat))
            MeasureHours(*query);
        return TRUE;
    }
    case DTN_WMKEYDOWN: {
        auto* key = reinterpret_cast<win::NMDATETIMEWMKEYDOWN*>(lParam);
        if (IsHourField(key->pszFormat))
            EnterHourKey(*key);
        return TRUE;
    }
    default:
        return CDateTimeCtrl::WindowProc(message, wParam, lParam);
    }
}

BOOL CElapsedTimeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (wParam != kUpDownId || header->code != UDN_DELTAPOS)
        return CDateTimeCtrl::OnNotify(wParam, lParam, result);
    // The zero result lets the up-down control carry on with its own change; the time itself
    // changes through the posted keys.
    PostArrowKeys(reinterpret_cast<const win::NMUPDOWN*>(lParam)->iDelta);
    *result = 0;
    return TRUE;
}
