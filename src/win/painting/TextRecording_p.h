#pragma once
// Where drawing contexts tell the text recorder of the tests what they draw:
// every text drawn and, on printed documents, every page started. Nothing is
// kept while no recorder is active.

#include "win/painting/GdiTypes.h"

#include <string>

namespace win {

class CDC;

namespace recording {

bool Active();
// rect: the rectangle of DrawText (null for TextOut); format: its flags, or the text alignment.
void TextDrawn(const CDC& dc, const std::string& text, int x, int y, const RECT* rect, UINT format);

// Font and colours of a text drawn without the context's selections (the vector drawing).
struct TextLook {
    LOGFONT font;
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    int backMode = 0;
};
void TextDrawn(const CDC& dc, const std::string& text, int x, int y, const RECT* rect, UINT format,
    const TextLook& look);
void PageStarted(const CDC& dc, int page);

} // namespace recording
} // namespace win
