#pragma once
// One typed row of the channel list checked against what a DARWIN channel
// allows, texts compared exactly. The row is applied to a copy of the
// channel record, which the caller takes back only when the whole row passed.

#include "drivers/darwin/CDarwinRangeInfo.h"

#include <string>
#include <vector>

class CDarwin;

class DarwinRowCheck {
public:
    DarwinRowCheck(CDarwin& driver, const CDarwinRangeInfo& record, const std::vector<std::string>& relays);

    // Text i belongs to the column whose code is codes[firstColumn + i].
    bool Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& codes);
    const CDarwinRangeInfo& Record() const { return m_row; }
    const std::string& Message() const { return m_message; }

private:
    static constexpr int kLevels = 4;
    enum Step { Next, Done, Failed };

    Step Column(int code, const std::string& text);
    Step Type(const std::string& text);
    Step Range(const std::string& text);
    Step RangeLimit(bool upper, const std::string& text);
    Step Scaling(const std::string& text);
    Step Unit(const std::string& text);
    Step AlarmColumn(int code, const std::string& text);
    Step Relay(int level, const std::string& text);
    bool Finish();
    void InferScaleDecimals();
    bool Fail(const char* format, const std::string& text);
    Step Refuse(const char* format, const std::string& text);

    CDarwin& m_driver;
    CDarwinRangeInfo m_row;
    const std::vector<std::string>& m_relays;
    std::string m_scaleMin;
    std::string m_scaleMax;
    double m_alarms[kLevels] = {};
    std::string m_alarmTexts[kLevels];
    bool m_decimalsGiven = false;
    std::string m_message;
};
