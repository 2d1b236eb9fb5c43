#pragma once
// The persisted settings of the round meter but its channel: dial and scale,
// needle, the five texts, frame and background, and the three zones. A new
// meter starts with the member values; a section without a key loads
// MissingValue of it (a plain frame and white background for a new meter,
// a 3-D frame on black for an old section).

#include "win/kernel/WinTypes.h"

#include <array>
#include <string>

class IniFile;

namespace round_meter {

// The texts, in the order of their keys.
enum TextField { kChannelNo, kChannelName, kTag, kValue, kUnit, kTextCount };
constexpr int kZoneCount = 3;

struct MeterText {
    int Enable = 0;
    // Left and right in % of the width, top and bottom in % of the height.
    UINT PosLeft = 0;
    UINT PosTop = 0;
    UINT PosRight = 0;
    UINT PosBottom = 0;
    COLORREF Color = 0;
    COLORREF BackColor = RGB(255, 255, 255);
    LOGFONT Font {};
    // No background.
    int Touka = 1;
};

struct MeterZone {
    int Enable = 0;
    double StartValue = 0;
    double EndValue = 100;
    // % of the dial radius.
    UINT Width = 10;
    COLORREF Color = RGB(255, 0, 0);
};

struct RoundMeterSettings {
    RoundMeterSettings();

    // The settings a section without any of the keys loads (fonts are left as they are).
    static RoundMeterSettings MissingValues();

    // Every key from the section, the missing value where one is absent.
    void LoadKeys(IniFile& store, const std::string& section);
    void SaveKeys(IniFile& store, const std::string& section) const;

    // Dial centre in % of width and height, radius in % of the width.
    UINT CenterX = 50;
    UINT CenterY = 65;
    UINT HarfWidth = 48;
    // Degrees clockwise from 9 o'clock.
    int ScaleStart = -30;
    int ScaleEnd = 210;
    double ScaleMin = 0;
    double ScaleMax = 100;
    double ScaleStep = 10;
    UINT ScaleStepLineLen = 20;
    UINT ScaleStepLineWidth = 3;
    COLORREF ScaleStepLineColor = 0;
    double ScaleStep2 = 2;
    UINT ScaleStep2LineLen = 10;
    UINT ScaleStep2LineWidth = 1;
    COLORREF ScaleStep2LineColor = 0;
    UINT ScaleLineWidth = 3;
    COLORREF ScaleLineColor = 0;
    int ScaleNumEnable = 1;
    COLORREF ScaleStrColor = 0;
    COLORREF ScaleStrBackColor = RGB(255, 255, 255);
    int ScaleNameTouka = 1;
    LOGFONT ScaleFont {};

    COLORREF NeedleColor = 0;
    // Lengths in % of the dial radius, widths in pixels.
    UINT NeedleFrontLen = 90;
    UINT NeedleFrontWidth = 3;
    UINT NeedleRearLen = 10;
    UINT NeedleRearWidth = 7;
    // Cap radius in % of the width; 0 no cap.
    UINT NeedleCenterWidth = 5;
    COLORREF NeedleCenterColor = 0;

    std::array<MeterText, kTextCount> Texts;

    // 0 no frame, else a line-type code.
    int WakuWidth = 1;
    COLORREF WakuColor = 0;
    // "3DFlag".
    int Frame3D = 0;
    // Corner ellipse in pixels; 0 square corners.
    UINT WakuKadoR = 0;
    COLORREF BackColor = RGB(255, 255, 255);
    int Touka = 1;
    int AntiArias = 1;

    std::array<MeterZone, kZoneCount> Zones;
};

} // namespace round_meter
