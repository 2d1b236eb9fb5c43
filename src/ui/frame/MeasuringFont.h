#pragma once
// A font selected into a context for measuring, deselected again at the end
// of the scope.

#include "win/painting/CFont.h"

namespace win {
class CDC;
} // namespace win

class MeasuringFont {
public:
    MeasuringFont(win::CDC* dc, const LOGFONT& font);
    MeasuringFont(const MeasuringFont&) = delete;
    MeasuringFont& operator=(const MeasuringFont&) = delete;
    ~MeasuringFont();

    TEXTMETRIC Metrics() const;

private:
    win::CDC* m_dc;
    win::CFont m_font;
    win::CFont* m_old = nullptr;
};
