#pragma once
// A font described as the platform describes it: logical height (negative:
// character height, positive: cell height), weight, italic, underline,
// escapement and a cp932 face name, mapped to an installed font when drawn.

#include "win/painting/CGdiObject.h"
#include "win/painting/GdiTypes.h"

#include <string>

namespace win {

class CDC;

class CFont : public CGdiObject {
public:
    CFont();

    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
        BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
        const char* faceName);
    // Height in tenths of a point, at the context's vertical resolution (96 per inch without one).
    BOOL CreatePointFont(int pointSize, const char* faceName, CDC* dc = nullptr);
    BOOL DeleteObject() override;
    int GetLogFont(LOGFONT* font) const;

    const LOGFONT& GetDescription() const { return m_font; }

private:
    LOGFONT m_font;
};

// Copies a cp932 face name into a LOGFONT face field, cut whole-character at 31 bytes.
void SetFaceName(LOGFONT& font, const std::string& face);

} // namespace win
