#pragma once
// The persisted settings of the single bar graph but its channel: the scale,
// the texts and digital value shown, colours and fonts, the layout and the
// alarm lamps and colouring. A new graph starts with the member values; a
// section without a key loads the value an older layout meant by its absence
// (a white bar, a range of 0 to 0, no lamp), and keeps the fonts.

#include "win/kernel/WinTypes.h"

#include <string>

class IniFile;

struct BarGraphOneSettings {
    // BarAlarmColorType values.
    static constexpr int kBarColourKept = 0;
    static constexpr int kWholeBarInAlarmColour = 1;
    static constexpr int kAlarmZones = 2;

    BarGraphOneSettings();

    // The keys after "Channel" and "TagNo", in the order of the format.
    void LoadKeys(IniFile& store, const std::string& section);
    void SaveKeys(IniFile& store, const std::string& section) const;

    COLORREF BarColor = RGB(0, 255, 0);
    double Max = 100.0;
    double Min = 0;
    // 1: the scale chooses its divisions; 0: divisions of ScaleSpan when it is not 0.
    int AutoCheck = 1;
    double ScaleSpan = 10.0;
    // The channel's number label, title and tag above the bar.
    int NoDisp = 1;
    int NameDisp = 1;
    int TagDisp = 0;
    // The bar area, the empty part of the bar and the digital box; the panel of the horizontal layout.
    COLORREF BackColor = RGB(255, 255, 255);
    // The panel of the vertical layout.
    COLORREF PanelColor = RGB(192, 192, 192);
    COLORREF ChnColor = 0;
    COLORREF DigitalColor = 0;
    COLORREF SclColor = 0;
    LOGFONT SclLogFont;
    LOGFONT ChnLogFont;
    LOGFONT DigitalLogFont;
    // Kept for the layouts that hold them; they change nothing drawn.
    int WakuDisp = 0;
    int GlidDisp = 0;
    int Horizon = 0;
    int Gradation = 1;
    // Hides the scale and the channel texts.
    int ScaleNoneDisp = 0;
    // No panel: the page shows through around the bar.
    int NoneDrawPanel = 0;
    int DisableDigitalDisp = 0;
    // The "H" and "L" lamps of LampSize pixels.
    int LampOn = 0;
    int LampSize = 16;
    int BarAlarmColorType = kBarColourKept;
    int HojyoDisp = 0;
    double HojyoSpan = 1.0;
};
