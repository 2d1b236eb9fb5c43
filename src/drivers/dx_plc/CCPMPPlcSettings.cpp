#include "drivers/dx_plc/CCPMPPlc.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/RangeInfoKeys.h"
#include "acquisition/engine/StoredCount.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "drivers/dx_plc/PlcAlarmKeys.h"

namespace {

constexpr int kStoredLevels = 4;
constexpr int kRelayChars = 4;

std::string ChannelSection(int index)
{
    return FormatText("ChannelInfo%02d", index + 1);
}

void LoadChannel(IniFile& ini, const std::string& s, CPMPPlcRangeInfo& r)
{
    r.LoggerType = ini.GetInt(s, "LoggerType", DeviceKind::MpPlc);
    r.LoggerChannel = ini.GetInt(s, "LoggerChannel", 0);
    r.ModuleType = ini.GetInt(s, "ModuleType", 0);
    r.Kind = ini.GetInt(s, "Kind", 0);
    r.Mode = ini.GetString(s, "Mode", "TC");
    r.Range = ini.GetString(s, "Range", "TYPE-K");
    r.RangeMin = ini.GetInt(s, "RangeMin", -200);
    r.RangeMax = ini.GetInt(s, "RangeMax", 1370);
    r.RangeFlp = ini.GetInt(s, "RangeFlp", 0);
    // Every loaded channel is scaled, whatever the file says.
    r.Scale = 1;
    r.ScaleMin = ini.GetInt(s, "ScaleMin", 0);
    r.ScaleMax = ini.GetInt(s, "ScaleMax", 0);
    r.ScalePoint = ini.GetInt(s, "ScalePoint", 0);
    r.Unit = ini.GetString(s, "Unit");
    LoadPlcAlarmKeys(ini, s, r, kStoredLevels);
    for (std::string& relay : r.AlarmRelayNo) {
        if (relay.size() != kRelayChars)
            relay.clear();
    }
}

} // namespace

void CCPMPPlc::SaveSettings()
{
    CV4Logger::SaveSettings();
    const CPMPPlcContext& c = *m_context;
    Settings.SetInt(kBasicSection, "ChannelMax", ChannelMax);
    for (int i = 0; i < ChannelMax; ++i)
        SaveRangeInfoKeys(Settings, ChannelSection(i), c.Records[i], kStoredLevels);
    const std::string s = ChannelMax > 0 ? ChannelSection(ChannelMax - 1) : std::string(kBasicSection);
    Settings.SetInt(s, "Interval", c.Interval);
    Settings.SetInt(s, "PortNo", c.PortNo);
    Settings.SetString(s, "StartRegName", c.StartRegName);
    Settings.SetString(s, "StartRegName2", c.StartRegName2);
    Settings.SetInt(s, "GetWordNum", c.GetWordNum);
    Settings.SetInt(s, "GetWordNum2", c.GetWordNum2);
    Settings.SetInt(s, "CPMPPlcWORDMAX", c.WordMax);
}

void CCPMPPlc::LoadSettings()
{
    CV4Logger::LoadSettings();
    CPMPPlcContext& c = *m_context;
    ChannelMax = LimitStoredCount("MP", "ChannelMax", ChannelMax, CPMPPlcContext::kRecords);
    // The controller has neither math nor communication channels: stored counts name records it does not have.
    CalcChannelMax = LimitStoredCount("MP", "CalcChannelMax", CalcChannelMax, 0);
    ComChannelMax = LimitStoredCount("MP", "ComChannelMax", ComChannelMax, 0);
    for (int i = 0; i < ChannelMax; ++i)
        LoadChannel(Settings, ChannelSection(i), c.Records[i]);
    const std::string s = ChannelMax > 0 ? ChannelSection(ChannelMax - 1) : std::string(kBasicSection);
    c.Interval = Settings.GetInt(s, "Interval", CPMPPlcContext::kDefaultInterval);
    c.PortNo = Settings.GetInt(s, "PortNo", CPMPPlcContext::kDefaultPort);
    c.StartRegName = Settings.GetString(s, "StartRegName", "29000");
    c.StartRegName2 = Settings.GetString(s, "StartRegName2", "296000");
    c.GetWordNum = LimitStoredCount("MP", "GetWordNum", Settings.GetInt(s, "GetWordNum", 500), CPMPPlcContext::kRecords);
    c.GetWordNum2 = LimitStoredCount(
        "MP", "GetWordNum2", Settings.GetInt(s, "GetWordNum2", 0), CPMPPlcContext::kRecords - c.GetWordNum);
    c.WordMax = Settings.GetInt(s, "CPMPPlcWORDMAX", CPMPPlcContext::kDefaultWordMax);
    if (c.WordMax < 1) {
        WriteLog("MP: request size %d read as %d\n", c.WordMax, CPMPPlcContext::kDefaultWordMax);
        c.WordMax = CPMPPlcContext::kDefaultWordMax;
    }
    LoggerType = DeviceKind::MpPlc;
    RebuildChannels();
}
