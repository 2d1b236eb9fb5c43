#pragma once
// What the records of a metafile do to the context they are played on: the
// metafile's own state (mapping, selected pen, brush and font, colours,
// modes, current position, clip) kept apart from the context's, saved and
// restored by the metafile's records, and handed to the context just before
// each drawing call in the context's logical units. The context is as it was
// once the canvas is gone.

#include "win/painting/CDC.h"
#include "win/painting/DibTypes.h"
#include "win/painting/MetaFileMapping_p.h"
#include "win/painting/MetaFileObjects_p.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace win {

class CGdiObject;

class MetaFileCanvas {
public:
    enum class ArcKind { Arc, Pie, Chord };
    enum class ClipOperation { Intersect, Exclude };

    MetaFileCanvas(CDC& dc, const MetaFileMapping::Placement& placement);
    ~MetaFileCanvas();
    MetaFileCanvas(const MetaFileCanvas&) = delete;
    MetaFileCanvas& operator=(const MetaFileCanvas&) = delete;

    MetaFileMapping& Mapping() { return m_state.mapping; }

    void Select(const MetaObject& object);
    // A stock object of the platform's numbering (WHITE_BRUSH ... DEFAULT_GUI_FONT).
    void SelectStockObject(int index);
    void SetTextColor(COLORREF color) { m_state.textColor = color & 0xFFFFFF; }
    void SetBkColor(COLORREF color) { m_state.bkColor = color & 0xFFFFFF; }
    void SetBkMode(int mode) { m_state.bkMode = mode; }
    void SetROP2(int mode) { m_state.rop2 = mode; }
    void SetTextAlign(UINT align) { m_state.textAlign = align; }
    void SetPolyFillMode(int mode) { m_state.polyFillMode = mode; }
    void SetStretchBltMode(int mode) { m_state.stretchMode = mode; }
    void SetArcDirection(int direction) { m_state.arcDirection = direction; }

    // Coordinates are the metafile's logical units.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Polyline(const std::vector<POINT>& points);
    // From the current position through the points, which it moves to the last.
    void PolylineTo(const std::vector<POINT>& points);
    void Polygon(const std::vector<POINT>& points);
    // The points one figure after the other, as many in each as the counts say.
    void PolyPolygon(const std::vector<POINT>& points, const std::vector<int>& counts);
    void PolyPolyline(const std::vector<POINT>& points, const std::vector<int>& counts);
    // Cubic curves: a start and three points each (To: from the current position, three points each).
    void PolyBezier(const std::vector<POINT>& points);
    void PolyBezierTo(const std::vector<POINT>& points);
    void Rectangle(double left, double top, double right, double bottom);
    void RoundRect(double left, double top, double right, double bottom, double width, double height);
    void Ellipse(double left, double top, double right, double bottom);
    void ArcShape(ArcKind kind, const RECT& box, POINT start, POINT end);
    void SetPixel(double x, double y, COLORREF color);
    // cp932 text at the reference point, or at the current position with TA_UPDATECP.
    void Text(double x, double y, UINT options, const RECT* rect, const std::string& text);
    // A packed DIB's header with its colour table, and its bits (as many as the header needs: the caller checks).
    void StretchDib(const RECT& destination, const RECT& source, const BITMAPINFO* info, const void* bits,
        DWORD rop);
    void PatBlt(const RECT& destination, DWORD rop);

    void Clip(ClipOperation operation, double left, double top, double right, double bottom);
    void ResetClip();

    void Save();
    // Negative: that many saved states back; positive: the state saved as that number.
    void Restore(int which);

private:
    struct State {
        explicit State(const MetaFileMapping::Placement& placement)
            : mapping(placement)
        {
        }
        MetaFileMapping mapping;
        MetaPen pen;
        MetaBrush brush;
        MetaFont font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        UINT textAlign = TA_LEFT | TA_TOP;
        int polyFillMode = ALTERNATE;
        int stretchMode = BLACKONWHITE;
        int arcDirection = AD_COUNTERCLOCKWISE;
        POINT position {};
        // Target rectangles, applied in order over the clip the context had.
        std::vector<std::pair<ClipOperation, RECT>> clips;
    };

    std::vector<POINT> ToTarget(const std::vector<POINT>& points) const;
    // Splits the points by the counts; false when they do not add up.
    static bool Figures(const std::vector<POINT>& points, const std::vector<int>& counts, std::vector<int>& sizes);
    std::vector<POINT> FlattenBeziers(POINT start, const std::vector<POINT>& controls) const;
    void Apply();
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    void ApplyClip();
    template <class Object> Object* Keep(std::unique_ptr<Object> object);
    LOGFONT TargetFont(const LOGFONT& font) const;

    CDC& m_dc;
    int m_level = 0;
    State m_state;
    std::vector<State> m_saved;
    // Objects handed to the context live until it is restored.
    std::vector<std::unique_ptr<CGdiObject>> m_made;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    // What the objects last made were made of, in the context's units.
    std::array<LONG, 3> m_penMadeOf {};
    std::array<LONG, 3> m_brushMadeOf {};
    LOGFONT m_fontMadeOf;
};

} // namespace win
