#include "objects/meters/CBarGraphOneObject.h"

#include "core/RectGeometry.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/MeterAccess.h"
#include "ui/frame/PrintScaling.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

using bar_scale::Truncated;

namespace {

constexpr int kAllChannels = 0;
// Around the bar area, and the width of the scale's alarm mark band.
constexpr int kMargin = 6;
// Below the title and the tag of the upright panel.
constexpr int kLayoutTextGap = 5;

int LayoutHeightOf(const LOGFONT& font)
{
    return std::abs(static_cast<int>(font.lfHeight));
}

} // namespace

void CBarGraphOneObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    m_margin = ScaleNoneDisp ? 0 : kMargin;
    m_markOffset = m_margin;
    // A prepared copy prints: its fonts keep the scaled heights.
    if (DcKind != kScreen)
        ScaleForPrinter();
    m_alarmMarks = bar_alarms::Marks {};
    m_barRect = RECT {};
    m_unitsPerPixel = 0;
    m_barArea = DrawRect;
    if (RectGeometry::IsEmpty(m_barArea))
        return;
    const CDispChannelInfo* channel = RebindChannel(meter_access::CurrentCondition());
    m_alarmFlag = 0;
    for (int level = 0; channel != nullptr && level < bar_alarms::kCount; ++level)
        m_alarmFlag = channel->AlarmKind[level] != 0 ? 1 : m_alarmFlag;
    m_barArea = RectGeometry::Inflated(m_barArea, -m_margin, -m_margin);
    if (ShowsTextOrValue())
        ReserveTextRoom();
    SetUpFirstScale(channel);
    ReserveScaleRoom();
    PlaceBar();
    SetUpFinalScale(channel);
    PlaceAlarmMarks(channel);
}

void CBarGraphOneObject::ScaleForPrinter()
{
    for (LOGFONT* font : { &SclLogFont, &ChnLogFont, &DigitalLogFont })
        font->lfHeight = ScaleToPrint(font->lfHeight, 0);
    m_margin = ScaleToPrint(m_margin, 0);
    m_markOffset = ScaleToPrint(m_markOffset, 0);
}

// The channel's display record; null when the channel table has no such channel.
const CDispChannelInfo* CBarGraphOneObject::RebindChannel(const CConditionInfoAll* condition)
{
    if (condition == nullptr)
        return nullptr;
    const int count = condition->GetChannelCount(kAllChannels);
    if (!TagNo.empty()) {
        const int found = condition->FindChannelByName(TagNo, Channel);
        if (found >= 0 && found < count)
            Channel = found;
    }
    return Channel >= 0 && Channel < count ? condition->GetChannel(Channel) : nullptr;
}

// Above the bar the channel texts and the digital value, and beside them (lying) or below the bar (upright) the
// lamps. Without any text or value the lamps keep the size they had.
void CBarGraphOneObject::ReserveTextRoom()
{
    const int f = LayoutHeightOf(ChnLogFont);
    RECT& area = m_barArea;
    if (Horizon) {
        area.top += f / 2 + ((NoDisp || NameDisp) ? f : 0) + (TagDisp ? f : 0) + (ShowsDigitalValue() ? f : 0);
        if (LampOn) {
            m_lampSize = LimitedLampSize(RectGeometry::Height(DrawRect) - 2 * LayoutHeightOf(SclLogFont));
            if (m_lampSize > f)
                area.top += m_lampSize - f;
        }
        return;
    }
    const int g = ScaleLengthForPrint(kLayoutTextGap, 0);
    area.top += f + (NoDisp ? f : 0) + (NameDisp ? f + g : 0) + (TagDisp ? f + g : 0)
        + (ShowsDigitalValue() ? LayoutHeightOf(DigitalLogFont) : 0);
    if (LampOn) {
        m_lampSize = LimitedLampSize(INT_MAX);
        if ((RectGeometry::Width(area) - 2 * m_margin) / 2 <= m_lampSize)
            m_lampSize = std::max(0, Truncated(RectGeometry::Width(area) / 2.5));
        area.bottom -= m_lampSize + 2 * m_margin;
    }
}

// The set size (scaled for a printer), at most the limit and never negative.
int CBarGraphOneObject::LimitedLampSize(int limit) const
{
    return std::max(0, std::min(ScaleLengthForPrint(LampSize, 0), limit));
}

bar_scale::Range CBarGraphOneObject::ScaleRange() const
{
    return bar_scale::Range { Max, Min, AutoCheck, ScaleSpan };
}

// The upright scale stands on the right of its axis line.
SCALEINFO CBarGraphOneObject::ScaleInfo() const
{
    SCALEINFO info = bar_scale::Info(ScaleRange(), Horizon != 0);
    if (!Horizon)
        info.Flags |= SCALE_RIGHT_SIDE;
    return info;
}

// The first four alarm levels, in the band the mark offset keeps beside the axis.
void CBarGraphOneObject::SetScaleMarks(const CDispChannelInfo* channel)
{
    if (!m_alarmFlag || channel == nullptr)
        return;
    CScale::Marks marks;
    for (int level = 0; level < CScale::kMarkCount; ++level)
        marks[level] = SCALEMARK { channel->AlarmKind[level], channel->AlarmValue[level], channel->AlarmColor[level] };
    m_scale.SetMarks(marks, m_markOffset);
}

// The first set-up tells how much room the labels of the scale need.
void CBarGraphOneObject::SetUpFirstScale(const CDispChannelInfo* channel)
{
    SCALEINFO info = ScaleInfo();
    const int fontHeight = LayoutHeightOf(SclLogFont);
    info.Divisions = bar_scale::FirstDivisions(m_barArea, fontHeight, Horizon != 0);
    info.AxisRect = Horizon ? RECT { m_barArea.left, m_barArea.bottom, m_barArea.right, m_barArea.bottom }
                            : RECT { m_barArea.left, m_barArea.top, m_barArea.left, m_barArea.bottom };
    m_scale.Setup(info, fontHeight, nullptr, 0, bar_scale::FirstDecimals(ScaleRange()));
    m_scale.SetLogFont(SclLogFont);
    SetScaleMarks(channel);
}

// Below the lying bar two scale font heights, right of the upright bar the labels and the mark band.
void CBarGraphOneObject::ReserveScaleRoom()
{
    m_scaleState = ScaleNoneDisp ? kScaleHidden : kScaleShown;
    RECT& area = m_barArea;
    if (Horizon) {
        const int room = ScaleNoneDisp ? 0 : 2 * LayoutHeightOf(SclLogFont);
        if (area.bottom > area.top + room)
            area.bottom -= room;
        else
            m_scaleState = kScaleHidden;
        return;
    }
    const int room = ScaleNoneDisp ? 0 : m_scale.MeasureLabels();
    if (area.left < area.right - room)
        area.right -= room;
    else
        m_scaleState = kScaleHidden;
}

// Along the whole area, at least a pixel across; its moving edge is set when drawing.
void CBarGraphOneObject::PlaceBar()
{
    const RECT& area = m_barArea;
    if (Horizon) {
        m_barRect = RECT { area.left, area.top, area.left, area.top + std::max<LONG>(1, RectGeometry::Height(area)) };
        return;
    }
    m_barRect = RECT { area.left, area.bottom, area.left + std::max<LONG>(1, RectGeometry::Width(area)), area.bottom };
    m_barArea.right = m_barRect.right;
}

void CBarGraphOneObject::SetUpFinalScale(const CDispChannelInfo* channel)
{
    SCALEINFO info = ScaleInfo();
    const int fontHeight = LayoutHeightOf(SclLogFont);
    info.Divisions = bar_scale::FinalDivisions(m_barArea, fontHeight, m_scale.MeasureLabels(), Horizon != 0);
    RECT& area = m_barArea;
    info.AxisRect = Horizon ? RECT { area.left, area.bottom, area.right, area.bottom }
                            : RECT { area.right, area.top, area.right, area.bottom - 1 };
    if (Horizon && area.bottom <= area.top) {
        m_scaleState = kScaleHidden;
        area.top = DrawRect.top;
    }
    m_scale.Setup(info, fontHeight, nullptr, 0, bar_scale::DecimalsOf(m_scale.GetStep(), 0));
    SetScaleMarks(channel);
    m_scale.SetAxisRect(Horizon ? RECT { area.left, area.bottom - 1, area.right - 1, area.bottom - 1 }
                                : RECT { area.right - 1, area.top, area.right - 1, area.bottom - 1 });
    m_scale.SetColor(SclColor);
    m_scale.SetLogFont(SclLogFont);
    m_scale.GetRange(&m_shownMin, &m_shownMax, nullptr, nullptr);
    m_scale.SetMinorTicks(HojyoDisp, HojyoSpan);
    m_unitsPerPixel = bar_scale::UnitsPerPixel(m_shownMin, m_shownMax, m_barArea, Horizon != 0);
}

// Pixels from the base of the bar, toward zero; units per pixel must not be 0.
int CBarGraphOneObject::LengthOf(double value) const
{
    return Truncated((value - m_shownMin) / m_unitsPerPixel);
}

// An empty range gives no pixel to a limit: no marks then.
void CBarGraphOneObject::PlaceAlarmMarks(const CDispChannelInfo* channel)
{
    if (!m_alarmFlag || channel == nullptr || m_unitsPerPixel == 0)
        return;
    m_alarmMarks = bar_alarms::Place(*channel, [this](double value) {
        const int offset = LengthOf(value);
        return Horizon ? m_barArea.left + offset + 1 : m_barArea.bottom - offset - 1;
    });
}
