#pragma once
// A brush: solid, hatched, an 8 x 8 monochrome pattern, or null.

#include "win/painting/CGdiObject.h"
#include "win/painting/GdiTypes.h"

#include <array>

namespace win {

class CBrush : public CGdiObject {
public:
    CBrush();
    explicit CBrush(COLORREF color);
    CBrush(int hatchStyle, COLORREF color);

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatchStyle, COLORREF color);
    // Eight rows from the top, the high bit the left pixel; as a monochrome
    // pattern paints, 0 bits take the context's text colour and 1 bits its
    // background colour.
    BOOL CreatePatternBrush(const std::array<BYTE, 8>& rows);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    BOOL DeleteObject() override;
    int GetLogBrush(LOGBRUSH* brush) const;

    UINT GetBrushStyle() const { return GetSafeHandle() ? m_style : BS_NULL; }
    COLORREF GetColor() const { return m_color; }
    int GetHatch() const { return m_hatch; }
    const std::array<BYTE, 8>& GetPattern() const { return m_pattern; }
    bool IsNull() const { return GetBrushStyle() == BS_NULL; }

private:
    UINT m_style = BS_NULL;
    COLORREF m_color = 0;
    int m_hatch = 0;
    std::array<BYTE, 8> m_pattern {};
};

} // namespace win
