/*
 * Lays out the multi-channel bar graph inside its rectangle, ready for painting. The room for
 * scale labels depends on the scale, and the scale on the room left, so Prepare sets the scale up
 * twice: once over the whole rectangle to measure the labels, and again over the area that
 * remains. Between the two, room is reserved for labels and scale, and the bars are placed in
 * equal slots. The final scale yields the shown range and the units per pixel, from which the
 * alarm marks are placed. The steps share m_barArea, which shrinks as they go, so their order is
 * fixed.
 */
#include "objects/meters/CBarObject.h"

#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/MeterAccess.h"
#include "ui/frame/PrintScaling.h"
#include "win/frame/CView.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kAllChannels = 0;
// Channel number labels of this many characters or more take a deeper band when stacked.
constexpr std::size_t kLongNumberLabel = 4;

// Counts bytes, so a two-byte character weighs as two; this fits the half font height that the
// callers allow per unit. A four-byte label gives 5.
int LabelLength(const std::string& text)
{
    return static_cast<int>(text.size()) + 1;
}

} // namespace

using bar_scale::Truncated;

// The base runs first, ahead of every use of DrawRect and DcKind here.
void CBarObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    // A prepared copy prints: its fields keep the scaled lengths.
    if (DcKind != kScreen)
        ScaleForPrinter();
    // Cleared before the early return below, so a graph without channels or size keeps no old
    // places, and the zero units per pixel stop the bars from being drawn.
    m_barRects.clear();
    m_referenceRects.clear();
    m_alarmMarks.clear();
    m_unitsPerPixel = 0;
    m_stackedLabels = false;
    m_barArea = DrawRect;
    if (Channel.empty() || RectGeometry::IsEmpty(DrawRect))
        return;
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    // Comes before the label width, which is measured on the channels as bound here.
    if (condition != nullptr)
        RebindChannels(*condition);
    const int labelWidth = LabelWidth(condition);
    SetUpFirstScale();
    const int firstLabelRoom = m_scale.MeasureLabels();
    if (Horizon)
        ReserveHorizontalRoom(labelWidth, dc);
    else
        ReserveVerticalRoom(labelWidth, firstLabelRoom, condition);
    // Trims the bar area to the last bar, so the final scale has to wait for it.
    PlaceBars();
    SetUpFinalScale(firstLabelRoom);
    // Needs the shown minimum and units per pixel that SetUpFinalScale has just stored.
    PlaceAlarmMarks(condition);
}

// Overwrites the settings themselves; a second call on the same object would scale lengths that
// are already scaled.
void CBarObject::ScaleForPrinter()
{
    SclLogFont.lfHeight = ScaleToPrint(SclLogFont.lfHeight, 0);
    ChnLogFont.lfHeight = ScaleToPrint(ChnLogFont.lfHeight, 0);
    BarSpan = ScaleToPrint(BarSpan, 0);
}

// A tag outranks the stored number: if entry 3 has a tag now found at index 6, it becomes 7. An
// entry without a tag, or with one that is not found, keeps its number.
void CBarObject::RebindChannels(const CConditionInfoAll& condition)
{
    const std::size_t tagged = std::min(TagNo.size(), Channel.size());
    const int count = condition.GetChannelCount(kAllChannels);
    for (std::size_t i = 0; i < tagged; ++i) {
        if (TagNo[i].empty())
            continue;
        const int found = condition.FindChannelByName(TagNo[i], Channel[i] - 1);
        if (found >= 0 && found < count)
            Channel[i] = found + 1;
    }
}

// In characters, with one to spare.
int CBarObject::LabelWidth(const CConditionInfoAll* condition) const
{
    if (ChannelNameType >= 3)
        return 0;
    const auto text = [&](int channel) {
        if (condition == nullptr)
            return std::string();
        return ChannelNameType == 1 ? condition->GetTagOrName(channel, false) : condition->GetTitle(channel);
    };
    // The first channel's label stands for all numbers, so a list of many channels is not measured
    // one by one.
    if (ChannelNameType == 0)
        return LabelLength(condition != nullptr ? condition->GetChannelLabel(0) : std::string());
    int widest = 0;
    for (int channel : Channel)
        widest = std::max(widest, LabelLength(text(channel - 1)));
    return widest;
}

// The bar's channel index, -1 when the channel table has no such channel.
int CBarObject::ChannelOf(int bar, const CConditionInfoAll* condition) const
{
    // Entry 5 means index 4. Without a channel table the answer is also -1, so callers may use the
    // table freely once the index is 0 or more.
    const int channel = Channel[static_cast<std::size_t>(bar)] - 1;
    if (condition == nullptr || channel < 0 || channel >= condition->GetChannelCount(kAllChannels))
        return -1;
    return channel;
}

bar_scale::Range CBarObject::ScaleRange() const
{
    // Filled by position, so the order must follow the members of bar_scale::Range.
    return bar_scale::Range { Max, Min, AutoCheck, ScaleSpan };
}

// The first set-up tells how much room the labels of the scale need.
void CBarObject::SetUpFirstScale()
{
    SCALEINFO info = bar_scale::Info(ScaleRange(), Horizon != 0);
    const int fontHeight = std::abs(static_cast<int>(SclLogFont.lfHeight));
    info.Divisions = bar_scale::FirstDivisions(m_barArea, fontHeight, Horizon != 0);
    // The axis is a line, not a box: the bottom edge for horizontal bars, the left edge for
    // vertical ones.
    info.AxisRect = Horizon ? RECT { m_barArea.left, m_barArea.bottom, m_barArea.right, m_barArea.bottom }
                            : RECT { m_barArea.left, m_barArea.top, m_barArea.left, m_barArea.bottom };
    m_scale.Setup(info, fontHeight, nullptr, 0, bar_scale::FirstDecimals(ScaleRange()));
    m_scale.SetLogFont(SclLogFont);
    // Starts as shown; the Reserve methods may then change it to hidden or inside, so this must
    // run before them.
    m_scaleState = kScaleShown;
    m_scale.SetMinorTicks(HojyoDisp, HojyoSpan);
}

// Below the bars the scale labels, left of them the bar labels, and at the right end half of the widest label.
void CBarObject::ReserveHorizontalRoom(int labelWidth, win::CDC* dc)
{
    // With a label font of 16 the scale band is 24 pixels deep. If that would use up the whole
    // height, the scale is hidden and the bars keep the room.
    const int f = std::abs(static_cast<int>(ChnLogFont.lfHeight));
    const int scaleRoom = Truncated(f * 1.5);
    if (!ScaleNoneDisp && m_barArea.bottom - scaleRoom > m_barArea.top)
        m_barArea.bottom -= scaleRoom;
    else
        m_scaleState = kScaleHidden;
    // Half the font height stands for the width of one character: at height 16, a label width of 5
    // takes 40 pixels.
    if (ChannelNameType < 3)
        m_barArea.left += (f / 2) * labelWidth;
    if (!ScaleNoneDisp) {
        double upper = 0;
        // Taken from the scale rather than from Max, as the scale's own upper end is what gets
        // printed there.
        m_scale.GetRange(nullptr, &upper, nullptr, nullptr);
        m_barArea.right -= TextWidth(dc, FormatText("%g", upper)) / 2;
    }
}

// In the context's current font. Without a context on the view's window, or on a scratch picture before the
// object is attached.
int CBarObject::TextWidth(win::CDC* dc, const std::string& text) const
{
    if (dc != nullptr)
        return dc->GetTextExtent(text).cx;
    // Declared before the context that may draw on it, so it is destroyed after it.
    win::Image scratch(1, 1);
    win::CDC own(OwnerView != nullptr ? OwnerView->GetPaintImage() : scratch);
    return own.GetTextExtent(text).cx;
}

// Left of the bars the scale, below them the bar labels, stacked one character a line when they do not fit
// side by side.
void CBarObject::ReserveVerticalRoom(int labelWidth, int scaleRoom, const CConditionInfoAll* condition)
{
    const int f = std::abs(static_cast<int>(ChnLogFont.lfHeight));
    const int taken = ScaleNoneDisp ? 0 : scaleRoom;
    // Ten channels with a label width of 5 and a font of 16 need 400 pixels; an area of 300 less
    // 40 for the scale cannot hold them, so the numbers are stacked.
    const double sideBySide = static_cast<double>(Channel.size()) * labelWidth * std::fabs(ChnLogFont.lfHeight / 2.0);
    if (ChannelNameType == 0 && RectGeometry::Width(m_barArea) - taken <= Truncated(sideBySide)) {
        m_stackedLabels = true;
        const std::string first = condition != nullptr ? condition->GetChannelLabel(0) : std::string();
        // Adds to the two font heights taken at the end. At height 16 a long label gets 40 + 32 =
        // 72 pixels, just what four stacked cells fill; a shorter one gets 64, enough for three
        // cells ending at 56.
        m_barArea.bottom -= first.size() < kLongNumberLabel ? std::abs(2 * static_cast<int>(ChnLogFont.lfHeight))
                                                            : Truncated(std::fabs(ChnLogFont.lfHeight * 2.5));
    }
    // With a scale room of 40, an area wider than 60 gives up 40 on the left. From 41 to 60 the
    // scale goes inside and takes no room; at 40 or less it is hidden.
    if (!ScaleNoneDisp && m_barArea.left + Truncated(scaleRoom * 1.5) < m_barArea.right)
        m_barArea.left += scaleRoom;
    else if (ScaleNoneDisp)
        m_scaleState = kScaleHidden;
    else
        m_scaleState = m_barArea.left + scaleRoom < m_barArea.right ? kScaleInside : kScaleHidden;
    if (ChannelNameType < 3)
        m_barArea.bottom -= 2 * f;
}

// Equal slots along the area, each bar inside its slot by BarSpan on both sides unless that leaves nothing.
void CBarObject::PlaceBars()
{
    // At least 1, since Prepare returns early on an empty list; the slot size divides by it.
    const int count = static_cast<int>(Channel.size());
    const int origin = Horizon ? m_barArea.top : m_barArea.left;
    const double slot
        = (Horizon ? RectGeometry::Height(m_barArea) : RectGeometry::Width(m_barArea)) / static_cast<double>(count);
    for (int i = 0; i < count; ++i) {
        // Both edges come from the index, so neighbouring slots meet without gaps: 90 pixels for
        // four bars give edges at 0, 22, 45, 67 and 90.
        const int slotStart = origin + Truncated(i * slot);
        const int slotEnd = origin + Truncated((i + 1) * slot);
        int start = slotStart + BarSpan;
        int end = slotEnd - BarSpan;
        // A 6-pixel slot with a gap of 4 would run from 4 to 2; it falls back to 1 to 6, which
        // keeps one pixel between bars.
        if (end - start <= 0) {
            start = slotStart + 1;
            end = slotEnd;
        }
        // The bar takes the first half and the reference the rest, with any odd pixel: 4 to 9
        // splits into 4 to 6 and 6 to 9.
        const int middle = BasicDataDisp ? start + (end - start) / 2 : end;
        if (Horizon) {
            // No length along the value axis yet; DrawBar sets it from the value.
            m_barRects.push_back(RECT { m_barArea.left, start, m_barArea.left, middle });
            if (BasicDataDisp)
                m_referenceRects.push_back(RECT { m_barArea.left, middle, m_barArea.left, end });
        } else {
            m_barRects.push_back(RECT { start, m_barArea.bottom, middle, m_barArea.bottom });
            if (BasicDataDisp)
                m_referenceRects.push_back(RECT { middle, m_barArea.bottom, end, m_barArea.bottom });
        }
    }
    // Only the edge across the bars moves, so the rectangles just stored still fit the area.
    const RECT& last = BasicDataDisp ? m_referenceRects.back() : m_barRects.back();
    if (Horizon && count >= 2)
        m_barArea.bottom = last.bottom + 2;
    else if (!Horizon)
        m_barArea.right = last.right + 1;
}

void CBarObject::SetUpFinalScale(int firstLabelRoom)
{
    SCALEINFO info = bar_scale::Info(ScaleRange(), Horizon != 0);
    // Inside the bar area the scale has no room to its left, so its side is switched.
    if (m_scaleState == kScaleInside)
        info.Flags |= SCALE_RIGHT_SIDE;
    const int fontHeight = std::abs(static_cast<int>(SclLogFont.lfHeight));
    info.Divisions = bar_scale::FinalDivisions(m_barArea, fontHeight, firstLabelRoom, Horizon != 0);
    info.AxisRect = Horizon ? RECT { m_barArea.left, m_barArea.bottom, m_barArea.right, m_barArea.bottom }
                            : RECT { m_barArea.left, m_barArea.top, m_barArea.left, m_barArea.bottom - 1 };
    // GetStep is read before Setup runs, so the decimals follow the step left by the first set-up.
    m_scale.Setup(info, fontHeight, nullptr, 0, bar_scale::DecimalsOf(m_scale.GetStep(), 0));
    m_scale.SetColor(SclColor);
    m_scale.SetLogFont(SclLogFont);
    // The bars are measured against the range the scale really shows, which need not be Max and
    // Min.
    m_scale.GetRange(&m_shownMin, &m_shownMax, nullptr, nullptr);
    m_unitsPerPixel = bar_scale::UnitsPerPixel(m_shownMin, m_shownMax, m_barArea, Horizon != 0);
}

// The pixel of a value along the bars, rounded to the nearest, one beyond the base line.
int CBarObject::PixelOf(double value) const
{
    // With a minimum of 0, 0.5 units a pixel and a bottom of 200, the value 50 gives 99, the same
    // row as the top of DrawBar's bar. Callers make sure the units per pixel are not 0.
    const int offset = Truncated((value - m_shownMin) / m_unitsPerPixel + 0.5);
    return Horizon ? m_barArea.left + offset + 1 : m_barArea.bottom - offset - 1;
}

void CBarObject::PlaceAlarmMarks(const CConditionInfoAll* condition)
{
    // Sized before the early return, because the drawing code looks up a bar's marks even with
    // alarms off.
    m_alarmMarks.assign(Channel.size(), AlarmMarks {});
    if (!AlarmEnable || m_unitsPerPixel == 0)
        return;
    const auto pixelOf = [this](double value) { return PixelOf(value); };
    for (int bar = 0; bar < static_cast<int>(Channel.size()); ++bar) {
        const int channel = ChannelOf(bar, condition);
        // An index of 0 or more proves the condition is not null, as ChannelOf answers -1 without
        // one. A bar without a channel keeps its blank marks.
        if (const CDispChannelInfo* info = channel >= 0 ? condition->GetChannel(channel) : nullptr)
            m_alarmMarks[bar] = bar_alarms::Place(*info, pixelOf);
    }
}
