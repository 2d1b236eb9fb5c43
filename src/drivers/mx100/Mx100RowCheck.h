#pragma once
// One typed row of the channel list checked against what an MX100 channel
// allows. The row is applied to a copy of the channel record, which the
// caller takes back only when the whole row passed.

#include "drivers/mx100/CMx100RangeInfo.h"

#include <string>
#include <vector>

class CMx100;

class Mx100RowCheck {
public:
    Mx100RowCheck(CMx100& driver, const CMx100RangeInfo& record, const std::vector<std::string>& relays);

    // Text i belongs to the column whose kind is kinds[firstColumn + i].
    bool Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& kinds);
    const CMx100RangeInfo& Record() const { return m_row; }
    const std::string& Message() const { return m_message; }

private:
    static constexpr int kLevels = 4;
    enum Step { Next, Done, Failed };

    Step Column(int kind, const std::string& text);
    Step Mode(const std::string& text);
    Step Range(const std::string& text);
    Step SpanLimit(bool upper, const std::string& text);
    Step Scaling(const std::string& text);
    Step AlarmColumn(int kind, const std::string& text);
    Step Relay(int level, const std::string& text);
    bool Finish();
    bool StoreScaleValues();
    bool StoreAlarms();
    Step Refuse(const char* format, const std::string& text);

    CMx100& m_driver;
    CMx100RangeInfo m_row;
    const std::vector<std::string>& m_relays;
    std::string m_scaleMin;
    std::string m_scaleMax;
    double m_alarmValues[kLevels] = {};
    double m_hysteresis[kLevels] = {};
    std::string m_alarmTexts[kLevels];
    std::string m_hysteresisTexts[kLevels];
    bool m_decimalsGiven = false;
    std::string m_message;
};
