/*
 * Runs a print preview from the drawing of one page to the deletion of its window. Open has the
 * view draw the first page into m_dc, then creates the window and its buttons; from then on Paint
 * only scales that stored page. The buttons arrive through OnCommand and the window's own messages
 * through WindowProc, and the ways to end the preview meet in Close. Close tells the view, frees
 * the g_open slot and destroys the window, after which PostNcDestroy queues the deletion of the
 * object.
 */
#include "win/printing/CPrintPreviewWnd.h"

#include "win/controls/CButton.h"
#include "win/frame/CView.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CPaintDC.h"
#include "win/printing/CPreviewDC.h"
#include "win/printing/CPrintInfo.h"
#include "win/text/Cp932.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

namespace win {
namespace {

constexpr int kBarHeight = 36;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 24;
constexpr int kWindowWidth = 820;
constexpr int kWindowHeight = 660;
constexpr COLORREF kSurround = RGB(128, 128, 128);
constexpr COLORREF kPageEdge = RGB(64, 64, 64);

// Set once Open has succeeded and cleared by Close or the destructor; while it is set, Open
// refuses a second preview.
CPrintPreviewWnd* g_open = nullptr;

} // namespace

// The view's handle is taken now, while the view surely exists, so that later code can ask whether
// that handle still belongs to m_view without touching a view that may be gone.
CPrintPreviewWnd::CPrintPreviewWnd(CView* view, std::unique_ptr<CPrintInfo> info, std::unique_ptr<CPreviewDC> dc)
    : m_view(view)
    , m_viewHandle(view != nullptr ? view->GetSafeHwnd() : nullptr)
    , m_info(std::move(info))
    , m_dc(std::move(dc))
{
}

CPrintPreviewWnd::~CPrintPreviewWnd()
{
    if (g_open == this)
        g_open = nullptr;
}

CPrintPreviewWnd* CPrintPreviewWnd::GetOpen()
{
    return g_open;
}

BOOL CPrintPreviewWnd::Open()
{
    if (g_open != nullptr || m_view == nullptr || !m_info || !m_dc)
        return FALSE;
    // The page is drawn before the window exists, so the first paint already has it.
    DrawFirstPage();
    CWnd* owner = m_view->GetTopLevelParent();
    const RECT rect { 0, 0, kWindowWidth, kWindowHeight };
    if (!Create(Utf8ToCp932("印刷プレビュー"), WS_OVERLAPPEDWINDOW, rect, owner, 0))
        return FALSE;
    m_printButton = std::make_unique<CButton>();
    m_closeButton = std::make_unique<CButton>();
    // The buttons start with an empty rectangle; PlaceButtons gives them their place, here and
    // after every resize.
    const RECT none {};
    m_printButton->Create(
        Utf8ToCp932("印刷(P)..."), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, AFX_ID_PREVIEW_PRINT);
    m_closeButton->Create(
        Utf8ToCp932("閉じる(C)"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, AFX_ID_PREVIEW_CLOSE);
    PlaceButtons();
    if (owner != nullptr)
        CenterWindow(owner);
    // Set only after the window was made, so a failed Open leaves the slot free.
    g_open = this;
    ShowWindow(SW_SHOW);
    return TRUE;
}

const Image& CPrintPreviewWnd::GetPage() const
{
    return m_dc->GetPage();
}

// The job's first page, as the view prints it.
void CPrintPreviewWnd::DrawFirstPage()
{
    CPrintInfo& info = *m_info;
    m_dc->StartPage();
    // The view reads the page to draw from m_nCurPage, so it must be set before OnPrepareDC.
    info.m_nCurPage = info.GetMinPage();
    m_view->OnPrepareDC(m_dc.get(), &info);
    // The view can end the job in OnPrepareDC; the page then stays as StartPage left it.
    if (!info.m_bContinuePrinting)
        return;
    // Worked out after OnPrepareDC because DPtoLP converts device units with the mapping the view
    // has just set.
    info.m_rectDraw = RECT { 0, 0, m_dc->GetDeviceCaps(HORZRES), m_dc->GetDeviceCaps(VERTRES) };
    m_dc->DPtoLP(&info.m_rectDraw);
    m_view->OnPrint(m_dc.get(), &info);
}

void CPrintPreviewWnd::Close()
{
    if (m_ending)
        return;
    // Set before the calls below because DestroyWindow brings WM_DESTROY, which calls Close again;
    // the second call returns at once and the view hears of the end only once.
    m_ending = true;
    // The view may have gone while the preview was open.
    if (CWnd::FromHandle(m_viewHandle) == m_view)
        m_view->OnEndPrintPreview(m_dc.get(), m_info.get());
    if (g_open == this)
        g_open = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CPrintPreviewWnd::PrintPage()
{
    // Local copies, so that nothing after Close depends on this object. The handle is checked
    // again since the view may have gone during Close, and the command is sent last, when the
    // preview no longer holds g_open.
    CView* const view = m_view;
    const HWND viewHandle = m_viewHandle;
    Close();
    if (CWnd::FromHandle(viewHandle) == view)
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

BOOL CPrintPreviewWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case AFX_ID_PREVIEW_PRINT:
        PrintPage();
        return TRUE;
    case AFX_ID_PREVIEW_CLOSE:
        Close();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

LRESULT CPrintPreviewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Close destroys the window itself, so the message does not go on to the base class.
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        // A window destroyed with its owner ends the preview too.
        Close();
        break;
    case WM_SIZE:
        PlaceButtons();
        Invalidate(TRUE);
        break;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CPrintPreviewWnd::PlaceButtons()
{
    // With the constants above, top is (36 - 24) / 2 = 6, the print button starts at x = 8 and the
    // close button at 2 * 8 + 96 = 112. The null checks matter because a WM_SIZE can come before
    // Open has made the buttons.
    const int top = (kBarHeight - kButtonHeight) / 2;
    if (m_printButton && m_printButton->GetSafeHwnd() != nullptr)
        m_printButton->MoveWindow(kMargin, top, kButtonWidth, kButtonHeight, TRUE);
    if (m_closeButton && m_closeButton->GetSafeHwnd() != nullptr)
        m_closeButton->MoveWindow(2 * kMargin + kButtonWidth, top, kButtonWidth, kButtonHeight, TRUE);
}

// The page scaled to fit below the buttons, its aspect kept, on a grey surround.
void CPrintPreviewWnd::Paint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // Filled before the size test, so a window too small for the page still gets its background.
    dc.FillSolidRect(&client, kSurround);
    Image page = m_dc->GetPage();
    const int areaWidth = client.right - 2 * kMargin;
    const int areaHeight = client.bottom - kBarHeight - kMargin;
    if (page.IsEmpty() || areaWidth <= 0 || areaHeight <= 0)
        return;
    // The smaller ratio wins, so the page fits both ways. A client area of 816 x 644 leaves 800 x
    // 600; a page of 1200 x 2400 gives min(0.667, 0.25) = 0.25, so it is drawn 300 x 600 at x = 8
    // + 250 = 258, y = 36.
    const double scale = std::min(double(areaWidth) / page.Width(), double(areaHeight) / page.Height());
    // At least one pixel, as a very narrow page could otherwise round down to nothing.
    const int width = std::max(1, int(page.Width() * scale));
    const int height = std::max(1, int(page.Height() * scale));
    const int x = kMargin + (areaWidth - width) / 2;
    const int y = kBarHeight + (areaHeight - height) / 2;
    CDC source(page);
    dc.SetStretchBltMode(HALFTONE);
    dc.StretchBlt(x, y, width, height, &source, 0, 0, page.Width(), page.Height(), SRCCOPY);
    // One pixel larger on each side, so the edge does not cover the page.
    const RECT border { x - 1, y - 1, x + width + 1, y + height + 1 };
    dc.Draw3dRect(&border, kPageEdge, kPageEdge);
}

// The window is gone but a button's handler may still be running: the object goes once the loop is back.
void CPrintPreviewWnd::PostNcDestroy()
{
    // The application object receives the queued call, so it must exist first. The object deletes
    // itself here, so it must come from new, and the caller must let go of it once Open has
    // succeeded.
    EnsureQtApplication();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
}

} // namespace win
