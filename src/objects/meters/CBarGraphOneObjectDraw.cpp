#include "objects/meters/CBarGraphOneObject.h"

#include "acquisition/record/ScanValues.h"
#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/DigitalValueText.h"
#include "objects/meters/MeterAccess.h"
#include "objects/meters/MeterDrawing.h"
#include "ui/frame/PageOverlaps.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"

#include <algorithm>
#include <cstdlib>

using bar_scale::Truncated;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kObjectDrawWhite = RGB(255, 255, 255);
constexpr int kOutlineKind = 1;
constexpr int kEdgedFillKind = 3;
// Between the channel texts and the edge of the panel.
constexpr int kTextGap = 2;
// Between the digital box or the lamps and the panel's right edge.
constexpr int kBoxGap = 4;
constexpr UINT kLineFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
// The lamp letter's height is the lamp's divided by this.
constexpr double kLetterRatio = 1.5;
constexpr int kUpperSide = 1;
constexpr int kLowerSide = 2;

int HeightOf(const LOGFONT& font)
{
    return std::abs(static_cast<int>(font.lfHeight));
}

void FrameBlack(win::CDC* dc, const RECT& rect)
{
    win::CBrush brush(kBlack);
    dc->FrameRect(&rect, &brush);
}

// Nothing for an empty rectangle, which a far value gives the part beyond the bar.
void FillIfAny(win::CDC* dc, const RECT& rect, COLORREF colour)
{
    if (!RectGeometry::IsEmpty(rect))
        dc->FillSolidRect(&rect, colour);
}

// A font and a text colour, selected while the scope lasts.
class SelectedFont {
public:
    SelectedFont(win::CDC* dc, const LOGFONT& font, COLORREF colour)
        : m_dc(dc)
        , m_oldColour(dc->SetTextColor(colour))
    {
        m_font.CreateFontIndirect(&font);
        m_oldFont = dc->SelectObject(&m_font);
    }
    ~SelectedFont()
    {
        m_dc->SelectObject(m_oldFont);
        m_dc->SetTextColor(m_oldColour);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    win::CDC* m_dc;
    COLORREF m_oldColour;
    win::CFont m_font;
    win::CFont* m_oldFont = nullptr;
};

} // namespace

void CBarGraphOneObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr || !dc->RectVisible(&DrawRect))
        return;
    if (RectGeometry::IsEmpty(m_barArea)) {
        DrawFrameRect(dc, DrawRect, kOutlineKind, kBlack, PS_SOLID, 1);
        return;
    }
    if (flag == 0)
        page_overlaps::CollectOpaqueObjectsAbove(*this);
    // Over the copied page an update keeps the texts it drew before; an opaque panel is drawn whole every time.
    const bool staticParts = flag == 0 || !NoneDrawPanel;
    meter_drawing::PaintThroughSurface(
        dc, *this, NoneDrawPanel != 0, [&](win::CDC* surface) { DrawContent(surface, staticParts); });
}

void CBarGraphOneObject::DrawContent(win::CDC* dc, bool staticParts)
{
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const meter_access::ChannelReading reading = meter_access::ReadChannel(Channel);
    if (staticParts)
        DrawStaticParts(dc);
    if (ShowsDigitalValue())
        DrawDigitalValue(dc, reading.status, reading.value, reading.decimals);
    const RECT& a = m_barArea;
    const RECT clip
        = Horizon ? RECT { a.left + 1, a.top, a.right, a.bottom } : RECT { a.left, a.top + 1, a.right, a.bottom + 1 };
    dc->IntersectClipRect(&clip);
    DrawValueBar(dc, reading.value, reading.status, m_barRect, BarColor);
    dc->SelectClipRgn(nullptr);
    FrameBlack(dc, m_barArea);
    // Like the texts, an update keeps the scale's labels from the copied page: drawn over themselves their smoothed
    // edges would darken scan by scan. Its lines come again, over the frame of the bar area.
    if (m_scaleState != kScaleHidden)
        m_scale.Draw(dc, staticParts ? 0 : SCALE_DRAW_WITHOUT_TEXTS);
    dc->SetBkMode(oldMode);
}

void CBarGraphOneObject::DrawStaticParts(win::CDC* dc)
{
    if (!NoneDrawPanel && Horizon)
        dc->FillSolidRect(&DrawRect, BackColor);
    else if (!NoneDrawPanel)
        DrawFrameRect(dc, DrawRect, kEdgedFillKind, PanelColor, PS_SOLID, 1);
    dc->FillSolidRect(&m_barArea, BackColor);
    if (m_scaleState == kScaleShown)
        DrawChannelTexts(dc);
}

// Lying: the number label and title on one line, the tag below from half a font height in. Upright: each text
// centred on a line of its own.
void CBarGraphOneObject::DrawChannelTexts(win::CDC* dc)
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (condition == nullptr)
        return;
    const SelectedFont font(dc, ChnLogFont, ChnColor);
    const int g = ScaleLengthForPrint(kTextGap, 0);
    const int f = HeightOf(ChnLogFont);
    RECT rect { DrawRect.left + g, DrawRect.top + g, DrawRect.right, DrawRect.top + g + f };
    if (Horizon) {
        if (NoDisp || NameDisp) {
            std::string text = NoDisp ? condition->GetChannelLabel(Channel) : std::string();
            if (NoDisp && NameDisp)
                text += ":";
            if (NameDisp)
                text += condition->GetTitle(Channel);
            dc->DrawText(text, &rect, DT_LEFT | kLineFormat);
            rect.top += f + g;
            rect.bottom += f + g;
        }
        if (TagDisp) {
            RECT tag { rect.left + std::abs(static_cast<int>(ChnLogFont.lfHeight / 2)), rect.top, DrawRect.right,
                m_barArea.top - f / 2 };
            dc->DrawText(condition->GetTagOrName(Channel, false), &tag, DT_LEFT | kLineFormat);
        }
        return;
    }
    const struct {
        int shown;
        std::string text;
    } lines[] = {
        { NoDisp, NoDisp ? condition->GetChannelLabel(Channel) : std::string() },
        { NameDisp, NameDisp ? condition->GetTitle(Channel) : std::string() },
        { TagDisp, TagDisp ? condition->GetTagOrName(Channel, false) : std::string() },
    };
    for (const auto& line : lines) {
        if (!line.shown)
            continue;
        RECT cell = rect;
        dc->DrawText(line.text, &cell, DT_CENTER | kLineFormat);
        rect.top += f;
        rect.bottom += f;
    }
}

// Lying: right-aligned with the unit after it, left of the lamps. Upright: centred in an edged box just above
// the bar area.
void CBarGraphOneObject::DrawDigitalValue(win::CDC* dc, int status, double value, int decimals)
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    const std::string unit = condition != nullptr ? condition->GetDispUnit(Channel) : std::string();
    const int fontHeight = HeightOf(DigitalLogFont);
    RECT box = DigitalBox(fontHeight, unit);
    dc->FillSolidRect(&box, BackColor);
    if (!Horizon)
        dc->DrawEdge(&box, EDGE_BUMP, BF_RECT);
    const std::string text = BarGraphValueText(status, value, decimals);
    const SelectedFont font(dc, DigitalLogFont, DigitalColor);
    if (Horizon)
        dc->DrawText(text + " " + unit, &box, DT_RIGHT | kLineFormat);
    else
        dc->DrawText(text, &box, DT_CENTER | kLineFormat);
}

RECT CBarGraphOneObject::DigitalBox(int fontHeight, const std::string& unit) const
{
    const int F = fontHeight;
    if (!Horizon)
        return RECT { DrawRect.left + F / 2, m_barArea.top - 2 * F, DrawRect.right - F / 2, m_barArea.top - F / 2 };
    const int g = ScaleLengthForPrint(kTextGap, 0);
    const int m = ScaleLengthForPrint(kBoxGap, 0);
    RECT box = DrawRect;
    box.top += ((NoDisp || NameDisp) ? F + g : 0) + (TagDisp ? F + g : 0);
    box.right -= LampOn ? 3 * m + 2 * m_lampSize : m;
    box.left = box.right - (6 * F + F * static_cast<int>(unit.size()) / 2);
    box.left = std::max(box.left, DrawRect.left);
    box.right = std::max(box.right, DrawRect.left);
    box.bottom = box.top + F + g;
    return box;
}

void CBarGraphOneObject::DrawValueBar(win::CDC* dc, double value, int status, const RECT& bar, COLORREF colour)
{
    const meter_access::ChannelAlarms alarms = meter_access::ReadAlarms(Channel);
    // Without data no lamp is drawn; over the page a transparent panel keeps from the update before, a lamp left
    // undrawn would stay lit, so there both are drawn out.
    if (status == kStatusNoData) {
        ClearBarArea(dc);
        if (LampOn && NoneDrawPanel)
            DrawLamps(dc, false, alarms);
        return;
    }
    const double shown = bar_scale::ShownValue(value, status);
    const bool anyActive = m_alarmFlag
        && ((alarms.failingMarksAll && status != kStatusOrdinary)
            || std::find(alarms.levelOn.begin(), alarms.levelOn.end(), true) != alarms.levelOn.end());
    if (BarAlarmColorType == kWholeBarInAlarmColour && anyActive)
        colour = alarms.colour;
    if (m_unitsPerPixel == 0)
        ClearBarArea(dc);
    else if (Horizon)
        DrawHorizontalBar(dc, bar, shown, colour);
    else
        DrawVerticalBar(dc, bar, shown, colour);
    if (LampOn)
        DrawLamps(dc, anyActive, alarms);
}

// The part beyond the bar's end in the background, the bar from the area's left edge; a value at or below the
// shown minimum has no bar.
void CBarGraphOneObject::DrawHorizontalBar(win::CDC* dc, RECT bar, double value, COLORREF colour)
{
    bar.left = m_barArea.left;
    bar.right = m_barArea.left + LengthOf(value);
    if (bar.right > bar.left) {
        const RECT beyond { bar.right, bar.top, m_barArea.right, bar.bottom };
        FillIfAny(dc, Gradation ? RectGeometry::Inflated(beyond, -1, -1) : beyond, BackColor);
        Paint(dc, bar.left, bar.top, bar.right, bar.bottom, colour);
        if (BarAlarmColorType == kAlarmZones)
            DrawAlarmZones(dc, bar);
    } else {
        ClearBarArea(dc);
    }
    FrameBlack(dc, bar);
}

// Up from the area's bottom; a value at or below the shown minimum stands one pixel high.
void CBarGraphOneObject::DrawVerticalBar(win::CDC* dc, RECT bar, double value, COLORREF colour)
{
    bar.bottom = m_barArea.bottom;
    bar.top = std::min<LONG>(m_barArea.bottom - LengthOf(value) - 1, bar.bottom - 1);
    FillIfAny(dc, RECT { Gradation ? bar.left + 1 : bar.left, m_barArea.top, bar.right, bar.top }, BackColor);
    Paint(dc, bar.left, bar.top, bar.right, bar.bottom, colour);
    if (BarAlarmColorType == kAlarmZones)
        DrawAlarmZones(dc, bar);
    FrameBlack(dc, bar);
}

// Where no bar is drawn: over the page an update copied in, the bar drawn before must go.
void CBarGraphOneObject::ClearBarArea(win::CDC* dc) const
{
    dc->FillSolidRect(&m_barArea, BackColor);
}

void CBarGraphOneObject::DrawAlarmZones(win::CDC* dc, const RECT& bar)
{
    if (!m_alarmFlag)
        return;
    bar_alarms::PaintBeyondLimits(
        m_alarmMarks, bar, m_barArea, Horizon != 0, [&](int left, int top, int right, int bottom, COLORREF colour) {
            Paint(dc, left, top, right, bottom, colour);
        });
}

// A gradient along the bar's length fading to black, else a solid fill.
void CBarGraphOneObject::Paint(win::CDC* dc, int left, int top, int right, int bottom, COLORREF colour) const
{
    if (Gradation)
        FillGradient(dc, left, top, right - left, bottom - top, colour, Horizon ? TRUE : FALSE);
    else
        dc->FillSolidRect(left, top, right - left, bottom - top, colour);
}

// "H" lit in the alarm colour for an upper alarm, "L" for a lower one, else white; outside the bar's clip. The
// letters take the value's colour, the text colour the digital value leaves behind.
void CBarGraphOneObject::DrawLamps(win::CDC* dc, bool anyActive, const meter_access::ChannelAlarms& alarms)
{
    dc->SelectClipRgn(nullptr);
    const COLORREF oldText = dc->SetTextColor(DigitalColor);
    const int r = m_lampSize / 2;
    LOGFONT letterFont = DefaultFixedPitchFont(Truncated(m_lampSize / kLetterRatio));
    win::CFont font;
    font.CreateFontIndirect(&letterFont);
    win::CFont* oldFont = dc->SelectObject(&font);
    for (const bool high : { true, false }) {
        const bool lit = anyActive && alarms.side == (high ? kUpperSide : kLowerSide);
        win::CBrush brush(lit ? alarms.colour : kObjectDrawWhite);
        win::CBrush* oldBrush = dc->SelectObject(&brush);
        const RECT box = LampBox(high);
        const int x = (box.left + box.right) / 2;
        const int y = (box.top + box.bottom) / 2;
        RECT lamp { std::max<LONG>(x - r, DrawRect.left), y - r, x + r, y + r };
        dc->Ellipse(&lamp);
        dc->DrawText(high ? "H" : "L", &lamp, DT_CENTER | kLineFormat);
        dc->SelectObject(oldBrush);
    }
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldText);
}

// Lying: both in the band above the bar area at the right, "H" first. Upright: below the bar area, "H" in the
// left half and "L" in the right.
RECT CBarGraphOneObject::LampBox(bool high) const
{
    if (!Horizon) {
        const LONG middle = DrawRect.left + RectGeometry::Width(DrawRect) / 2;
        return high ? RECT { DrawRect.left, m_barArea.bottom, middle, DrawRect.bottom }
                    : RECT { middle, m_barArea.bottom, DrawRect.right, DrawRect.bottom };
    }
    const int m = ScaleLengthForPrint(kBoxGap, 0);
    const LONG left = std::max<LONG>(DrawRect.left, DrawRect.right - (high ? 2 * m + 2 * m_lampSize : m_lampSize + m));
    return RECT { left, DrawRect.top, left + m_lampSize, m_barArea.top };
}
