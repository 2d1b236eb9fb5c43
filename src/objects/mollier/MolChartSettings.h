#pragma once
// The persisted settings of the Mollier chart, named by their layout keys:
// the fluid and the kind of chart, the scales and fonts, both channel sets,
// the reference cycle, the list of values, the looks of the eleven lines.
// A new chart starts with the member values; a section without a key loads
// the same values.

#include "calc/refprop/RefrigerantEntry.h"
#include "objects/mollier/MolRecords.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <string>
#include <vector>

class IniFile;

// The lines of the chart in the order of their style groups and of their names in the dialogs.
enum MolLineKind { kSatLiq, kSatVap, kIsoQua, kIsoTP, kIsoHS, kIsoVol, kChnDat, kCh2Dat, kBasDat, kBc1Dat, kBc2Dat };
constexpr int kMolLineKinds = 11;

struct MolLineStyle {
    int Disp = 1;
    int Style = 0;
    int Width = 1;
    COLORREF Color = 0;
    // Value labels on the line (the saturation lines and the three families only).
    int Digit = 0;
    // The values of the lines of a family: From + k * Step up to To.
    double From = 0;
    double To = 0;
    double Step = 0;
};

// The operating points of one channel set with its atmospheric correction and point markers.
struct MolChannelSet {
    std::vector<MolChannelInfo> ChnInfs;
    int AtmoAdd = 0;
    // 0 the manual value, 1 a measured channel.
    int AtmoMode = 0;
    double AtmoMnlVal = 1013.25;
    int AtmoMnlUnt = 1;
    int AtmoSmpChn = 0;
    int AtmoSmpUnt = 1;
    int PlotMark = 0;
    int PlotNumb = 0;
};

// Each colour component raised by 172, at most 255: the previous values' line beside the live one.
COLORREF LightenColor(COLORREF color);

struct MolChartSettings {
    MolChartSettings();

    // "Diagram", "Quality" and "GrBkClr".
    void LoadKind(IniFile& store, const std::string& section);
    void SaveKind(IniFile& store, const std::string& section) const;
    // Every key after "DatFile", in the layout's order.
    void LoadRest(IniFile& store, const std::string& section);
    void SaveRest(IniFile& store, const std::string& section) const;
    // The axis limits and the three families' ranges of a refrigerant's defaults for one chart kind.
    void TakeRanges(const ChartRanges& ranges);
    // The three families' ranges alone.
    void TakeIsoLineRanges(const ChartRanges& ranges);

    std::string FldName = "R134A";
    // 0 p-h, 1 T-s.
    int Diagram = 0;
    // 0, 1 or 2: coarse to fine line spacing.
    int Quality = 0;
    COLORREF GrBkClr = RGB(255, 255, 255);
    // Names the chart's cache of computed lines; empty until the first save.
    std::string DatFile;
    // Pressure (MPa) on the p-h chart, temperature (deg C) on the T-s chart.
    double YsclMax = 10.0;
    double YsclMin = 0.1;
    int YsclLog = 1;
    // Enthalpy (kJ/kg) or entropy (kJ/(kg K)).
    double XsclMax = 600.0;
    double XsclMin = 100.0;
    int XsclLog = 0;
    LOGFONT ScaleFont {};
    COLORREF ScaleColor = 0;
    LOGFONT TitleFont {};
    COLORREF TitleColor = 0;
    MolChannelSet Ch1;
    MolChannelSet Ch2;
    std::vector<MolBaseInfo> BasInfs;
    int DigitDisp = 0;
    int DigitP = 0;
    int DigitT = 0;
    int DigitH = 0;
    int DigitS = 0;
    int DigitV = 0;
    int DigitD = 0;
    LOGFONT DigitFont {};
    COLORREF DigitColor = 0;
    std::array<MolLineStyle, kMolLineKinds> Lines;
    LOGFONT LineFont {};
};
