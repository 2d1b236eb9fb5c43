#pragma once
// A brush: solid, hatched or null.

#include "win/painting/CGdiObject.h"
#include "win/painting/GdiTypes.h"

namespace win {

class CBrush : public CGdiObject {
public:
    CBrush();
    explicit CBrush(COLORREF color);
    CBrush(int hatchStyle, COLORREF color);

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatchStyle, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    BOOL DeleteObject() override;
    int GetLogBrush(LOGBRUSH* brush) const;

    UINT GetBrushStyle() const { return GetSafeHandle() ? m_style : BS_NULL; }
    COLORREF GetColor() const { return m_color; }
    int GetHatch() const { return m_hatch; }
    bool IsNull() const { return GetBrushStyle() == BS_NULL; }

private:
    UINT m_style = BS_NULL;
    COLORREF m_color = 0;
    int m_hatch = 0;
};

} // namespace win
