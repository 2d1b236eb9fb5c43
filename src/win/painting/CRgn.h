#pragma once
// A region of device pixels: rectangles, ellipses, polygons and their combinations.

#include "win/painting/CGdiObject.h"
#include "win/painting/GdiTypes.h"

#include <memory>
#include <vector>

struct RGNDATA;

namespace win {

struct PaintAccess;

class CRgn : public CGdiObject {
public:
    CRgn();
    CRgn(const CRgn& other);
    CRgn& operator=(const CRgn& other);
    ~CRgn() override;

    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const RECT* rect);
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // The union of the rectangles, in any order and overlapping or not, made in one pass.
    BOOL CreateFromRects(const std::vector<RECT>& rects);
    // From a region-data block of size bytes: FALSE unless its header is of rectangles and they lie in the block.
    BOOL CreateFromData(std::size_t size, const RGNDATA* data);
    BOOL DeleteObject() override;

    // Region kind of the result (NULLREGION, SIMPLEREGION, COMPLEXREGION; ERROR when an operand is missing).
    int CombineRgn(const CRgn* first, const CRgn* second, int mode);
    int CopyRgn(const CRgn* source);
    int OffsetRgn(int dx, int dy);
    void SetRectRgn(int left, int top, int right, int bottom);
    BOOL PtInRegion(int x, int y) const;
    BOOL RectInRegion(const RECT* rect) const;
    BOOL EqualRgn(const CRgn* other) const;
    int GetRgnBox(RECT* rect) const;
    std::vector<RECT> GetRects() const;

private:
    friend struct PaintAccess;
    struct Impl;

    int Kind() const;

    std::unique_ptr<Impl> m_impl;
};

} // namespace win
