#include "viewer/CViewerView.h"

#include "acquisition/record/CGetBuffer.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerFrame.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CFrameWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/WindowPositions.h"

#include <cstdint>
#include <ctime>

namespace {

// At a sampling interval of a second or more the status line leaves out the milliseconds.
constexpr int kWholeSecondsInterval = 1000;

LPARAM LowPart(INT64 point)
{
    return LPARAM(point & 0xFFFFFFFF);
}

std::string ScanTimeText(const CGetBuffer& scan, bool wholeSeconds)
{
    const std::tm parts = LocalTimeOf(scan.GetTime());
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
    if (wholeSeconds)
        return text;
    return FormatText("%s.%03d", text, scan.GetMilliseconds());
}

} // namespace

CViewerView::CViewerView()
{
    SetDisplayPoint(0);
}

CViewerApp* CViewerView::App()
{
    return dynamic_cast<CViewerApp*>(GetApp());
}

bool CViewerView::SamplesInWholeSeconds(CViewerApp& app)
{
    const CConditionInfoAll* all = app.GetCurrentCondition();
    const CConditionInfo* condition = all != nullptr ? all->GetCondition() : nullptr;
    return condition == nullptr || condition->Interval >= kWholeSecondsInterval;
}

std::string CViewerView::GetStatusText() const
{
    CViewerApp* app = App();
    const int page = GetShownPage() + 1;
    if (app == nullptr || !app->IsMeasuring())
        return FormatText(" 画面 %d ", page);
    return FormatText(" %s  %lld  画面 %d ", ScanTimeText(app->DisplayScan(), SamplesInWholeSeconds(*app)).c_str(),
        static_cast<long long>(GetDisplayPoint() + 1), page);
}

void CViewerView::DrawPage(win::CDC* dc, BYTE flag)
{
    if (CViewerApp* app = App(); app != nullptr && app->IsDataSetShown())
        app->SetDisplayPoint(GetDisplayPoint());
    CZmoView::DrawPage(dc, flag);
}

CDataLinkBar* CViewerView::DataLinkBar() const
{
    auto* frame = dynamic_cast<CViewerFrame*>(GetParentFrame());
    return frame != nullptr ? frame->GetDataLinkBar() : nullptr;
}

void CViewerView::FitDataLinkBarToFrame()
{
    CDataLinkBar* bar = DataLinkBar();
    if (bar == nullptr)
        return;
    RECT frame;
    GetParentFrame()->GetWindowRect(&frame);
    RECT own;
    bar->GetWindowRect(&own);
    bar->SetWindowPos(
        nullptr, 0, 0, frame.right - frame.left, own.bottom - own.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewerView::OnDisplayPointMoved()
{
    if (CViewerApp* app = App())
        app->SetDisplayPoint(GetDisplayPoint());
    if (CDataLinkBar* bar = DataLinkBar())
        bar->SetPosition(GetDisplayPoint());
}

void CViewerView::ResetDisplayPoint()
{
    SetDisplayPoint(0);
    OnDisplayPointMoved();
}

void CViewerView::MoveDisplayPointTo(INT64 point)
{
    SetDisplayPoint(point);
    OnDisplayPointMoved();
    BroadcastDisplayPoint();
    ShowDisplayRecord();
}

// Objects pass the point in 32 bits; a negative one stays negative.
void CViewerView::OnSetPointNotice(LPARAM point)
{
    MoveDisplayPointTo(INT64(std::int32_t(point)));
}

void CViewerView::BroadcastDisplayPoint()
{
    CViewerApp* app = App();
    CGraphLayout* layout = app != nullptr ? app->GetCurrentLayout() : nullptr;
    if (layout == nullptr)
        return;
    // One record for the whole pass: a scaled graph leaves its point in lParam for the objects after it.
    win::MSG msg;
    msg.hwnd = GetSafeHwnd();
    msg.lParam = 0;
    for (int page = 0; page < layout->GetPageCount(); ++page) {
        for (int index = 0; index < layout->GetObjectCount(page); ++index) {
            CDisplayObjectInfo* object = layout->GetObject(page, index);
            if ((object->itemState & CDisplayObjectInfo::kScaledGraph) != 0) {
                msg.message = kPageNotice;
                msg.wParam = kNoticeSetPoint;
                msg.lParam = LowPart(GetDisplayPoint());
            } else {
                msg.message = kAlignOnPointMessage;
                msg.wParam = WPARAM(LowPart(GetDisplayPoint()));
            }
            object->OnMessage(&msg);
        }
    }
}

void CViewerView::DispatchToEveryPage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CViewerApp* app = App();
    CGraphLayout* layout = app != nullptr ? app->GetCurrentLayout() : nullptr;
    if (layout == nullptr)
        return;
    for (int page = 0; page < layout->GetPageCount(); ++page) {
        win::MSG msg;
        msg.hwnd = GetSafeHwnd();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        layout->DispatchMessage(page, &msg, 0);
    }
}

void CViewerView::OnSyncDisplayPoints()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    SetDisplayPoint(app->GetDisplayPoint());
    ReadDisplayRecord();
    DispatchToEveryPage(kAlignOnPointMessage, WPARAM(LowPart(GetDisplayPoint())), 0);
    if (CDataLinkBar* bar = DataLinkBar())
        bar->SetPosition(GetDisplayPoint());
    Invalidate(TRUE);
}

BOOL CViewerView::PreTranslateMessage(win::MSG* msg)
{
    if (CZmoView::PreTranslateMessage(msg))
        return TRUE;
    const bool arrow = msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT;
    if (msg->message != WM_KEYDOWN || !arrow || msg->hwnd != GetSafeHwnd() || IsLayoutChangeMode())
        return FALSE;
    if (msg->wParam == VK_LEFT)
        OnPrevPoint();
    else
        OnNextPoint();
    return TRUE;
}

BOOL CViewerView::OnUpdateCommandUI(win::CCmdUI* ui)
{
    if (ui->m_nID == kSyncPointsCommand || ui->m_nID == kSetDisplayPointCommand) {
        const CViewerApp* app = App();
        ui->Enable(app != nullptr && app->IsMeasuring());
        return TRUE;
    }
    // The tool bar shows the order buttons pressed while they can act on the one selected object.
    if (ui->m_nID == kSendToBackCommand || ui->m_nID == kBringToFrontCommand) {
        const BOOL one = GetObjectEditCommandState(ui->m_nID) == 1;
        ui->Enable(one);
        ui->SetCheck(one ? 1 : 0);
        return TRUE;
    }
    return CZmoView::OnUpdateCommandUI(ui);
}

BOOL CViewerView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kSyncPointsCommand && lParam == 0) {
        OnSyncDisplayPoints();
        return TRUE;
    }
    if (LOWORD(wParam) == kSetDisplayPointCommand && lParam == 0) {
        OnSetDisplayPoint();
        return TRUE;
    }
    return CZmoView::OnCommand(wParam, lParam);
}

LRESULT CViewerView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCursorPointMessage) {
        if (CViewerApp* app = App())
            app->SetDisplayPoint(INT64(std::uint32_t(wParam)));
        return 0;
    }
    const LRESULT result = CZmoView::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        FitDataLinkBarToFrame();
    return result;
}
