/*
 * Ties a bar's life to its frame: a bar joins the frame's list once its window exists and leaves
 * it when the window or the object goes. The idle message is passed on as a request to update the
 * items' commands, with the frame as target.
 */
#include "win/frame/CControlBar.h"

#include "win/frame/CFrameWnd.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"

#include <QWidget>

namespace win {
namespace {

constexpr DWORD kBarStyleBits = 0x0040FFFF;
constexpr int kFontHeight = -12;
constexpr const char* kFontFace = "MS UI Gothic";

} // namespace

CControlBar::CControlBar() = default;

// The frame holds a plain pointer to the bar, so the bar has to be taken out before it is gone.
CControlBar::~CControlBar()
{
    if (CFrameWnd* frame = GetDockingFrame())
        frame->RemoveControlBar(this);
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_borders = RECT { left, top, right, bottom };
}

BOOL CControlBar::IsVisible() const
{
    // isHidden asks for the bar's own state; Qt's isVisible would also be false while the frame is
    // hidden, and the layout would then leave the bar out.
    const QWidget* widget = WindowAccess::Widget(*this);
    return widget != nullptr && !widget->isHidden() ? TRUE : FALSE;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return dynamic_cast<CFrameWnd*>(GetParent());
}

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    if (frame == nullptr)
        return FALSE;
    // The style is split in two by the mask: 0x50002000 gives the bar 0x2000 and the window
    // 0x50000000.
    m_barStyle = style & kBarStyleBits;
    if (!Create(std::string(), (style & ~kBarStyleBits) | WS_CHILD, RECT { 0, 0, 0, 0 }, parent, id))
        return FALSE;
    // Only a bar whose window was made is added, so a failure leaves nothing in the frame.
    frame->AddControlBar(this);
    if (m_font.CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, kFontFace))
        SetFont(&m_font, FALSE);
    return TRUE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_IDLEUPDATECMDUI:
        if (CFrameWnd* frame = GetDockingFrame())
            OnUpdateCmdUI(frame);
        return 0;
    case WM_DESTROY:
        if (CFrameWnd* frame = GetDockingFrame())
            frame->RemoveControlBar(this);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

SIZE CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout((mode & LM_STRETCH) ? TRUE : FALSE, (mode & LM_HORZ) ? TRUE : FALSE);
}

} // namespace win
