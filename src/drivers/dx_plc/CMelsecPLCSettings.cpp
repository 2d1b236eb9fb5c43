#include "drivers/dx_plc/CMelsecPLC.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/RangeInfoKeys.h"
#include "acquisition/engine/StoredCount.h"
#include "core/TextUtility.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "drivers/dx_plc/PlcAlarmKeys.h"

namespace {

constexpr int kStoredLevels = 4;
constexpr int kFilePortDefault = 1792;

std::string ChannelSection(int index)
{
    return FormatText("ChannelInfo%03d", index + 1);
}

void SaveChannel(IniFile& ini, const std::string& s, const CMelsecRangeInfo& r)
{
    ini.SetInt(s, "LoggerType", r.LoggerType);
    ini.SetInt(s, "LoggerChannel", r.LoggerChannel);
    ini.SetInt(s, "InputDataType", r.InputDataType);
    ini.SetInt(s, "Kind", r.Kind);
    ini.SetString(s, "DeviceName", r.DeviceName);
    SaveRangeLimitKeys(ini, s, r, kStoredLevels);
}

void LoadChannel(IniFile& ini, const std::string& s, CMelsecRangeInfo& r)
{
    const int limit = CMelsecRangeInfo::kDefaultLimit;
    r.LoggerType = ini.GetInt(s, "LoggerType", DeviceKind::Melsec);
    r.LoggerChannel = ini.GetInt(s, "LoggerChannel", 0);
    r.InputDataType = ini.GetInt(s, "InputDataType", CMelsecRangeInfo::kInt16);
    r.Kind = ini.GetInt(s, "Kind", 0);
    r.DeviceName = ini.GetString(s, "DeviceName");
    r.RangeMin = ini.GetInt(s, "RangeMin", -limit);
    r.RangeMax = ini.GetInt(s, "RangeMax", limit);
    r.RangeFlp = ini.GetInt(s, "RangeFlp", 0);
    r.Scale = ini.GetInt(s, "Scale", 1);
    r.ScaleMin = ini.GetInt(s, "ScaleMin", -limit);
    r.ScaleMax = ini.GetInt(s, "ScaleMax", limit);
    r.ScalePoint = ini.GetInt(s, "ScalePoint", CMelsecRangeInfo::kDefaultScalePoint);
    r.Unit = ini.GetString(s, "Unit");
    LoadPlcAlarmKeys(ini, s, r, kStoredLevels);
}

} // namespace

void CMelsecPLC::SaveSettings()
{
    CV4Logger::SaveSettings();
    const MelsecContext& c = *m_context;
    Settings.SetInt(kBasicSection, "ChannelMax", ChannelMax);
    for (int i = 0; i < ChannelMax; ++i)
        SaveChannel(Settings, ChannelSection(i), c.Records[i]);
    Settings.SetInt(kBasicSection, "Interval", c.Interval);
    Settings.SetInt(kBasicSection, "PortNo", c.PortNo);
    Settings.SetInt(kBasicSection, "RegNum1", c.RegNum1);
    Settings.SetInt(kBasicSection, "RegNum2", c.RegNum2);
    Settings.SetString(kBasicSection, "RegStartAddr1", c.RegStartAddr1);
    Settings.SetString(kBasicSection, "RegEndAddr1", c.RegEndAddr1);
    Settings.SetString(kBasicSection, "RegStartAddr2", c.RegStartAddr2);
    Settings.SetString(kBasicSection, "RegEndAddr2", c.RegEndAddr2);
    Settings.SetInt(kBasicSection, "DataCodeType", c.DataCodeType);
}

void CMelsecPLC::LoadSettings()
{
    CV4Logger::LoadSettings();
    MelsecContext& c = *m_context;
    ChannelMax = LimitStoredCount("MELSEC", "ChannelMax", ChannelMax, MelsecContext::kRecords);
    // The controller has neither math nor communication channels: stored counts name records it does not have.
    CalcChannelMax = LimitStoredCount("MELSEC", "CalcChannelMax", CalcChannelMax, 0);
    ComChannelMax = LimitStoredCount("MELSEC", "ComChannelMax", ComChannelMax, 0);
    for (int i = 0; i < ChannelMax; ++i)
        LoadChannel(Settings, ChannelSection(i), c.Records[i]);
    c.PortNo = Settings.GetInt(kBasicSection, "PortNo", kFilePortDefault);
    c.RegNum1 = LimitStoredCount("MELSEC", "RegNum1", Settings.GetInt(kBasicSection, "RegNum1", 0), MelsecContext::kRecords);
    c.RegNum2 = LimitStoredCount("MELSEC", "RegNum2", Settings.GetInt(kBasicSection, "RegNum2", 0), MelsecContext::kRecords);
    c.RegStartAddr1 = Settings.GetString(kBasicSection, "RegStartAddr1");
    c.RegEndAddr1 = Settings.GetString(kBasicSection, "RegEndAddr1");
    c.RegStartAddr2 = Settings.GetString(kBasicSection, "RegStartAddr2");
    c.RegEndAddr2 = Settings.GetString(kBasicSection, "RegEndAddr2");
    c.Interval = Settings.GetInt(kBasicSection, "Interval", MelsecContext::kDefaultInterval);
    c.DataCodeType = Settings.GetInt(kBasicSection, "DataCodeType", MelsecContext::kBinaryCode);
    LoggerType = DeviceKind::Melsec;
}
