#pragma once
// The display description of one channel of a measurement condition: texts,
// data type, display and instrument limits and eight alarm levels.

#include "win/kernel/WinTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class IniFile;

class CDispChannelInfo {
public:
    static constexpr int kAlarmLevels = 8;
    static constexpr int kMeasuredChannel = 0;
    static constexpr int kCalculationChannel = 1;

    virtual ~CDispChannelInfo() = default;

    virtual void Load(IniFile& ini, const std::string& section);
    virtual void Save(IniFile& ini, const std::string& section) const;
    virtual std::string GetChannelNoName() const;
    // "%03d" of the sequence number + 1.
    virtual std::string GetSequenceLabel() const;
    // The channel-number name when the "ChannelType" setting is not 0, else the sequence label.
    virtual std::string GetChannelLabel() const;
    virtual void CopyFrom(const CDispChannelInfo& other);

    // Decimal places; a negative stored value reads as 0.
    // Decimals a file may give; more would format texts of any length.
    static constexpr int kMaxDecimals = 15;

    int GetDecimals() const { return FloatingPoint < 0 ? 0 : FloatingPoint; }
    // Anything below -1 is stored as -1.
    void SetDecimals(int decimals) { FloatingPoint = decimals < -1 ? -1 : decimals; }
    int GetFloatingPoint() const { return FloatingPoint; }

    std::string Title;
    std::string DispUnit;
    std::string TagNo;
    std::string ChannelNoName;
    int ChannelType = kMeasuredChannel;
    // The data-type code of the scan and the data file; negative: a channel that the instrument skips.
    int DataType = 0;
    double Max = 100.0;
    double Min = 0.0;
    double LoggerMax = 100.0;
    double LoggerMin = 0.0;
    int LoggerNo = 0;
    int LoggerChannelNo = 0;
    // Read from older files only, never written.
    int ChannelNoEnable = -1;
    int SequenceChannelNo = 0;
    int Option = 0;
    int AlarmFlag = 0;
    std::array<short, kAlarmLevels> AlarmKind {};
    std::array<double, kAlarmLevels> AlarmValue {};
    std::array<double, kAlarmLevels> AlarmHist {};
    std::array<std::string, kAlarmLevels> AlarmRelayNo {};
    std::array<COLORREF, kAlarmLevels> AlarmColor { 255, 255, 255, 255, 255, 255, 255, 255 };
    // Stored under "GetFloatingPoint"; -1 is allowed.
    int FloatingPoint = 2;
};

using DispChannelList = std::vector<std::unique_ptr<CDispChannelInfo>>;
