#pragma once
// A list of equally sized images with a mask, filled from bitmap strips in
// which one colour stands for "transparent"; tool bars draw their buttons
// from one.

#include "win/kernel/WinTypes.h"

#include <vector>

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

namespace win {

class CBitmap;
class CDC;

class CImageList {
public:
    // initial and grow only reserve room, as the platform's list does.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    BOOL IsCreated() const { return m_cx > 0 ? TRUE : FALSE; }

    // Cuts the bitmap into images of the list's width, left to right; pixels
    // of the mask colour are transparent (with ILC_MASK). The index of the
    // first new image, or -1.
    int Add(const CBitmap* bitmap, COLORREF mask);
    int GetImageCount() const { return int(m_images.size()); }
    SIZE GetImageSize() const { return SIZE { m_cx, m_cy }; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_background; }

    // The pixel of an image; CLR_NONE where it is transparent or outside.
    COLORREF GetPixel(int index, int x, int y) const;
    BOOL Draw(CDC* dc, int index, POINT at, UINT style) const;

private:
    int m_cx = 0;
    int m_cy = 0;
    bool m_masked = false;
    COLORREF m_background = CLR_NONE;
    std::vector<std::vector<COLORREF>> m_images;
};

} // namespace win
