#include "objects/trend/CTrendV4Draw.h"

#include "acquisition/files/CDataMem.h"
#include "core/DrawUtility.h"
#include "model/CHisMsgInfo.h"
#include "objects/trend/TrendBackgroundScope.h"
#include "objects/trend/TrendPixels.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

#include <cmath>

using trend_pixels::Trunc32;

namespace {

constexpr int kOwnPenOption = static_cast<int>(0x80000000u);
constexpr UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

void Line(win::CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

void CTrendV4Draw::DrawGrid(win::CDC* dc, const LayerClip& clip)
{
    if (!HasTimeScale())
        return;
    TrendBackgroundScope background(dc, m_background);
    for (int channel = 0; channel < m_count; ++channel) {
        const auto at = static_cast<std::size_t>(channel);
        if (m_gridFlags[at] == 0)
            continue;
        BeginClip(dc, clip, false, &m_zones[at]);
        const Pen& pen = m_gridPens[at];
        win::CPen gridPen(pen.style, pen.width, pen.color);
        win::CPen* old = dc->SelectObject(&gridPen);
        if (m_timeGridInterval > 0 && m_timeGridVisible)
            DrawVerticalGrid(dc);
        if (m_gridSteps[at] != 0 && m_gridSpans[at] != 0 && m_valueGridVisible)
            DrawHorizontalGrid(dc, channel);
        dc->SelectObject(old);
        EndClip(dc, clip);
    }
    for (int channel = 0; channel < m_count; ++channel) {
        const auto at = static_cast<std::size_t>(channel);
        const RECT& band = m_bands[at];
        if (band.bottom <= m_plot.top || band.bottom >= m_plot.bottom)
            continue;
        BeginClip(dc, clip, false, &m_zones[at]);
        win::CPen bottomPen(PS_SOLID, m_gridFlags[at] != 0 ? m_gridPens[at].width : 1, m_gridPens[at].color);
        win::CPen* old = dc->SelectObject(&bottomPen);
        Line(dc, band.left, band.bottom, band.right - 1, band.bottom);
        dc->SelectObject(old);
        EndClip(dc, clip);
    }
}

void CTrendV4Draw::DrawVerticalGrid(win::CDC* dc) const
{
    const int top = m_plot.top < 0 ? m_plot.top - 1 : m_plot.top + 1;
    for (int x : m_timeGridX)
        Line(dc, x, top, x, m_plot.bottom);
}

// A linear list starts with the band bottom, which is left out; a log list
// starts with its first inner line. The last entry is drawn at the band top.
void CTrendV4Draw::DrawHorizontalGrid(win::CDC* dc, int channel) const
{
    const auto at = static_cast<std::size_t>(channel);
    const std::vector<int>& lines = m_valueGridY[at];
    const RECT& band = m_bands[at];
    const bool logarithmic = (m_valueSpans[at].Flag & SCALE_RANGE::kLogarithmic) != 0;
    for (std::size_t i = logarithmic ? 0 : 1; i < lines.size(); ++i) {
        const int y = lines[i];
        if (y <= m_plot.top + 1 || y >= m_plot.bottom)
            continue;
        const int drawnY = i + 1 == lines.size() ? band.top : y;
        Line(dc, band.left, drawnY, band.right - 1, drawnY);
    }
}

void CTrendV4Draw::DrawZoneSeparators(win::CDC* dc, const LayerClip& clip)
{
    if (!m_separatorEnabled)
        return;
    TrendBackgroundScope background(dc, m_background);
    for (int channel = 0; channel + 1 < m_count; ++channel) {
        BeginClip(dc, clip, true, nullptr);
        const RECT& zone = m_zones[static_cast<std::size_t>(channel)];
        if (clip.innerClip)
            ::DrawFrame(dc, zone.left, zone.bottom, zone.right, zone.bottom, 0, m_separatorPen.color,
                m_separatorPen.style, m_separatorPen.width);
        EndClip(dc, clip);
    }
}

void CTrendV4Draw::DrawThresholdLines(win::CDC* dc, const LayerClip& clip)
{
    TrendBackgroundScope background(dc, m_background);
    for (int channel = 0; channel < m_count; ++channel) {
        const auto at = static_cast<std::size_t>(channel);
        const Pen& pen = m_thresholdPens[at];
        if (pen.width <= 0 || m_visible[at] == 0)
            continue;
        BeginClip(dc, clip, true, &m_zones[at]);
        win::CPen linePen(pen.style, pen.width, pen.color);
        win::CPen* old = dc->SelectObject(&linePen);
        const int y = ValueToY(channel, m_thresholdValues[at]);
        Line(dc, clip.inner.left, y, clip.inner.right, y);
        dc->SelectObject(old);
        EndClip(dc, clip);
    }
}

void CTrendV4Draw::DrawVerticalLine(win::CDC* dc, int x, const RECT& inner, int style, int width, COLORREF color) const
{
    win::CPen pen(style, width, color);
    win::CPen* old = dc->SelectObject(&pen);
    Line(dc, x, inner.top, x, inner.bottom);
    dc->SelectObject(old);
}

void CTrendV4Draw::DrawPointMarks(win::CDC* dc, CDataMem* source, const LayerClip& clip)
{
    if (m_points == nullptr || m_points->empty() || !HasTimeScale())
        return;
    TrendBackgroundScope background(dc, m_background);
    for (const auto& point : *m_points) {
        double seconds = 0;
        if (point->PositionKind == CTrendV4PointInfo::kAtTime)
            seconds = static_cast<double>(point->TimeMs) / 1000.0;
        else if (point->PositionKind == CTrendV4PointInfo::kAtRecord && source != nullptr)
            seconds = RecordTime(*source, point->RecordIndex);
        else
            continue;
        const int x = TimeToX(seconds);
        BeginClip(dc, clip, true, nullptr);
        if (point->MarkFlags & CTrendV4PointInfo::kLine)
            DrawVerticalLine(dc, x, clip.inner, point->PenStyle, point->PenWidth, point->PenColor);
        if (point->MarkFlags & CTrendV4PointInfo::kPlotLabel)
            DrawMarkLabel(dc, *point, x, clip.inner);
        EndClip(dc, clip);
    }
}

void CTrendV4Draw::DrawMarkLabel(win::CDC* dc, const CTrendV4PointInfo& point, int x, const RECT& inner) const
{
    win::CFont font;
    font.CreateFontIndirect(&m_markFont);
    win::CFont* oldFont = dc->SelectObject(&font);
    const SIZE extent = dc->GetTextExtent(point.Label);
    TEXTMETRIC metrics;
    dc->GetTextMetrics(&metrics);
    const COLORREF oldBack = dc->SetBkColor(point.LabelBackColor);
    const int oldMode = dc->SetBkMode(point.LabelBkMode);
    const COLORREF oldText = dc->SetTextColor(point.LabelTextColor);

    const int margin = Trunc32(metrics.tmAveCharWidth * 0.4 * 2);
    RECT label { x, inner.top, x, inner.top + extent.cy + Trunc32(metrics.tmHeight * 0.2 * 2) };
    if (point.LabelAlign == 1) {
        label.left = x - extent.cx / 2;
        label.right = x + extent.cx / 2;
    } else if (point.LabelAlign == 2) {
        label.right = x + extent.cx + margin;
    } else {
        label.left = x - extent.cx - margin;
    }
    dc->FillSolidRect(&label, point.LabelBackColor);
    RECT textRect = label;
    dc->DrawText(point.Label, &textRect, kLabelFormat);
    win::CPen pen(point.PenStyle, point.PenWidth, point.PenColor);
    win::CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(label.left, label.bottom);
    dc->LineTo(label.right, label.bottom);
    dc->LineTo(label.right, label.top);
    dc->LineTo(label.left, label.top);
    dc->LineTo(label.left, label.bottom);
    dc->SelectObject(oldPen);

    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
    dc->SetBkColor(oldBack);
    dc->SelectObject(oldFont);
}

void CTrendV4Draw::DrawMessageLines(win::CDC* dc, CDataMem*, const LayerClip& clip)
{
    if (m_messages == nullptr || m_messages->GetCount() == 0 || !HasTimeScale())
        return;
    TrendBackgroundScope background(dc, m_background);
    const int count = m_messages->GetCount();
    for (int i = 0; i < count; ++i) {
        const CHisMsgDat* message = m_messages->GetAt(i);
        if (message == nullptr)
            continue;
        const int x = TimeToX(static_cast<double>(message->TimeMil) / 1000.0);
        BeginClip(dc, clip, true, nullptr);
        if (message->Option & kOwnPenOption)
            DrawVerticalLine(
                dc, x, clip.inner, message->PenStyle, message->PenWidth, static_cast<COLORREF>(message->PenColor));
        if (m_messageLinesVisible && x < m_plot.right)
            DrawVerticalLine(dc, x, clip.inner, m_messagePen.style, m_messagePen.width, m_messagePen.color);
        EndClip(dc, clip);
    }
}
