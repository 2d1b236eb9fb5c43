/*
 * Moves one channel's display record between its fields and a named ini section, derives its
 * labels and copies it field by field. Load reads most values directly with a default, but sends
 * decimals, the sequence number and the alarm colours through helpers that clamp, convert or
 * preset them. Save writes under the key names that Load reads, so a key renamed in one must be
 * renamed in the other. Labels are built on each call from the current fields.
 */
#include "model/CDispChannelInfo.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/ChannelTypeSetting.h"

#include <algorithm>

namespace {

// Clamped to what the value formats can show: a damaged file gives no huge
// text and no negation of the smallest integer.
int ReadDecimals(IniFile& ini, const std::string& section)
{
    const int stored = ini.GetInt(section, "GetFloatingPoint", 2);
    // A stored 20 becomes 15 and -5 becomes -1, while -1 itself passes unchanged and GetDecimals
    // later reports it as 0.
    const int decimals = std::clamp(stored, -1, CDispChannelInfo::kMaxDecimals);
    if (decimals != stored)
        WriteLog("小数点桁数を制限しました [%s] %d → %d\n", section.c_str(), stored, decimals);
    return decimals;
}

// Returns a zero-based number from either form. With channelNoEnable at 0 or above, a
// NormalChannelNo of 5 gives 4, which GetSequenceLabel shows as "005".
int ReadSequenceChannelNo(IniFile& ini, const std::string& section, int channelNoEnable)
{
    if (channelNoEnable >= 0) {
        // Older files numbered their channels from 1.
        const std::string normal = ini.GetString(section, "NormalChannelNo");
        // The text is tested first because a missing number would otherwise read as 0 and end up
        // as -1; an empty entry falls through to SequenceChannelNo instead.
        if (!normal.empty())
            return ini.GetInt(section, "NormalChannelNo", 0) - 1;
    }
    return ini.GetInt(section, "SequenceChannelNo", 0);
}

void ReadAlarmColors(
    IniFile& ini, const std::string& section, std::array<COLORREF, CDispChannelInfo::kAlarmLevels>& colors)
{
    long values[CDispChannelInfo::kAlarmLevels];
    // 255 is pure red in a COLORREF, whose lowest byte is red. All levels start with it, so a
    // section without an AlarmColor entry yields eight red levels.
    for (long& value : values)
        value = 255;
    if (!ini.GetString(section, "AlarmColor").empty())
        ini.GetLongArray(section, "AlarmColor", values, CDispChannelInfo::kAlarmLevels);
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = static_cast<COLORREF>(values[i]);
}

} // namespace

void CDispChannelInfo::Load(IniFile& ini, const std::string& section)
{
    Title = ini.GetString(section, "Title");
    DispUnit = ini.GetString(section, "DispUnit");
    TagNo = ini.GetString(section, "TagNo");
    ChannelNoName = ini.GetString(section, "ChannelNoName");
    ChannelType = ini.GetInt(section, "ChannelType", kMeasuredChannel);
    DataType = ini.GetInt(section, "DataType", 0);
    Max = ini.GetDouble(section, "Max", 100.0);
    Min = ini.GetDouble(section, "Min", 0.0);
    LoggerMax = ini.GetDouble(section, "LoggerMax", 100.0);
    LoggerMin = ini.GetDouble(section, "LoggerMin", 0.0);
    LoggerNo = ini.GetInt(section, "LoggerNo", 0);
    LoggerChannelNo = ini.GetInt(section, "LoggerChannelNo", 0);
    ChannelNoEnable = ini.GetInt(section, "ChannelNoEnable", -1);
    // ChannelNoEnable must be read before this call, since it decides which key supplies the
    // number.
    SequenceChannelNo = ReadSequenceChannelNo(ini, section, ChannelNoEnable);
    Option = ini.GetInt(section, "Option", 0);
    AlarmFlag = ini.GetInt(section, "AlarmFlag", 0);
    AlarmKind.fill(0);
    ini.GetShortArray(section, "AlarmKind", AlarmKind.data(), kAlarmLevels);
    ini.GetDoubleArray(section, "AlarmValue", AlarmValue.data(), kAlarmLevels);
    ini.GetDoubleArray(section, "AlarmHist", AlarmHist.data(), kAlarmLevels);
    AlarmRelayNo.fill(std::string());
    ini.GetStringArray(section, "AlarmRelayNo", AlarmRelayNo.data(), kAlarmLevels);
    ReadAlarmColors(ini, section, AlarmColor);
    FloatingPoint = ReadDecimals(ini, section);
}

void CDispChannelInfo::Save(IniFile& ini, const std::string& section) const
{
    ini.SetString(section, "Title", Title);
    ini.SetString(section, "DispUnit", DispUnit);
    ini.SetString(section, "ChannelNoName", ChannelNoName);
    ini.SetInt(section, "ChannelType", ChannelType);
    ini.SetInt(section, "DataType", DataType);
    ini.SetDouble(section, "Max", Max);
    ini.SetDouble(section, "Min", Min);
    ini.SetDouble(section, "LoggerMax", LoggerMax);
    ini.SetDouble(section, "LoggerMin", LoggerMin);
    ini.SetInt(section, "LoggerNo", LoggerNo);
    ini.SetInt(section, "LoggerChannelNo", LoggerChannelNo);
    // The number goes out zero-based even if Load converted it from NormalChannelNo.
    ini.SetInt(section, "SequenceChannelNo", SequenceChannelNo);
    ini.SetInt(section, "GetFloatingPoint", FloatingPoint);
    ini.SetString(section, "TagNo", TagNo);
    ini.SetInt(section, "Option", Option);
    ini.SetInt(section, "AlarmFlag", AlarmFlag);
    ini.SetShortArray(section, "AlarmKind", AlarmKind.data(), kAlarmLevels);
    ini.SetDoubleArray(section, "AlarmValue", AlarmValue.data(), kAlarmLevels);
    ini.SetDoubleArray(section, "AlarmHist", AlarmHist.data(), kAlarmLevels);
    ini.SetStringArray(section, "AlarmRelayNo", AlarmRelayNo.data(), kAlarmLevels);
    // COLORREF is unsigned, so the colours are converted one by one into a long array, mirroring
    // ReadAlarmColors.
    long colors[kAlarmLevels];
    for (std::size_t i = 0; i < AlarmColor.size(); ++i)
        colors[i] = static_cast<long>(AlarmColor[i]);
    ini.SetLongArray(section, "AlarmColor", colors, kAlarmLevels);
}

std::string CDispChannelInfo::GetChannelNoName() const
{
    return ChannelNoName;
}

std::string CDispChannelInfo::GetSequenceLabel() const
{
    // The width is a minimum: 0 gives "001" and 1233 gives "1234" in full.
    return FormatText("%03d", SequenceChannelNo + 1);
}

std::string CDispChannelInfo::GetChannelLabel() const
{
    // The choice follows the shared setting, not this record's own ChannelType field, so measured
    // and calculation channels are labelled alike.
    return GetChannelTypeSetting() != 0 ? ChannelNoName : GetSequenceLabel();
}

// Each field is listed by hand: one added to the class but not here would keep the target's old
// value after a copy. ChannelNoEnable is carried over too, although Save does not write it.
void CDispChannelInfo::CopyFrom(const CDispChannelInfo& other)
{
    Title = other.Title;
    DispUnit = other.DispUnit;
    TagNo = other.TagNo;
    ChannelNoName = other.ChannelNoName;
    ChannelType = other.ChannelType;
    DataType = other.DataType;
    Max = other.Max;
    Min = other.Min;
    LoggerMax = other.LoggerMax;
    LoggerMin = other.LoggerMin;
    LoggerNo = other.LoggerNo;
    LoggerChannelNo = other.LoggerChannelNo;
    ChannelNoEnable = other.ChannelNoEnable;
    SequenceChannelNo = other.SequenceChannelNo;
    Option = other.Option;
    AlarmFlag = other.AlarmFlag;
    AlarmKind = other.AlarmKind;
    AlarmValue = other.AlarmValue;
    AlarmHist = other.AlarmHist;
    AlarmRelayNo = other.AlarmRelayNo;
    AlarmColor = other.AlarmColor;
    FloatingPoint = other.FloatingPoint;
}
