#pragma once
// The shaped button of the button-like page objects: its window is cut to a
// shape (rectangle, rounded rectangle, ellipse, half ellipses, arrows,
// capsule or the outline of a character), it draws a 3D edge that follows
// the shape, fills the face with a colour or an attached bitmap
// (BM_SETIMAGE) and draws its caption in its own font, optionally embossed.

#include "win/controls/CButton.h"
#include "win/kernel/CommandMessages.h"

#include <string>

namespace win {
class CDC;
class CRgn;
} // namespace win

class CCustomButton : public win::CButton {
public:
    static constexpr int kDefaultTextFormat = 0x825;
    // Style bit 0: no 3D edge.
    static constexpr int kFlatStyle = 0x1;
    static constexpr int kLabelHeight = -16;

    CCustomButton();

    // The framework's button creation, then the region of the shape on the client rectangle.
    BOOL CreateShaped(const std::string& caption, DWORD style, const RECT& rect, win::CWnd* parent, UINT id, int shape);
    // Moves the button and gives it the region of its shape at the new size: a
    // button made before its place was known would keep the region of its first size.
    void PlaceAt(const RECT& rect);
    void SetLogFont(const LOGFONT& font);
    // Invalidates the button (with erase).
    void SetColors(COLORREF face, COLORREF text, COLORREF highlight);
    void DrawItem(win::DRAWITEMSTRUCT* item) override;
    // The two outer and two inner edge bands of the region, by the pressed state.
    void DrawEdgeBands(win::CDC* dc, win::CRgn* region, BOOL pressed);

    // The region of a shape code on a rectangle; FALSE for a code without one.
    BOOL MakeShapeRegion(int shape, const RECT& rect, win::CRgn& region);

    int m_textFormat = kDefaultTextFormat;
    int m_emboss = 0;
    int m_shape = 0;
    int m_styleBits = 0;
    COLORREF m_faceColor;
    COLORREF m_textColor = 0;
    COLORREF m_highlightColor = 0xFFFFFF;
    LOGFONT m_logFont;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void GiveShapeRegion(const RECT& rect);
    BOOL MakePathRegion(int shape, const RECT& rect, win::CRgn& region);
    void DrawFace(win::CDC& dc, const RECT& rect, win::CRgn& region);
    void DrawLabel(win::CDC& dc, RECT rect, bool disabled);
    // Lays a caption with line breaks out by hand; a caption without any turns the format single-line for good.
    void PrepareFormat(win::CDC& dc, const std::string& text, RECT& rect);
};
