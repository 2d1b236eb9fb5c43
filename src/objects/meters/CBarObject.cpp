/*
 * Keeps the settings of the multi-channel bar graph: defaults, reading and writing a layout
 * section, copying between objects, and opening the settings dialog. Load and Save go through the
 * same keys, and the base class handles its own part first in both. Copying has two depths:
 * CopySettings takes over the appearance alone, while CopyFrom reaches Assign, which adds the
 * channels, colours, bar places and kind of bars. Neither copies the scale, the bar area or the
 * alarm marks, so a copy has to go through Prepare before it is drawn.
 */
#include "objects/meters/CBarObject.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "objects/meters/CBarGraphDlg.h"
#include "objects/meters/MeterKeys.h"
#include "ui/frame/SettingsDialogRun.h"

namespace {

// Negative, as LOGFONT counts character height that way; a positive value would mean the cell
// height.
constexpr LONG kDefaultFontHeight = -16;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// The store knows only int lists, so colours pass through int and back; the conversion keeps the
// bits of each COLORREF.
std::vector<COLORREF> LoadColours(IniFile& store, const std::string& section, const char* key)
{
    std::vector<int> values;
    store.GetIntList(section, key, values);
    return std::vector<COLORREF>(values.begin(), values.end());
}

void SaveColours(IniFile& store, const std::string& section, const char* key, const std::vector<COLORREF>& colours)
{
    store.SetIntList(section, key, std::vector<int>(colours.begin(), colours.end()));
}

} // namespace

using meter_keys::LoadColour;
using meter_keys::SaveColour;

// ChnLogFont is initialised from SclLogFont, which works because the class declares SclLogFont
// first; swapping the two declarations would copy an unset font.
CBarObject::CBarObject()
    : SclLogFont(DefaultFixedPitchFont(kDefaultFontHeight))
    , ChnLogFont(SclLogFont)
{
    MinSize = RECT { 0, 0, 5, 10 };
}

CBarObject::~CBarObject() = default;

void CBarObject::DestroyChildWindows() { }

BOOL CBarObject::EditSettings(int)
{
    // The mode is ignored: one dialog serves every call.
    return RunSettingsDialog<CBarGraphDlg>(*this, "複数棒グラフ設定の画面を作成できません\n");
}

// A missing key falls back to the value of a layout written before the setting existed, not to a new object's.
// The format has one version, so "Version" is not read.
void CBarObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    store.GetIntList(section, "Channel", Channel);
    store.GetStringList(section, "TagNo", TagNo);
    BarColor = LoadColours(store, section, "BarColor");
    BarColor2 = LoadColours(store, section, "BarColor2");
    // A section without these keys gives 0 for Max, AutoCheck and ScaleSpan, where a new object
    // starts with 100, 1 and 10.
    Max = store.GetDouble(section, "Max", 0);
    Min = store.GetDouble(section, "Min", 0);
    AutoCheck = store.GetInt(section, "AutoCheck", 0);
    ScaleSpan = store.GetDouble(section, "ScaleSpan", 0);
    ChannelNameType = store.GetInt(section, "ChannelNameType", 0);
    BarSpan = store.GetInt(section, "BarSpan", 0);
    BackColor = LoadColour(store, section, "BackColor", kWhite);
    SclColor = LoadColour(store, section, "SclColor", 0);
    ChnColor = LoadColour(store, section, "ChnColor", 0);
    WakuDisp = store.GetInt(section, "WakuDisp", 0);
    Horizon = store.GetInt(section, "Horizon", 0);
    // The one switch that is on when its key is missing.
    Gradation = store.GetInt(section, "Gradation", 1);
    ScaleNoneDisp = store.GetInt(section, "ScaleNoneDisp", 0);
    AlarmEnable = store.GetInt(section, "AlarmEnable", 0);
    HojyoDisp = store.GetInt(section, "HojyoDisp", 0);
    HojyoSpan = store.GetDouble(section, "HojyoSpan", 0);
    GlidDisp = store.GetInt(section, "GlidDisp", 0);
    BasicDataDisp = store.GetInt(section, "BasicDataDisp", 0);
    GlidColor = LoadColour(store, section, "GlidColor", kGrey);
    store.GetFont(section, "SclLogFont", SclLogFont);
    store.GetFont(section, "ChnLogFont", ChnLogFont);
}

// A new setting needs its key here and in Load, and a line in CopySettingsFrom or Assign, or it
// gets lost on saving or copying.
void CBarObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "Version", kVersion);
    store.SetIntList(section, "Channel", Channel);
    store.SetStringList(section, "TagNo", TagNo);
    SaveColours(store, section, "BarColor", BarColor);
    SaveColours(store, section, "BarColor2", BarColor2);
    store.SetDouble(section, "Max", Max);
    store.SetDouble(section, "Min", Min);
    store.SetInt(section, "AutoCheck", AutoCheck);
    store.SetDouble(section, "ScaleSpan", ScaleSpan);
    store.SetInt(section, "ChannelNameType", ChannelNameType);
    store.SetInt(section, "BarSpan", BarSpan);
    SaveColour(store, section, "BackColor", BackColor);
    SaveColour(store, section, "SclColor", SclColor);
    SaveColour(store, section, "ChnColor", ChnColor);
    store.SetInt(section, "WakuDisp", WakuDisp);
    store.SetInt(section, "GlidDisp", GlidDisp);
    SaveColour(store, section, "GlidColor", GlidColor);
    store.SetInt(section, "Horizon", Horizon);
    store.SetInt(section, "Gradation", Gradation);
    store.SetInt(section, "ScaleNoneDisp", ScaleNoneDisp);
    store.SetInt(section, "AlarmEnable", AlarmEnable);
    store.SetInt(section, "HojyoDisp", HojyoDisp);
    store.SetInt(section, "BasicDataDisp", BasicDataDisp);
    store.SetDouble(section, "HojyoSpan", HojyoSpan);
    store.SetFont(section, "SclLogFont", SclLogFont);
    store.SetFont(section, "ChnLogFont", ChnLogFont);
}

// An object of another kind is ignored altogether; not even base fields are taken from it.
void CBarObject::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* bar = dynamic_cast<const CBarObject*>(&other))
        CopySettingsFrom(*bar);
}

// Leaves out Horizon, Gradation, ScaleNoneDisp and AlarmEnable as well as the channel and colour
// lists; Assign copies those itself, so a field added there does not travel with CopySettings.
void CBarObject::CopySettingsFrom(const CBarObject& other)
{
    Max = other.Max;
    Min = other.Min;
    AutoCheck = other.AutoCheck;
    ScaleSpan = other.ScaleSpan;
    ChannelNameType = other.ChannelNameType;
    BarSpan = other.BarSpan;
    BackColor = other.BackColor;
    SclColor = other.SclColor;
    ChnColor = other.ChnColor;
    WakuDisp = other.WakuDisp;
    GlidDisp = other.GlidDisp;
    GlidColor = other.GlidColor;
    HojyoDisp = other.HojyoDisp;
    HojyoSpan = other.HojyoSpan;
    BasicDataDisp = other.BasicDataDisp;
    SclLogFont = other.SclLogFont;
    ChnLogFont = other.ChnLogFont;
}

// Chooses by the real type of the source: another bar graph is copied in full, anything else gives
// only its base fields.
void CBarObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* bar = dynamic_cast<const CBarObject*>(&other))
        Assign(*bar);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CBarObject::Assign(const CBarObject& other)
{
    if (&other == this)
        return;
    // The qualified call matters: a plain CopyFrom would come back to this class's override, and
    // from there to Assign without end.
    CDisplayObjectInfo::CopyFrom(other);
    Channel = other.Channel;
    TagNo = other.TagNo;
    BarColor = other.BarColor;
    BarColor2 = other.BarColor2;
    m_barRects = other.m_barRects;
    m_referenceRects = other.m_referenceRects;
    CopySettingsFrom(other);
    Horizon = other.Horizon;
    Gradation = other.Gradation;
    ScaleNoneDisp = other.ScaleNoneDisp;
    AlarmEnable = other.AlarmEnable;
}

// Turns the 1-based entries into 0-based indexes, so Channel 1, 5 gives 0, 4. The result is a
// flag, not a count, and the indexes are not checked against the channel table.
int CBarObject::GetChannels(std::vector<int>& channels)
{
    channels.clear();
    for (int channel : Channel)
        channels.push_back(channel - 1);
    return Channel.empty() ? 0 : 1;
}
