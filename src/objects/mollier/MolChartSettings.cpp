#include "objects/mollier/MolChartSettings.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Beyond what the two-digit entry keys number; a crafted count must not make millions of entries.
constexpr int kMaxStoredEntries = 100;
constexpr int kLighten = 172;

struct LineKeys {
    const char* prefix;
    bool digit;
    bool range;
};

constexpr std::array<LineKeys, kMolLineKinds> kLineKeys { {
    { "SatLiq", true, false },
    { "SatVap", true, false },
    { "IsoQua", false, false },
    { "IsoTP", true, true },
    { "IsoHS", true, true },
    { "IsoVol", true, true },
    { "ChnDat", false, false },
    { "Ch2Dat", false, false },
    { "BasDat", false, false },
    { "Bc1Dat", false, false },
    { "Bc2Dat", false, false },
} };

MolLineStyle Style(int disp, int width, COLORREF color, double from = 0, double to = 0, double step = 0)
{
    MolLineStyle style;
    style.Disp = disp;
    style.Width = width;
    style.Color = color;
    style.From = from;
    style.To = to;
    style.Step = step;
    return style;
}

const MolChartSettings& Defaults()
{
    static const MolChartSettings defaults;
    return defaults;
}

class KeyReader {
public:
    KeyReader(IniFile& store, const std::string& section)
        : m_store(store)
        , m_section(section)
    {
    }
    void Int(const std::string& key, int& value, int missing) { value = m_store.GetInt(m_section, key, missing); }
    void Color(const std::string& key, COLORREF& value, COLORREF missing)
    {
        value = static_cast<COLORREF>(m_store.GetInt(m_section, key, static_cast<int>(missing)));
    }
    void Double(const std::string& key, double& value, double missing)
    {
        value = m_store.GetDouble(m_section, key, missing);
    }
    void Font(const std::string& key, LOGFONT& value, const LOGFONT& missing)
    {
        value = missing;
        m_store.GetFont(m_section, key, value);
    }
    template <class Entry> void Count(const std::string& key, std::vector<Entry>& entries)
    {
        int count = std::max(0, m_store.GetInt(m_section, key, 0));
        if (count > kMaxStoredEntries) {
            WriteLog("[%s] の %s=%d は多すぎるため %d 件まで読みます\n", m_section.c_str(), key.c_str(), count,
                kMaxStoredEntries);
            count = kMaxStoredEntries;
        }
        entries.assign(static_cast<std::size_t>(count), Entry {});
    }

private:
    IniFile& m_store;
    const std::string& m_section;
};

class KeyWriter {
public:
    KeyWriter(IniFile& store, const std::string& section)
        : m_store(store)
        , m_section(section)
    {
    }
    void Int(const std::string& key, int value, int) { m_store.SetInt(m_section, key, value); }
    void Color(const std::string& key, COLORREF value, COLORREF)
    {
        m_store.SetInt(m_section, key, static_cast<int>(value));
    }
    void Double(const std::string& key, double value, double) { m_store.SetDouble(m_section, key, value); }
    void Font(const std::string& key, const LOGFONT& value, const LOGFONT&) { m_store.SetFont(m_section, key, value); }
    template <class Entry> void Count(const std::string& key, const std::vector<Entry>& entries)
    {
        m_store.SetInt(m_section, key, static_cast<int>(entries.size()));
    }

private:
    IniFile& m_store;
    const std::string& m_section;
};

// The packed fields go through a local, copied byte by byte: a member pointer
// carries no packing, so a load through it would assume the field aligned.
template <class Keys, class Entry, class Record, class Field>
void ExchangeField(Keys& keys, const std::string& key, Entry& entry, Field Record::*field, Field missing)
{
    Field value;
    std::memcpy(&value, &(entry.*field), sizeof value);
    if constexpr (std::is_same_v<Field, double>)
        keys.Double(key, value, missing);
    else
        keys.Int(key, value, missing);
    if constexpr (!std::is_const_v<Entry>)
        std::memcpy(&(entry.*field), &value, sizeof value);
}

template <class Keys, class Set> void ExchangeChannelSet(Keys& keys, const char* prefix, Set& set)
{
    const MolChannelSet& d = Defaults().Ch1;
    const MolChannelInfo missing;
    const std::string p = prefix;
    keys.Count(p + "ChnInfs.size", set.ChnInfs);
    for (std::size_t i = 0; i < set.ChnInfs.size(); ++i) {
        auto& entry = set.ChnInfs[i];
        const std::string name = FormatText("%sChnInfs[%02d].", prefix, static_cast<int>(i));
        ExchangeField(keys, name + "ChnIdxP", entry, &MolChannelInfo::ChnIdxP, missing.ChnIdxP);
        ExchangeField(keys, name + "UntIdxP", entry, &MolChannelInfo::UntIdxP, missing.UntIdxP);
        ExchangeField(keys, name + "ChnIdxT", entry, &MolChannelInfo::ChnIdxT, missing.ChnIdxT);
        ExchangeField(keys, name + "UntIdxT", entry, &MolChannelInfo::UntIdxT, missing.UntIdxT);
        ExchangeField(keys, name + "RefH", entry, &MolChannelInfo::RefH, missing.RefH);
    }
    keys.Int(p + "AtmoAdd", set.AtmoAdd, d.AtmoAdd);
    keys.Int(p + "AtmoMode", set.AtmoMode, d.AtmoMode);
    keys.Double(p + "AtmoMnlVal", set.AtmoMnlVal, d.AtmoMnlVal);
    keys.Int(p + "AtmoMnlUnt", set.AtmoMnlUnt, d.AtmoMnlUnt);
    keys.Int(p + "AtmoSmpChn", set.AtmoSmpChn, d.AtmoSmpChn);
    keys.Int(p + "AtmoSmpUnt", set.AtmoSmpUnt, d.AtmoSmpUnt);
    keys.Int(p + "PlotMark", set.PlotMark, d.PlotMark);
    keys.Int(p + "PlotNumb", set.PlotNumb, d.PlotNumb);
}

template <class Keys, class Settings> void ExchangeReference(Keys& keys, Settings& s)
{
    keys.Count("BasInfs_size", s.BasInfs);
    for (std::size_t i = 0; i < s.BasInfs.size(); ++i) {
        auto& point = s.BasInfs[i];
        const unsigned n = static_cast<unsigned>(i);
        ExchangeField(keys, FormatText("BasInfs_%02u_P", n), point, &MolBaseInfo::P, 0.0);
        ExchangeField(keys, FormatText("BasInfs_%02u_T", n), point, &MolBaseInfo::T, 0.0);
        ExchangeField(keys, FormatText("BasInfs_%02u_H", n), point, &MolBaseInfo::H, 0);
    }
}

template <class Keys, class Settings> void ExchangeLines(Keys& keys, Settings& s)
{
    const MolChartSettings& d = Defaults();
    for (int kind = 0; kind < kMolLineKinds; ++kind) {
        const LineKeys& names = kLineKeys[kind];
        auto& line = s.Lines[kind];
        const MolLineStyle& missing = d.Lines[kind];
        const std::string p = names.prefix;
        keys.Int(p + "Disp", line.Disp, missing.Disp);
        keys.Int(p + "Style", line.Style, missing.Style);
        keys.Int(p + "Width", line.Width, missing.Width);
        // The previous values default to the live line's colour, lightened.
        COLORREF missingColor = missing.Color;
        if (kind == kBc1Dat)
            missingColor = LightenColor(s.Lines[kChnDat].Color);
        else if (kind == kBc2Dat)
            missingColor = LightenColor(s.Lines[kCh2Dat].Color);
        keys.Color(p + "Color", line.Color, missingColor);
        if (names.digit)
            keys.Int(p + "Digit", line.Digit, missing.Digit);
        if (names.range) {
            keys.Double(p + "From", line.From, missing.From);
            keys.Double(p + "To", line.To, missing.To);
            keys.Double(p + "Step", line.Step, missing.Step);
        }
    }
}

template <class Keys, class Settings> void ExchangeKind(Keys& keys, Settings& s)
{
    const MolChartSettings& d = Defaults();
    keys.Int("Diagram", s.Diagram, d.Diagram);
    keys.Int("Quality", s.Quality, d.Quality);
    keys.Color("GrBkClr", s.GrBkClr, d.GrBkClr);
}

template <class Keys, class Settings> void ExchangeRest(Keys& keys, Settings& s)
{
    const MolChartSettings& d = Defaults();
    keys.Double("YsclMax", s.YsclMax, d.YsclMax);
    keys.Double("YsclMin", s.YsclMin, d.YsclMin);
    keys.Int("YsclLog", s.YsclLog, d.YsclLog);
    keys.Double("XsclMax", s.XsclMax, d.XsclMax);
    keys.Double("XsclMin", s.XsclMin, d.XsclMin);
    keys.Int("XsclLog", s.XsclLog, d.XsclLog);
    keys.Font("ScaleFont", s.ScaleFont, d.ScaleFont);
    keys.Color("ScaleColor", s.ScaleColor, d.ScaleColor);
    keys.Font("TitleFont", s.TitleFont, d.TitleFont);
    keys.Color("TitleColor", s.TitleColor, d.TitleColor);
    ExchangeChannelSet(keys, "", s.Ch1);
    ExchangeChannelSet(keys, "Ch2", s.Ch2);
    ExchangeReference(keys, s);
    keys.Int("DigitDisp", s.DigitDisp, d.DigitDisp);
    keys.Int("DigitP", s.DigitP, d.DigitP);
    keys.Int("DigitT", s.DigitT, d.DigitT);
    keys.Int("DigitH", s.DigitH, d.DigitH);
    keys.Int("DigitS", s.DigitS, d.DigitS);
    keys.Int("DigitV", s.DigitV, d.DigitV);
    keys.Int("DigitD", s.DigitD, d.DigitD);
    keys.Font("DigitFont", s.DigitFont, d.DigitFont);
    keys.Color("DigitColor", s.DigitColor, d.DigitColor);
    ExchangeLines(keys, s);
    keys.Font("LineFont", s.LineFont, d.LineFont);
}

} // namespace

COLORREF LightenColor(COLORREF color)
{
    const auto lighten = [](BYTE component) { return std::min(255, component + kLighten); };
    return RGB(lighten(GetRValue(color)), lighten(GetGValue(color)), lighten(GetBValue(color)));
}

MolChartSettings::MolChartSettings()
    : ScaleFont(DefaultFixedPitchFont(14))
    , TitleFont(DefaultFixedPitchFont(18))
    , DigitFont(DefaultFixedPitchFont(-16))
    , LineFont(DefaultFixedPitchFont(12))
{
    Lines[kSatLiq] = Style(1, 1, RGB(0, 0, 255));
    Lines[kSatVap] = Style(1, 1, RGB(255, 0, 0));
    Lines[kIsoQua] = Style(1, 1, RGB(255, 128, 0));
    Lines[kIsoTP] = Style(1, 1, RGB(128, 0, 0), -100.0, 300.0, 20.0);
    Lines[kIsoHS] = Style(1, 1, RGB(0, 200, 0), -4.0, 4.0, 0.4);
    Lines[kIsoVol] = Style(1, 1, RGB(0, 200, 200), 50.0, 900.0, 50.0);
    Lines[kChnDat] = Style(1, 1, RGB(255, 0, 255));
    Lines[kCh2Dat] = Style(1, 1, RGB(0, 128, 192));
    Lines[kBasDat] = Style(1, 2, RGB(0, 128, 0));
    Lines[kBc1Dat] = Style(0, 2, LightenColor(Lines[kChnDat].Color));
    Lines[kBc2Dat] = Style(0, 2, LightenColor(Lines[kCh2Dat].Color));
}

void MolChartSettings::LoadKind(IniFile& store, const std::string& section)
{
    KeyReader keys(store, section);
    ExchangeKind(keys, *this);
}

void MolChartSettings::SaveKind(IniFile& store, const std::string& section) const
{
    KeyWriter keys(store, section);
    ExchangeKind(keys, *this);
}

void MolChartSettings::LoadRest(IniFile& store, const std::string& section)
{
    KeyReader keys(store, section);
    ExchangeRest(keys, *this);
}

void MolChartSettings::SaveRest(IniFile& store, const std::string& section) const
{
    KeyWriter keys(store, section);
    ExchangeRest(keys, *this);
}

void MolChartSettings::TakeRanges(const ChartRanges& ranges)
{
    XsclMin = ranges[0];
    XsclMax = ranges[1];
    YsclMin = ranges[2];
    YsclMax = ranges[3];
    TakeIsoLineRanges(ranges);
}

void MolChartSettings::TakeIsoLineRanges(const ChartRanges& ranges)
{
    for (std::size_t family = 0; family < 3; ++family) {
        MolLineStyle& style = Lines[kIsoTP + family];
        style.From = ranges[4 + 3 * family];
        style.To = ranges[5 + 3 * family];
        style.Step = ranges[6 + 3 * family];
    }
}
