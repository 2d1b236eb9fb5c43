// The driver's keys of the instrument file: the unit system, the line and
// port, the math channels in use, one section per channel and the math table.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/RangeInfoKeys.h"
#include "acquisition/engine/StoredCount.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/darwin/DarwinContext.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kBasic = CV4Logger::kBasicSection;
constexpr const char* kMath = "MATH";
constexpr const char* kPortVersion = "2.0";
constexpr int kStoredLevels = 4;
constexpr std::size_t kRelayChars = 3;

std::string Numbered(const char* key, int n)
{
    return FormatText("%s%02d", key, n);
}

void SaveChannel(IniFile& ini, const std::string& section, const CDarwinRangeInfo& r)
{
    SaveRangeInfoKeys(ini, section, r, kStoredLevels);
    ini.SetInt(section, "DeltaFlag", r.DeltaFlag);
    ini.SetInt(section, "DeltaChannel", r.DeltaChannel);
    ini.SetInt(section, "AverageNum", r.AverageNum);
    ini.SetInt(section, "Option", r.Option);
    ini.SetString(section, "AcSampleMode", r.AcSampleMode);
    ini.SetString(section, "AcKessen", r.AcKessen);
    ini.SetString(section, "Title", r.Title);
    ini.SetString(section, "TagNo", r.TagNo);
}

// A relay text is the unit's three characters; a longer one keeps its last three.
void LoadRelays(IniFile& ini, const std::string& section, CDarwinRangeInfo& r)
{
    ini.GetStringArray(section, "AlarmRelayNo", r.AlarmRelayNo, kStoredLevels);
    for (int level = 0; level < kStoredLevels; ++level) {
        std::string& relay = r.AlarmRelayNo[level];
        if (!relay.empty() && relay.size() != kRelayChars)
            relay = relay.substr(relay.size() > kRelayChars ? relay.size() - kRelayChars : 0);
    }
}

void LoadChannel(IniFile& ini, const std::string& section, CDarwinRangeInfo& r)
{
    std::string relays[kStoredLevels];
    std::copy_n(r.AlarmRelayNo, kStoredLevels, relays);
    LoadRangeInfoKeys(ini, section, r, kStoredLevels, DeviceKind::Darwin);
    std::copy_n(relays, kStoredLevels, r.AlarmRelayNo);
    LoadRelays(ini, section, r);
    r.DeltaFlag = ini.GetInt(section, "DeltaFlag", 0);
    r.DeltaChannel = ini.GetInt(section, "DeltaChannel", 0);
    r.AverageNum = ini.GetInt(section, "AverageNum", 0);
    r.Option = ini.GetInt(section, "Option", 0);
    r.AcSampleMode = ini.GetString(section, "AcSampleMode");
    r.AcKessen = ini.GetString(section, "AcKessen");
    r.Title = ini.GetString(section, "Title");
    r.TagNo = ini.GetString(section, "TagNo");
}

void SaveMathTable(IniFile& ini, const CalcChannelTable& table)
{
    for (int j = 1; j <= CalcChannelTable::kChannels; ++j) {
        const CalcChannelRecord& math = table.Records[static_cast<std::size_t>(j - 1)];
        ini.SetString(kMath, Numbered("K", j), table.Constants[static_cast<std::size_t>(j - 1)]);
        ini.SetInt(kMath, Numbered("Mode", j), math.Mode);
        ini.SetString(kMath, Numbered("Formula", j), math.Formula);
        ini.SetInt(kMath, Numbered("Flp", j), math.Flp);
        ini.SetDouble(kMath, Numbered("Min", j), math.Min);
        ini.SetDouble(kMath, Numbered("Max", j), math.Max);
        ini.SetString(kMath, Numbered("Unit", j), math.Unit);
    }
}

void LoadMathTable(IniFile& ini, CalcChannelTable& table)
{
    for (int j = 1; j <= CalcChannelTable::kChannels; ++j) {
        CalcChannelRecord& math = table.Records[static_cast<std::size_t>(j - 1)];
        table.Constants[static_cast<std::size_t>(j - 1)] = ini.GetString(kMath, Numbered("K", j));
        math.Mode = ini.GetInt(kMath, Numbered("Mode", j), 0);
        math.Formula = ini.GetString(kMath, Numbered("Formula", j));
        math.Flp = ini.GetInt(kMath, Numbered("Flp", j), 0);
        math.Min = ini.GetDouble(kMath, Numbered("Min", j), 0.0);
        math.Max = ini.GetDouble(kMath, Numbered("Max", j), 0.0);
        math.Unit = ini.GetString(kMath, Numbered("Unit", j));
    }
}

} // namespace

void CDarwin::SaveSettings()
{
    CV4Logger::SaveSettings();
    SaveUnitKeys();
    const int channels = RecordsInUse();
    for (int i = 0; i < channels; ++i)
        SaveChannel(Settings, Numbered("ChannelInfo", i + 1), m_context->RangeInfo[static_cast<std::size_t>(i)]);
    SaveMathTable(Settings, m_context->CalcTable);
}

void CDarwin::LoadSettings()
{
    CV4Logger::LoadSettings();
    ClampStoredCounts();
    LoadUnitKeys();
    const int channels = RecordsInUse();
    for (int i = 0; i < channels; ++i)
        LoadChannel(Settings, Numbered("ChannelInfo", i + 1), m_context->RangeInfo[static_cast<std::size_t>(i)]);
    LoadMathTable(Settings, m_context->CalcTable);
    LoggerType = DeviceKind::Darwin;
    BuildChannelList();
}

// No section beyond the records the driver holds is read.
void CDarwin::ClampStoredCounts()
{
    const int inputs = std::clamp(ChannelMax, 0, DarwinContext::kRecords);
    const int maths = std::clamp(CalcChannelMax, 0, std::min(DarwinContext::kMathChannels, DarwinContext::kRecords - inputs));
    if (inputs != ChannelMax || maths != CalcChannelMax)
        WriteLog("DARWIN チャネル数 %d + %d を %d + %d に制限しました\n", ChannelMax, CalcChannelMax, inputs, maths);
    ChannelMax = inputs;
    CalcChannelMax = maths;
    // The unit has no communication channels: a stored count names records it does not have.
    ComChannelMax = LimitStoredCount("DARWIN", "ComChannelMax", ComChannelMax, 0);
}

void CDarwin::SaveUnitKeys()
{
    const DarwinContext& c = *m_context;
    IniFile& ini = Settings;
    ini.SetInt(kBasic, "UnitType", c.UnitType);
    ini.SetInt(kBasic, "DarwinInterval", c.DarwinInterval);
    ini.SetInt(kBasic, "BasicInterval", c.BasicInterval);
    ini.SetIntArray(kBasic, "ModuleType", c.ModuleType, DarwinContext::kSlots);
    ini.SetInt(kBasic, "CommType", c.CommType);
    ini.SetInt(kBasic, "GpibAddress", c.GpibAddress);
    ini.SetInt(kBasic, "Rs232cPotrNo", c.Rs232cPotrNo);
    ini.SetInt(kBasic, "Rs232cBaudRate", c.Rs232cBaudRate);
    ini.SetInt(kBasic, "Rs232cDataLength", c.Rs232cDataLength);
    ini.SetInt(kBasic, "Rs232cStopBits", c.Rs232cStopBits);
    ini.SetInt(kBasic, "Rs232cParity", c.Rs232cParity);
    ini.SetString(kBasic, "PortNoVer", kPortVersion);
    ini.SetInt(kBasic, "PortCmdMode", c.PortCmdMode);
    ini.SetIntArray(kBasic, "CalcChannelNo", c.CalcChannelNo, DarwinContext::kMathChannels);
}

void CDarwin::LoadUnitKeys()
{
    DarwinContext& c = *m_context;
    IniFile& ini = Settings;
    // The unit type is where the channel list starts in the module table: 0 or 1, any other value an
    // expandable system as everywhere else.
    const int unitType = ini.GetInt(kBasic, "UnitType", 0);
    c.UnitType = unitType != 0 ? 1 : 0;
    if (c.UnitType != unitType)
        WriteLog("DARWIN のユニット構成 %d は範囲外のため %d として読み込みました\n", unitType, c.UnitType);
    c.DarwinInterval = ini.GetInt(kBasic, "DarwinInterval", 1000);
    c.BasicInterval = ini.GetInt(kBasic, "BasicInterval", 500);
    ini.GetIntArray(kBasic, "ModuleType", c.ModuleType, DarwinContext::kSlots);
    c.CommType = ini.GetInt(kBasic, "CommType", 0);
    c.GpibAddress = ini.GetInt(kBasic, "GpibAddress", 1);
    c.Rs232cPotrNo = ini.GetInt(kBasic, "Rs232cPotrNo", 0);
    c.Rs232cBaudRate = ini.GetInt(kBasic, "Rs232cBaudRate", 38400);
    c.Rs232cDataLength = static_cast<BYTE>(ini.GetInt(kBasic, "Rs232cDataLength", 8));
    c.Rs232cStopBits = static_cast<BYTE>(ini.GetInt(kBasic, "Rs232cStopBits", 0));
    c.Rs232cParity = static_cast<BYTE>(ini.GetInt(kBasic, "Rs232cParity", 0));
    if (!ini.GetString(kBasic, "PortNoVer").empty()) {
        c.PortCmdMode = ini.GetInt(kBasic, "PortCmdMode", 0);
        // A file without a port dials the unit's own port of its mode, never port 0.
        if (Port == 0)
            Port = c.PortCmdMode != 0 ? kSettingRefusedPort : kDefaultPort;
    } else {
        // A file from before the port mode: a port set meant the setting-refused port.
        c.PortCmdMode = Port != 0 ? 1 : 0;
        Port = Port != 0 ? kSettingRefusedPort : kDefaultPort;
    }
    ini.GetIntArray(kBasic, "CalcChannelNo", c.CalcChannelNo, DarwinContext::kMathChannels);
    for (int& number : c.CalcChannelNo)
        if (number < -1 || number >= DarwinContext::kMathChannels)
            number = -1;
}
