#include "objects/trend/CTrendV4Draw.h"

#include "core/DrawUtility.h"
#include "core/OperationLog.h"
#include "objects/trend/TrendPixels.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using trend_pixels::Trunc32;
using trend_pixels::Trunc64;

namespace {

constexpr COLORREF kDcBackground = static_cast<COLORREF>(-1);
constexpr COLORREF kMessageLineColor = 0x808080;
// Columns this far off lie beyond any surface.
constexpr INT64 kFarColumn = 1000000000;

LOGFONT DefaultMarkFont()
{
    LOGFONT font;
    font.lfHeight = 12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = 1;
    win::SetFaceName(font, GetDefaultFontFace());
    return font;
}

// A span held as logarithms: a lower bound of 0 or less counts as 1.
void ToLogSpan(SCALE_RANGE& span)
{
    span.Upper = std::log10(span.Upper);
    span.Lower = span.Lower > 0 ? std::log10(span.Lower) : 0.0;
}

} // namespace

void CTrendV4Draw::Assign(const CTrendV4Draw& other)
{
    m_count = other.m_count;
    m_plot = other.m_plot;
    m_zones = other.m_zones;
    m_bands = other.m_bands;
    m_timeSpan = other.m_timeSpan;
    m_valueSpans = other.m_valueSpans;
    m_linearLower = other.m_linearLower;
    m_secondsPerPixel = other.m_secondsPerPixel;
    m_valuePerPixel = other.m_valuePerPixel;
    m_hasLast = other.m_hasLast;
    m_lastX = other.m_lastX;
    m_lastY = other.m_lastY;
    m_dataChannels = other.m_dataChannels;
    m_tracePens = other.m_tracePens;
    m_timeGridInterval = other.m_timeGridInterval;
    m_gridSteps = other.m_gridSteps;
    m_gridSpans = other.m_gridSpans;
    m_gridFlags = other.m_gridFlags;
    m_gridPens = other.m_gridPens;
    m_timeGridX = other.m_timeGridX;
    m_valueGridY = other.m_valueGridY;
    m_visible = other.m_visible;
    m_bold = other.m_bold;
    m_baseEnabled = other.m_baseEnabled;
    m_baseSource = other.m_baseSource;
    m_basePens = other.m_basePens;
    m_thresholdPens = other.m_thresholdPens;
    m_thresholdValues = other.m_thresholdValues;
    m_separatorEnabled = other.m_separatorEnabled;
    m_separatorPen = other.m_separatorPen;
    m_points = other.m_points;
    m_markFont = other.m_markFont;
    m_messages = other.m_messages;
    m_messageLinesVisible = other.m_messageLinesVisible;
    m_messagePen = other.m_messagePen;
    m_background = other.m_background;
    m_timeGridVisible = other.m_timeGridVisible;
    m_valueGridVisible = other.m_valueGridVisible;
    m_originTime = other.m_originTime;
    m_originPixel = other.m_originPixel;
}

void CTrendV4Draw::Init(int channels)
{
    Reset();
    m_count = channels > 0 ? channels : 0;
    const auto n = static_cast<std::size_t>(m_count);
    m_zones.assign(n, RECT {});
    m_bands.assign(n, RECT {});
    m_valueSpans.assign(n, SCALE_RANGE {});
    m_linearLower.assign(n, 0.0);
    m_valuePerPixel.assign(n, 0.0);
    m_hasLast.assign(n, 0);
    m_lastX.assign(n, 0);
    m_lastY.assign(n, 0);
    m_dataChannels.assign(n, 0);
    m_tracePens.assign(n, Pen { 0, 1, 0 });
    m_gridSteps.assign(n, 0.0);
    m_gridSpans.assign(n, 0.0);
    m_gridFlags.assign(n, 0);
    m_gridPens.assign(n, Pen {});
    m_valueGridY.assign(n, std::vector<int>());
    m_visible.assign(n, 0);
    m_bold.assign(n, 0);
    m_basePens.assign(n, Pen {});
    m_thresholdPens.assign(n, Pen {});
    m_thresholdValues.assign(n, 0.0);
}

void CTrendV4Draw::Reset()
{
    m_ready = FALSE;
    m_count = 0;
    m_plot = RECT {};
    m_zones.clear();
    m_bands.clear();
    m_valueSpans.clear();
    m_linearLower.clear();
    m_valuePerPixel.clear();
    m_hasLast.clear();
    m_lastX.clear();
    m_lastY.clear();
    m_dataChannels.clear();
    m_tracePens.clear();
    m_gridSteps.clear();
    m_gridSpans.clear();
    m_gridFlags.clear();
    m_gridPens.clear();
    m_timeGridX.clear();
    m_valueGridY.clear();
    m_visible.clear();
    m_bold.clear();
    m_basePens.clear();
    m_thresholdPens.clear();
    m_thresholdValues.clear();
    m_timeSpan = SCALE_RANGE { 0.0, 0.0, 0 };
    m_secondsPerPixel = 0;
    m_originTime = 0;
    m_originPixel = 0;
    m_timeGridInterval = 10.0;
    m_timeGridVisible = 1;
    m_valueGridVisible = 1;
    m_baseEnabled = 0;
    m_baseSource = nullptr;
    m_separatorEnabled = 0;
    m_separatorPen = Pen { PS_SOLID, 1, 0 };
    m_points = nullptr;
    m_markFont = DefaultMarkFont();
    m_messages = nullptr;
    m_messageLinesVisible = 0;
    m_messagePen = Pen { PS_SOLID, 1, kMessageLineColor };
    m_background = kDcBackground;
    m_clipRegion.DeleteObject();
    m_offscreen.Release();
}

void CTrendV4Draw::Setup(const std::vector<int>& dataChannels, const SCALE_RANGE& timeSpan,
    const std::vector<SCALE_RANGE>& valueSpans, const RECT& plot, const std::vector<RECT>& zones,
    const std::vector<RECT>& bands, COLORREF background, double originTime)
{
    Init(static_cast<int>(dataChannels.size()));
    m_background = background;
    m_plot = plot;
    m_originTime = originTime;
    m_timeSpan = timeSpan;
    UpdateTimeScale();
    for (int i = 0; i < m_count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_dataChannels[at] = dataChannels[at];
        m_valueSpans[at] = valueSpans[at];
        m_linearLower[at] = valueSpans[at].Lower;
        if (m_valueSpans[at].Flag & SCALE_RANGE::kLogarithmic)
            ToLogSpan(m_valueSpans[at]);
        SetChannelRects(i, zones[at], bands[at]);
    }
    m_ready = TRUE;
}

void CTrendV4Draw::Release()
{
    m_ready = FALSE;
    m_clipRegion.DeleteObject();
    m_offscreen.Release();
}

// A plot without width or a window without length has no time scale: nothing is placed on it.
void CTrendV4Draw::UpdateTimeScale()
{
    const double span = m_timeSpan.Upper - m_timeSpan.Lower;
    const LONG width = m_plot.right - m_plot.left;
    m_secondsPerPixel = width > 0 && std::isfinite(span) && span > 0 ? span / width : 0.0;
    m_originPixel = HasTimeScale() ? Trunc64((m_timeSpan.Lower - m_originTime) / m_secondsPerPixel + 0.5) : 0;
}

int CTrendV4Draw::TimeToX(double seconds) const
{
    if (!HasTimeScale())
        return m_plot.left;
    const INT64 pixel = Trunc64((seconds - m_originTime) / m_secondsPerPixel + 0.5) - m_originPixel + m_plot.left;
    return static_cast<int>(std::clamp<INT64>(pixel, -kFarColumn, kFarColumn));
}

const std::vector<int>& CTrendV4Draw::GetValueGridY(int channel) const
{
    static const std::vector<int> none;
    return IsChannel(channel) ? m_valueGridY[static_cast<std::size_t>(channel)] : none;
}

BOOL CTrendV4Draw::GetLastPoint(int channel, POINT& point) const
{
    if (!IsChannel(channel) || m_hasLast[static_cast<std::size_t>(channel)] == 0)
        return FALSE;
    point = POINT { m_lastX[static_cast<std::size_t>(channel)], m_lastY[static_cast<std::size_t>(channel)] };
    return TRUE;
}

void CTrendV4Draw::SetChannelRects(int channel, const RECT& zone, const RECT& band)
{
    if (!IsChannel(channel))
        return;
    const auto at = static_cast<std::size_t>(channel);
    m_zones[at] = zone;
    m_bands[at] = band;
    UpdateTimeScale();
    const LONG height = band.bottom - band.top;
    const double span = m_valueSpans[at].Upper - m_valueSpans[at].Lower;
    m_valuePerPixel[at] = height > 0 && std::isfinite(span) ? span / height : 0.0;
}

INT64 CTrendV4Draw::SetTimeRange(double start, double end)
{
    m_timeSpan.Lower = start;
    m_timeSpan.Upper = end;
    UpdateTimeScale();
    return m_originPixel;
}

void CTrendV4Draw::SetTimeSpan(const SCALE_RANGE& span)
{
    SetTimeRange(span.Lower, span.Upper);
    m_timeSpan.Flag = span.Flag;
}

void CTrendV4Draw::ScrollTimeTo(double start)
{
    SetTimeRange(start, start + (m_timeSpan.Upper - m_timeSpan.Lower));
}

void CTrendV4Draw::SetLinePen(int channel, int style, int width, COLORREF color)
{
    if (IsChannel(channel))
        m_tracePens[static_cast<std::size_t>(channel)] = Pen { style, width, color };
}

void CTrendV4Draw::SetChannelVisible(int channel, int visible)
{
    if (IsChannel(channel))
        m_visible[static_cast<std::size_t>(channel)] = visible;
}

void CTrendV4Draw::SetChannelBold(int channel, int bold)
{
    if (IsChannel(channel))
        m_bold[static_cast<std::size_t>(channel)] = bold;
}

void CTrendV4Draw::SetGridPen(int channel, int flag, int style, int width, COLORREF color)
{
    if (!IsChannel(channel))
        return;
    m_gridFlags[static_cast<std::size_t>(channel)] = flag;
    m_gridPens[static_cast<std::size_t>(channel)] = Pen { style, width, color };
}

void CTrendV4Draw::SetTimeGridInterval(double seconds)
{
    if (!(seconds > 0))
        return;
    m_timeGridInterval = seconds;
    BuildTimeGrid();
}

// Counted from the window start; neither edge is listed.
void CTrendV4Draw::BuildTimeGrid()
{
    m_timeGridX.clear();
    if (!HasTimeScale())
        return;
    const INT64 lines = Trunc64((m_timeSpan.Upper - m_timeSpan.Lower) / m_timeGridInterval);
    // Lines closer than a pixel would only fill the plot, at any cost in memory.
    if (lines - 1 > m_plot.right - m_plot.left) {
        WriteLog("トレンドの時間グリッドが細かすぎるため描きません\n");
        return;
    }
    for (INT64 i = 1; i < lines; ++i)
        m_timeGridX.push_back(
            Trunc32(static_cast<double>(i) * m_timeGridInterval / m_secondsPerPixel + 0.5) + m_plot.left);
}

void CTrendV4Draw::SetValueGrid(int channel, double step, double span)
{
    if (!IsChannel(channel))
        return;
    const auto at = static_cast<std::size_t>(channel);
    m_gridSteps[at] = step;
    m_gridSpans[at] = span;
    m_valueGridY[at].clear();
    const int height = m_bands[at].bottom - m_bands[at].top;
    if (step == 0 || span == 0 || !std::isfinite(step) || !std::isfinite(span) || height <= 0)
        return;
    if (m_valueSpans[at].Flag & SCALE_RANGE::kLogarithmic)
        BuildLogGrid(channel, height);
    else
        BuildLinearGrid(channel, step, span, height);
}

void CTrendV4Draw::BuildLinearGrid(int channel, double step, double span, int height)
{
    const auto at = static_cast<std::size_t>(channel);
    const INT64 count = Trunc64(std::fabs(span) / std::fabs(step));
    if (count > height) {
        WriteLog("トレンドの値グリッドが細かすぎるため描きません\n");
        return;
    }
    const double unit = span / height;
    for (INT64 k = 0; k <= count; ++k)
        m_valueGridY[at].push_back(m_bands[at].bottom - Trunc32(std::fabs(step) * static_cast<double>(k) / unit));
}

// Anchored at the band bottom: decade i lies i decades above it.
void CTrendV4Draw::BuildLogGrid(int channel, int height)
{
    const auto at = static_cast<std::size_t>(channel);
    const SCALE_RANGE& span = m_valueSpans[at];
    const double decadeSpan = span.Upper - span.Lower;
    if (!std::isfinite(decadeSpan) || decadeSpan == 0)
        return;
    INT64 decades = Trunc64(decadeSpan);
    if (std::fmod(span.Upper, 1.0) > 0.00001)
        ++decades;
    const double unit = decadeSpan / height;
    const LONG bottom = m_bands[at].bottom;
    for (INT64 i = 0; i <= decades; ++i) {
        for (int j = 1; j <= 9; ++j)
            m_valueGridY[at].push_back(
                bottom - Trunc32(std::log10((1 + j) * std::pow(10.0, static_cast<double>(i))) / unit));
        m_valueGridY[at].push_back(bottom - Trunc32(static_cast<double>(i) / unit));
    }
}

void CTrendV4Draw::SetSurfaceLimit(const RECT& limit)
{
    m_offscreen.SetLimit(limit);
}

BOOL CTrendV4Draw::PrepareOffscreen(win::CDC* dc, BOOL releaseOnly)
{
    m_offscreen.Release();
    if (releaseOnly)
        return TRUE;
    return m_offscreen.Begin(dc, m_plot);
}

void CTrendV4Draw::SetBaseSource(int enabled, CDataMem* source)
{
    m_baseEnabled = enabled;
    m_baseSource = source;
}

void CTrendV4Draw::SetBasePen(int channel, int style, int width, COLORREF color)
{
    if (IsChannel(channel))
        m_basePens[static_cast<std::size_t>(channel)] = Pen { style, width, color };
}

void CTrendV4Draw::SetThresholdLine(int channel, int style, int width, COLORREF color, double value)
{
    if (!IsChannel(channel))
        return;
    m_thresholdPens[static_cast<std::size_t>(channel)] = Pen { style, width, color };
    m_thresholdValues[static_cast<std::size_t>(channel)] = value;
}

void CTrendV4Draw::SetZoneSeparator(int enabled, int style, int width, COLORREF color)
{
    m_separatorEnabled = enabled;
    m_separatorPen = Pen { style, width, color };
}

void CTrendV4Draw::SetPointInfos(const PointList* points)
{
    m_points = points;
}

const CTrendV4Draw::PointList* CTrendV4Draw::GetPointInfos() const
{
    return m_points;
}

void CTrendV4Draw::SetMarkFont(const LOGFONT& font)
{
    m_markFont = font;
}

void CTrendV4Draw::SetMessageList(CHisMsgInfo* messages)
{
    m_messages = messages;
}

CHisMsgInfo* CTrendV4Draw::GetMessageList() const
{
    return m_messages;
}

void CTrendV4Draw::SetClipRegion(win::CDC*, const win::CRgn* region)
{
    m_clipRegion.DeleteObject();
    if (region != nullptr && region->GetSafeHandle() != nullptr) {
        m_clipRegion.CreateRectRgn(0, 0, 0, 0);
        m_clipRegion.CopyRgn(region);
    }
}

void CTrendV4Draw::SetMessageLinePen(int style, int width, COLORREF color)
{
    m_messagePen = Pen { style, width, color };
}
