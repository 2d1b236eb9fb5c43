#pragma once
// A record of the texts drawn on drawing contexts while a recorder lives: on
// windows, bitmaps and printed pages alike, with the place, the font and, on
// a printed document, the page. For tests that check what was written
// rather than the pixels that show it.

#include "win/painting/GdiTypes.h"

#include <string>
#include <vector>

namespace win {
class CDC;
}

namespace win::testing {

struct DrawnText {
    const CDC* dc = nullptr;
    bool printing = false;
    // The page of a printed document, counted from 1 (0 elsewhere).
    int page = 0;
    std::string text;
    // Logical units: the reference point of TextOut, the rectangle's top-left corner of DrawText.
    int x = 0;
    int y = 0;
    bool inRect = false;
    RECT rect {};
    // DrawText's flags, or the text alignment of TextOut.
    UINT format = 0;
    LOGFONT font {};
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    int backMode = 0;
};

class TextRecorder {
public:
    TextRecorder();
    ~TextRecorder();
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;

    std::vector<DrawnText> Texts() const;
    // The texts of one page of printed documents, in the order drawn.
    std::vector<std::string> TextsOfPage(int page) const;
    void Clear();
};

} // namespace win::testing
