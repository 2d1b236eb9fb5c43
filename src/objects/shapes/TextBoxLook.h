#pragma once
// What the text box and the system-information box share of their look: the
// frame, the alignment, the background, the letters and their font, and
// whether the text scrolls from right to left. The fields carry the names of
// their layout keys ("3DFlag" is Frame3D).

#include "win/kernel/WinTypes.h"

struct TextBoxLook {
    // Alignments.
    static constexpr int kLeft = 0;
    static constexpr int kCentre = 1;
    static constexpr int kRight = 2;

    TextBoxLook();

    // A line-type code; 0 draws no frame.
    int WakuType = 0;
    int TextHaiti = kLeft;
    // The background is not filled.
    int NonClear = 0;
    COLORREF StrColor = 0;
    COLORREF WakuColor = 0;
    COLORREF BackColor = RGB(255, 255, 255);
    LOGFONT LogFont;
    // The frame is a raised 3D frame.
    int Frame3D = 0;
    int Scroll = 0;
};

// A font height times the zoom factor, halves away from zero.
LONG ZoomedFontHeight(LONG height, double factor);
// DT_LEFT, DT_CENTER or DT_RIGHT.
UINT AlignmentFormat(int alignment);
