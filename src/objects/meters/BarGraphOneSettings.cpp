/*
 * Reads and writes the settings of one bar graph in an ini section. The constructor gives the
 * fonts a common default, LoadKeys replaces the members with the section's values, and SaveKeys
 * writes the members back under the same names. The two key lists must stay in step: a setting
 * present in just one of them would not survive saving and loading.
 */
#include "objects/meters/BarGraphOneSettings.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "objects/meters/MeterKeys.h"

#include <algorithm>

namespace {

constexpr LONG kFontHeight = 14;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

} // namespace

using meter_keys::LoadColour;
using meter_keys::SaveColour;

// Members are initialised in the order of their declaration, so SclLogFont must stay declared
// before the two fonts that copy it.
BarGraphOneSettings::BarGraphOneSettings()
    : SclLogFont(DefaultFixedPitchFont(kFontHeight))
    , ChnLogFont(SclLogFont)
    , DigitalLogFont(SclLogFont)
{
}

// A lamp of negative size has no sense: a layout's negative size reads as none.
void BarGraphOneSettings::LoadKeys(IniFile& store, const std::string& section)
{
    // A missing key gives the fallback written here, not the member's start value: a new graph has
    // a green bar and a range of 0 to 100, while a section without these keys gives a white bar
    // and 0 to 0.
    BarColor = LoadColour(store, section, "BarColor", kWhite);
    NoDisp = store.GetInt(section, "NoDisp", 1);
    NameDisp = store.GetInt(section, "NameDisp", 1);
    TagDisp = store.GetInt(section, "TagDisp", 0);
    Max = store.GetDouble(section, "Max", 0);
    Min = store.GetDouble(section, "Min", 0);
    // Without this key and ScaleSpan both members become 0. That asks for no fixed step, since a
    // step counts only when it is not 0.
    AutoCheck = store.GetInt(section, "AutoCheck", 0);
    ScaleSpan = store.GetDouble(section, "ScaleSpan", 0);
    BackColor = LoadColour(store, section, "BackColor", kWhite);
    PanelColor = LoadColour(store, section, "PanelColor", kGrey);
    SclColor = LoadColour(store, section, "SclColor", 0);
    ChnColor = LoadColour(store, section, "ChnColor", 0);
    DigitalColor = LoadColour(store, section, "DigitalColor", 0);
    WakuDisp = store.GetInt(section, "WakuDisp", 0);
    Horizon = store.GetInt(section, "Horizon", 0);
    Gradation = store.GetInt(section, "Gradation", 1);
    ScaleNoneDisp = store.GetInt(section, "ScaleNoneDisp", 0);
    GlidDisp = store.GetInt(section, "GlidDisp", 0);
    // The fonts take no fallback: without the key the font already in the member stays, which in a
    // fresh object is the constructor's default.
    store.GetFont(section, "SclLogFont", SclLogFont);
    store.GetFont(section, "ChnLogFont", ChnLogFont);
    store.GetFont(section, "DigitalLogFont", DigitalLogFont);
    NoneDrawPanel = store.GetInt(section, "NoneDrawPanel", 0);
    DisableDigitalDisp = store.GetInt(section, "DisableDigitalDisp", 0);
    LampOn = store.GetInt(section, "LampOn", 0);
    LampSize = std::max(0, store.GetInt(section, "LampSize", 0));
    // The fallback 0 is kBarColourKept, so a section without the key gets no alarm colouring.
    BarAlarmColorType = store.GetInt(section, "BarAlarmColorType", 0);
    HojyoDisp = store.GetInt(section, "HojyoDisp", 0);
    HojyoSpan = store.GetDouble(section, "HojyoSpan", 0);
}

// Writes members even when they still have their start values. Leaving one out would change it on
// the next load: a LampSize of 16 would come back as 0. LoadKeys finds keys by name, so its
// different order does not matter.
void BarGraphOneSettings::SaveKeys(IniFile& store, const std::string& section) const
{
    SaveColour(store, section, "BarColor", BarColor);
    store.SetDouble(section, "Max", Max);
    store.SetDouble(section, "Min", Min);
    store.SetInt(section, "AutoCheck", AutoCheck);
    store.SetDouble(section, "ScaleSpan", ScaleSpan);
    store.SetInt(section, "NoDisp", NoDisp);
    store.SetInt(section, "NameDisp", NameDisp);
    store.SetInt(section, "TagDisp", TagDisp);
    SaveColour(store, section, "BackColor", BackColor);
    SaveColour(store, section, "PanelColor", PanelColor);
    SaveColour(store, section, "ChnColor", ChnColor);
    SaveColour(store, section, "DigitalColor", DigitalColor);
    SaveColour(store, section, "SclColor", SclColor);
    store.SetInt(section, "WakuDisp", WakuDisp);
    store.SetInt(section, "GlidDisp", GlidDisp);
    store.SetInt(section, "Horizon", Horizon);
    store.SetInt(section, "Gradation", Gradation);
    store.SetInt(section, "ScaleNoneDisp", ScaleNoneDisp);
    store.SetFont(section, "SclLogFont", SclLogFont);
    store.SetFont(section, "ChnLogFont", ChnLogFont);
    store.SetFont(section, "DigitalLogFont", DigitalLogFont);
    store.SetInt(section, "NoneDrawPanel", NoneDrawPanel);
    store.SetInt(section, "DisableDigitalDisp", DisableDigitalDisp);
    store.SetInt(section, "LampOn", LampOn);
    store.SetInt(section, "LampSize", LampSize);
    store.SetInt(section, "BarAlarmColorType", BarAlarmColorType);
    store.SetInt(section, "HojyoDisp", HojyoDisp);
    store.SetDouble(section, "HojyoSpan", HojyoSpan);
}
