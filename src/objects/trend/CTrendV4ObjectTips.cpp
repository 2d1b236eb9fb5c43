/*
 * Gives the trend's message markers their tips and lets a double click on a marker edit its
 * message. Both paths hit-test the mouse point against the marker boxes, which are keyed by time
 * in ms, and use that key to look up the message history. A hover turns the entry into text for
 * the view's tool tip, while a double click hands the entry's index to the message host and
 * redraws the markers after a successful edit.
 */
#include "objects/trend/CTrendV4Object.h"

#include "core/TextUtility.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgInfo.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/frame/ElapsedTimeText.h"
#include "ui/frame/CTrendMessageHost.h"
#include "ui/frame/CVexa95View.h"
#include "win/controls/CToolTipCtrl.h"
#include "win/kernel/MouseMessages.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr int kMillisecondsShownBelow = 1000;

// The casts to short keep the sign: 0xFFFF becomes -1, not 65535, for a point left of or above the
// client area.
POINT LParamPoint(LPARAM lParam)
{
    return POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) };
}

bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The key of the first box (in key order) that holds the point, or of the last; FALSE when none does.
bool FindBox(const std::map<INT64, RECT>& boxes, POINT point, bool last, INT64& key)
{
    // The key is written only on a hit, so a caller may read it only after a TRUE result.
    bool found = false;
    for (const auto& [time, rect] : boxes) {
        if (!Contains(rect, point))
            continue;
        key = time;
        found = true;
        if (!last)
            break;
    }
    return found;
}

std::string ClockText(INT64 timeMs, bool milliseconds)
{
    // Rounds down for times before zero as well, so that the milliseconds stay within 0 to 999:
    // -1500 gives second -2 and 500 ms.
    const INT64 seconds = timeMs >= 0 ? timeMs / 1000 : -((-timeMs + 999) / 1000);
    const std::tm local = LocalTimeOf(seconds);
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    std::string clock = text;
    if (milliseconds)
        clock += FormatText(".%03d", static_cast<int>(timeMs - seconds * 1000));
    return clock;
}

} // namespace

// Of several entries at the box's time the last one's text is the tip.
std::string CTrendV4Object::TipText(CHisMsgInfo& history, INT64 key) const
{
    // The caller holds the history's lock while the list is walked; an empty result means that no
    // entry has this time.
    const bool milliseconds = trend_condition::ScanInterval() < kMillisecondsShownBelow;
    std::string text;
    for (const auto& entry : history.GetList()) {
        if (entry == nullptr || entry->TimeMil != key)
            continue;
        const std::string time = KeikaDispFlag
            ? ElapsedTimeText(entry->TimeMil - trend_condition::MeasurementStart() * 1000, milliseconds)
            : ClockText(entry->TimeMil, milliseconds);
        text = time + "\n" + entry->Message;
    }
    return text;
}

BOOL CTrendV4Object::ShowMessageTip(win::MSG* msg)
{
    auto* view = dynamic_cast<CVexa95View*>(OwnerView);
    if (msg == nullptr || msg->message != WM_MOUSEMOVE || !MsgDisp || view == nullptr || view->GetToolTip() == nullptr)
        return FALSE;
    const POINT point = LParamPoint(msg->lParam);
    INT64 key = 0;
    CHisMsgInfo* history = trend_condition::MessageHistory();
    if (!FindBox(m_msg->MarkerRects, point, false, key) || history == nullptr)
        return FALSE;
    // The text is a copy, so the lock is released before any call into the view or the tip window.
    history->Lock();
    const std::string text = TipText(*history, key);
    history->Unlock();
    if (text.empty())
        return FALSE;
    view->SetToolTipText(text);
    const POINT last = view->GetLastTipPoint();
    // A mouse move repeated at the same point is still taken, but it is not relayed to the tip
    // again.
    if (last.x != point.x || last.y != point.y) {
        view->GetToolTip()->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
        view->GetToolTip()->SendMessage(TTM_UPDATE, 0, 0);
    }
    view->SetLastTipPoint(point);
    return TRUE;
}

BOOL CTrendV4Object::OnMessageDoubleClick(win::MSG* msg)
{
    INT64 key = 0;
    CHisMsgInfo* history = trend_condition::MessageHistory();
    if (msg == nullptr || history == nullptr || !FindBox(m_msg->MarkerRects, LParamPoint(msg->lParam), true, key))
        return FALSE;
    int index = -1;
    if (!history->Find(key, &index) || index < 0)
        return FALSE;
    CTrendMessageHost* host = GetTrendMessageHost();
    // The click counts as handled once the entry is found, even when the edit changes nothing.
    if (host != nullptr && host->EditMessage(index))
        RefreshMessages(msg);
    return TRUE;
}

int CTrendV4Object::RefreshMessages(win::MSG*)
{
    if (!MsgDisp)
        return 0;
    if (InViewer())
        return RefreshMessagesInViewer();
    m_msg->Redraw(0);
    if (IsOnCurrentPage()) {
        win::CDC* dc = GetClippedDC();
        m_msg->Paint(dc, 0);
        ReleaseClippedDC(dc);
    }
    InvalidatePlot(FALSE);
    return 0;
}
