// The WT settings in the instrument file, and their copy between drivers.

#include "drivers/wt/CWtSeries.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/RangeInfoKeys.h"
#include "acquisition/engine/StoredCount.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/StoredSecret.h"
#include "drivers/wt/WtSettingKeys.h"

#include <cmath>

namespace {

constexpr char kVersion[] = "2.0";
constexpr char kPasswordKey[] = "EtherPassword";
constexpr char kPasswordLabel[] = "WT のアカウント情報(EtherPassword)";
constexpr int kStoredLevels = CWtSeriesRangeInfo::kWtAlarmLevels;

std::string ElementSection(int element)
{
    return FormatText("ElementSetting%02d", element + 1);
}

std::string ChannelSection(int channel)
{
    return FormatText("ChannelInfo%02d", channel + 1);
}

} // namespace

void CWtSeries::SaveSettings()
{
    CV4Logger::SaveSettings();
    SaveBasicKeys();
    WtSettingKeys::Save(Settings, WtSettingKeys::kMotorSection, m_context->Motor);
    WtSettingKeys::Save(Settings, WtSettingKeys::kHarmonicsSection, m_context->Harmonics);
    SaveElements();
    for (int channel = 0; channel < ChannelMax; ++channel)
        SaveChannel(channel);
}

void CWtSeries::SaveBasicKeys()
{
    const WtSeriesContext& c = *m_context;
    const std::string s = kBasicSection;
    Settings.SetInt(s, "ChannelMax", ChannelMax);
    Settings.SetInt(s, "CommType", c.CommType);
    Settings.SetString(s, "UsbSerial", c.UsbSerial);
    Settings.SetInt(s, "GpibAddress", c.GpibAddress);
    Settings.SetInt(s, "ComPort", c.ComPort);
    Settings.SetInt(s, "ComBaudRate", c.ComBaudRate);
    Settings.SetInt(s, "ComFormat", c.ComFormat);
    Settings.SetInt(s, "ComHandshake", c.ComHandshake);
    Settings.SetString(s, "EtherUserName", c.EtherUserName);
    Settings.SetString(s, kPasswordKey, ProtectedSecretText(c.EtherPassword, kPasswordLabel));
    Settings.SetInt(s, "TmctlTimeout", c.TmctlTimeout);
    Settings.SetString(s, "Version", kVersion);
    Settings.SetString(s, "Equipment", c.Equipment);
    Settings.SetInt(s, "NumOfElement", c.NumOfElement);
    Settings.SetString(s, "UpdateRate", c.UpdateRate);
    Settings.SetInt(s, "UpdateRateSend", c.UpdateRateSend);
    Settings.SetString(s, "CrestFactor", c.CrestFactor);
    Settings.SetString(s, "Wiring", c.Wiring);
    Settings.SetInt(s, "NumOfItem", c.NumOfItem);
    Settings.SetBool(s, "ClearIntegrator", c.ClearIntegrator);
    Settings.SetBool(s, "StartIntegrator", c.StartIntegrator);
    Settings.SetBool(s, "MtrEnableWT1600", c.MtrEnableWT1600);
    Settings.SetInt(s, "MtrLflt", c.MtrLflt);
    Settings.SetDouble(s, "MtrPmScal", c.MtrPmScal);
    Settings.SetString(s, "MtrPmUnit", c.MtrPmUnit);
    Settings.SetInt(s, "MtrPole", c.MtrPole);
    Settings.SetDouble(s, "MtrSpePran", c.MtrSpePran);
    Settings.SetInt(s, "MtrSpePuls", c.MtrSpePuls);
    Settings.SetInt(s, "MtrSpeRang", c.MtrSpeRang);
    Settings.SetDouble(s, "MtrSpeScal", c.MtrSpeScal);
    Settings.SetInt(s, "MtrSpeType", c.MtrSpeType);
    Settings.SetString(s, "MtrSpeUnit", c.MtrSpeUnit);
    Settings.SetInt(s, "MtrSsp", c.MtrSsp);
    Settings.SetInt(s, "MtrSync", c.MtrSync);
    Settings.SetInt(s, "MtrTorqRang", c.MtrTorqRang);
    Settings.SetDouble(s, "MtrTorqScal", c.MtrTorqScal);
    Settings.SetString(s, "MtrTorqUnit", c.MtrTorqUnit);
}

void CWtSeries::SaveElements()
{
    for (int element = 0; element < WtSeriesContext::kElements; ++element) {
        const std::string section = ElementSection(element);
        for (const WtSettingKeys::ElementKey& k : WtSettingKeys::ElementKeys())
            Settings.SetString(section, k.key, ((*m_context).*k.texts)[static_cast<std::size_t>(element)]);
    }
}

void CWtSeries::SaveChannel(int channel)
{
    const CWtSeriesRangeInfo& r = m_context->RangeInfo[static_cast<std::size_t>(channel)];
    const std::string s = ChannelSection(channel);
    SaveRangeInfoKeys(Settings, s, r, kStoredLevels);
    Settings.SetString(s, "Function", r.Function);
    Settings.SetString(s, "Element", r.Element);
    Settings.SetString(s, "Order", r.Order);
    Settings.SetString(s, "UnitPrefix", r.UnitPrefix);
    Settings.SetDoubleBits(s, "WtRangeMax", r.WtRangeMax);
    Settings.SetDoubleBits(s, "WtRangeMin", r.WtRangeMin);
    for (int level = 0; level < kStoredLevels; ++level) {
        Settings.SetDoubleBits(s, FormatText("WtAlarmVal%d", level), r.WtAlarmVal[level]);
        Settings.SetDoubleBits(s, FormatText("WtAlarmHis%d", level), r.WtAlarmHis[level]);
    }
}

void CWtSeries::LoadSettings()
{
    CV4Logger::LoadSettings();
    LoadBasicKeys();
    const bool bitPatterns = !Settings.GetString(kBasicSection, "Version").empty();
    WtSettingKeys::Load(Settings, WtSettingKeys::kMotorSection, m_context->Motor);
    WtSettingKeys::Load(Settings, WtSettingKeys::kHarmonicsSection, m_context->Harmonics);
    LoadElements();
    for (int channel = 0; channel < ChannelMax; ++channel)
        LoadChannel(channel, bitPatterns);
    LoggerType = DeviceKind::Wt;
}

int CWtSeries::LoadCount(const char* key, int missing, int most)
{
    const int count = Settings.GetInt(kBasicSection, key, missing);
    if (count >= 0 && count <= most)
        return count;
    WriteLog("WT の設定値が範囲外です [%s=%d]\n", key, count);
    return count < 0 ? 0 : most;
}

void CWtSeries::LoadBasicKeys()
{
    WtSeriesContext& c = *m_context;
    const std::string s = kBasicSection;
    ChannelMax = LoadCount("ChannelMax", 0, WtSeriesContext::kRecords);
    // The meter has neither math nor communication channels: stored counts name records it does not have.
    CalcChannelMax = LimitStoredCount("WT", "CalcChannelMax", CalcChannelMax, 0);
    ComChannelMax = LimitStoredCount("WT", "ComChannelMax", ComChannelMax, 0);
    c.CommType = Settings.GetInt(s, "CommType", 0);
    c.UsbSerial = Settings.GetString(s, "UsbSerial");
    c.GpibAddress = Settings.GetInt(s, "GpibAddress", 1);
    c.ComPort = Settings.GetInt(s, "ComPort", 1);
    c.ComBaudRate = Settings.GetInt(s, "ComBaudRate", 0);
    c.ComFormat = Settings.GetInt(s, "ComFormat", 0);
    c.ComHandshake = Settings.GetInt(s, "ComHandshake", 0);
    c.EtherUserName = Settings.GetString(s, "EtherUserName");
    c.EtherPassword = OpenedSecretText(Settings.GetString(s, kPasswordKey), kPasswordLabel);
    c.TmctlTimeout = Settings.GetInt(s, "TmctlTimeout", 200);
    c.Equipment = Settings.GetString(s, "Equipment");
    c.NumOfElement = LoadCount("NumOfElement", 0, WtSeriesContext::kElements);
    c.UpdateRate = Settings.GetString(s, "UpdateRate", "100MS");
    c.UpdateRateSend = Settings.GetInt(s, "UpdateRateSend", 1);
    c.CrestFactor = Settings.GetString(s, "CrestFactor", "3");
    c.Wiring = Settings.GetString(s, "Wiring");
    c.NumOfItem = LoadCount("NumOfItem", 0, WtSeriesContext::kRecords);
    c.ClearIntegrator = Settings.GetBool(s, "ClearIntegrator", FALSE) ? 1 : 0;
    c.StartIntegrator = Settings.GetBool(s, "StartIntegrator", FALSE) ? 1 : 0;
    c.MtrEnableWT1600 = Settings.GetBool(s, "MtrEnableWT1600", FALSE) ? 1 : 0;
    c.MtrLflt = Settings.GetInt(s, "MtrLflt", 0);
    c.MtrPmScal = Settings.GetDouble(s, "MtrPmScal", 1.0);
    c.MtrPmUnit = Settings.GetString(s, "MtrPmUnit");
    c.MtrPole = Settings.GetInt(s, "MtrPole", 1);
    c.MtrSpePran = Settings.GetDouble(s, "MtrSpePran", 1.0);
    c.MtrSpePuls = Settings.GetInt(s, "MtrSpePuls", 1);
    c.MtrSpeRang = Settings.GetInt(s, "MtrSpeRang", 0);
    c.MtrSpeScal = Settings.GetDouble(s, "MtrSpeScal", 1.0);
    c.MtrSpeType = Settings.GetInt(s, "MtrSpeType", 0);
    c.MtrSpeUnit = Settings.GetString(s, "MtrSpeUnit");
    c.MtrSsp = Settings.GetInt(s, "MtrSsp", 1);
    c.MtrSync = Settings.GetInt(s, "MtrSync", 13);
    c.MtrTorqRang = Settings.GetInt(s, "MtrTorqRang", 0);
    c.MtrTorqScal = Settings.GetDouble(s, "MtrTorqScal", 1.0);
    c.MtrTorqUnit = Settings.GetString(s, "MtrTorqUnit");
}

void CWtSeries::LoadElements()
{
    for (int element = 0; element < WtSeriesContext::kElements; ++element) {
        const std::string section = ElementSection(element);
        for (const WtSettingKeys::ElementKey& k : WtSettingKeys::ElementKeys())
            ((*m_context).*k.texts)[static_cast<std::size_t>(element)] = Settings.GetString(section, k.key);
    }
}

void CWtSeries::LoadChannel(int channel, bool bitPatterns)
{
    CWtSeriesRangeInfo& r = m_context->RangeInfo[static_cast<std::size_t>(channel)];
    const std::string s = ChannelSection(channel);
    LoadRangeInfoKeys(Settings, s, r, kStoredLevels, DeviceKind::Wt);
    r.Function = Settings.GetStringDef(s, "Function", r.Function);
    r.Element = Settings.GetStringDef(s, "Element", r.Element);
    r.Order = Settings.GetStringDef(s, "Order", r.Order);
    r.UnitPrefix = Settings.GetStringDef(s, "UnitPrefix", r.UnitPrefix);
    if (!bitPatterns) {
        const double f = std::pow(10.0, -r.RangeFlp);
        r.WtRangeMax = r.RangeMax * f;
        r.WtRangeMin = r.RangeMin * f;
        for (int level = 0; level < kStoredLevels; ++level) {
            r.WtAlarmVal[level] = r.AlarmValue[level] * f;
            r.WtAlarmHis[level] = r.AlarmHist[level] * f;
        }
        return;
    }
    r.WtRangeMax = Settings.GetDoubleBits(s, "WtRangeMax", r.WtRangeMax);
    r.WtRangeMin = Settings.GetDoubleBits(s, "WtRangeMin", r.WtRangeMin);
    for (int level = 0; level < kStoredLevels; ++level) {
        r.WtAlarmVal[level] = Settings.GetDoubleBits(s, FormatText("WtAlarmVal%d", level), r.WtAlarmVal[level]);
        r.WtAlarmHis[level] = Settings.GetDoubleBits(s, FormatText("WtAlarmHis%d", level), r.WtAlarmHis[level]);
    }
}

void CWtSeries::CopyFrom(const CV4Logger& other)
{
    CV4Logger::CopyFrom(other);
    if (const auto* wt = dynamic_cast<const CWtSeries*>(&other); wt != nullptr && wt != this)
        CopyWtSettings(*wt);
}

void CWtSeries::Assign(const CWtSeries& other)
{
    CopyFrom(other);
}

void CWtSeries::CopyWtSettings(const CWtSeries& other)
{
    WtSeriesContext& c = *m_context;
    const WtSeriesContext& o = *other.m_context;
    c.CommType = o.CommType;
    c.UsbSerial = o.UsbSerial;
    c.GpibAddress = o.GpibAddress;
    c.ComPort = o.ComPort;
    c.ComBaudRate = o.ComBaudRate;
    c.ComFormat = o.ComFormat;
    c.ComHandshake = o.ComHandshake;
    c.EtherUserName = o.EtherUserName;
    c.EtherPassword = o.EtherPassword;
    c.TmctlTimeout = o.TmctlTimeout;
    c.Equipment = o.Equipment;
    c.NumOfElement = o.NumOfElement;
    c.UpdateRate = o.UpdateRate;
    c.UpdateRateSend = o.UpdateRateSend;
    c.CrestFactor = o.CrestFactor;
    c.Wiring = o.Wiring;
    c.NumOfItem = o.NumOfItem;
    c.ClearIntegrator = o.ClearIntegrator;
    c.StartIntegrator = o.StartIntegrator;
    c.MtrEnableWT1600 = o.MtrEnableWT1600;
    c.MtrLflt = o.MtrLflt;
    c.MtrPmScal = o.MtrPmScal;
    c.MtrPmUnit = o.MtrPmUnit;
    c.MtrPole = o.MtrPole;
    c.MtrSpePran = o.MtrSpePran;
    c.MtrSpePuls = o.MtrSpePuls;
    c.MtrSpeRang = o.MtrSpeRang;
    c.MtrSpeScal = o.MtrSpeScal;
    c.MtrSpeType = o.MtrSpeType;
    c.MtrSpeUnit = o.MtrSpeUnit;
    c.MtrSsp = o.MtrSsp;
    c.MtrSync = o.MtrSync;
    c.MtrTorqRang = o.MtrTorqRang;
    c.MtrTorqScal = o.MtrTorqScal;
    c.MtrTorqUnit = o.MtrTorqUnit;
    c.Motor = o.Motor;
    c.Harmonics = o.Harmonics;
    for (const WtSettingKeys::ElementKey& k : WtSettingKeys::ElementKeys())
        c.*k.texts = o.*k.texts;
    for (std::size_t i = 0; i < c.RangeInfo.size(); ++i)
        c.RangeInfo[i].Assign(o.RangeInfo[i]);
}
