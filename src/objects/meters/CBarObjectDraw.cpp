/*
 * Paints the multi-channel bar graph from the layout that Prepare left: bar places, bar area,
 * shown range, alarm marks and scale. Draw decides whether there is anything to paint and hands
 * DrawContent a surface. There the background and labels come first, then the bars clipped to
 * their area, and last the frame or base line and the scale on top. Bar lengths are worked out at
 * paint time from the record at the context's display point; the stored rectangles fix only the
 * place across the bars. Prepare must therefore have run since the last change of channels or
 * settings.
 */
#include "objects/meters/CBarObject.h"

#include "acquisition/files/CDataMem.h"
#include "core/DrawUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/MeterAccess.h"
#include "objects/meters/MeterDrawing.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/DisplayDrawContext.h"
#include "ui/frame/PageOverlaps.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDrawWhite = RGB(255, 255, 255);
// The colour a bar gets that its layout gives none, as the setting dialog gives a new row.
constexpr COLORREF kMissingBarColour = RGB(0, 255, 0);
constexpr UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr int kLineKind = 0;
constexpr int kOutlineKind = 1;
constexpr std::size_t kStackedCharacters = 4;

// A layout may list fewer colours than channels: with three bars and two colours, bar 2 gets the
// green.
COLORREF ColourOf(const std::vector<COLORREF>& colours, int bar)
{
    const auto index = static_cast<std::size_t>(bar);
    return index < colours.size() ? colours[index] : kMissingBarColour;
}

void FrameBlack(win::CDC* dc, const RECT& rect)
{
    win::CBrush brush(kBlack);
    dc->FrameRect(&rect, &brush);
}

// The characters of a cp932 text, each whole.
std::vector<std::string> CharactersOf(const std::string& text, std::size_t most)
{
    std::vector<std::string> characters;
    // The limit counts characters, not bytes, so four two-byte characters give eight bytes of
    // text.
    for (std::size_t pos = 0; pos < text.size() && characters.size() < most;) {
        // At least one byte is taken each time, so the loop ends even if a length of 0 comes back.
        const std::size_t length = std::max<std::size_t>(1, win::CharLength(text, pos));
        characters.push_back(text.substr(pos, length));
        pos += length;
    }
    return characters;
}

} // namespace

void CBarObject::Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag)
{
    if (dc == nullptr || !dc->RectVisible(&DrawRect))
        return;
    // Prepare stops early without channels, so there is no bar area or scale to paint; the outline
    // still shows where the object lies.
    if (Channel.empty()) {
        DrawFrameRect(dc, DrawRect, kOutlineKind, kBlack, PS_SOLID, 1);
        return;
    }
    if (flag == 0)
        page_overlaps::CollectOpaqueObjectsAbove(*this);
    meter_drawing::PaintThroughSurface(dc, *this, false, [&](win::CDC* surface) { DrawContent(surface, context); });
}

void CBarObject::DrawContent(win::CDC* dc, const DisplayDrawContext* context)
{
    // Keeps the text output from filling a box in the background colour behind each label.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(&DrawRect, BackColor);
    DrawLabels(dc);
    // Moved one pixel along the bars: the base line keeps its pixels and a full bar reaches one past the area.
    const RECT clip = Horizon ? RECT { m_barArea.left + 1, m_barArea.top, m_barArea.right + 1, m_barArea.bottom }
                              : RECT { m_barArea.left, m_barArea.top + 1, m_barArea.right, m_barArea.bottom + 1 };
    // Set only after the labels, which lie outside the bar area and would be cut off.
    dc->IntersectClipRect(&clip);
    CDisplayObjectHost* host = meter_access::Host();
    const INT64 position = context != nullptr ? context->DisplayPoint : -1;
    // Without a host the store is null and DrawBars returns at once; labels, frame and scale are
    // still painted.
    CDataMem* live = host != nullptr ? host->GetDataStore() : nullptr;
    DrawBars(dc, live, position, m_barRects, BarColor, false);
    if (BasicDataDisp)
        DrawBars(
            dc, host != nullptr ? host->GetLastValueStore() : nullptr, position, m_referenceRects, BarColor2, true);
    // The scale and its labels lie partly outside the bar area, so the clip has to go before they
    // are drawn. A null region removes the whole clip, not just the part added above.
    dc->SelectClipRgn(nullptr);
    DrawBaseOrFrame(dc);
    if (m_scaleState != kScaleHidden)
        m_scale.Draw(dc, 0);
    dc->SetBkMode(oldMode);
    dc->SelectClipRgn(nullptr);
}

// Centres each label in the band between the bar area and the edge of the object: left of a
// horizontal bar, below a vertical one. LabelWidth reserved that band during Prepare.
void CBarObject::DrawLabels(win::CDC* dc)
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (condition == nullptr || ChannelNameType >= 3)
        return;
    const COLORREF oldColour = dc->SetTextColor(ChnColor);
    win::CFont font;
    font.CreateFontIndirect(&ChnLogFont);
    win::CFont* oldFont = dc->SelectObject(&font);
    // The shorter list sets the limit, so a channel added since the last Prepare, which has no
    // rectangle yet, is passed over.
    const int bars = static_cast<int>(std::min(Channel.size(), m_barRects.size()));
    for (int bar = 0; bar < bars; ++bar) {
        const int channel = ChannelOf(bar, condition);
        if (channel < 0)
            continue;
        const RECT& place = m_barRects[static_cast<std::size_t>(bar)];
        // Reference places exist only if BasicDataDisp was already set when Prepare ran.
        const RECT* reference = BasicDataDisp ? &m_referenceRects[static_cast<std::size_t>(bar)] : nullptr;
        // The label spans the bar and its reference together: with a bar at 20 to 30 and its
        // reference at 30 to 40, the text is centred over 20 to 40.
        RECT rect = Horizon
            ? RECT { DrawRect.left, place.top, m_barArea.left, reference ? reference->bottom : place.bottom }
            : RECT { place.left, m_barArea.bottom, reference ? reference->right : place.right, DrawRect.bottom };
        const std::string label = LabelOf(channel, *condition);
        if (m_stackedLabels && ChannelNameType == 0)
            DrawStackedLabel(dc, label, rect);
        else
            dc->DrawText(label, &rect, kLabelFormat);
    }
    // The font is a local object, so the old one must be selected back before it goes out of
    // scope.
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
}

// The default case serves type 2, since DrawLabels leaves early for 3 and above. LabelWidth
// measures by the same choice of text, so the two must change together.
std::string CBarObject::LabelOf(int channel, const CConditionInfoAll& condition) const
{
    switch (ChannelNameType) {
    case 0:
        return condition.GetChannelLabel(channel);
    case 1:
        return condition.GetTagOrName(channel, false);
    default:
        return condition.GetTitle(channel);
    }
}

// Up to four characters, one a line from the top of the label band down.
void CBarObject::DrawStackedLabel(win::CDC* dc, const std::string& label, RECT rect)
{
    // Cells are one and a half font heights deep but advance by one, so they overlap: at height 16
    // they cover 0 to 24, 16 to 40, 32 to 56 and 48 to 72. ReserveVerticalRoom sets the band's
    // depth to match.
    const int f = std::abs(static_cast<int>(ChnLogFont.lfHeight));
    rect.bottom = rect.top + f + f / 2;
    for (const std::string& character : CharactersOf(label, kStackedCharacters)) {
        RECT cell = rect;
        dc->DrawText(character, &cell, kLabelFormat);
        rect.top += f;
        rect.bottom += f;
    }
}

void CBarObject::DrawBaseOrFrame(win::CDC* dc) const
{
    // The frame replaces the base line and turns white on a black background, where black would
    // not show.
    if (WakuDisp) {
        win::CBrush brush(BackColor == kBlack ? kDrawWhite : kBlack);
        dc->FrameRect(&m_barArea, &brush);
        return;
    }
    const RECT& a = m_barArea;
    if (Horizon)
        DrawFrame(dc, a.left, a.top, a.left, a.bottom, kLineKind, kBlack, PS_SOLID, 1);
    else
        DrawFrame(dc, a.left, a.bottom, a.right, a.bottom, kLineKind, kBlack, PS_SOLID, 1);
}

// The reference bars show the previous values at the shown record's time; a time outside the previous values
// or past the live records draws none.
void CBarObject::DrawBars(win::CDC* dc, CDataMem* store, INT64 position, const std::vector<RECT>& rects,
    const std::vector<COLORREF>& colours, bool reference)
{
    if (store == nullptr)
        return;
    // The position counts live records, so it is turned into a time and then into an index of the
    // previous values. From here on, position means that second index: if 70 is found but only 60
    // live records exist, nothing is drawn.
    if (reference) {
        CDisplayObjectHost* host = meter_access::Host();
        CDataMem* live = host != nullptr ? host->GetDataStore() : nullptr;
        if (live == nullptr)
            return;
        int milliseconds = 0;
        const int seconds = live->GetRecordTime(position, &milliseconds);
        position = store->FindRecordByTime(seconds, milliseconds);
        if (position < 0 || position >= live->GetRecordCount() || position < store->GetFirstIndex()
            || position >= store->GetRecordCount())
            return;
    }
    // Goes before this pass's bars, which then cover it.
    if (GlidDisp)
        DrawGrid(dc);
    // Zero means there is no usable layout or range; DrawBar divides by it.
    if (m_unitsPerPixel == 0)
        return;
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    const int bars = static_cast<int>(std::min(Channel.size(), rects.size()));
    for (int bar = 0; bar < bars; ++bar) {
        const int channel = ChannelOf(bar, condition);
        if (channel < 0)
            continue;
        int status = 0;
        const double value = store->GetValueAndStatus(position, channel, status);
        DrawBar(dc, bar, rects[static_cast<std::size_t>(bar)], bar_scale::ShownValue(value, status),
            ColourOf(colours, bar));
    }
}

// Turns a value into pixels from the base line. With a minimum of 0 and 0.5 units a pixel, 50
// gives 100 pixels; a vertical bar whose area ends at 200 then runs from 99 to 200.
void CBarObject::DrawBar(win::CDC* dc, int bar, RECT rect, double value, COLORREF colour)
{
    const int length = bar_scale::Truncated((value - m_shownMin) / m_unitsPerPixel);
    if (Horizon) {
        rect.left = m_barArea.left;
        rect.right = m_barArea.left + length;
        if (rect.right > rect.left) {
            Paint(dc, rect.left, rect.top, rect.right, rect.bottom, colour);
            // Comes after the normal fill and before the outline, so the alarm colours cover the
            // one and leave the other whole.
            DrawAlarmColours(dc, bar, rect);
        }
        // One pixel wider on both sides, so the long edges of the outline surround the fill
        // instead of covering it.
        FrameBlack(dc, RECT { rect.left, rect.top - 1, rect.right, rect.bottom + 1 });
        return;
    }
    rect.top = m_barArea.bottom - length - 1;
    rect.bottom = m_barArea.bottom;
    // A value below the shown minimum gives a negative length; the bar then shrinks to one row on
    // the base line.
    if (rect.bottom <= rect.top)
        rect.top = rect.bottom - 1;
    Paint(dc, rect.left, rect.top, rect.right, rect.bottom, colour);
    DrawAlarmColours(dc, bar, rect);
    FrameBlack(dc, rect);
}

void CBarObject::DrawAlarmColours(win::CDC* dc, int bar, const RECT& rect)
{
    // Indexes without a check, relying on PlaceAlarmMarks to make one entry per channel even when
    // alarms are off.
    bar_alarms::PaintBeyondLimits(m_alarmMarks[static_cast<std::size_t>(bar)], rect, m_barArea, Horizon != 0,
        [&](int left, int top, int right, int bottom, COLORREF colour) {
            // Going through Paint gives the alarm parts the same gradient or solid look as the
            // bar.
            Paint(dc, left, top, right, bottom, colour);
        });
}

// A gradient across the bar (its last column left to the outline on vertical bars), else a solid fill.
void CBarObject::Paint(win::CDC* dc, int left, int top, int right, int bottom, COLORREF colour) const
{
    if (!Gradation) {
        dc->FillSolidRect(left, top, right - left, bottom - top, colour);
        return;
    }
    if (Horizon)
        FillGradient(dc, left, top, right - left, bottom - top, colour, TRUE);
    else
        FillGradient(dc, left, top, right - left - 1, bottom - top, colour, FALSE);
}

// Dotted lines at the inner major divisions.
void CBarObject::DrawGrid(win::CDC* dc)
{
    double lower = 0;
    double upper = 0;
    double step = 0;
    m_scale.GetRange(&lower, &upper, &step, nullptr);
    if (step == 0 || m_unitsPerPixel == 0)
        return;
    const int lines = bar_scale::Truncated((upper - lower) / step + 0.5);
    const RECT& a = m_barArea;
    for (int m = 1; m < lines; ++m) {
        const int offset = bar_scale::Truncated(m * step / m_unitsPerPixel);
        if (Horizon)
            DrawFrame(dc, a.left + offset, a.top, a.left + offset, a.bottom, kLineKind, GlidColor, PS_DOT, 1);
        else
            DrawFrame(dc, a.left, a.bottom - offset, a.right, a.bottom - offset, kLineKind, GlidColor, PS_DOT, 1);
    }
}
