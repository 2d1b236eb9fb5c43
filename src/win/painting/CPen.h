/*
 * Declares a pen whose style word packs dash style, type, end cap and join, which the getters
 * separate by mask.
 */
#pragma once
// A pen: dash style, width, colour; cosmetic, or geometric with end caps and
// a user dash pattern.

#include "win/painting/CGdiObject.h"
#include "win/painting/GdiTypes.h"

#include <vector>

namespace win {

class CPen : public CGdiObject {
public:
    // A pen made this way has no handle until CreatePen succeeds.
    CPen();
    CPen(int penStyle, int width, COLORREF color);
    // The constructors return no result; a refused description shows as a null handle.
    CPen(int penStyle, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);

    BOOL CreatePen(int penStyle, int width, COLORREF color);
    BOOL CreatePen(int penStyle, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
    BOOL DeleteObject() override;

    // PS_SOLID ... PS_USERSTYLE.
    int GetDashStyle() const { return m_style & PS_STYLE_MASK; }
    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }
    bool IsGeometric() const { return (m_style & PS_TYPE_MASK) == PS_GEOMETRIC; }
    // True for a pen never created or deleted as well as for one of style PS_NULL, so drawing code
    // needs one test.
    bool IsNull() const { return GetDashStyle() == PS_NULL || !GetSafeHandle(); }
    int GetEndCap() const { return m_style & PS_ENDCAP_MASK; }
    int GetJoin() const { return m_style & PS_JOIN_MASK; }
    const std::vector<DWORD>& GetUserStyle() const { return m_userStyle; }

private:
    int m_style = PS_NULL;
    int m_width = 0;
    COLORREF m_color = 0;
    // Filled for PS_USERSTYLE, empty for other styles.
    std::vector<DWORD> m_userStyle;
};

} // namespace win
