#include "acquisition/engine/RangeInfoKeys.h"

#include "acquisition/engine/CRangeInfo.h"
#include "core/IniFile.h"

#include <algorithm>

namespace {

constexpr std::size_t kRelayChars = 4;

} // namespace

void SaveRangeInfoKeys(
    IniFile& ini, const std::string& section, const CRangeInfo& r, int levels, const RangeInfoKeyForm& form)
{
    ini.SetInt(section, "LoggerType", r.LoggerType);
    ini.SetInt(section, "LoggerChannel", r.LoggerChannel);
    if (form.ModuleType)
        ini.SetInt(section, "ModuleType", r.ModuleType);
    ini.SetInt(section, "Kind", r.Kind);
    ini.SetString(section, "Mode", r.Mode);
    ini.SetString(section, "Range", r.Range);
    SaveRangeLimitKeys(ini, section, r, levels);
}

void SaveRangeLimitKeys(IniFile& ini, const std::string& section, const CRangeInfo& r, int levels)
{
    ini.SetInt(section, "RangeMin", r.RangeMin);
    ini.SetInt(section, "RangeMax", r.RangeMax);
    ini.SetInt(section, "RangeFlp", r.RangeFlp);
    ini.SetInt(section, "Scale", r.Scale);
    ini.SetInt(section, "ScaleMin", r.ScaleMin);
    ini.SetInt(section, "ScaleMax", r.ScaleMax);
    ini.SetInt(section, "ScalePoint", r.ScalePoint);
    ini.SetString(section, "Unit", r.Unit);
    ini.SetIntArray(section, "AlarmType", r.AlarmType, levels);
    ini.SetIntArray(section, "AlarmValue", r.AlarmValue, levels);
    ini.SetIntArray(section, "AlarmHist", r.AlarmHist, levels);
    ini.SetStringArray(section, "AlarmRelayNo", r.AlarmRelayNo, levels);
    long colors[CRangeInfo::kAlarmLevels];
    std::copy_n(r.AlarmColor, levels, colors);
    ini.SetLongArray(section, "AlarmColor", colors, levels);
}

void LoadRangeInfoKeys(
    IniFile& ini, const std::string& section, CRangeInfo& r, int levels, int kind, const RangeInfoKeyForm& form)
{
    r.LoggerType = ini.GetInt(section, "LoggerType", kind);
    r.LoggerChannel = ini.GetInt(section, "LoggerChannel", 0);
    if (form.ModuleType)
        r.ModuleType = ini.GetInt(section, "ModuleType", 0);
    r.Kind = ini.GetInt(section, "Kind", 0);
    r.Mode = ini.GetString(section, "Mode");
    r.Range = ini.GetString(section, "Range");
    r.RangeMin = ini.GetInt(section, "RangeMin", 0);
    r.RangeMax = ini.GetInt(section, "RangeMax", 0);
    r.RangeFlp = ini.GetInt(section, "RangeFlp", 0);
    r.Scale = ini.GetInt(section, "Scale", 0);
    r.ScaleMin = ini.GetInt(section, "ScaleMin", 0);
    r.ScaleMax = ini.GetInt(section, "ScaleMax", 0);
    r.ScalePoint = ini.GetInt(section, "ScalePoint", 0);
    r.Unit = ini.GetString(section, "Unit");
    ini.GetIntArray(section, "AlarmType", r.AlarmType, levels);
    ini.GetIntArray(section, "AlarmValue", r.AlarmValue, levels);
    ini.GetIntArray(section, "AlarmHist", r.AlarmHist, levels);
    ini.GetStringArray(section, "AlarmRelayNo", r.AlarmRelayNo, levels);
    for (int level = 0; level < levels; ++level) {
        if (form.FourCharacterRelays && r.AlarmRelayNo[level].size() != kRelayChars)
            r.AlarmRelayNo[level].clear();
    }
    long colors[CRangeInfo::kAlarmLevels];
    std::copy_n(r.AlarmColor, levels, colors);
    ini.GetLongArray(section, "AlarmColor", colors, levels);
    for (int level = 0; level < levels; ++level)
        r.AlarmColor[level] = static_cast<COLORREF>(colors[level]);
}
