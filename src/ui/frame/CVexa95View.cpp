#include "ui/frame/CVexa95View.h"

#include "acquisition/files/CDataMem.h"
#include "app/CEnvironmentSettings.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/CCustomXpButton.h"
#include "ui/frame/CDataListDlg.h"
#include "ui/frame/CDataListHost.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/controls/CToolTipCtrl.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CClientDC.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

// A line of the scroll bars is a tenth of a page, as scrolling views move.
constexpr int kLinesPerPage = 10;
constexpr int kToolTipDelay = 5000;
constexpr int kToolTipWidth = 512;
constexpr int kExtentBar = 3;

} // namespace

CVexa95View::CVexa95View()
    : m_dataList(std::make_unique<CDataListDlg>())
{
}

CVexa95View::~CVexa95View() = default;

std::vector<int> CVexa95View::CurrentObjectChannels()
{
    std::vector<int> channels;
    CGraphLayout* layout = GetShownLayout();
    if (layout == nullptr)
        return channels;
    const int page = layout->GetCurrentPage();
    const int object = layout->GetCurrentObject(page);
    if (object >= 0)
        layout->GetObjectChannels(page, object, channels);
    return channels;
}

void CVexa95View::ShowDataList()
{
    OpenDataList(CurrentObjectChannels());
}

BOOL CVexa95View::OpenDataList(std::vector<int> channels)
{
    CDataListHost* host = GetDataListHost();
    const CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    const int total = condition != nullptr ? condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels)
            + condition->GetChannelCount(CConditionInfoAll::kCalculationChannels)
                                           : 0;
    std::erase_if(channels, [total](int channel) { return channel < 0 || channel >= total; });
    if (channels.empty())
        return FALSE;
    if (m_dataList->GetSafeHwnd() != nullptr)
        m_dataList->DestroyWindow();
    return m_dataList->Create(channels, m_displayPoint, 0, nullptr);
}

void CVexa95View::CreateToolTip()
{
    if (m_toolTip)
        return;
    m_toolTip = std::make_unique<win::CToolTipCtrl>();
    m_toolTip->Create(this, TTS_ALWAYSTIP | TTS_BALLOON);
    for (const UINT kind : { TTDT_AUTOPOP, TTDT_INITIAL, TTDT_RESHOW })
        m_toolTip->SetDelayTime(kind, kToolTipDelay);
    m_toolTip->AddTool(this);
    m_toolTip->SetMaxTipWidth(kToolTipWidth);
}

BOOL CVexa95View::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<win::NMHDR*>(lParam);
    if (header == nullptr || header->code != TTN_NEEDTEXT)
        return win::CView::OnNotify(wParam, lParam, result);
    if (!m_toolTipText.empty())
        reinterpret_cast<win::NMTTDISPINFO*>(lParam)->szText = m_toolTipText;
    return TRUE;
}

CGraphLayout* CVexa95View::CurrentLayout()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr ? app->GetCurrentLayout() : nullptr;
}

CGraphLayout* CVexa95View::StartupLayout()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr ? app->GetBootLayout() : nullptr;
}

CGraphLayout* CVexa95View::GetShownLayout() const
{
    return IsCurrentLayoutInUse() ? CurrentLayout() : StartupLayout();
}

bool CVexa95View::IsMeasuring()
{
    const CFrameHost* app = GetFrameHost();
    return app != nullptr && app->IsMeasuring();
}

void CVexa95View::OnInitialUpdate()
{
    if (CGraphLayout* layout = CurrentLayout()) {
        layout->SetView(this);
        SetScrollSizes(layout->GetPageSize(m_shownPage));
    }
    ApplyBackgroundColor();
    m_extraMenuEntries.clear();
    CreateToolTip();
    RegisterDropTarget();
    win::CView::OnInitialUpdate();
}

void CVexa95View::OnUpdate(win::CView*, LPARAM hint, void*)
{
    // The preview shows the page as it was when it opened.
    CFrameHost* app = GetFrameHost();
    const bool previewing = app != nullptr && app->RuntimeFlags().PrintPreview;
    if (IsMeasuring()) {
        if (hint == kHintNewScans)
            FollowNewestRecord();
        if (!previewing)
            DrawNow(hint == kHintNewScans ? 1 : 0);
        return;
    }
    if (hint == kHintStartupDone)
        RebuildStartupScreen(true);
    else if (hint == kHintRedraw && !previewing)
        DrawNow(1);
}

void CVexa95View::FollowNewestRecord()
{
    CFrameHost* app = GetFrameHost();
    const CDataMem* store = app != nullptr ? app->GetDataStore() : nullptr;
    const INT64 count = store != nullptr ? store->GetRecordCount() : 0;
    if (count <= 0)
        return;
    if (m_displayPoint == -1) {
        ShowPageChildWindows(TRUE, FALSE);
        Invalidate(TRUE);
    }
    m_displayPoint = count - 1;
}

void CVexa95View::ApplyBackgroundColor()
{
    if (CFrameHost* app = GetFrameHost())
        SetBackgroundColor(app->Settings().BackColor);
}

void CVexa95View::OnDraw(win::CDC* dc)
{
    DrawPage(dc, 0);
}

void CVexa95View::DrawNow(BYTE flag)
{
    win::CClientDC dc(this);
    DrawPage(&dc, flag);
}

void CVexa95View::DrawPage(win::CDC* dc, BYTE flag)
{
    CFrameHost* app = GetFrameHost();
    if (!dc->IsPrinting()) {
        dc->SetMapMode(MM_TEXT);
        if (app != nullptr)
            dc->SetBkColor(app->Settings().BackColor);
        const POINT scroll = GetScrollPosition();
        SetLayoutScrollOffset(scroll);
        dc->SetViewportOrg(-scroll.x, -scroll.y);
    }
    UpdateStatusText();
    if (app == nullptr || (!IsMeasuring() && !app->RuntimeFlags().BootLayoutEdited && !app->IsLayoutChangeMode())) {
        DrawStartupScreen(dc, flag);
        return;
    }
    if (m_displayPoint == -1) {
        if (!app->IsRestartPending())
            DrawWaitingScreen(dc, flag);
        return;
    }
    if (IsMeasuring())
        DestroyStartButton();
    CGraphLayout* layout = CurrentLayout();
    if (layout != nullptr && layout->GetPageCount() > 0 && IsRunningDisplayDrawn()) {
        const DisplayDrawContext context = MakeDrawContext(flag);
        if (dc->IsPrinting()) {
            DrawPrintedPage(dc, *layout, context);
        } else {
            if (flag == 0) {
                ClearForFullDraw(dc);
                MarkPageExtent(dc, *layout);
            }
            layout->DrawPageObjects(m_shownPage, dc, &context, flag);
            if (m_displayPoint == 0)
                ShowPageChildWindows(TRUE, FALSE);
        }
    }
    if (layout != nullptr && app->IsLayoutChangeMode() && !dc->IsPrinting())
        layout->DrawTrackers(m_shownPage, dc);
    // The marked area is a mark of the screen; the paper does not show it.
    if (flag == 0 && !dc->IsPrinting() && m_markedArea.right > m_markedArea.left
        && m_markedArea.bottom > m_markedArea.top) {
        // The area is kept in client coordinates; the context draws in page coordinates.
        const POINT scroll = GetScrollPosition();
        RECT area { m_markedArea.left + scroll.x, m_markedArea.top + scroll.y, m_markedArea.right + scroll.x,
            m_markedArea.bottom + scroll.y };
        dc->DrawFocusRect(&area);
    }
}

// A full draw starts from the bare page, wherever it is drawn: a transparent object takes what lies beneath it
// from the screen, which must not hold its own last picture any more.
void CVexa95View::ClearForFullDraw(win::CDC* dc)
{
    RECT clip {};
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || dc->GetClipBox(&clip) == NULLREGION)
        return;
    dc->FillSolidRect(&clip, app->Settings().BackColor);
}

bool CVexa95View::IsRunningDisplayDrawn()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr && (app->RuntimeFlags().DisplayPrepared || app->IsLayoutChangeMode());
}

// In layout-change mode two bars right of and below the page show its extent.
void CVexa95View::MarkPageExtent(win::CDC* dc, CGraphLayout& layout)
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || !app->IsLayoutChangeMode() || app->RuntimeFlags().BootLayoutEdited)
        return;
    const SIZE page = layout.GetPageSize(m_shownPage);
    const COLORREF inverse = ~dc->GetBkColor() & 0x00FFFFFF;
    dc->FillSolidRect(page.cx, 0, kExtentBar, page.cy + kExtentBar, inverse);
    dc->FillSolidRect(0, page.cy, page.cx + kExtentBar, kExtentBar, inverse);
}

DisplayDrawContext CVexa95View::MakeDrawContext(BYTE flag) const
{
    DisplayDrawContext context;
    CDisplayObjectHost* objects = GetDisplayObjectHost();
    if (const CConditionInfoAll* condition = objects != nullptr ? objects->GetCurrentCondition() : nullptr)
        context.StartTime = static_cast<std::int32_t>(condition->StartTime);
    context.DisplayPoint = m_displayPoint;
    context.NewestRecord = m_displayPoint;
    CFrameHost* app = GetFrameHost();
    context.DataStore = app != nullptr ? app->GetDataStore() : nullptr;
    context.ScansTaken = context.DataStore != nullptr ? context.DataStore->GetRecordCount() : 0;
    context.DrawFlag = flag;
    return context;
}

// Ticks reach the shown page only while a running measurement is drawn live.
void CVexa95View::DispatchTimer(WPARAM id)
{
    CFrameHost* app = GetFrameHost();
    CGraphLayout* layout = CurrentLayout();
    if (app == nullptr || layout == nullptr || !app->IsMeasuring() || app->IsLayoutChangeMode()
        || app->RuntimeFlags().PrintPreview)
        return;
    win::MSG msg;
    msg.hwnd = GetSafeHwnd();
    msg.message = WM_TIMER;
    msg.wParam = id;
    msg.lParam = 0;
    layout->DispatchMessage(m_shownPage, &msg, 0);
}

void CVexa95View::DrawStartupScreen(win::CDC* dc, BYTE flag)
{
    CGraphLayout* layout = StartupLayout();
    if (layout != nullptr && layout->GetPageCount() > 0)
        layout->DrawPageObjects(m_shownPage, dc, nullptr, flag);
    DispatchPaletteNotice(reinterpret_cast<WPARAM>(GetSafeHwnd()), 0);
    ShowObjectChildWindows(layout, TRUE);
}

void CVexa95View::ShowPageChildWindows(BOOL show, BOOL force)
{
    if (!show)
        DispatchPaletteNotice(reinterpret_cast<WPARAM>(GetSafeHwnd()), 0);
    if (!force && !IsRunningDisplayDrawn())
        return;
    ShowObjectChildWindows(CurrentLayout(), show);
}

void CVexa95View::ShowObjectChildWindows(CGraphLayout* layout, int show)
{
    if (layout == nullptr)
        return;
    for (int index = 0; index < layout->GetObjectCount(m_shownPage); ++index)
        layout->GetObject(m_shownPage, index)->ShowChildWindows(show);
}

void CVexa95View::SetLayoutScrollOffset(POINT offset)
{
    for (CGraphLayout* layout : { CurrentLayout(), StartupLayout() }) {
        if (layout == nullptr)
            continue;
        layout->ViewOffset = offset;
        for (CDisplayObjectPageInfo& page : layout->Pages)
            page.ViewOffset = offset;
    }
}

LRESULT CVexa95View::DispatchPaletteNotice(WPARAM wParam, LPARAM lParam)
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr)
        return 0;
    win::MSG msg;
    msg.hwnd = GetSafeHwnd();
    msg.message = kPaletteNotice;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return layout->DispatchMessage(m_shownPage, &msg, 1);
}

void CVexa95View::SetScrollSizes(SIZE total)
{
    m_totalSize = SIZE { std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0) };
    UpdateScrollBars();
}

POINT CVexa95View::GetScrollPosition() const
{
    return POINT { GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT) };
}

void CVexa95View::UpdateScrollBars()
{
    RECT client;
    GetClientRect(&client);
    const LONG extents[] = { m_totalSize.cx, m_totalSize.cy };
    const LONG pages[] = { client.right, client.bottom };
    for (int bar : { SB_HORZ, SB_VERT }) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        info.nMax = std::max<LONG>(extents[bar] - 1, 0);
        info.nPage = static_cast<UINT>(std::max<LONG>(pages[bar], 0));
        SetScrollInfo(bar, info, TRUE);
    }
}

void CVexa95View::Scroll(int bar, int code, int thumbPosition)
{
    SCROLLINFO info;
    GetScrollInfo(bar, &info);
    const int page = static_cast<int>(info.nPage);
    const int line = std::max(page / kLinesPerPage, 1);
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = thumbPosition;
        break;
    default:
        return;
    }
    const int last = std::max(info.nMax - page + 1, info.nMin);
    position = std::clamp(position, info.nMin, last);
    if (position == info.nPos)
        return;
    SetScrollPos(bar, position, TRUE);
    Invalidate(TRUE);
}

// A scroll bar control's move is offered to the shown page's objects first;
// otherwise the view scrolls and the current object is drawn again.
void CVexa95View::OnScrollMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    EraseMarkedArea();
    CFrameHost* app = GetFrameHost();
    CGraphLayout* layout = GetShownLayout();
    if (lParam != 0 && layout != nullptr && app != nullptr && !app->IsLayoutChangeMode()) {
        win::MSG msg;
        msg.hwnd = reinterpret_cast<win::HWND>(lParam);
        msg.message = message;
        msg.wParam = (WPARAM(HIWORD(wParam)) << 16) | LOWORD(wParam);
        msg.lParam = 0;
        if (layout->DispatchMessage(m_shownPage, &msg, 1)) {
            layout->SetCurrentObject(m_shownPage, int(msg.lParam));
            return;
        }
    }
    Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), HIWORD(wParam));
    if (layout == nullptr || layout->GetObjectCount(m_shownPage) <= 0)
        return;
    const int current = layout->GetCurrentObject(m_shownPage);
    if (current < 0)
        return;
    RECT rect;
    layout->GetObjectRect(&rect, m_shownPage, current);
    const POINT scroll = GetScrollPosition();
    rect = RECT { rect.left - scroll.x, rect.top - scroll.y, rect.right - scroll.x, rect.bottom - scroll.y };
    InvalidateRect(&rect, TRUE);
}

LRESULT CVexa95View::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A new page in layout-change mode starts its editing afresh.
    if (message == kPageNotice && wParam == kNoticePageChanged && IsLayoutChangeMode()) {
        GetFrameHost()->SetLayoutChangeMode(FALSE);
        EnterLayoutMode();
    } else if (message == kTearDownRunningDisplay) {
        LeaveLayoutMode();
    }
    if (LRESULT offered = 0; OfferSentMessage(message, wParam, lParam, offered))
        return offered;
    switch (message) {
    case WM_SIZE:
        UpdateScrollBars();
        break;
    case WM_CREATE:
        ModifyStyle(0, WS_CLIPCHILDREN);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        OnScrollMessage(message, wParam, lParam);
        return 0;
    case kScrollPosition: {
        const POINT scroll = GetScrollPosition();
        return (static_cast<LRESULT>(scroll.y) << 16) | (scroll.x & 0xFFFF);
    }
    case kPaletteNotice:
        return DispatchPaletteNotice(wParam, lParam);
    case WM_CONTEXTMENU: {
        // -1 comes from the keyboard: the menu opens at the mouse cursor.
        const bool keyboard = lParam == LPARAM(-1) || DWORD(lParam) == 0xFFFFFFFF;
        const POINT at { short(LOWORD(lParam)), short(HIWORD(lParam)) };
        ShowContextMenu(keyboard ? nullptr : win::CWnd::FromHandle(reinterpret_cast<win::HWND>(wParam)), at);
        return 0;
    }
    case kCurrentObjectQuery: {
        CGraphLayout* layout = GetShownLayout();
        return layout != nullptr ? layout->GetCurrentObject(m_shownPage) : -1;
    }
    case kZeroQuery:
        return 0;
    case WM_TIMER:
        DispatchTimer(wParam);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        OnArrowKey(message, UINT(wParam));
        break;
    case WM_SETCURSOR:
        if (SetEditingCursor(LOWORD(lParam)))
            return TRUE;
        break;
    case kRedrawNow:
        DrawNow(1);
        return 0;
    case kTearDownRunningDisplay:
        TearDownRunningDisplay();
        return 0;
    case kSetUpRunningDisplay:
        SetUpRunningDisplay();
        return 0;
    case kReloadLayoutMessage:
        ReloadLayout();
        return 0;
    case kShowPageMessage:
        SwitchPage(int(lParam));
        return 0;
    case kPageNotice:
        if (wParam == kNoticeSetPoint && IsMeasuring()) {
            OnSetPointNotice(lParam);
            return 0;
        }
        break;
    case kTimeTextMessage:
        return FormatTimeText(wParam, lParam);
    default:
        break;
    }
    return win::CView::WindowProc(message, wParam, lParam);
}
