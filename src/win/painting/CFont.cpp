/*
 * Holds a font as a plain description. CreateFont and CreatePointFont fill a LOGFONT and hand it
 * to CreateFontIndirect, which copies it and marks the object created; GetLogFont gives the copy
 * back while that mark stands.
 */
#include "win/painting/CFont.h"

#include "win/painting/CDC.h"
#include "win/text/Cp932.h"

#include <cstring>

namespace win {

CFont::CFont()
    : CGdiObject(Kind::Font)
{
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    if (font == nullptr)
        return FALSE;
    m_font = *font;
    // The caller's array may lack a terminator, so the last byte is forced to zero.
    m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    MarkCreated(true);
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
    const char* faceName)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    SetFaceName(font, faceName != nullptr ? faceName : "");
    return CreateFontIndirect(&font);
}

BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC* dc)
{
    const int dpi = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    LOGFONT font;
    // An inch has 72 points of ten tenths, hence 720, and 360 rounds to the nearest: 100 at 96 dpi
    // gives 9960 / 720 = 13, stored as -13.
    font.lfHeight = -((pointSize * dpi + 360) / 720);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(font, faceName != nullptr ? faceName : "");
    return CreateFontIndirect(&font);
}

BOOL CFont::DeleteObject()
{
    // GetDescription does not look at the handle, so the old description has to go here.
    m_font = LOGFONT();
    return CGdiObject::DeleteObject();
}

int CFont::GetLogFont(LOGFONT* font) const
{
    if (font == nullptr || !GetSafeHandle())
        return 0;
    *font = m_font;
    return static_cast<int>(sizeof(LOGFONT));
}

void SetFaceName(LOGFONT& font, const std::string& face)
{
    const std::string cut = TruncateBytes(face, LF_FACESIZE - 1);
    // Clearing the whole field first supplies the terminator that the copied bytes leave out.
    std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
    std::memcpy(font.lfFaceName, cut.data(), cut.size());
}

} // namespace win
