#pragma once
// One display condition of a picture object: while the channel's value lies
// in [MinVal, MaxVal] the picture is hidden (mode 0) or one of its colours is
// painted in another (mode 1).

#include "win/kernel/WinTypes.h"

#include <string>

class IniFile;

struct BitmapLevelInfo {
    static constexpr int kHide = 0;
    static constexpr int kRecolour = 1;

    struct ColorMap {
        COLORREF from = 0xFFFFFF;
        COLORREF to = 0xFFFFFF;
        bool operator==(const ColorMap&) const = default;
    };

    // Row `row` of the section; missing keys keep the defaults.
    void Load(IniFile& store, const std::string& section, unsigned row);
    void Save(IniFile& store, const std::string& section, unsigned row) const;

    bool operator==(const BitmapLevelInfo&) const = default;

    int ChanIdx = 0;
    // The channel's tag, or its number name when it has none.
    std::string TagNo;
    double MinVal = 0.0;
    double MaxVal = 0.0;
    int Mode = kRecolour;
    ColorMap M1Map;
};
