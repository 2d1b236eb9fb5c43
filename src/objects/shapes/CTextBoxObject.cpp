#include "objects/shapes/CTextBoxObject.h"

#include "core/IniFile.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/frame/PrintScaling.h"
#include "win/frame/CView.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CClientDC.h"

namespace {

// Room the off-screen pictures have past the box.
constexpr LONG kRoom = 10;

} // namespace

CTextBoxObject::CTextBoxObject()
{
    MinSize = RECT { 0, 0, 10, 10 };
    m_current = Colours { StrColor, BackColor };
}

void CTextBoxObject::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    MakeFont();
}

void CTextBoxObject::Zoom(double factor)
{
    CDisplayObjectInfo::Zoom(factor);
    LogFont.lfHeight = ZoomedFontHeight(LogFont.lfHeight, factor);
}

RECT CTextBoxObject::Shrunk(const RECT& rect, int by)
{
    return RECT { rect.left + by, rect.top + by, rect.right - by, rect.bottom - by };
}

RECT CTextBoxObject::ShiftedLeft(RECT rect, int by)
{
    rect.left -= by;
    rect.right -= by;
    return rect;
}

void CTextBoxObject::Advance(int& position, int step, int width)
{
    position += step;
    if (position > width)
        position = -width;
}

void CTextBoxObject::MakeFont()
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&LogFont);
}

// A prepared copy prints: its font keeps the height scaled for the paper.
void CTextBoxObject::PrepareBox()
{
    if (DcKind != kScreen)
        LogFont.lfHeight = ScaleToPrint(LogFont.lfHeight, 0);
    MakeFont();
    m_current = m_drawn = Colours { StrColor, BackColor };
    m_scrollA = 0;
    m_scrollB = -(DrawRect.right - DrawRect.left);
}

void CTextBoxObject::LoadLook(IniFile& store, const std::string& section)
{
    WakuType = store.GetInt(section, "WakuType", 0);
    TextHaiti = store.GetInt(section, "TextHaiti", 0);
    StrColor = static_cast<COLORREF>(store.GetInt(section, "StrColor", 0));
    WakuColor = static_cast<COLORREF>(store.GetInt(section, "WakuColor", 0));
    BackColor = static_cast<COLORREF>(store.GetInt(section, "BackColor", 0));
    NonClear = store.GetInt(section, "NonClear", 0);
    Frame3D = store.GetInt(section, "3DFlag", 0);
    store.GetFont(section, "LogFont", LogFont);
}

void CTextBoxObject::SaveLook(IniFile& store, const std::string& section) const
{
    store.SetInt(section, "WakuType", WakuType);
    store.SetInt(section, "TextHaiti", TextHaiti);
    store.SetInt(section, "StrColor", static_cast<int>(StrColor));
    store.SetInt(section, "WakuColor", static_cast<int>(WakuColor));
    store.SetInt(section, "BackColor", static_cast<int>(BackColor));
    store.SetFont(section, "LogFont", LogFont);
    store.SetInt(section, "NonClear", NonClear);
    store.SetInt(section, "3DFlag", Frame3D);
}

int CTextBoxObject::OnViewTimer(const win::MSG* msg, BYTE scrollFlag)
{
    if (msg == nullptr || msg->message != WM_TIMER || OwnerView == nullptr)
        return 0;
    if (Scroll)
        RedrawOnView(scrollFlag);
    if (m_blinking) {
        m_blinkPhase = shape_access::BlinkPhaseNow();
        RedrawOnView(0);
    }
    return 0;
}

void CTextBoxObject::TakeBackground(win::CDC& screen, const RECT& area, BYTE flag)
{
    if ((flag != 0 || m_redrawing) && !shape_access::IsLayoutChangeMode())
        return;
    if (!m_background) {
        m_background = std::make_unique<CZmMemDC>();
        m_background->SetLimit(ShownPageExtent());
        if (!m_background->Begin(
                &screen, RECT { area.left, area.top, DrawRect.right + kRoom, DrawRect.bottom + kRoom })) {
            m_background.reset();
            return;
        }
    }
    m_background->BitBlt(
        area.left, area.top, area.right - area.left, area.bottom - area.top, &screen, area.left, area.top, SRCCOPY);
}

bool CTextBoxObject::PutBackground(win::CDC& target, const RECT& area) const
{
    if (!m_background || !m_background->IsOffscreen())
        return false;
    target.BitBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, m_background.get(), area.left,
        area.top, SRCCOPY);
    return true;
}

void CTextBoxObject::RedrawOnView(BYTE flag)
{
    win::CClientDC dc(OwnerView);
    const POINT scroll = shape_access::ScrollPosition(*this);
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    m_redrawing = true;
    Draw(&dc, nullptr, flag);
    m_redrawing = false;
}
