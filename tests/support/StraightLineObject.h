#pragma once
// A straight line of a page ("直線") for the tests of the objects that keep
// lines above them visible: drawn from corner to corner of its rectangle in
// a 1-pixel pen of the colour.

#include "ui/frame/CDisplayObjectInfo.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

namespace zmotest {

class StraightLineObject : public CDisplayObjectInfo {
public:
    StraightLineObject(const RECT& rect, COLORREF colour)
        : m_colour(colour)
    {
        SetTypeName("直線");
        itemState = kLineShape;
        Prepare(&rect);
    }
    void Draw(win::CDC* dc, const DisplayDrawContext*, BYTE) override
    {
        win::CPen pen(PS_SOLID, 1, m_colour);
        win::CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(DrawRect.left, DrawRect.top);
        dc->LineTo(DrawRect.right, DrawRect.bottom);
        dc->SelectObject(old);
    }

private:
    COLORREF m_colour;
};

} // namespace zmotest
