#pragma once
// One typed row of the channel list checked against what a SMARTDAC+ channel
// allows. The row is applied to a copy of the channel record, which the
// caller takes back only when the whole row passed.

#include "drivers/smartdac/CSmartDaqRangeInfo.h"

#include <string>
#include <vector>

class CSmartDaq;

class SmartDacRowCheck {
public:
    SmartDacRowCheck(CSmartDaq& driver, const CSmartDaqRangeInfo& record, const std::vector<std::string>& relays);

    // Text i belongs to the column whose id is keys[firstColumn + i].
    bool Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& keys);
    const CSmartDaqRangeInfo& Record() const { return m_row; }
    const std::string& Message() const { return m_message; }

private:
    static constexpr int kLevels = CSmartDaqRangeInfo::kDeviceAlarmLevels;
    enum Step { Next, Done, Failed };

    Step Column(int id, const std::string& text);
    Step Kind(const std::string& text);
    Step Range(const std::string& text);
    Step RangeLimit(bool upper, const std::string& text);
    Step Scaling(const std::string& text);
    void ScaleText(std::string& held, const std::string& text);
    Step Unit(const std::string& text);
    Step Relay(int level, const std::string& text);
    bool Finish();
    bool StoreScaleLimits();
    void InferScaleDecimals();
    bool IsOwnChannel() const;
    bool Fail(const char* format, const std::string& text);
    Step Refuse(const char* format, const std::string& text);

    CSmartDaq& m_driver;
    CSmartDaqRangeInfo m_row;
    const std::vector<std::string>& m_relays;
    std::string m_scaleMin;
    std::string m_scaleMax;
    double m_alarms[kLevels] = {};
    std::string m_alarmTexts[kLevels];
    bool m_decimalsGiven = false;
    bool m_scaleTextsChanged = false;
    std::string m_message;
};
