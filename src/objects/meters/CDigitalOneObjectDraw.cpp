#include "objects/meters/CDigitalOneObject.h"

#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/DigitalValueText.h"
#include "objects/meters/MeterAccess.h"
#include "objects/meters/MeterDrawing.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/OverlappingLines.h"
#include "ui/frame/PageOverlaps.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

#include <utility>
#include <vector>

using namespace digital_one;
using namespace meter_drawing;

namespace {

constexpr COLORREF kDrawWhite = RGB(255, 255, 255);
constexpr int kOutlineFrame = 1;
constexpr int kSunkenFrame = 4;
constexpr LONG kTextInset = 4;
constexpr LONG kSeparatorInset = 4;
constexpr LONG kSurfaceSlack = 10;
constexpr UINT kFieldTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// What a transparent object restores from its cache: a pixel more left, right and below.
RECT Widened(const RECT& rect)
{
    return RECT { rect.left - 1, rect.top, rect.right + 1, rect.bottom + 1 };
}

// The off-screen surfaces address page coordinates, with room for the widened areas.
RECT SurfaceArea(const RECT& draw)
{
    return RECT { draw.left - 1, draw.top, draw.right + kSurfaceSlack, draw.bottom + kSurfaceSlack };
}

} // namespace

void CDigitalOneObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr)
        return;
    const bool repaint = flag == 0;
    const RECT painted = Grown(DrawRect);
    if (!dc->RectVisible(&painted) || (IsTransparent() && !repaint && !m_cache))
        return;
    BOOL partial = repaint ? FALSE : TRUE;
    if (repaint)
        CollectOverlappingLines();
    else if (m_lineCoversCentre)
        partial = FALSE;
    if (IsPrintingDc(*dc)) {
        DrawContent(dc, partial);
        return;
    }
    CZmMemDC* surface = Surface(dc);
    if (surface == nullptr)
        return;
    if (IsTransparent())
        partial = PrepareTransparentDraw(dc, repaint, partial);
    DrawContent(surface, partial);
    page_overlaps::ExcludeOverlaps(*this, dc);
    if (partial) {
        CopyChangedFields(dc, surface);
    } else {
        CopyArea(dc, surface, painted);
        m_recolored.fill(0);
    }
    dc->SelectClipRgn(nullptr);
}

// In layout-change mode every draw is full. Only a repaint has the page under the object; an update finds its
// own picture there, so the background is taken on repaints alone.
BOOL CDigitalOneObject::PrepareTransparentDraw(win::CDC* target, bool repaint, BOOL partial)
{
    if (repaint)
        CaptureBackground(target);
    const CDisplayObjectHost* host = meter_access::Host();
    return host != nullptr && host->IsLayoutChangeMode() ? FALSE : partial;
}

// Straight lines placed above the object stay visible: their regions are left out of the copy, and one over
// the centre makes every update a full one.
void CDigitalOneObject::CollectOverlappingLines()
{
    overlapping_lines::Found found = overlapping_lines::Find(*this);
    OverlapList = std::move(found.indexes);
    m_lineCoversCentre = found.coversCentre ? 1 : 0;
}

// Kept from draw to draw until the next Prepare: every draw paints the whole panel into it anew.
CZmMemDC* CDigitalOneObject::Surface(win::CDC* target)
{
    if (!m_surface) {
        m_surface = std::make_unique<CZmMemDC>();
        m_surface->SetLimit(ShownPageExtent());
        if (!m_surface->Begin(target, SurfaceArea(DrawRect)))
            m_surface.reset();
    }
    return m_surface.get();
}

void CDigitalOneObject::CaptureBackground(win::CDC* target)
{
    if (!m_cache) {
        m_cache = std::make_unique<CZmMemDC>();
        m_cache->SetLimit(ShownPageExtent());
        if (!m_cache->Begin(target, SurfaceArea(DrawRect))) {
            m_cache.reset();
            return;
        }
    }
    CopyArea(m_cache.get(), target, Widened(DrawRect));
}

void CDigitalOneObject::CopyChangedFields(win::CDC* target, win::CDC* surface)
{
    CopyArea(target, surface, m_fieldRects[kValue]);
    for (int field : { kNumber, kName, kTag, kUnit }) {
        if (!Disp[field] || !((m_recolored[field] && ChangeColor[field]) || m_lineCoversCentre))
            continue;
        CopyArea(target, surface, m_fieldRects[field]);
        m_recolored[field] = 0;
    }
}

void CDigitalOneObject::DrawContent(win::CDC* dc, BOOL partial)
{
    if (dc == nullptr)
        return;
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    const int oldMode = dc->GetBkMode();
    // The whole panel, so that the frame band and the gaps between fields show the page too. An update copies
    // out only the fields it draws, and each field lays its own background.
    if (!partial) {
        if (IsTransparent()) {
            RestoreBackground(dc, Widened(DrawRect));
        } else {
            const RECT painted = Grown(DrawRect);
            dc->FillSolidRect(&painted, PanelBackground(*dc));
        }
    }
    dc->SetBkMode(TRANSPARENT);
    const ConditionColors condition = FindConditionColors();
    for (int field = 0; field < kFieldCount; ++field) {
        if (!Disp[field])
            continue;
        const FieldColors colors = ColorsOf(field, condition);
        if (!(colors == m_lastColors[field]))
            m_recolored[field] = 1;
        m_lastColors[field] = colors;
        if (field == kValue || !partial || m_recolored[field])
            DrawField(dc, field, colors);
    }
    if (WakuType > 0) {
        const LONG inset = m_penWidth > 1 ? m_penWidth / 2 : 0;
        const RECT frame = RectGeometry::Inflated(DrawRect, -inset, -inset);
        if (InsideLine)
            DrawInsideLines(dc, frame);
        DrawFrameRect(dc, frame, Frame3D ? kSunkenFrame : kOutlineFrame, WakuColor, m_penStyle, m_penWidth);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
}

COLORREF CDigitalOneObject::PanelBackground(const win::CDC& dc) const
{
    const CDisplayObjectHost* host = meter_access::Host();
    if (IsPrintingDc(dc) && (host == nullptr || !host->IsBackPrintColor()))
        return kDrawWhite;
    return meter_access::PageBackColor();
}

void CDigitalOneObject::RestoreBackground(win::CDC* dc, const RECT& rect) const
{
    if (m_cache)
        CopyArea(dc, m_cache.get(), rect);
}

// A matching colour level first, else the channel's alarm colour on the value's background.
CDigitalOneObject::ConditionColors CDigitalOneObject::FindConditionColors() const
{
    ConditionColors condition;
    const CDisplayObjectHost* host = meter_access::Host();
    if (host != nullptr && host->GetLevelColors(LevelInfo, condition.colors.back, &condition.colors.text)) {
        condition.set = true;
    } else if (m_channel >= 0 && meter_access::FindAlarmColor(m_channel, condition.colors.text)) {
        condition.colors.back = BackColor[kValue];
        condition.set = true;
    }
    return condition;
}

CDigitalOneObject::FieldColors CDigitalOneObject::ColorsOf(int field, const ConditionColors& condition) const
{
    if (condition.set && ChangeColor[field])
        return condition.colors;
    return FieldColors { StrColor[field], BackColor[field] };
}

void CDigitalOneObject::DrawField(win::CDC* dc, int field, const FieldColors& colors)
{
    const RECT& rect = m_fieldRects[field];
    if (IsTransparent())
        RestoreBackground(dc, Widened(rect));
    else
        dc->FillSolidRect(&rect, colors.back);
    win::CFont font;
    font.CreateFontIndirect(&LogFont[field]);
    win::CFont* oldFont = dc->SelectObject(&font);
    dc->SetTextColor(colors.text);
    RECT text { rect.left + kTextInset, rect.top, rect.right - kTextInset, rect.bottom };
    std::string shown = GetFieldText(field);
    if (field != kValue)
        shown = meter_drawing::WholeCharactersThatFit(*dc, shown, text.right - text.left);
    dc->DrawText(shown, &text, kFieldTextFormat | AlignmentOf(DispFormat[field]));
    dc->SelectObject(oldFont);
}

void CDigitalOneObject::DrawInsideLines(win::CDC* dc, const RECT& frame) const
{
    win::CPen pen(PS_SOLID, 1, InsideLineColor);
    win::CPen* oldPen = dc->SelectObject(&pen);
    const LONG top = DrawRect.top;
    const LONG height = DrawRect.bottom - DrawRect.top;
    std::vector<LONG> rows;
    if (DispType == 1)
        rows = { top + height / 2 };
    else if (DispType == 2)
        rows = { top + height / 3, top + height - height / 3 };
    else if (DispType == 3)
        rows = { top + height / 4, top + 2 * (height / 4), top + 3 * (height / 4) };
    for (LONG y : rows) {
        dc->MoveTo(DrawRect.left, y);
        dc->LineTo(DrawRect.right, y);
    }
    const struct {
        int field;
        bool rightEdge;
    } separators[] = { { kNumber, true }, { kUnit, false }, { kValue, false }, { kTag, false } };
    for (const auto& separator : separators) {
        const RECT& rect = m_fieldRects[separator.field];
        const LONG x = separator.rightEdge ? rect.right : rect.left;
        if (!Disp[separator.field] || x <= frame.left + kSeparatorInset)
            continue;
        dc->MoveTo(x, rect.top);
        dc->LineTo(x, rect.bottom);
    }
    dc->SelectObject(oldPen);
}

std::string CDigitalOneObject::GetFieldText(int field) const
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (m_channel < 0 || condition == nullptr)
        return std::string();
    switch (field) {
    case kNumber:
        return condition->GetChannelLabel(m_channel);
    case kName:
        return condition->GetTitle(m_channel);
    case kTag:
        return condition->GetTagOrName(m_channel, false);
    case kValue:
        return ValueText();
    case kUnit:
        return condition->GetDispUnit(m_channel);
    default:
        return std::string();
    }
}

std::string CDigitalOneObject::ValueText() const
{
    const meter_access::ChannelReading reading = meter_access::ReadChannel(m_channel);
    return DigitalValueText(reading.status, reading.value, reading.decimals, IndexDisp != 0, IndexDispFlp);
}
