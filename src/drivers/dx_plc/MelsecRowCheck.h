#pragma once
// One typed row of the channel list applied to a copy of a MELSEC channel
// record, which the caller takes back only when the whole row passed.

#include "drivers/dx_plc/CMelsecRangeInfo.h"

#include <string>
#include <vector>

class MelsecRowCheck {
public:
    explicit MelsecRowCheck(const CMelsecRangeInfo& record);

    // The row checked on a copy of record, taken back only when all of it
    // passed; otherwise message says why. A record of another kind takes
    // back the base record's members alone.
    static bool Apply(CRangeInfo& record, int firstColumn, const std::vector<std::string>& texts,
        const std::vector<int>& kinds, std::string& message);

    // Text i belongs to the column whose kind is kinds[firstColumn + i].
    bool Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& kinds);
    const CMelsecRangeInfo& Record() const { return m_row; }
    const std::string& Message() const { return m_message; }

private:
    static constexpr int kLevels = 2;

    bool Column(int kind, const std::string& text);
    bool RangeLimit(bool upper, const std::string& text);
    bool AlarmKind(int level, const std::string& text);
    bool DataType(const std::string& text);
    bool Decimals(const std::string& text);
    // The scale bounds and alarm values at the decimals the row ends with.
    bool Finish();
    bool Fail(const char* format, const std::string& text);

    CMelsecRangeInfo m_row;
    double m_scaleMin = 0;
    double m_scaleMax = 0;
    double m_alarms[kLevels] = {};
    int m_decimals = 0;
    std::string m_message;
};
