// The driver's keys of the instrument file and the copy of a whole MX100
// configuration from another driver.

#include "drivers/mx100/CMx100.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/RangeInfoKeys.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <cmath>

namespace {

using Mx100Models::kChannels;
using Mx100Models::kSlots;

constexpr const char* kBasic = CV4Logger::kBasicSection;
constexpr int kShortestStoredInterval = 10;
constexpr int kDefaultInterval = 1000;
constexpr double kThousandths = 1000.0;
constexpr int kStoredLevels = 4;

std::string Numbered(const char* key, int n)
{
    return FormatText("%s%02d", key, n);
}

// Output values are kept in thousandths and stored in the output's unit.
int Thousandths(double value)
{
    return static_cast<int>(std::trunc(value * kThousandths));
}

} // namespace

void CMx100::CopyFrom(const CV4Logger& other)
{
    if (const auto* own = dynamic_cast<const CMx100*>(&other))
        CopySettings(*own);
    else
        CV4Logger::CopyFrom(other);
}

void CMx100::CopySettings(const CMx100& other)
{
    if (&other == this)
        return;
    CV4Logger::CopyFrom(other);
    CopyMx100Settings(other);
}

void CMx100::CopyMx100Settings(const CMx100& other)
{
    Mx100Context& to = *m_context;
    const Mx100Context& from = *other.m_context;
    to.ModuleType = from.ModuleType;
    to.SelInterval = from.SelInterval;
    to.ModuleInterval = from.ModuleInterval;
    for (std::size_t i = 0; i < to.RangeInfo.size(); ++i)
        to.RangeInfo[i].Assign(from.RangeInfo[i]);
    to.CFInfoOk = from.CFInfoOk;
    to.CFInfoEnable = from.CFInfoEnable;
    to.CFInfoMaxSize = from.CFInfoMaxSize;
    to.CFInfoFreeSize = from.CFInfoFreeSize;
    to.CFInfoWriteMode = from.CFInfoWriteMode;
    to.MacAddress = from.MacAddress;
    to.Serial = from.Serial;
    to.HostName = from.HostName;
    to.DoInfo = from.DoInfo;
    to.AoPwmInfo = from.AoPwmInfo;
}

void CMx100::SaveSettings()
{
    CV4Logger::SaveSettings();
    SaveBasicKeys();
    for (int i = 0; i < ChannelMax; ++i) {
        const std::string section = Numbered("ChannelInfo", i + 1);
        SaveRangeInfoKeys(Settings, section, Record(i), kStoredLevels);
        SaveOwnChannelKeys(section, Record(i));
    }
    for (int n = 1; n <= kChannels; ++n) {
        SaveDo(Numbered("DOInfo", n), m_context->DoInfo[static_cast<std::size_t>(n - 1)]);
        SaveAoPwm(Numbered("AOPWMInfo", n), m_context->AoPwmInfo[static_cast<std::size_t>(n - 1)]);
    }
}

void CMx100::LoadSettings()
{
    CV4Logger::LoadSettings();
    LoadBasicKeys();
    for (int i = 0; i < ChannelMax; ++i) {
        const std::string section = Numbered("ChannelInfo", i + 1);
        LoadRangeInfoKeys(Settings, section, Record(i), kStoredLevels, DeviceKind::Mx100);
        LoadOwnChannelKeys(section, Record(i));
    }
    for (int n = 1; n <= kChannels; ++n) {
        LoadDo(Numbered("DOInfo", n), m_context->DoInfo[static_cast<std::size_t>(n - 1)]);
        LoadAoPwm(Numbered("AOPWMInfo", n), m_context->AoPwmInfo[static_cast<std::size_t>(n - 1)]);
    }
    LoggerType = DeviceKind::Mx100;
}

void CMx100::SaveBasicKeys()
{
    const Mx100Context& c = *m_context;
    IniFile& ini = Settings;
    ini.SetInt(kBasic, "ChannelMax", ChannelMax);
    ini.SetIntArray(kBasic, "ModuleType", c.ModuleType.data(), kSlots);
    ini.SetIntArray(kBasic, "SelInterval", c.SelInterval.data(), Mx100Context::kFifos);
    ini.SetIntArray(kBasic, "ModuleInterval", c.ModuleInterval.data(), kSlots);
    ini.SetInt(kBasic, "CFInfoOk", c.CFInfoOk);
    ini.SetInt(kBasic, "CFInfoEnable", c.CFInfoEnable);
    ini.SetInt(kBasic, "CFInfoMaxSize", c.CFInfoMaxSize);
    ini.SetInt(kBasic, "CFInfoFreeSize", c.CFInfoFreeSize);
    ini.SetInt(kBasic, "CFInfoWriteMode", c.CFInfoWriteMode);
    signed char mac[daqmx::config::kMacSize];
    std::transform(c.MacAddress.begin(), c.MacAddress.end(), mac, [](BYTE b) { return static_cast<signed char>(b); });
    ini.SetCharArray(kBasic, "MacAddress", mac, static_cast<int>(std::size(mac)));
    ini.SetString(kBasic, "Serial", c.Serial);
    ini.SetString(kBasic, "HostName", c.HostName);
}

void CMx100::LoadBasicKeys()
{
    Mx100Context& c = *m_context;
    IniFile& ini = Settings;
    const int stored = ini.GetInt(kBasic, "ChannelMax", 0);
    // The count bounds the records and sections read below.
    ChannelMax = std::clamp(stored, 0, kChannels);
    if (ChannelMax != stored)
        WriteLog("MX100 の ChannelMax %d を %d に制限しました\n", stored, ChannelMax);
    LimitChannelsAfterInputs();
    c.ModuleType.fill(0);
    ini.GetIntArray(kBasic, "ModuleType", c.ModuleType.data(), kSlots);
    std::array<int, Mx100Context::kFifos> intervals {};
    ini.GetIntArray(kBasic, "SelInterval", intervals.data(), Mx100Context::kFifos);
    c.SelInterval = intervals[0] == 0 ? std::array<int, Mx100Context::kFifos> { 1000, 2000, 5000 } : intervals;
    c.ModuleInterval.fill(0);
    ini.GetIntArray(kBasic, "ModuleInterval", c.ModuleInterval.data(), kSlots);
    for (int& interval : c.ModuleInterval)
        if (interval < kShortestStoredInterval)
            interval = kDefaultInterval;
    c.CFInfoOk = ini.GetInt(kBasic, "CFInfoOk", 0);
    c.CFInfoEnable = ini.GetInt(kBasic, "CFInfoEnable", 0);
    c.CFInfoMaxSize = ini.GetInt(kBasic, "CFInfoMaxSize", 0);
    c.CFInfoFreeSize = ini.GetInt(kBasic, "CFInfoFreeSize", 0);
    c.CFInfoWriteMode = ini.GetInt(kBasic, "CFInfoWriteMode", 0);
    signed char mac[daqmx::config::kMacSize] = {};
    ini.GetCharArray(kBasic, "MacAddress", mac, static_cast<int>(std::size(mac)));
    std::transform(std::begin(mac), std::end(mac), c.MacAddress.begin(), [](signed char b) { return static_cast<BYTE>(b); });
    c.Serial = ini.GetString(kBasic, "Serial");
    c.HostName = ini.GetString(kBasic, "HostName");
}

// The engine asks for math and communication channels in the records after the inputs: no more of them than the
// table has left.
void CMx100::LimitChannelsAfterInputs()
{
    const int left = kChannels - ChannelMax;
    const int calc = std::clamp(CalcChannelMax, 0, left);
    const int com = std::clamp(ComChannelMax, 0, left - calc);
    if (calc != CalcChannelMax || com != ComChannelMax)
        WriteLog("MX100 の演算チャネル数 %d と通信チャネル数 %d を %d と %d に制限しました\n", CalcChannelMax, ComChannelMax,
            calc, com);
    CalcChannelMax = calc;
    ComChannelMax = com;
}

void CMx100::SaveOwnChannelKeys(const std::string& section, const CMx100RangeInfo& r)
{
    IniFile& ini = Settings;
    ini.SetInt(section, "DeltaFlag", r.DeltaFlag);
    ini.SetInt(section, "DeltaChannel", r.DeltaChannel);
    ini.SetInt(section, "RRJCFlag", r.RRJCFlag);
    ini.SetInt(section, "RRJCChannel", r.RRJCChannel);
    ini.SetInt(section, "Filter", r.Filter);
    ini.SetInt(section, "Burnout", r.Burnout);
    ini.SetInt(section, "RjcType", r.RjcType);
    ini.SetInt(section, "RjcValue", r.RjcValue);
}

void CMx100::LoadOwnChannelKeys(const std::string& section, CMx100RangeInfo& r)
{
    IniFile& ini = Settings;
    r.DeltaFlag = ini.GetInt(section, "DeltaFlag", 0);
    r.DeltaChannel = ini.GetInt(section, "DeltaChannel", 0);
    r.RRJCFlag = ini.GetInt(section, "RRJCFlag", 0);
    r.RRJCChannel = ini.GetInt(section, "RRJCChannel", 0);
    r.Filter = ini.GetInt(section, "Filter", 0);
    r.Burnout = ini.GetInt(section, "Burnout", 0);
    r.RjcType = ini.GetInt(section, "RjcType", 0);
    r.RjcValue = ini.GetInt(section, "RjcValue", 0);
}

void CMx100::SaveDo(const std::string& section, const CMx100DoInfo& d)
{
    IniFile& ini = Settings;
    ini.SetInt(section, "Type", d.Type);
    ini.SetInt(section, "Deenergize", d.Deenergize);
    ini.SetInt(section, "Hold", d.Hold);
}

void CMx100::LoadDo(const std::string& section, CMx100DoInfo& d)
{
    IniFile& ini = Settings;
    d.Type = ini.GetInt(section, "Type", CMx100DoInfo::kManual);
    if (d.Type == 0)
        d.Type = CMx100DoInfo::kManual;
    d.Deenergize = ini.GetInt(section, "Deenergize", 0);
    d.Hold = ini.GetInt(section, "Hold", 0);
}

void CMx100::SaveAoPwm(const std::string& section, const CMx100AoPwmInfo& a)
{
    IniFile& ini = Settings;
    ini.SetInt(section, "Type", a.Type);
    ini.SetInt(section, "RefChannel", a.RefChannel);
    ini.SetInt(section, "Range", a.Range);
    ini.SetDouble(section, "Max", a.Max / kThousandths);
    ini.SetDouble(section, "Min", a.Min / kThousandths);
    ini.SetInt(section, "PowerOnMode", a.PowerOnMode);
    ini.SetInt(section, "ErrMode", a.ErrMode);
    ini.SetDouble(section, "PresetValue", a.PresetValue / kThousandths);
    ini.SetDouble(section, "Hz", a.Hz);
}

void CMx100::LoadAoPwm(const std::string& section, CMx100AoPwmInfo& a)
{
    IniFile& ini = Settings;
    a.Type = ini.GetInt(section, "Type", CMx100AoPwmInfo::kAoManual);
    a.RefChannel = ini.GetInt(section, "RefChannel", 1);
    a.Range = ini.GetInt(section, "Range", 0);
    a.Max = Thousandths(ini.GetDouble(section, "Max", 10.0));
    a.Min = Thousandths(ini.GetDouble(section, "Min", -10.0));
    a.PowerOnMode = ini.GetInt(section, "PowerOnMode", 0);
    a.ErrMode = ini.GetInt(section, "ErrMode", 0);
    a.PresetValue = Thousandths(ini.GetDouble(section, "PresetValue", 0.0));
    a.Hz = static_cast<int>(std::trunc(ini.GetDouble(section, "Hz", 10.0)));
}

void CMx100::SetHostName(const std::string& name)
{
    m_context->HostName = name;
}

std::string CMx100::GetHostName() const
{
    return m_context->HostName;
}
