// The drawing of a set-up scale (unit text, axis line, mark band, ticks and
// labels) and its time labels.

#include "ui/controls/CScale.h"

#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr UINT kLabelFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr std::size_t kVerticalUnitBytes = 6;
constexpr int kMonthStep = 2592000;
constexpr int kDayStep = 86400;
constexpr double kTenDays = 864000;
// Far more minor ticks than an axis has pixels: a bound on absurd intervals, not a limit of real ones.
constexpr int kMaxMinorTicksPerDivision = 1000000;

int Truncate(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -1e9, 1e9));
}

void Line(win::CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// Two labels of an axis stand apart: side by side with a gap, or one above the other by a text's height.
bool ScaleLabelsApart(const RECT& a, const RECT& b, bool horizontal, int textHeight)
{
    if (horizontal) {
        const int gap = std::max(2, textHeight / 4);
        return a.right + gap <= b.left || b.right + gap <= a.left;
    }
    const int centreA = (a.top + a.bottom) / 2;
    const int centreB = (b.top + b.bottom) / 2;
    return std::abs(centreA - centreB) >= textHeight;
}

// The smallest step through an axis's labels at which no two drawn ones touch: labels that do not fit are
// left out, never printed over each other.
int ScaleLabelStride(const std::vector<RECT>& areas, bool horizontal, int textHeight)
{
    const int count = static_cast<int>(areas.size());
    for (int stride = 1; stride < count; ++stride) {
        bool apart = true;
        for (int i = stride; i < count && apart; i += stride)
            apart = ScaleLabelsApart(areas[std::size_t(i - stride)], areas[std::size_t(i)], horizontal, textHeight);
        if (apart)
            return stride;
    }
    return std::max(count, 1);
}

void Fill(win::CDC* dc, int left, int top, int right, int bottom, COLORREF color)
{
    win::CBrush brush(color);
    const RECT area { left, top, right, bottom };
    dc->FillRect(&area, &brush);
}

void DrawLabel(win::CDC* dc, const std::string& text, RECT rect, UINT align)
{
    dc->DrawText(text, &rect, align | kLabelFormat);
}

bool ScaleRectsOverlap(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right)
        && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// A label that would lie over the unit text is left out like one that does not fit between its neighbours.
void DrawThinnedLabels(win::CDC* dc, const std::vector<std::string>& texts, const std::vector<RECT>& areas,
    bool horizontal, int height, UINT align, const RECT& keptClear = RECT {})
{
    const int stride = ScaleLabelStride(areas, horizontal, height);
    for (std::size_t i = 0; i < texts.size(); i += std::size_t(stride)) {
        if (!ScaleRectsOverlap(areas[i], keptClear))
            DrawLabel(dc, texts[i], areas[i], align);
    }
}

// log10(10^i + k * 10^i): the position of k + 1 times the decade's first value, in decades.
double LogTickPosition(int decade, int k)
{
    const double first = std::pow(10.0, decade);
    return std::log10(first + k * first);
}

std::tm LocalParts(long long seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts {};
    localtime_r(&time, &parts);
    return parts;
}

// "1E+003" is shown as "1E+3": the exponent without leading zeros.
std::string ShortenExponent(const std::string& text)
{
    const std::size_t e = text.find('E');
    if (e == std::string::npos || e + 1 >= text.size())
        return text;
    const std::size_t digits = text[e + 1] == '+' || text[e + 1] == '-' ? e + 2 : e + 1;
    return text.substr(0, digits) + std::to_string(std::atoi(text.c_str() + digits));
}

} // namespace

std::string CScale::SampleTimeLabel() const
{
    const double step = DrawStep();
    const int rounded = Truncate(step + 0.5);
    const std::tm now = LocalParts(static_cast<long long>(std::time(nullptr)));
    const bool noSeconds = (m_timeOptions & SCALE_TIME_NO_SECONDS) != 0;
    if (rounded >= kMonthStep)
        return FormatLabel("%2d/%02d", now.tm_year % 100, now.tm_mon + 1);
    if (rounded >= kDayStep)
        return FormatLabel("%2d/%02d", now.tm_mon + 1, now.tm_mday);
    if (m_info.Divisions * step > kDayStep)
        return noSeconds
            ? FormatLabel("%2d:%02d(%2d/%02d)", now.tm_hour, now.tm_min, now.tm_mon + 1, now.tm_mday)
            : FormatLabel("%2d:%02d:%02d(%2d/%02d)", now.tm_hour, now.tm_min, now.tm_sec, now.tm_mon + 1, now.tm_mday);
    return noSeconds ? FormatLabel("%2d:%02d", now.tm_hour, now.tm_min)
                     : FormatLabel("%2d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
}

void CScale::Draw(win::CDC* dc, int options)
{
    if (dc == nullptr)
        return;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(m_color);
    win::CPen pen(PS_SOLID, 1, m_color);
    win::CPen* oldPen = dc->SelectObject(&pen);
    if (options & SCALE_DRAW_ERASE)
        EraseLabelArea(dc);
    const bool withTexts = (options & SCALE_DRAW_WITHOUT_TEXTS) == 0;
    win::CFont font;
    win::CFont* oldFont = nullptr;
    if (m_fontHeight != 0 && font.CreateFontIndirect(&m_logFont))
        oldFont = dc->SelectObject(&font);

    if (withTexts && !m_unit.empty())
        DrawUnit(dc);
    ClipToLabelArea(dc);
    DrawAxisLine(dc);
    if (CanPlaceDivisions()) {
        const double perPixel = ValuePerPixel();
        DrawMarkBand(dc, perPixel);
        if (Has(SCALE_HORIZONTAL))
            DrawHorizontalDivisions(dc, perPixel, withTexts);
        else
            DrawVerticalDivisions(dc, perPixel, withTexts);
    }

    if (oldFont != nullptr) {
        dc->SelectObject(oldFont);
        font.DeleteObject();
    }
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldPen);
    dc->SelectClipRgn(nullptr);
    dc->SetBkMode(oldMode);
}

void CScale::EraseLabelArea(win::CDC* dc) const
{
    RECT area;
    CalcLabelRect(area);
    if (Has(SCALE_HORIZONTAL))
        area.top += 2;
    else
        area.right -= 1;
    win::CBrush brush(dc->GetBkColor());
    dc->FillRect(&area, &brush);
}

void CScale::DrawUnit(win::CDC* dc) const
{
    if (Has(SCALE_HORIZONTAL))
        DrawHorizontalUnit(dc);
    else
        DrawVerticalUnit(dc);
}

void CScale::DrawHorizontalUnit(win::CDC* dc) const
{
    DrawLabel(dc, m_unit, HorizontalUnitArea(dc), DT_LEFT);
}

RECT CScale::HorizontalUnitArea(win::CDC* dc) const
{
    const RECT& axis = m_info.AxisRect;
    const int h = m_fontHeight;
    RECT area;
    area.top = axis.top + m_tickLength;
    area.bottom = area.top + h;
    if (IsClockTimeAxis()) {
        const int width = dc->GetTextExtent(SampleTimeLabel()).cx;
        area.left = axis.right + width / 2 - h;
        area.right = area.left + width;
    } else {
        area.left = axis.right + h;
        area.right = axis.right + h * static_cast<int>(m_unit.size());
    }
    return area;
}

// The unit is drawn from the left of its area, cut at its right; blanks before it take no room. On a clock-time
// axis the unit's area starts a few pixels inside the last label's room, which leaves the two readable: only a
// label that reaches further into the letters, as a lone label on an axis shorter than itself does, counts.
RECT CScale::HorizontalUnitLetters(win::CDC* dc) const
{
    const std::size_t first = m_unit.find_first_not_of(' ');
    if (first == std::string::npos)
        return RECT {};
    RECT letters = HorizontalUnitArea(dc);
    letters.left += dc->GetTextExtent(m_unit.substr(0, first)).cx;
    letters.right = std::min<LONG>(letters.right, letters.left + dc->GetTextExtent(m_unit.substr(first)).cx);
    letters.left += std::max(2, m_fontHeight / 4);
    return letters;
}

// Below the top end the rectangle is given bottom up; drawn in its upright form, which centres the text alike.
void CScale::DrawVerticalUnit(win::CDC* dc) const
{
    const RECT& axis = m_info.AxisRect;
    const int h = m_fontHeight;
    const int gap = static_cast<int>(std::lround(0.2 * h));
    const int width = h * static_cast<int>(m_unit.size());
    RECT area;
    area.top = m_unitBelow ? axis.top + Truncate(2.8 * h) : axis.top - Truncate(1.5 * h);
    area.bottom = axis.top;
    if (area.top > area.bottom)
        std::swap(area.top, area.bottom);
    if (Has(SCALE_RIGHT_SIDE)) {
        area.left = axis.left + gap;
        area.right = area.left + width;
    } else {
        area.right = axis.left - gap;
        area.left = area.right - width;
    }
    DrawLabel(dc, win::TruncateBytes(m_unit, kVerticalUnitBytes), area, DT_RIGHT);
}

void CScale::ClipToLabelArea(win::CDC* dc) const
{
    RECT area;
    CalcLabelRect(area);
    area.top -= m_fontHeight / 2;
    area.bottom += m_fontHeight / 2;
    dc->IntersectClipRect(&area);
}

// Equal bounds, a zero step or a segment of no length give no meaningful position: the axis line only.
bool CScale::CanPlaceDivisions() const
{
    const RECT& full = m_info.FullAxisRect;
    const int length = Has(SCALE_HORIZONTAL) ? full.right - full.left : full.bottom - full.top;
    const double step = DrawStep();
    return length != 0 && m_info.Upper != m_info.Lower && std::isfinite(m_info.Upper - m_info.Lower) && step != 0
        && std::isfinite(step);
}

double CScale::ValuePerPixel() const
{
    const RECT& full = m_info.FullAxisRect;
    const int length = Has(SCALE_HORIZONTAL) ? full.right - full.left : full.bottom - full.top;
    return (m_info.Upper - m_info.Lower) / length;
}

void CScale::DrawAxisLine(win::CDC* dc) const
{
    const RECT& full = m_info.FullAxisRect;
    const RECT& axis = m_info.AxisRect;
    if (Has(SCALE_HORIZONTAL)) {
        Line(dc, full.left, full.top, full.right, full.bottom);
        return;
    }
    const int top = std::max(full.top, axis.top);
    const int bottom = std::min(full.bottom, axis.bottom + 2);
    Line(dc, full.left, top, full.right, bottom);
}

void CScale::DrawMarkBand(win::CDC* dc, double perPixel) const
{
    if (m_markBand <= 0)
        return;
    const RECT& full = m_info.FullAxisRect;
    for (const SCALEMARK& mark : m_marks) {
        if (mark.Kind == 0)
            continue;
        if (Has(SCALE_HORIZONTAL))
            DrawHorizontalMark(dc, mark, perPixel);
        else
            DrawVerticalMark(dc, mark, perPixel);
    }
    if (Has(SCALE_HORIZONTAL)) {
        Line(dc, full.left, full.top + m_markBand, full.right, full.bottom + m_markBand);
        return;
    }
    const int x = Has(SCALE_RIGHT_SIDE) ? full.left + m_markBand : full.left - m_markBand;
    Line(dc, x, full.top, x, full.bottom);
}

void CScale::DrawHorizontalMark(win::CDC* dc, const SCALEMARK& mark, double perPixel) const
{
    const RECT& full = m_info.FullAxisRect;
    const int top = full.top + 1;
    const int bottom = full.top + m_markBand + 1;
    const int x = full.left + Truncate((mark.Value - m_info.Lower) / perPixel);
    if (mark.Kind == 1) {
        const int from = std::max<int>(x, full.left);
        if (from < full.right)
            Fill(dc, from, top, full.right, bottom, mark.Color);
    } else if (mark.Kind == 2) {
        const int to = std::min<int>(x, full.right);
        if (to > full.left + 1)
            Fill(dc, full.left + 1, top, to, bottom, mark.Color);
    }
}

void CScale::DrawVerticalMark(win::CDC* dc, const SCALEMARK& mark, double perPixel) const
{
    const RECT& full = m_info.FullAxisRect;
    const int left = full.left + 1;
    const int right = full.left + m_markBand + 1;
    const int y = full.bottom - Truncate((mark.Value - m_info.Lower) / perPixel);
    if (mark.Kind == 1) {
        const int to = std::min<int>(y, full.bottom);
        if (to > full.top)
            Fill(dc, left, full.top, right, to, mark.Color);
    } else if (mark.Kind == 2) {
        const int from = std::max<int>(y, full.top);
        if (full.bottom + 1 > from)
            Fill(dc, left, from, right, full.bottom + 1, mark.Color);
    }
}

// The last minor tick of a division falls on or just past the next major tick.
template <typename TickAt> void CScale::ForEachMinorTick(int index, double step, double perPixel, TickAt tickAt) const
{
    if (!m_minorTicks || !(m_minorInterval > 0) || !(m_minorInterval < step) || index >= m_info.Divisions)
        return;
    double position = index * step;
    const double end = (index + 1) * step;
    int previous = 0;
    for (int count = 0; end > position && count < kMaxMinorTicksPerDivision; ++count) {
        const double next = position + m_minorInterval;
        if (next == position)
            return;
        position = next;
        const int pixel = Truncate(position / perPixel);
        if (count == 0 || pixel != previous)
            tickAt(pixel);
        previous = pixel;
    }
}

void CScale::DrawHorizontalDivisions(win::CDC* dc, double perPixel, bool withLabels) const
{
    const RECT& full = m_info.FullAxisRect;
    const RECT& axis = m_info.AxisRect;
    const int h = m_fontHeight;
    const int tickEnd = full.bottom + m_tickLength + m_markBand;
    const double step = DrawStep();
    const int last = m_info.Divisions;
    int rememberedDay = 0;
    std::vector<std::string> texts;
    std::vector<RECT> areas;
    for (int i = 0; i <= last; ++i) {
        const int x = full.left + Truncate(i * step / perPixel);
        Line(dc, x, full.bottom, x, tickEnd);
        if (Has(SCALE_LOGARITHMIC))
            for (int k = 1; k <= 9; ++k) {
                const int minor = full.left + Truncate(LogTickPosition(i, k) / perPixel);
                Line(dc, minor, full.bottom, minor, tickEnd);
            }
        std::string text;
        if (IsClockTimeAxis()) {
            text = ClockTimeLabel(i, step, rememberedDay);
        } else if (Has(SCALE_TIME)) {
            text = RelativeTimeLabel(i, step);
        } else {
            ForEachMinorTick(i, step, perPixel, [&](int pixel) {
                Line(dc, full.left + pixel, full.bottom + m_markBand, full.left + pixel,
                    full.bottom + m_tickLength / 2 + m_markBand);
            });
            text = HorizontalValueLabel(i, step);
        }
        const int width = dc->GetTextExtent(text).cx;
        RECT area { x - width / 2, tickEnd, x + width / 2, tickEnd + h };
        if (Has(SCALE_TIME) && i == 0) {
            area.left = axis.left - h;
            area.right = area.left + width;
        }
        if (Has(SCALE_TIME) && i == last) {
            area.right = axis.right + h;
            area.left = area.right - width;
        }
        texts.push_back(text);
        areas.push_back(area);
    }
    if (withLabels)
        DrawThinnedLabels(dc, texts, areas, true, h, DT_CENTER, HorizontalUnitLetters(dc));
}

std::string CScale::ClockTimeLabel(int index, double step, int& rememberedDay) const
{
    const long long seconds = static_cast<long long>(std::trunc(index * step + m_info.Lower));
    const int rounded = Truncate(step + 0.5);
    const std::tm t = LocalParts(seconds);
    const double span = m_info.Upper - m_info.Lower;
    const bool noSeconds = (m_timeOptions & SCALE_TIME_NO_SECONDS) != 0;
    if (rounded >= kMonthStep)
        return FormatLabel("%2d/%02d", t.tm_year % 100, t.tm_mon + 1);
    if (rounded >= kDayStep)
        return FormatLabel("%2d/%02d", t.tm_mon + 1, t.tm_mday);
    if (span > kTenDays || (span > kDayStep && t.tm_mday != rememberedDay)) {
        rememberedDay = t.tm_mday;
        return noSeconds
            ? FormatLabel("%2d:%02d(%2d/%02d)", t.tm_hour, t.tm_min, t.tm_mon + 1, t.tm_mday)
            : FormatLabel("%2d:%02d:%02d(%2d/%02d)", t.tm_hour, t.tm_min, t.tm_sec, t.tm_mon + 1, t.tm_mday);
    }
    return noSeconds ? FormatLabel("%2d:%02d", t.tm_hour, t.tm_min)
                     : FormatLabel("%2d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
}

std::string CScale::RelativeTimeLabel(int index, double step) const
{
    long long elapsed = static_cast<long long>(std::trunc(index * step + m_info.Lower));
    const char* sign = elapsed < 0 ? "-" : "";
    elapsed = std::llabs(elapsed);
    const bool minutes = (m_timeOptions & SCALE_TIME_NO_SECONDS) != 0;
    if (m_timeOptions & SCALE_TIME_COUNT)
        return minutes ? FormatLabel("%s%lld", sign, elapsed / 60) : FormatLabel("%s%lld", sign, elapsed);
    if (minutes)
        return FormatLabel("%s%lld:%02lld", sign, elapsed / 3600, (elapsed / 60) % 60);
    return FormatLabel("%s%lld:%02lld:%02lld", sign, elapsed / 3600, (elapsed / 60) % 60, elapsed % 60);
}

std::string CScale::HorizontalValueLabel(int index, double step) const
{
    const double w = m_info.Lower + index * step;
    const double value = Has(SCALE_LOGARITHMIC) ? std::pow(10.0, w) : w;
    if (Has(SCALE_EXPONENT_LABELS))
        return FormatLabel("%.0E", value);
    return m_decimals >= 0 ? FormatLabel("%.*f", m_decimals, value) : FormatLabel("%g", value);
}

void CScale::DrawVerticalDivisions(win::CDC* dc, double perPixel, bool withLabels) const
{
    const RECT& full = m_info.FullAxisRect;
    const RECT& axis = m_info.AxisRect;
    const int h = std::abs(m_fontHeight);
    const int tick = std::abs(m_tickLength);
    const int band = m_markBand;
    const bool right = Has(SCALE_RIGHT_SIDE);
    const double step = DrawStep();
    const double span = m_info.Upper - m_info.Lower;
    const int last = m_info.Divisions;
    std::vector<std::string> texts;
    std::vector<RECT> areas;
    for (int i = 0; i <= last; ++i) {
        const double p = i * step;
        const int y = full.bottom - Truncate((std::fabs(p) < std::fabs(span) ? p : span) / perPixel);
        if (axis.top - 2 <= y && y <= axis.bottom + 2) {
            const int length = i == 0 || i == last ? 2 * tick : tick;
            Line(dc, full.left, y, right ? full.left + length + band : full.left - length, y);
            if (Has(SCALE_LOGARITHMIC))
                for (int k = 1; k <= 9; ++k) {
                    const int minor = full.bottom - Truncate(LogTickPosition(i, k) / perPixel);
                    Line(dc, full.left, minor, right ? full.left + tick : full.left - tick, minor);
                }
            const int half = std::abs(m_tickLength / 2);
            ForEachMinorTick(i, step, perPixel, [&](int pixel) {
                const int minor = full.bottom - pixel;
                Line(dc, full.left + band, minor, right ? full.left + half + band : full.left - half, minor);
            });
        }
        const std::string text = VerticalValueLabel(i, step);
        const int cells = h * (static_cast<int>(text.size()) + 1);
        RECT area { 0, y - h, 0, y + h };
        if (i == 0)
            area.bottom = y;
        else if (i == last)
            area = RECT { 0, y + 1, 0, y + 1 + h };
        if (right) {
            area.left = full.left + 2 * tick + band;
            area.right = full.left + cells + band;
        } else {
            area.left = full.left - cells;
            area.right = full.left - tick;
        }
        texts.push_back(text);
        areas.push_back(area);
    }
    if (withLabels)
        DrawThinnedLabels(dc, texts, areas, false, h, right ? DT_LEFT : DT_RIGHT);
}

std::string CScale::VerticalValueLabel(int index, double step) const
{
    const double w = m_info.Lower + index * step;
    const double z = w <= m_info.Upper || IsReversed() ? w : m_info.Upper;
    const bool logarithmic = Has(SCALE_LOGARITHMIC);
    if (z > kLargeLabel)
        return FormatLabel("%g", z);
    if (logarithmic && Has(SCALE_EXPONENT_LABELS))
        return ShortenExponent(FormatLabel("%.0E", std::pow(10.0, z)));
    if (logarithmic)
        return FormatLabel("%g", std::pow(10.0, z));
    if (Has(SCALE_EXPONENT_LABELS))
        return FormatLabel("%.0E", z);
    if (m_decimals < 0)
        return FormatLabel("%g", z);
    return FormatLabel("%.*f", m_decimals, z);
}
