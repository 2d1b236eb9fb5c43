/*
 * Paints the view's waiting screen: a centred line with the current time and, below it, a start
 * button. DrawWaitingScreen leads: it takes the second from the acquisition clock, fills the
 * client area, writes the text of GetWaitingText, and then makes or removes the button by the same
 * waiting state that chose the text. The last second drawn is kept outside the class, so all views
 * share it. FormatTimeText stands apart and copies a formatted time into the buffer of a message's
 * sender.
 */
#include "acquisition/record/CAcquisitionClock.h"
#include "app/CEnvironmentSettings.h"
#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/CCustomXpButton.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/text/Cp932.h"

#include <cstring>
#include <ctime>

namespace {

constexpr int kWaitingFontHeight = -16;
constexpr int kButtonHalfWidth = 30;
constexpr int kButtonTop = 10;
constexpr int kButtonBottom = 40;

// One second for every view: the waiting screen redraws at most once in it.
INT64 g_lastWaitingSecond = 0;

// localtime_r fills the caller's own structure, so the two times GetWaitingText converts in a row
// do not overwrite each other as they would in localtime's shared buffer.
std::tm LocalTime(INT64 seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    return local;
}

} // namespace

std::string CVexa95View::GetWaitingText(INT64 now) const
{
    CFrameHost* app = GetFrameHost();
    const std::tm current = LocalTime(now);
    // A missing frame host is caught here too, so the lines below may use app untested.
    if (app == nullptr || app->IsWaitingForFirstData())
        return FormatText(
            "待機中  データ取得待機中 現在時刻 %2d:%02d:%02d", current.tm_hour, current.tm_min, current.tm_sec);
    CDisplayObjectHost* objects = GetDisplayObjectHost();
    const CConditionInfoAll* condition = objects != nullptr ? objects->GetCurrentCondition() : nullptr;
    // Without a condition the start time falls back to now, and the text shows the same time
    // twice.
    const std::tm start = LocalTime(condition != nullptr ? condition->StartTime : now);
    const int key = app->Settings().GetStartFunctionKey();
    std::string text = FormatText("待機中  開始時間 %2d:%02d:%02d 現在時刻 %2d:%02d:%02d", start.tm_hour, start.tm_min,
        start.tm_sec, current.tm_hour, current.tm_min, current.tm_sec);
    // Key 5 appends "  (F5:開始)"; zero or a negative number leaves the hint out.
    if (key > 0)
        text += FormatText("  (F%d:開始)", key);
    return text;
}

void CVexa95View::DrawWaitingScreen(win::CDC* dc, BYTE)
{
    CFrameHost* app = GetFrameHost();
    const INT64 now = CAcquisitionClock::Current().NowSeconds();
    // After a draw at second 100, further calls within second 100 return here and the first one at
    // 101 draws again.
    if (app == nullptr || now <= g_lastWaitingSecond)
        return;
    win::CFont font;
    font.CreateFont(kWaitingFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH,
        GetDefaultFontFace().c_str());
    win::CFont* oldFont = dc->SelectObject(&font);
    RECT client;
    GetClientRect(&client);
    // The context draws in page coordinates; the client area starts at the scroll position.
    const POINT scroll = GetScrollPosition();
    // A client area 800 wide scrolled by 200 is filled from 200 to 1000.
    const RECT area { client.left + scroll.x, client.top + scroll.y, client.right + scroll.x,
        client.bottom + scroll.y };
    const COLORREF back = app->Settings().BackColor;
    dc->SetBkColor(back);
    dc->FillSolidRect(&area, back);
    // The text goes in as an argument of "%s", so a percent sign in it could not be read as a
    // format.
    DrawCenteredShadowText(dc, area, RGB(255, 255, 255), "%s", GetWaitingText(now).c_str());
    // The local font is destroyed when the function ends and must not be selected in the context
    // by then.
    dc->SelectObject(oldFont);
    if (app->IsWaitingForFirstData())
        DestroyStartButton();
    else
        ShowStartButton();
    g_lastWaitingSecond = now;
}

void CVexa95View::ShowStartButton()
{
    if (!m_startButton) {
        RECT client;
        GetClientRect(&client);
        const int x = client.right / 2;
        const int y = client.bottom / 2;
        // The place is worked out only when the button is made: a client area of 800 by 600 gives
        // 370, 310, 430, 340, just below the centred text.
        const RECT rect { x - kButtonHalfWidth, y + kButtonTop, x + kButtonHalfWidth, y + kButtonBottom };
        m_startButton = std::make_unique<CCustomXpButton>();
        m_startButton->CreateThemed("開始", WS_CHILD | BS_OWNERDRAW, rect, this, kStartButtonId);
        m_startButton->SetColors(win::GetSysColor(COLOR_BTNFACE), RGB(0, 0, 255));
    }
    // The button is created without WS_VISIBLE, so it appears only through this call.
    m_startButton->ShowWindow(SW_SHOW);
    m_startButton->EnableWindow(TRUE);
}

void CVexa95View::DestroyStartButton()
{
    if (!m_startButton)
        return;
    m_startButton->ShowWindow(SW_HIDE);
    m_startButton->EnableWindow(FALSE);
    m_startButton->DestroyWindow();
    // The empty pointer tells the next ShowStartButton to make a new button, placed by the client
    // size of that moment.
    m_startButton.reset();
}

// The low and the high word of wParam go to the frame host as two separate arguments. The result
// tells whether the host formatted a text, even when there is no buffer to copy it to.
LRESULT CVexa95View::FormatTimeText(WPARAM wParam, LPARAM lParam)
{
    CFrameHost* app = GetFrameHost();
    std::string text;
    const BOOL done = app != nullptr ? app->FormatTimeByType(LOWORD(wParam), HIWORD(wParam), text) : FALSE;
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (done && buffer != nullptr) {
        // One byte is kept for the closing zero, which the copy of size() + 1 bytes includes. The
        // sender's buffer must hold kTimeTextBufferSize bytes.
        const std::string cut = win::TruncateBytes(text, kTimeTextBufferSize - 1);
        std::memcpy(buffer, cut.c_str(), cut.size() + 1);
    }
    return done;
}
