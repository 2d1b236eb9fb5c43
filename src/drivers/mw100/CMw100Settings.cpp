// The driver's keys of the instrument file and the copy of a whole MW100
// configuration from another driver.

#include "drivers/mw100/CMw100.h"

#include "acquisition/engine/RangeInfoKeys.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/StoredCount.h"
#include "core/TextUtility.h"
#include "drivers/common/CalcTableKeys.h"
#include "drivers/common/CommSettings.h"
#include "drivers/common/SerialLineKeys.h"

#include <algorithm>

namespace {

constexpr const char* kBasic = CV4Logger::kBasicSection;
constexpr const char* kMath = "MATH";
constexpr const char* kModbus = "MODBUS";
constexpr int kStoredLevels = 4;
constexpr int kStoredCalcChannelNo = 60;
constexpr int kMaxModbusChannels = CMw100MathSettings::kChannels;

std::string Numbered(const char* key, int n)
{
    return FormatText("%s%02d", key, n);
}

std::string Numbered3(const char* key, int n)
{
    return FormatText("%s%03d", key, n);
}

// A Modbus list entry is taken only with exactly its number of values.
template <std::size_t N> void ReadRow(IniFile& ini, const std::string& key, std::array<std::string, N>& fields)
{
    std::vector<std::string> values;
    const std::string text = ini.GetString(kModbus, key);
    if (!text.empty() && SplitFields(text, ",", values) == static_cast<int>(N))
        std::copy(values.begin(), values.end(), fields.begin());
}

template <std::size_t N> void WriteRow(IniFile& ini, const std::string& key, const std::array<std::string, N>& fields)
{
    ini.SetStringArray(kModbus, key, fields.data(), static_cast<int>(N));
}

} // namespace

void CMw100::CopyFrom(const CV4Logger& other)
{
    if (const auto* own = dynamic_cast<const CMw100*>(&other))
        CopySettings(*own);
    else
        CV4Logger::CopyFrom(other);
}

void CMw100::CopySettings(const CMw100& other)
{
    if (&other == this)
        return;
    CV4Logger::CopyFrom(other);
    Mw100Context& to = *m_context;
    const Mw100Context& from = *other.m_context;
    to.ModuleType = from.ModuleType;
    to.SelInterval = from.SelInterval;
    to.ModuleIntervalGroup = from.ModuleIntervalGroup;
    for (std::size_t i = 0; i < to.RangeInfo.size(); ++i)
        to.RangeInfo[i].Assign(from.RangeInfo[i]);
    CopySerialLineFields(from, to);
    int card[5];
    other.GetCardInfo(card);
    SetCardInfo(card);
    to.DoInfo = from.DoInfo;
    to.AoPwmInfo = from.AoPwmInfo;
    to.AlarmRHInterval = from.AlarmRHInterval;
    to.AlarmRLInterval = from.AlarmRLInterval;
    to.AlarmHold = from.AlarmHold;
    to.MathSettings = from.MathSettings;
    to.ModbusSettings = from.ModbusSettings;
    ExtraChannelMax = other.ExtraChannelMax;
    to.CalcChannelNo = from.CalcChannelNo;
    to.RecordOn = from.RecordOn;
}

void CMw100::SaveSettings()
{
    CV4Logger::SaveSettings();
    SaveBasicKeys();
    const int channels = std::min(ChannelMax + CalcChannelMax + ExtraChannelMax, Mw100Context::kRecords);
    for (int i = 0; i < channels; ++i)
        SaveChannel(Numbered("ChannelInfo", i + 1), Record(i));
    for (int n = 1; n <= Mw100Context::kOutputs; ++n) {
        SaveDo(Numbered("DOInfo", n), m_context->DoInfo[static_cast<std::size_t>(n - 1)]);
        SaveAoPwm(Numbered("AOPWMInfo", n), m_context->AoPwmInfo[static_cast<std::size_t>(n - 1)]);
    }
    SaveMath();
    SaveModbus();
}

void CMw100::LoadSettings()
{
    CV4Logger::LoadSettings();
    if (Port == 0)
        Port = Mw100Context::kDefaultPort;
    LoadBasicKeys();
    const int channels = ChannelMax + CalcChannelMax + ExtraChannelMax;
    for (int i = 0; i < channels; ++i)
        LoadChannel(Numbered("ChannelInfo", i + 1), Record(i));
    for (int n = 1; n <= Mw100Context::kOutputs; ++n) {
        LoadDo(Numbered("DOInfo", n), m_context->DoInfo[static_cast<std::size_t>(n - 1)]);
        LoadAoPwm(Numbered("AOPWMInfo", n), m_context->AoPwmInfo[static_cast<std::size_t>(n - 1)]);
    }
    LoadMath();
    LoadModbus();
    if (channels == 0)
        FifoMode = 0;
    LoggerType = DeviceKind::Mw100;
    RebuildCalcChannelNo();
}

void CMw100::SaveBasicKeys()
{
    Mw100Context& c = *m_context;
    IniFile& ini = Settings;
    ini.SetInt(kBasic, "ModbusChannelMax", ExtraChannelMax);
    ini.SetIntArray(kBasic, "ModuleType", c.ModuleType.data(), Mw100Context::kModuleEntries);
    ini.SetIntArray(kBasic, "SelInterval", c.SelInterval.data(), Mw100Context::kFifos);
    ini.SetIntArray(kBasic, "ModuleIntervalGroup", c.ModuleIntervalGroup.data(), Mw100Models::kSlots);
    SaveSerialLineKeys(ini, kBasic, c);
    ini.SetInt(kBasic, "CFInfoOk", c.CFInfoOk);
    ini.SetInt(kBasic, "CFInfoEnable", c.CFInfoEnable);
    ini.SetInt(kBasic, "CFInfoMaxSize", c.CFInfoMaxSize);
    ini.SetInt(kBasic, "CFInfoFreeSize", c.CFInfoFreeSize);
    ini.SetInt(kBasic, "CFInfoWriteMode", c.CFInfoWriteMode);
    ini.SetInt(kBasic, "AlarmRHInterval", c.AlarmRHInterval);
    ini.SetInt(kBasic, "AlarmRLInterval", c.AlarmRLInterval);
    ini.SetInt(kBasic, "AlarmHold", c.AlarmHold);
    ini.SetIntArray(kBasic, "CalcChannelNo", c.CalcChannelNo.data(), kStoredCalcChannelNo);
    ini.SetInt(kBasic, "RecordOn", c.RecordOn);
}

void CMw100::LoadBasicKeys()
{
    Mw100Context& c = *m_context;
    IniFile& ini = Settings;
    ExtraChannelMax = ini.GetInt(kBasic, "ModbusChannelMax", 0);
    // Stored counts bound the sections read below.
    ChannelMax = LimitStoredCount("MW100", "ChannelMax", ChannelMax, Mw100Models::kInputChannels);
    ExtraChannelMax = LimitStoredCount("MW100", "ModbusChannelMax", ExtraChannelMax, kMaxModbusChannels);
    CalcChannelMax = LimitStoredCount(
        "MW100", "CalcChannelMax", CalcChannelMax, Mw100Context::kRecords - ChannelMax - ExtraChannelMax);
    // The unit has no communication channels: a stored count names records it does not have.
    ComChannelMax = LimitStoredCount("MW100", "ComChannelMax", ComChannelMax, 0);
    ini.GetIntArray(kBasic, "ModuleType", c.ModuleType.data(), Mw100Models::kSlots);
    ini.GetIntArray(kBasic, "SelInterval", c.SelInterval.data(), Mw100Context::kFifos);
    if (c.SelInterval[0] == 0)
        c.SelInterval = { 1000, 2000, 5000 };
    ini.GetIntArray(kBasic, "ModuleIntervalGroup", c.ModuleIntervalGroup.data(), Mw100Models::kSlots);
    for (int& group : c.ModuleIntervalGroup)
        if (group < 1 || group > Mw100Context::kFifos)
            group = 1;
    LoadSerialLineKeys(ini, kBasic, c, Mw100Context::kTcp, Mw100Context::kDefaultBaudRate);
    c.CFInfoOk = ini.GetInt(kBasic, "CFInfoOk", 0);
    c.CFInfoEnable = ini.GetInt(kBasic, "CFInfoEnable", 0);
    c.CFInfoMaxSize = ini.GetInt(kBasic, "CFInfoMaxSize", 0);
    c.CFInfoFreeSize = ini.GetInt(kBasic, "CFInfoFreeSize", 0);
    c.CFInfoWriteMode = ini.GetInt(kBasic, "CFInfoWriteMode", 0);
    c.AlarmRHInterval = ini.GetInt(kBasic, "AlarmRHInterval", 8);
    c.AlarmRLInterval = ini.GetInt(kBasic, "AlarmRLInterval", 8);
    c.AlarmHold = ini.GetInt(kBasic, "AlarmHold", 0);
    ini.GetIntArray(kBasic, "CalcChannelNo", c.CalcChannelNo.data(), kStoredCalcChannelNo);
    c.RecordOn = ini.GetInt(kBasic, "RecordOn", 0);
}

void CMw100::SaveChannel(const std::string& section, const CMw100RangeInfo& r)
{
    IniFile& ini = Settings;
    SaveRangeInfoKeys(ini, section, r, kStoredLevels);
    ini.SetInt(section, "DeltaFlag", r.DeltaFlag);
    ini.SetInt(section, "DeltaChannel", r.DeltaChannel);
    ini.SetInt(section, "RRJCFlag", r.RRJCFlag);
    ini.SetInt(section, "RRJCChannel", r.RRJCChannel);
    ini.SetInt(section, "Filter", r.Filter);
    ini.SetInt(section, "Burnout", r.Burnout);
    ini.SetInt(section, "RjcType", r.RjcType);
    ini.SetInt(section, "RjcValue", r.RjcValue);
    ini.SetInt(section, "ChatFilter", r.ChatFilter);
    ini.SetInt(section, "AlarmDelay", r.AlarmDelay);
}

void CMw100::LoadChannel(const std::string& section, CMw100RangeInfo& r)
{
    IniFile& ini = Settings;
    LoadRangeInfoKeys(ini, section, r, kStoredLevels, DeviceKind::Mw100);
    r.DeltaFlag = ini.GetInt(section, "DeltaFlag", 0);
    r.DeltaChannel = ini.GetInt(section, "DeltaChannel", 0);
    r.RRJCFlag = ini.GetInt(section, "RRJCFlag", 0);
    r.RRJCChannel = ini.GetInt(section, "RRJCChannel", 0);
    r.Filter = ini.GetInt(section, "Filter", 0);
    r.Burnout = ini.GetInt(section, "Burnout", 0);
    r.RjcType = ini.GetInt(section, "RjcType", 0);
    r.RjcValue = ini.GetInt(section, "RjcValue", 0);
    r.ChatFilter = ini.GetInt(section, "ChatFilter", 0);
    r.AlarmDelay = ini.GetInt(section, "AlarmDelay", 10);
}

void CMw100::SaveDo(const std::string& section, const CMw100DoInfo& d)
{
    IniFile& ini = Settings;
    ini.SetInt(section, "Type", d.Type);
    ini.SetInt(section, "Deenergize", d.Deenergize);
    ini.SetInt(section, "Hold", d.Hold);
    ini.SetInt(section, "Mode", d.Mode);
    ini.SetInt(section, "ReAlm", d.ReAlm);
    ini.SetBool(section, "DoComUseAlarm", d.DoComUseAlarm);
}

void CMw100::LoadDo(const std::string& section, CMw100DoInfo& d)
{
    IniFile& ini = Settings;
    d.Type = ini.GetInt(section, "Type", CMw100DoInfo::kAlarm);
    if (d.Type == 0)
        d.Type = CMw100DoInfo::kAlarm;
    d.Deenergize = ini.GetInt(section, "Deenergize", 0);
    d.Hold = ini.GetInt(section, "Hold", 0);
    d.Mode = ini.GetInt(section, "Mode", 1);
    d.ReAlm = ini.GetInt(section, "ReAlm", 0);
    d.DoComUseAlarm = ini.GetBool(section, "DoComUseAlarm", FALSE) ? 1 : 0;
}

void CMw100::SaveAoPwm(const std::string& section, const CMw100AoPwmInfo& a)
{
    IniFile& ini = Settings;
    ini.SetInt(section, "Type", a.Type);
    ini.SetInt(section, "Range", a.Range);
    ini.SetInt(section, "SpanMin", a.SpanMin);
    ini.SetInt(section, "SpanMax", a.SpanMax);
    ini.SetInt(section, "Pulse", a.Pulse);
    ini.SetInt(section, "Preset", a.Preset);
    ini.SetInt(section, "RefChType", a.RefChType);
    ini.SetInt(section, "RefChNo", a.RefChNo);
    ini.SetInt(section, "PowerMode", a.PowerMode);
    ini.SetInt(section, "ErrorMode", a.ErrorMode);
}

void CMw100::LoadAoPwm(const std::string& section, CMw100AoPwmInfo& a)
{
    IniFile& ini = Settings;
    a.Type = ini.GetInt(section, "Type", 0);
    a.Range = ini.GetInt(section, "Range", 0);
    a.SpanMin = ini.GetInt(section, "SpanMin", -10000);
    a.SpanMax = ini.GetInt(section, "SpanMax", 10000);
    a.Pulse = ini.GetInt(section, "Pulse", 1);
    a.Preset = ini.GetInt(section, "Preset", 0);
    a.RefChType = ini.GetInt(section, "RefChType", 0);
    a.RefChNo = ini.GetInt(section, "RefChNo", 1);
    a.PowerMode = ini.GetInt(section, "PowerMode", 0);
    a.ErrorMode = ini.GetInt(section, "ErrorMode", 0);
}

void CMw100::SaveMath()
{
    const CMw100MathSettings& m = m_context->MathSettings;
    SaveCalcTableKeys(Settings, kMath, m.Constants.data(), CMw100MathSettings::kConstants, m.Channels.data(),
        CMw100MathSettings::kChannels);
}

void CMw100::LoadMath()
{
    CMw100MathSettings& m = m_context->MathSettings;
    LoadCalcTableKeys(Settings, kMath, m.Constants.data(), CMw100MathSettings::kConstants, m.Channels.data(),
        CMw100MathSettings::kChannels);
}

void CMw100::SaveModbus()
{
    IniFile& ini = Settings;
    const CMw100ModbusSettings& m = m_context->ModbusSettings;
    ini.SetInt(kModbus, "ModbusServerMode", m.ModbusServerMode);
    ini.SetInt(kModbus, "ModbusClientMode", m.ModbusClientMode);
    ini.SetInt(kModbus, "ServerPortNo", m.ServerPortNo);
    if (m.ModbusClientMode == 0)
        return;
    ini.SetInt(kModbus, "Master", m.Master);
    ini.SetInt(kModbus, "Client", m.Client);
    ini.SetString(kModbus, "MasterInterval", m.MasterInterval);
    ini.SetString(kModbus, "MasterTimeOut", m.MasterTimeOut);
    ini.SetString(kModbus, "MasterWait", m.MasterWait);
    ini.SetString(kModbus, "MasterRetry", m.MasterRetry);
    ini.SetString(kModbus, "MasterRecoverTime", m.MasterRecoverTime);
    ini.SetString(kModbus, "ClientInterval", m.ClientInterval);
    ini.SetString(kModbus, "ClientKeepTime", m.ClientKeepTime);
    ini.SetString(kModbus, "ClientRecoverTime", m.ClientRecoverTime);
    ini.SetInt(kModbus, "TopCalcChannel", m.TopCalcChannel);
    for (int j = 1; j <= CMw100ModbusSettings::kServers; ++j)
        WriteRow(ini, Numbered("ClientServerList", j), m.Servers[static_cast<std::size_t>(j - 1)].Fields);
    for (int i = 1; i <= CMw100ModbusSettings::kCommands; ++i)
        WriteRow(ini, Numbered3("MasterCommnad", i), m.MasterCommands[static_cast<std::size_t>(i - 1)].Fields);
    for (int i = 1; i <= CMw100ModbusSettings::kCommands; ++i)
        WriteRow(ini, Numbered3("ClientCommnad", i), m.ClientCommands[static_cast<std::size_t>(i - 1)].Fields);
}

void CMw100::LoadModbus()
{
    IniFile& ini = Settings;
    CMw100ModbusSettings& m = m_context->ModbusSettings;
    m.ModbusServerMode = ini.GetInt(kModbus, "ModbusServerMode", 0);
    m.ModbusClientMode = ini.GetInt(kModbus, "ModbusClientMode", 0);
    m.ServerPortNo = ini.GetInt(kModbus, "ServerPortNo", CMw100ModbusSettings::kDefaultServerPort);
    if (m.ModbusClientMode == 0)
        return;
    m.Master = ini.GetInt(kModbus, "Master", 0);
    m.Client = ini.GetInt(kModbus, "Client", 0);
    m.MasterInterval = ini.GetString(kModbus, "MasterInterval");
    m.MasterTimeOut = ini.GetString(kModbus, "MasterTimeOut");
    m.MasterWait = ini.GetString(kModbus, "MasterWait");
    m.MasterRetry = ini.GetString(kModbus, "MasterRetry");
    m.MasterRecoverTime = ini.GetString(kModbus, "MasterRecoverTime", "1");
    m.ClientInterval = ini.GetString(kModbus, "ClientInterval");
    m.ClientKeepTime = ini.GetString(kModbus, "ClientKeepTime", "10");
    m.ClientRecoverTime = ini.GetString(kModbus, "ClientRecoverTime", "1");
    m.TopCalcChannel = ini.GetInt(kModbus, "TopCalcChannel", CMw100ModbusSettings::kDefaultTopCalcChannel);
    for (int j = 1; j <= CMw100ModbusSettings::kServers; ++j)
        ReadRow(ini, Numbered("ClientServerList", j), m.Servers[static_cast<std::size_t>(j - 1)].Fields);
    for (int i = 1; i <= CMw100ModbusSettings::kCommands; ++i)
        ReadRow(ini, Numbered3("MasterCommnad", i), m.MasterCommands[static_cast<std::size_t>(i - 1)].Fields);
    for (int i = 1; i <= CMw100ModbusSettings::kCommands; ++i)
        ReadRow(ini, Numbered3("ClientCommnad", i), m.ClientCommands[static_cast<std::size_t>(i - 1)].Fields);
}
