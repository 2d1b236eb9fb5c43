#pragma once
// The message strip of one trend graph, between the object's top and the
// plot: a box per message of the history inside the time window, hanging on
// its time, and the strip labels of point marks. The strip is kept on a
// surface of its own, so a new message costs one box and a periodic update
// one copy; the rectangle of each box is remembered by message time.

#include "objects/trend/CTrendV4PointInfo.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/controls/SCALE_RANGE.h"
#include "win/painting/CRgn.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CHisMsgDat;

namespace win {
class CDC;
class CFont;
class CPen;
} // namespace win

class CTrendV4Msg {
public:
    using PointList = std::vector<std::unique_ptr<CTrendV4PointInfo>>;

    CTrendV4Msg();
    CTrendV4Msg(const CTrendV4Msg&) = delete;
    CTrendV4Msg& operator=(const CTrendV4Msg&) = delete;
    virtual ~CTrendV4Msg();

    static const char* GetRuntimeClassName() { return "CTrendV4Msg"; }

    // The settings and the time window; not the surface, the drawing objects, the marks or the boxes.
    virtual void Assign(const CTrendV4Msg& other);
    // A right edge of 0 keeps the surface to the strip.
    virtual void Setup(
        const SCALE_RANGE& window, const RECT& area, double origin, win::CDC* dc, int dcKind, int rightEdge);
    // The surface holds no more than this of the strip (the part its page can show).
    void SetSurfaceLimit(const RECT& limit);
    virtual void Release();
    virtual void SetTimeRange(double start, double end);
    virtual void ScrollTimeTo(double start);
    virtual void SetMessageStyle(const LOGFONT& font, COLORREF text, COLORREF box, COLORREF frame);
    virtual void SetTimeDisplay(int shown, int elapsed);
    virtual void SetRowCount(int rows);
    virtual void SetBackColor(COLORREF color);
    virtual void SetClipRegion(win::CDC* dc, const win::CRgn* region);
    virtual void PaintAll(win::CDC* dc);
    virtual void Paint(win::CDC* dc, int full);
    // Full: the strip again from the whole history; else the newest message only.
    virtual void Redraw(int full);
    virtual void DrawMarker(const CHisMsgDat& message);
    virtual void DrawPointLabel(const CTrendV4PointInfo& point);
    virtual void SetPointInfos(const PointList* points);
    virtual void SetMarkFont(const LOGFONT& font);

    int ScaleLengthForPrint(int length) const;

    BOOL IsReady() const { return m_ready; }
    const RECT& GetSurfaceRect() const { return m_surfaceRect; }
    const std::map<INT64, RECT>& GetMarkerRects() const { return MarkerRects; }
    CZmMemDC& Surface() { return m_surface; }
    int TimeToX(double seconds) const;
    // The text of a message's time as its box shows it.
    std::string TimeText(INT64 timeMs) const;

    std::map<INT64, RECT> MarkerRects;

private:
    void CreateDrawingObjects();
    void SelectIntoSurface();
    std::string MeasuredText(const std::string& message) const;

    BOOL m_ready = FALSE;
    RECT m_area {};
    RECT m_surfaceRect {};
    int m_dcKind = 0;
    LOGFONT m_messageFont {};
    COLORREF m_textColor = 0;
    COLORREF m_boxColor = 0x80FFFF;
    COLORREF m_frameColor = 0;
    int m_timeShown = 0;
    int m_elapsed = 0;
    int m_rows = 1;
    COLORREF m_backColor = 0xFFFFFF;
    SCALE_RANGE m_window { 0.0, 0.0, 0 };
    double m_secondsPerPixel = 0;
    // Selecting a region does not change it.
    mutable win::CRgn m_clipRegion;
    double m_origin = 0;
    INT64 m_originPixel = 0;
    CZmMemDC m_surface;
    std::unique_ptr<win::CFont> m_font;
    std::unique_ptr<win::CPen> m_framePen;
    TEXTMETRIC m_metrics {};
    const PointList* m_points = nullptr;
    LOGFONT m_markFont {};
};
