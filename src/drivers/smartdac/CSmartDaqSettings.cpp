// The driver's keys of the instrument file: line, credentials, modules, the
// channel records and the math and communication tables.

#include "drivers/smartdac/CSmartDaq.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/StoredCount.h"
#include "core/TextUtility.h"
#include "drivers/common/StoredSecret.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kMath = "MATH";
constexpr const char* kCom = "COM";
constexpr const char* kPortMarker = "PortNoVer";
constexpr int kOldBaudRate = 38400;
constexpr int kStoredLevels = CSmartDaqRangeInfo::kDeviceAlarmLevels;
constexpr std::size_t kRelayChars = 4;

// A key that is absent or empty counts as missing.
int ReadInt(IniFile& ini, const std::string& section, const std::string& key, int missing)
{
    const std::string text = ini.GetString(section, key);
    return text.empty() ? missing : std::atoi(text.c_str());
}

double ReadDouble(IniFile& ini, const std::string& section, const std::string& key, double missing)
{
    const std::string text = ini.GetString(section, key);
    return text.empty() ? missing : std::atof(text.c_str());
}

std::string Numbered(const char* key, int n)
{
    return FormatText("%s%02d", key, n);
}

std::string CredentialLabel(const char* key)
{
    return FormatText("SMARTDAC+ のログイン情報(%s)", key);
}

// An absent key leaves the credential as it is.
void ReadCredential(IniFile& ini, const char* key, std::string& held)
{
    const std::string stored = ini.GetString(CV4Logger::kBasicSection, key);
    if (!stored.empty())
        held = OpenedSecretText(stored, CredentialLabel(key));
}

void WriteCredential(IniFile& ini, const char* key, const std::string& plain)
{
    ini.SetString(CV4Logger::kBasicSection, key, ProtectedSecretText(plain, CredentialLabel(key)));
}

void ReadRecord(IniFile& ini, const std::string& s, CSmartDaqRangeInfo& r)
{
    r.LoggerType = ReadInt(ini, s, "LoggerType", DeviceKind::SmartDaq);
    r.LoggerChannel = ReadInt(ini, s, "LoggerChannel", 0);
    r.ModuleType = ReadInt(ini, s, "ModuleType", 0);
    r.Kind = ReadInt(ini, s, "Kind", 0);
    r.Mode = ini.GetString(s, "Mode");
    r.Range = ini.GetString(s, "Range");
    r.RangeMin = ReadInt(ini, s, "RangeMin", 0);
    r.RangeMax = ReadInt(ini, s, "RangeMax", 0);
    r.RangeFlp = ReadInt(ini, s, "RangeFlp", 0);
    r.Scale = ReadInt(ini, s, "Scale", 0);
    r.ScaleMin = ReadInt(ini, s, "ScaleMin", 0);
    r.ScaleMax = ReadInt(ini, s, "ScaleMax", 0);
    r.ScalePoint = ReadInt(ini, s, "ScalePoint", 0);
    r.Unit = ini.GetString(s, "Unit");
    ini.GetIntArray(s, "AlarmType", r.AlarmType, kStoredLevels);
    ini.GetIntArray(s, "AlarmValue", r.AlarmValue, kStoredLevels);
    ini.GetIntArray(s, "AlarmHist", r.AlarmHist, kStoredLevels);
    ini.GetStringArray(s, "AlarmRelayNo", r.AlarmRelayNo, kStoredLevels);
    for (int level = 0; level < kStoredLevels; ++level) {
        std::string& relay = r.AlarmRelayNo[level];
        if (relay.size() > kRelayChars)
            relay = relay.substr(relay.size() - kRelayChars);
    }
    int colors[kStoredLevels] = {};
    ini.GetIntArray(s, "AlarmColor", colors, kStoredLevels);
    std::copy(std::begin(colors), std::end(colors), r.AlarmColor);
    r.DeltaChannel = ReadInt(ini, s, "DeltaChannel", 0);
    r.AverageNum = ReadInt(ini, s, "AverageNum", 0);
    r.Option = ReadInt(ini, s, "Option", 0);
    ini.GetIntArray(s, "AlarmDoType", r.AlarmDoType, kStoredLevels);
    ini.GetIntArray(s, "AlarmDetect", r.AlarmDetect, kStoredLevels);
    ini.GetDoubleArray(s, "LogAlarmValue", r.LogAlarmValue, kStoredLevels);
    r.Bias = ReadInt(ini, s, "Bias", 0);
    r.RjcType = ReadInt(ini, s, "RjcType", 0);
    r.RjcTemp = ReadDouble(ini, s, "RjcTemp", 0.0);
    r.LowCutEnable = ReadInt(ini, s, "LowCutEnable", 0);
    r.LowCutTen = ReadDouble(ini, s, "LowCutTen", 0.0);
    r.LowCutOut = ReadInt(ini, s, "LowCutOut", 0);
    r.BurnOut = ReadInt(ini, s, "BurnOut", 0);
    r.Filter = ReadInt(ini, s, "Filter", 0);
    r.LogMin = ReadDouble(ini, s, "LogMin", 0.0);
    r.LogMax = ReadDouble(ini, s, "LogMax", 0.0);
    r.DOP6 = ini.GetString(s, "DOP6");
    r.DOP7 = ini.GetString(s, "DOP7");
    r.DOP8 = ini.GetString(s, "DOP8");
    r.DOP9 = ini.GetString(s, "DOP9");
    r.Title = ini.GetString(s, "Title");
    r.TagNo = ini.GetString(s, "TagNo");
    r.AOType = ReadInt(ini, s, "AOType", 2);
    r.AOPreset = ReadInt(ini, s, "AOPreset", 0);
    r.AORefChannelType = ReadInt(ini, s, "AORefChannelType", 0);
    r.AORefChannel = ini.GetString(s, "AORefChannel");
    r.AOPresetBoot = ReadInt(ini, s, "AOPresetBoot", 0);
    r.AOPresetError = ReadInt(ini, s, "AOPresetError", 0);
    r.AOPresetStop = ReadInt(ini, s, "AOPresetStop", 0);
}

void WriteRecord(IniFile& ini, const std::string& s, const CSmartDaqRangeInfo& r)
{
    ini.SetInt(s, "LoggerType", r.LoggerType);
    ini.SetInt(s, "LoggerChannel", r.LoggerChannel);
    ini.SetInt(s, "ModuleType", r.ModuleType);
    ini.SetInt(s, "Kind", r.Kind);
    ini.SetString(s, "Mode", r.Mode);
    ini.SetString(s, "Range", r.Range);
    ini.SetInt(s, "RangeMin", r.RangeMin);
    ini.SetInt(s, "RangeMax", r.RangeMax);
    ini.SetInt(s, "RangeFlp", r.RangeFlp);
    ini.SetInt(s, "Scale", r.Scale);
    ini.SetInt(s, "ScaleMin", r.ScaleMin);
    ini.SetInt(s, "ScaleMax", r.ScaleMax);
    ini.SetInt(s, "ScalePoint", r.ScalePoint);
    ini.SetString(s, "Unit", r.Unit);
    ini.SetIntArray(s, "AlarmType", r.AlarmType, kStoredLevels);
    ini.SetIntArray(s, "AlarmValue", r.AlarmValue, kStoredLevels);
    ini.SetIntArray(s, "AlarmHist", r.AlarmHist, kStoredLevels);
    ini.SetStringArray(s, "AlarmRelayNo", r.AlarmRelayNo, kStoredLevels);
    int colors[kStoredLevels];
    std::transform(r.AlarmColor, r.AlarmColor + kStoredLevels, colors, [](COLORREF c) { return static_cast<int>(c); });
    ini.SetIntArray(s, "AlarmColor", colors, kStoredLevels);
    ini.SetInt(s, "DeltaChannel", r.DeltaChannel);
    ini.SetInt(s, "AverageNum", r.AverageNum);
    ini.SetInt(s, "Option", r.Option);
    ini.SetIntArray(s, "AlarmDoType", r.AlarmDoType, kStoredLevels);
    ini.SetIntArray(s, "AlarmDetect", r.AlarmDetect, kStoredLevels);
    ini.SetDoubleArray(s, "LogAlarmValue", r.LogAlarmValue, kStoredLevels);
    ini.SetInt(s, "Bias", r.Bias);
    ini.SetInt(s, "RjcType", r.RjcType);
    ini.SetDouble(s, "RjcTemp", r.RjcTemp);
    ini.SetInt(s, "LowCutEnable", r.LowCutEnable);
    ini.SetDouble(s, "LowCutTen", r.LowCutTen);
    ini.SetInt(s, "LowCutOut", r.LowCutOut);
    ini.SetInt(s, "BurnOut", r.BurnOut);
    ini.SetInt(s, "Filter", r.Filter);
    ini.SetDouble(s, "LogMin", r.LogMin);
    ini.SetDouble(s, "LogMax", r.LogMax);
    ini.SetString(s, "DOP6", r.DOP6);
    ini.SetString(s, "DOP7", r.DOP7);
    ini.SetString(s, "DOP8", r.DOP8);
    ini.SetString(s, "DOP9", r.DOP9);
    ini.SetString(s, "Title", r.Title);
    ini.SetString(s, "TagNo", r.TagNo);
    ini.SetInt(s, "AOType", r.AOType);
    ini.SetInt(s, "AOPreset", r.AOPreset);
    ini.SetInt(s, "AORefChannelType", r.AORefChannelType);
    ini.SetString(s, "AORefChannel", r.AORefChannel);
    ini.SetInt(s, "AOPresetBoot", r.AOPresetBoot);
    ini.SetInt(s, "AOPresetError", r.AOPresetError);
    ini.SetInt(s, "AOPresetStop", r.AOPresetStop);
}

// The scaling keys that math and communication entries share.
template <typename Entry> void ReadEntryScale(IniFile& ini, const char* section, int n, Entry& e, const Entry& fresh)
{
    e.Flp = ReadInt(ini, section, Numbered("Flp", n), fresh.Flp);
    e.Min = ReadDouble(ini, section, Numbered("Min", n), fresh.Min);
    e.Max = ReadDouble(ini, section, Numbered("Max", n), fresh.Max);
    e.Unit = ini.GetStringDef(section, Numbered("Unit", n), fresh.Unit);
}

template <typename Entry> void WriteEntryScale(IniFile& ini, const char* section, int n, const Entry& e)
{
    ini.SetInt(section, Numbered("Flp", n), e.Flp);
    ini.SetDouble(section, Numbered("Min", n), e.Min);
    ini.SetDouble(section, Numbered("Max", n), e.Max);
    ini.SetString(section, Numbered("Unit", n), e.Unit);
}

void ReadMathTable(IniFile& ini, MathChannelTable& table)
{
    for (int k = 0; k < MathChannelTable::kConstants; ++k)
        table.Constants[k] = ini.GetString(kMath, Numbered("K", k + 1));
    table.ChNum = std::clamp(ReadInt(ini, kMath, "ChNum", MathChannelTable::kEntries), 0, MathChannelTable::kEntries);
    const MathChannelEntry fresh;
    for (int n = 1; n <= table.ChNum; ++n) {
        MathChannelEntry& e = table.Entries[n - 1];
        e.Mode = ReadInt(ini, kMath, Numbered("Mode", n), fresh.Mode);
        e.Formula = ini.GetStringDef(kMath, Numbered("Formula", n), fresh.Formula);
        ReadEntryScale(ini, kMath, n, e, fresh);
    }
}

void WriteMathTable(IniFile& ini, const MathChannelTable& table)
{
    for (int k = 0; k < MathChannelTable::kConstants; ++k)
        ini.SetString(kMath, Numbered("K", k + 1), table.Constants[k]);
    ini.SetInt(kMath, "ChNum", table.ChNum);
    const int count = std::clamp(table.ChNum, 0, MathChannelTable::kEntries);
    for (int n = 1; n <= count; ++n) {
        const MathChannelEntry& e = table.Entries[n - 1];
        ini.SetInt(kMath, Numbered("Mode", n), e.Mode);
        ini.SetString(kMath, Numbered("Formula", n), e.Formula);
        WriteEntryScale(ini, kMath, n, e);
    }
}

void ReadComTable(IniFile& ini, ComChannelTable& table)
{
    table.ChNum = std::clamp(ReadInt(ini, kCom, "ChNum", ComChannelTable::kEntries), 0, ComChannelTable::kEntries);
    const ComChannelEntry fresh;
    for (int n = 1; n <= table.ChNum; ++n) {
        ComChannelEntry& e = table.Entries[n - 1];
        e.Mode = ReadInt(ini, kCom, Numbered("Mode", n), fresh.Mode);
        ReadEntryScale(ini, kCom, n, e, fresh);
    }
}

void WriteComTable(IniFile& ini, const ComChannelTable& table)
{
    ini.SetInt(kCom, "ChNum", table.ChNum);
    const int count = std::clamp(table.ChNum, 0, ComChannelTable::kEntries);
    for (int n = 1; n <= count; ++n) {
        const ComChannelEntry& e = table.Entries[n - 1];
        ini.SetInt(kCom, Numbered("Mode", n), e.Mode);
        WriteEntryScale(ini, kCom, n, e);
    }
}

} // namespace

int CSmartDaq::StoredRecordCount() const
{
    // The counts come from the file before they are held to the tables: their sum may pass an int.
    const long long total = static_cast<long long>(std::max(ChannelMax, 0)) + std::max(CalcChannelMax, 0)
        + std::max(ComChannelMax, 0);
    return static_cast<int>(std::min<long long>(total, SmartDacContext::kRecords));
}

void CSmartDaq::LoadSettings()
{
    CV4Logger::LoadSettings();
    SmartDacContext& c = *m_context;
    const std::string b = kBasicSection;
    Settings.GetIntArray(b, "ModuleType", c.ModuleType, SmartDacModels::kModulePositions);
    c.CommType = ReadInt(Settings, b, "CommType", 0);
    c.Rs232cPotrNo = ReadInt(Settings, b, "Rs232cPotrNo", 0);
    c.Rs232cBaudRate = ReadInt(Settings, b, "Rs232cBaudRate", kOldBaudRate);
    c.Rs232cDataLength = static_cast<BYTE>(ReadInt(Settings, b, "Rs232cDataLength", 8));
    c.Rs232cStopBits = static_cast<BYTE>(ReadInt(Settings, b, "Rs232cStopBits", 0));
    c.Rs232cParity = static_cast<BYTE>(ReadInt(Settings, b, "Rs232cParity", 0));
    // Files written before the marker name a port the unit does not listen on.
    if (Settings.GetString(b, kPortMarker).empty() || Port == 0)
        Port = kDefaultPort;
    ReadCredential(Settings, "UserName", c.UserName);
    ReadCredential(Settings, "UserId", c.UserId);
    ReadCredential(Settings, "Password", c.Password);
    Settings.GetIntArray(b, "CalcChannelNo", c.CalcChannelNo, SmartDacContext::kMathChannels);
    Settings.GetIntArray(b, "ComChannelNo", c.ComChannelNo, SmartDacContext::kComChannels);
    SetTagSync(ReadInt(Settings, b, "TagSync", 0));
    const int records = StoredRecordCount();
    for (int n = 1; n <= records; ++n)
        ReadRecord(Settings, Numbered("ChannelInfo", n), c.RangeInfo[n - 1]);
    ReadMathTable(Settings, c.MathTable);
    ReadComTable(Settings, c.ComTable);
    LoggerType = DeviceKind::SmartDaq;
    // A file without an identifier gets this family's, whatever kind it names.
    if (Settings.GetString(b, "LoggerID").empty())
        MakeDefaultLoggerID();
    BuildRangeTables();
    KeepChannelsAfterInputsInRecords();
}

// Math and communication channels are numbered through their tables and
// stand in the records after the inputs: no more of them than both hold.
void CSmartDaq::KeepChannelsAfterInputsInRecords()
{
    const int left = SmartDacContext::kRecords - ChannelMax;
    CalcChannelMax = LimitStoredCount(
        "SMARTDAC+", "CalcChannelMax", CalcChannelMax, std::min(left, SmartDacContext::kMathChannels));
    ComChannelMax = LimitStoredCount(
        "SMARTDAC+", "ComChannelMax", ComChannelMax, std::min(left - CalcChannelMax, SmartDacContext::kComChannels));
}

void CSmartDaq::SaveSettings()
{
    CV4Logger::SaveSettings();
    const SmartDacContext& c = *m_context;
    const std::string b = kBasicSection;
    Settings.SetIntArray(b, "ModuleType", c.ModuleType, SmartDacModels::kModulePositions);
    Settings.SetInt(b, "CommType", c.CommType);
    Settings.SetInt(b, "Rs232cPotrNo", c.Rs232cPotrNo);
    Settings.SetInt(b, "Rs232cBaudRate", c.Rs232cBaudRate);
    Settings.SetInt(b, "Rs232cDataLength", c.Rs232cDataLength);
    Settings.SetInt(b, "Rs232cStopBits", c.Rs232cStopBits);
    Settings.SetInt(b, "Rs232cParity", c.Rs232cParity);
    Settings.SetString(b, kPortMarker, "2.0");
    WriteCredential(Settings, "UserName", c.UserName);
    WriteCredential(Settings, "UserId", c.UserId);
    WriteCredential(Settings, "Password", c.Password);
    Settings.SetIntArray(b, "CalcChannelNo", c.CalcChannelNo, SmartDacContext::kMathChannels);
    Settings.SetIntArray(b, "ComChannelNo", c.ComChannelNo, SmartDacContext::kComChannels);
    Settings.SetInt(b, "TagSync", GetTagSync());
    const int records = StoredRecordCount();
    for (int n = 1; n <= records; ++n)
        WriteRecord(Settings, Numbered("ChannelInfo", n), c.RangeInfo[n - 1]);
    WriteMathTable(Settings, c.MathTable);
    WriteComTable(Settings, c.ComTable);
}
