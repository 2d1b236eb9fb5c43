#include "objects/trend/CTrendV4Msg.h"

#include "acquisition/files/CDataMem.h"
#include "core/TextUtility.h"
#include "model/CHisMsgDat.h"
#include "objects/trend/TrendConditionAccess.h"
#include "objects/trend/TrendPixels.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

using trend_pixels::Trunc32;

namespace {

constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kLeftLine = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kLines = DT_NOPREFIX;
constexpr int kMillisecondsShownBelow = 1000;

std::string ClockText(INT64 seconds)
{
    const std::tm local = LocalTimeOf(seconds);
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

} // namespace

std::string CTrendV4Msg::TimeText(INT64 timeMs) const
{
    const bool milliseconds = trend_condition::ScanInterval() < kMillisecondsShownBelow;
    if (m_elapsed) {
        const INT64 d = timeMs - trend_condition::MeasurementStart() * 1000;
        const long long m = std::llabs(d);
        std::string text
            = FormatText("%s%lld:%02lld:%02lld", d < 0 ? "-" : "", m / 3600000, (m / 60000) % 60, (m / 1000) % 60);
        if (milliseconds)
            text += FormatText(".%03lld", m % 1000);
        return text;
    }
    std::string text = ClockText(timeMs / 1000);
    if (milliseconds)
        text += FormatText(".%03d", static_cast<int>(timeMs % 1000));
    return text;
}

// With several rows the box is as wide as the longest line.
std::string CTrendV4Msg::MeasuredText(const std::string& message) const
{
    if (m_rows < 2)
        return message;
    std::vector<std::string> lines;
    SplitFields(message, "\n", lines);
    std::string longest;
    for (const std::string& line : lines)
        if (line.size() > longest.size())
            longest = line;
    return longest;
}

void CTrendV4Msg::DrawMarker(const CHisMsgDat& message)
{
    if (!m_ready)
        return;
    const double t = static_cast<double>(message.TimeMil) / 1000.0;
    if (t < m_window.Lower || t >= m_window.Upper)
        return;
    const std::string timeText = TimeText(message.TimeMil);
    const LONG wM = m_surface.GetTextExtent(MeasuredText(message.Message)).cx;
    const LONG wT = m_surface.GetTextExtent(timeText).cx;
    const int x = TimeToX(t);
    const LONG h = m_metrics.tmHeight;
    const LONG a = m_metrics.tmAveCharWidth;

    RECT box { x, m_area.top, 0, 0 };
    // The row count comes from a file: the height is held to a bound far off the strip.
    const int rowsHeight = Trunc32(static_cast<double>(h) * m_rows);
    box.bottom = Trunc32(static_cast<double>(box.top) + rowsHeight + (m_timeShown ? h : 0) + Trunc32(h * 0.2 * 2));
    box.right = x + (m_timeShown ? std::max(wT, wM) : wM) + Trunc32(a * 0.4 * 3);
    RECT timeRect = box;
    RECT messageRect = box;
    if (m_timeShown) {
        timeRect.top = m_area.top + Trunc32(h * 0.2);
        timeRect.bottom = timeRect.top + h;
        messageRect.top = timeRect.bottom;
        messageRect.bottom = Trunc32(static_cast<double>(messageRect.top) + rowsHeight + Trunc32(h * 0.2 * 2));
    }

    const COLORREF oldBack = m_surface.SetBkColor(m_boxColor);
    m_surface.FillSolidRect(&box, m_boxColor);
    const COLORREF oldText = m_surface.SetTextColor(m_textColor);
    if (m_rows < 2) {
        if (m_timeShown)
            m_surface.DrawText(timeText, &timeRect, kCentredLine);
        m_surface.DrawText(message.Message, &messageRect, kCentredLine);
    } else {
        timeRect.left += ScaleLengthForPrint(4);
        if (m_timeShown)
            m_surface.DrawText(timeText, &timeRect, kLeftLine);
        messageRect.top += ScaleLengthForPrint(2);
        messageRect.left += ScaleLengthForPrint(4);
        m_surface.DrawText(message.Message, &messageRect, kLines);
    }
    m_surface.SetTextColor(oldText);

    // The left edge runs on down to the strip's bottom: the box hangs on its time.
    m_surface.MoveTo(box.left, box.bottom);
    m_surface.LineTo(box.right, box.bottom);
    m_surface.LineTo(box.right, box.top);
    m_surface.LineTo(box.left, box.top);
    m_surface.LineTo(box.left, m_area.bottom);
    m_surface.SetBkColor(oldBack);
    MarkerRects[message.TimeMil] = box;
}

void CTrendV4Msg::DrawPointLabel(const CTrendV4PointInfo& point)
{
    if (!m_ready || !(point.MarkFlags & CTrendV4PointInfo::kStripLabel))
        return;
    double t = 0;
    if (point.PositionKind == CTrendV4PointInfo::kAtTime) {
        t = static_cast<double>(point.TimeMs) / 1000.0;
    } else if (point.PositionKind == CTrendV4PointInfo::kAtRecord && trend_condition::DataStore() != nullptr) {
        int milliseconds = 0;
        const int seconds = trend_condition::DataStore()->GetRecordTime(point.RecordIndex, &milliseconds);
        t = seconds + milliseconds / 1000.0;
    } else {
        return;
    }
    win::CFont font;
    font.CreateFontIndirect(&m_markFont);
    win::CFont* oldFont = m_surface.SelectObject(&font);
    const SIZE extent = m_surface.GetTextExtent(point.Label);
    const COLORREF oldBack = m_surface.SetBkColor(point.LabelBackColor);
    const int oldMode = m_surface.SetBkMode(point.LabelBkMode);
    const COLORREF oldText = m_surface.SetTextColor(point.LabelTextColor);

    const int x = TimeToX(t);
    RECT label { x - extent.cx, m_area.bottom - extent.cy, x, m_area.bottom };
    if (point.LabelAlign == 1) {
        label.left = x - extent.cx / 2;
        label.right = x + extent.cx / 2;
    } else if (point.LabelAlign == 2) {
        label.left = x;
        label.right = x + extent.cx;
    }
    if (point.LabelBkMode == OPAQUE)
        m_surface.FillSolidRect(&label, point.LabelBackColor);
    m_surface.DrawText(point.Label, &label, kCentredLine);

    m_surface.SetTextColor(oldText);
    m_surface.SetBkMode(oldMode);
    m_surface.SetBkColor(oldBack);
    m_surface.SelectObject(oldFont);
}
