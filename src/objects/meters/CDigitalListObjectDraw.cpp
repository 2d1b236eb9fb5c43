#include "objects/meters/CDigitalListObject.h"

#include "acquisition/record/CGetBuffer.h"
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
#include "ui/frame/PrintScaling.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <utility>

using namespace digital_list;
using namespace meter_drawing;

namespace {

constexpr COLORREF kDigitalListObjectDrawBlack = RGB(0, 0, 0);
constexpr int kOutlineFrame = 1;
constexpr int kSunkenFrame = 4;
constexpr LONG kSurfaceSlack = 10;
constexpr LONG kTextInsetX = 4;
constexpr LONG kTextInsetY = 1;
constexpr double kEmptyEntryValue = 1e30;
constexpr UINT kFieldTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
// The order in which a cell draws its fields.
constexpr Field kDrawOrder[] = { kNumber, kName, kTag, kUnit, kValue };

void DrawOutline(win::CDC* dc, const RECT& rect)
{
    DrawFrameRect(dc, rect, kOutlineFrame, kDigitalListObjectDrawBlack, PS_SOLID, 1);
}

} // namespace

void CDigitalListObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr)
        return;
    const RECT painted = Grown(DrawRect);
    if (!dc->RectVisible(&painted))
        return;
    if (!IsLaidOut()) {
        DrawOutline(dc, DrawRect);
        return;
    }
    m_fullRedraw = false;
    BOOL partial = flag != 0 ? TRUE : FALSE;
    if (!partial)
        OverlapList = overlapping_lines::Find(*this).indexes;
    const bool printing = IsPrintingDc(*dc);
    win::CDC* surface = printing ? dc : Surface(dc);
    if (surface == nullptr)
        return;
    if (BuildDisplayOrder())
        partial = FALSE;
    DrawCells(surface, partial);
    if (WakuLineType > 0) {
        DrawGrid(surface);
        DrawOuterFrame(surface);
    }
    if (!printing)
        CopyToTarget(dc, surface, partial);
}

// Kept from draw to draw until the next Prepare, so an update paints only over what changed.
CZmMemDC* CDigitalListObject::Surface(win::CDC* target)
{
    if (!m_surface) {
        auto surface = std::make_unique<CZmMemDC>();
        surface->SetLimit(ShownPageExtent());
        const RECT area { DrawRect.left, DrawRect.top, DrawRect.right + kSurfaceSlack,
            DrawRect.bottom + kSurfaceSlack };
        if (!surface->Begin(target, area))
            return nullptr;
        surface->FillSolidRect(&area, meter_access::PageBackColor());
        m_surface = std::move(surface);
    }
    return m_surface.get();
}

// The entries, or sorted by the channels' values with a stable order among equal ones; an empty entry counts
// as no data.
bool CDigitalListObject::BuildDisplayOrder()
{
    m_order = SelectChannel;
    if (SortFlag == 0)
        return false;
    CDisplayObjectHost* host = meter_access::Host();
    const CGetBuffer* record = host != nullptr ? host->GetCurrentRecord() : nullptr;
    std::vector<std::pair<double, int>> pairs;
    pairs.reserve(m_order.size());
    for (int entry : m_order) {
        const double value = entry > 0 && record != nullptr ? record->GetChannelValue(entry - 1) : kEmptyEntryValue;
        pairs.emplace_back(value, entry);
    }
    const bool ascending = SortFlag == 1;
    std::stable_sort(pairs.begin(), pairs.end(),
        [ascending](const auto& a, const auto& b) { return ascending ? a.first < b.first : a.first > b.first; });
    for (std::size_t i = 0; i < pairs.size(); ++i)
        m_order[i] = pairs[i].second;
    return true;
}

void CDigitalListObject::DrawCells(win::CDC* surface, BOOL partial)
{
    const int oldMode = surface->SetBkMode(OPAQUE);
    for (int c = 0; c < ColumnCount; ++c) {
        for (int r = 0; r < LineCount; ++r) {
            const int cell = c * LineCount + r;
            const int entry = static_cast<std::size_t>(cell) < m_order.size() ? m_order[cell] : -1;
            DrawContent(surface, cell, entry, partial);
        }
    }
    surface->SetBkMode(oldMode);
}

// Black one-pixel lines: between the fields, and below every row whose underline flag is not 0.
void CDigitalListObject::DrawGrid(win::CDC* dc) const
{
    win::CPen pen(PS_SOLID, 1, kDigitalListObjectDrawBlack);
    win::CPen* oldPen = dc->SelectObject(&pen);
    const RECT& inner = m_layout.inner;
    for (LONG x : m_layout.gridLines) {
        dc->MoveTo(x, inner.top);
        dc->LineTo(x, inner.bottom);
    }
    for (int k = 1; k < LineCount; ++k) {
        const std::size_t flag = static_cast<std::size_t>(k - 1);
        if (flag < UnderLine.size() && UnderLine[flag] == 0)
            continue;
        const LONG y = RowTop(m_layout, k);
        dc->MoveTo(inner.left, y);
        dc->LineTo(inner.right, y);
    }
    dc->SelectObject(oldPen);
}

void CDigitalListObject::DrawOuterFrame(win::CDC* dc) const
{
    RECT frame = DrawRect;
    if (m_penWidth > 1) {
        frame = RectGeometry::Inflated(frame, -(m_penWidth / 2), -(m_penWidth / 2));
        if (m_penWidth % 2 == 0)
            frame = RECT { frame.left, frame.top, frame.right + 1, frame.bottom + 1 };
    }
    DrawFrameRect(dc, frame, Frame3D ? kSunkenFrame : kOutlineFrame, WakuColor, m_penStyle, m_penWidth);
}

// The whole table after a full draw or a changed alarm state, else the value columns alone; straight lines
// above the table keep their pixels.
void CDigitalListObject::CopyToTarget(win::CDC* target, win::CDC* surface, BOOL partial) const
{
    page_overlaps::ExcludeOverlaps(*this, target);
    if (!partial || m_fullRedraw) {
        CopyArea(target, surface, Grown(DrawRect));
    } else {
        for (const RECT& band : m_layout.valueBands)
            CopyArea(target, surface, band);
    }
    target->SelectClipRgn(nullptr);
}

void CDigitalListObject::DrawContent(win::CDC* dc, int cell, int entry, BOOL partial)
{
    if (dc == nullptr || cell < 0 || static_cast<std::size_t>(cell) >= m_cellAlarm.size())
        return;
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    const int count = condition != nullptr ? condition->GetChannelCount(0) : 0;
    const int channel = entry - 1 >= 0 && entry - 1 < count ? entry - 1 : -1;
    int state = 0;
    COLORREF alarmColour = 0;
    bool changed = false;
    if (channel >= 0) {
        state = meter_access::FindAlarmState(channel, alarmColour);
        changed = m_cellAlarm[cell] != state;
        m_fullRedraw = m_fullRedraw || changed;
        m_cellAlarm[cell] = static_cast<BYTE>(state);
    }
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    for (Field field : kDrawOrder) {
        const bool shown = field == kValue || Disp[field] != 0;
        if (!shown || m_layout.cells[field].empty() || (field != kValue && partial && !changed))
            continue;
        DrawField(dc, field, m_layout.cells[field][cell], ColorsOf(field, state, alarmColour), channel);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

CDigitalListObject::FieldColors CDigitalListObject::ColorsOf(int field, int state, COLORREF alarmColour) const
{
    FieldColors colors { StrColor[field], BackColor[field] };
    if (state == 0 || !AlarmApply[field])
        return colors;
    const bool earlier = state == kEarlierAlarm;
    if (earlier ? ColorNormal_2 : ColorNormal_1) {
        colors.text = alarmColour;
        return colors;
    }
    if (earlier ? BeforAlmStrColorEnable : NowAlmStrColorEnable)
        colors.text = earlier ? BeforAlmStrColor : NowAlmStrColor;
    if (earlier ? BeforAlmBackColorEnable : NowAlmBackColorEnable)
        colors.back = earlier ? BeforAlmBackColor : NowAlmBackColor;
    return colors;
}

void CDigitalListObject::DrawField(win::CDC* dc, int field, const RECT& rect, const FieldColors& colors, int channel)
{
    const bool printer = DcKind != kScreen;
    const LONG insetX = printer ? ScaleToPrint(kTextInsetX, 0) : kTextInsetX;
    const LONG insetY = printer ? ScaleToPrint(kTextInsetY, 0) : kTextInsetY;
    dc->FillSolidRect(&rect, colors.back);
    dc->SetBkColor(colors.back);
    dc->SetTextColor(colors.text);
    win::CFont* oldFont = dc->SelectObject(&m_fonts[field]);
    RECT text { rect.left + insetX, rect.top + insetY + 1, rect.right - insetX, rect.bottom - insetY };
    std::string shown = GetFieldText(field, channel);
    if (field != kValue)
        shown = meter_drawing::WholeCharactersThatFit(*dc, shown, text.right - text.left);
    dc->DrawText(shown, &text, kFieldTextFormat | AlignmentOf(CenterDisp[field]));
    dc->SelectObject(oldFont);
}

std::string CDigitalListObject::GetFieldText(int field, int channel) const
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (channel < 0 || condition == nullptr)
        return std::string();
    switch (field) {
    case kNumber:
        return condition->GetChannelLabel(channel);
    case kName:
        return condition->GetTitle(channel);
    case kTag:
        return condition->GetTagOrName(channel, false);
    case kValue:
        return ValueText(channel);
    case kUnit:
        return condition->GetDispUnit(channel);
    default:
        return std::string();
    }
}

std::string CDigitalListObject::ValueText(int channel) const
{
    const meter_access::ChannelReading reading = meter_access::ReadChannel(channel);
    return DigitalListValueText(reading.status, reading.value, reading.decimals, IndexDisp != 0, IndexDispFlp);
}
