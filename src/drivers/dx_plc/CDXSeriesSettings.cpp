// The driver's keys of the instrument file: the line and log-in, the channel
// records, the recorder's setting texts and the math table; and the copy of
// all settings from another DX driver.

#include "drivers/dx_plc/CDXSeries.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/RangeInfoKeys.h"
#include "acquisition/engine/StoredCount.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/CalcTableKeys.h"
#include "drivers/common/SerialLineKeys.h"
#include "drivers/common/StoredSecret.h"
#include "drivers/dx_plc/DXSeriesContext.h"

#include <algorithm>

namespace {

constexpr const char* kBasic = CV4Logger::kBasicSection;
constexpr const char* kSetup = "SETUP";
constexpr const char* kMath = "MATH";
constexpr int kStoredLevels = 4;
constexpr int kStoredMathNumbers = 60;
constexpr int kDefaultChannels = 2;
constexpr int kPolledInterval = 1000;
const char kPasswordLabel[] = "DX のログインパスワード";

std::string Numbered(const char* key, int n)
{
    return FormatText("%s%02d", key, n);
}

// The common keys without "ModuleType", relays of any length.
constexpr RangeInfoKeyForm kRecordForm { false, false };

void SaveRecord(IniFile& ini, const std::string& s, const CDXSeriesRangeInfo& r)
{
    SaveRangeInfoKeys(ini, s, r, kStoredLevels, kRecordForm);
    ini.SetInt(s, "DeltaFlag", r.DeltaFlag);
    ini.SetInt(s, "DeltaChannel", r.DeltaChannel);
    ini.SetInt(s, "Filter", r.Filter);
    ini.SetInt(s, "Burnout", r.Burnout);
    ini.SetInt(s, "ChatFilter", r.ChatFilter);
    ini.SetInt(s, "AlarmDelay", r.AlarmDelay);
}

void LoadRecord(IniFile& ini, const std::string& s, CDXSeriesRangeInfo& r)
{
    std::fill_n(r.AlarmRelayNo, kStoredLevels, std::string());
    LoadRangeInfoKeys(ini, s, r, kStoredLevels, DeviceKind::Dx, kRecordForm);
    r.DeltaFlag = ini.GetInt(s, "DeltaFlag", 0);
    r.DeltaChannel = ini.GetInt(s, "DeltaChannel", 0);
    r.Filter = ini.GetInt(s, "Filter", 0);
    r.Burnout = ini.GetInt(s, "Burnout", 0);
    r.ChatFilter = ini.GetInt(s, "ChatFilter", 0);
    r.AlarmDelay = ini.GetInt(s, "AlarmDelay", CDXSeriesRangeInfo::kDefaultAlarmDelay);
}

} // namespace

void CDXSeries::SaveSettings()
{
    CV4Logger::SaveSettings();
    const DXSeriesContext& c = *m_context;
    IniFile& ini = Settings;
    ini.SetInt(kBasic, "TargetLogger", c.TargetLogger);
    SaveSerialLineKeys(ini, kBasic, c);
    ini.SetInt(kBasic, "AlarmRHInterval", c.AlarmRHInterval);
    ini.SetInt(kBasic, "AlarmRLInterval", c.AlarmRLInterval);
    ini.SetInt(kBasic, "AlarmHold", c.AlarmHold);
    ini.SetIntArray(kBasic, "CalcChannelNo", c.CalcChannelNo.data(), kStoredMathNumbers);
    ini.SetInt(kBasic, "DXInterval", c.DXInterval);
    ini.SetString(kBasic, "UserName", c.UserName);
    ini.SetString(kBasic, "UserID", c.UserID);
    ini.SetString(kBasic, "Password",
        c.PasswordUnreadable ? c.UnreadablePasswordText : ProtectedSecretText(c.Password, kPasswordLabel));
    for (int i = 0; i < RecordCount(); ++i)
        SaveRecord(ini, Numbered("ChannelInfo", i + 1), c.RangeInfo[static_cast<std::size_t>(i)]);
    const SettingTexts& t = c.Texts;
    ini.SetString(kSetup, "XASetData", t.XASetData);
    ini.SetString(kSetup, "XISetData", t.XISetData);
    ini.SetString(kSetup, "XVSetData", t.XVSetData);
    ini.SetString(kSetup, "WHMeSetData", t.WHMeSetData);
    ini.SetString(kSetup, "WHCaSetData", t.WHCaSetData);
    for (int k = 0; k < std::clamp(ChannelMax, 0, SettingTexts::kChannels); ++k) {
        ini.SetString(kSetup, Numbered("XBSetData", k + 1), t.XBSetData[static_cast<std::size_t>(k)]);
        ini.SetString(kSetup, Numbered("XJSetData", k + 1), t.XJSetData[static_cast<std::size_t>(k)]);
    }
    SaveCalcTableKeys(ini, kMath, c.CalcTable.Constants.data(), CalcChannelTable::kChannels, c.CalcTable.Records.data(),
        CalcChannelTable::kChannels);
}

void CDXSeries::LoadSettings()
{
    CV4Logger::LoadSettings();
    Port = DXSeriesContext::RecorderPort();
    DXSeriesContext& c = *m_context;
    IniFile& ini = Settings;
    const int model = ini.GetInt(kBasic, "TargetLogger", 0);
    c.TargetLogger = model >= 0 && model < DXSeriesModels::kModelCount ? model : 0;
    if (c.TargetLogger != model)
        WriteLog("DX の機種番号 %d は範囲外のため 0 として読み込みました\n", model);
    LoadSerialLineKeys(ini, kBasic, c, DXSeriesContext::kTcp, DXSeriesContext::kDefaultBaudRate);
    ChannelMax = ini.GetInt(kBasic, "ChannelMax", kDefaultChannels);
    c.AlarmRHInterval = ini.GetInt(kBasic, "AlarmRHInterval", DXSeriesContext::kDefaultRateInterval);
    c.AlarmRLInterval = ini.GetInt(kBasic, "AlarmRLInterval", DXSeriesContext::kDefaultRateInterval);
    c.AlarmHold = ini.GetInt(kBasic, "AlarmHold", 0);
    ini.GetIntArray(kBasic, "CalcChannelNo", c.CalcChannelNo.data(), kStoredMathNumbers);
    c.DXInterval = ini.GetInt(kBasic, "DXInterval", kPolledInterval);
    c.UserName = ini.GetString(kBasic, "UserName");
    c.UserID = ini.GetString(kBasic, "UserID");
    const std::string storedPassword = ini.GetString(kBasic, "Password");
    c.Password = OpenedSecretText(storedPassword, kPasswordLabel, &c.PasswordUnreadable);
    c.UnreadablePasswordText = c.PasswordUnreadable ? storedPassword : std::string();
    KeepCountsInRecords();
    for (int i = 0; i < ChannelMax + CalcChannelMax; ++i)
        LoadRecord(ini, Numbered("ChannelInfo", i + 1), c.RangeInfo[static_cast<std::size_t>(i)]);
    SettingTexts& t = c.Texts;
    t.XASetData = ini.GetString(kSetup, "XASetData");
    t.XISetData = ini.GetString(kSetup, "XISetData");
    t.XVSetData = ini.GetString(kSetup, "XVSetData");
    t.WHMeSetData = ini.GetString(kSetup, "WHMeSetData", "0");
    t.WHCaSetData = ini.GetString(kSetup, "WHCaSetData", "0");
    for (int k = 0; k < ChannelMax; ++k) {
        t.XBSetData[static_cast<std::size_t>(k)] = ini.GetString(kSetup, Numbered("XBSetData", k + 1));
        t.XJSetData[static_cast<std::size_t>(k)] = ini.GetString(kSetup, Numbered("XJSetData", k + 1));
    }
    LoadCalcTableKeys(ini, kMath, c.CalcTable.Constants.data(), CalcChannelTable::kChannels, c.CalcTable.Records.data(),
        CalcChannelTable::kChannels);
    LoggerType = DeviceKind::Dx;
    RebuildMathChannels();
    if (c.DXInterval >= kPolledInterval)
        FifoMode = 0;
}

// The driver holds 60 setting texts and 120 channel records; a file's larger
// counts are cut to them.
void CDXSeries::KeepCountsInRecords()
{
    const int channels = std::clamp(ChannelMax, 0, SettingTexts::kChannels);
    const int math = std::clamp(CalcChannelMax, 0, DXSeriesContext::kRecords - channels);
    if (channels != ChannelMax || math != CalcChannelMax)
        WriteLog("DX のチャネル数 %d と演算チャネル数 %d を %d と %d に制限しました\n", ChannelMax, CalcChannelMax,
            channels, math);
    ChannelMax = channels;
    CalcChannelMax = math;
    // The recorder has no communication channels: a stored count names records it does not have.
    ComChannelMax = LimitStoredCount("DX", "ComChannelMax", ComChannelMax, 0);
}

void CDXSeries::CopyFrom(const CV4Logger& other)
{
    const auto* dx = dynamic_cast<const CDXSeries*>(&other);
    if (dx != nullptr)
        CopySettings(*dx);
    else
        CV4Logger::CopyFrom(other);
}

void CDXSeries::CopySettings(const CDXSeries& other)
{
    CV4Logger::CopyFrom(other);
    DXSeriesContext& c = *m_context;
    const DXSeriesContext& o = *other.m_context;
    for (std::size_t i = 0; i < c.RangeInfo.size(); ++i)
        c.RangeInfo[i].Assign(o.RangeInfo[i]);
    c.TargetLogger = o.TargetLogger;
    c.CommType = o.CommType;
    c.Rs232cPotrNo = o.Rs232cPotrNo;
    c.Rs232cBaudRate = o.Rs232cBaudRate;
    c.Rs232cDataLength = o.Rs232cDataLength;
    c.Rs232cStopBits = o.Rs232cStopBits;
    c.Rs232cParity = o.Rs232cParity;
    c.AlarmRHInterval = o.AlarmRHInterval;
    c.AlarmRLInterval = o.AlarmRLInterval;
    c.AlarmHold = o.AlarmHold;
    c.CalcTable = o.CalcTable;
    c.Texts = o.Texts;
    c.CalcChannelNo = o.CalcChannelNo;
    c.UserName = o.UserName;
    c.UserID = o.UserID;
    c.Password = o.Password;
    c.PasswordUnreadable = o.PasswordUnreadable;
    c.UnreadablePasswordText = o.UnreadablePasswordText;
    c.DXInterval = o.DXInterval;
}
