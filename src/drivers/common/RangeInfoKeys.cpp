#include "drivers/common/RangeInfoKeys.h"

#include "acquisition/engine/CRangeInfo.h"
#include "core/IniFile.h"

#include <algorithm>

namespace {

constexpr int kStoredLevels = 4;
constexpr std::size_t kRelayChars = 4;

} // namespace

void SaveRangeInfoKeys(IniFile& ini, const std::string& section, const CRangeInfo& r)
{
    ini.SetInt(section, "LoggerType", r.LoggerType);
    ini.SetInt(section, "LoggerChannel", r.LoggerChannel);
    ini.SetInt(section, "ModuleType", r.ModuleType);
    ini.SetInt(section, "Kind", r.Kind);
    ini.SetString(section, "Mode", r.Mode);
    ini.SetString(section, "Range", r.Range);
    ini.SetInt(section, "RangeMin", r.RangeMin);
    ini.SetInt(section, "RangeMax", r.RangeMax);
    ini.SetInt(section, "RangeFlp", r.RangeFlp);
    ini.SetInt(section, "Scale", r.Scale);
    ini.SetInt(section, "ScaleMin", r.ScaleMin);
    ini.SetInt(section, "ScaleMax", r.ScaleMax);
    ini.SetInt(section, "ScalePoint", r.ScalePoint);
    ini.SetString(section, "Unit", r.Unit);
    ini.SetIntArray(section, "AlarmType", r.AlarmType, kStoredLevels);
    ini.SetIntArray(section, "AlarmValue", r.AlarmValue, kStoredLevels);
    ini.SetIntArray(section, "AlarmHist", r.AlarmHist, kStoredLevels);
    ini.SetStringArray(section, "AlarmRelayNo", r.AlarmRelayNo, kStoredLevels);
    long colors[kStoredLevels];
    std::copy_n(r.AlarmColor, kStoredLevels, colors);
    ini.SetLongArray(section, "AlarmColor", colors, kStoredLevels);
    ini.SetInt(section, "DeltaFlag", r.DeltaFlag);
    ini.SetInt(section, "DeltaChannel", r.DeltaChannel);
}

void LoadRangeInfoKeys(IniFile& ini, const std::string& section, CRangeInfo& r, int loggerType)
{
    r.LoggerType = ini.GetInt(section, "LoggerType", loggerType);
    r.LoggerChannel = ini.GetInt(section, "LoggerChannel", 0);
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
    std::fill_n(r.AlarmType, kStoredLevels, 0);
    std::fill_n(r.AlarmValue, kStoredLevels, 0);
    std::fill_n(r.AlarmHist, kStoredLevels, 0);
    ini.GetIntArray(section, "AlarmType", r.AlarmType, kStoredLevels);
    ini.GetIntArray(section, "AlarmValue", r.AlarmValue, kStoredLevels);
    ini.GetIntArray(section, "AlarmHist", r.AlarmHist, kStoredLevels);
    std::fill_n(r.AlarmRelayNo, kStoredLevels, std::string());
    ini.GetStringArray(section, "AlarmRelayNo", r.AlarmRelayNo, kStoredLevels);
    for (int level = 0; level < kStoredLevels; ++level)
        if (r.AlarmRelayNo[level].size() != kRelayChars)
            r.AlarmRelayNo[level].clear();
    long colors[kStoredLevels] = {};
    ini.GetLongArray(section, "AlarmColor", colors, kStoredLevels);
    for (int level = 0; level < kStoredLevels; ++level)
        r.AlarmColor[level] = static_cast<COLORREF>(colors[level]);
    r.DeltaFlag = ini.GetInt(section, "DeltaFlag", 0);
    r.DeltaChannel = ini.GetInt(section, "DeltaChannel", 0);
}
