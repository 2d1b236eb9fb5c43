// A row of the channel list taken into a channel record: the item by its
// display texts, the limits with their decimals, the unit, alarms, decimals.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// These numbers are compared with the keys in columnKeys, not with a field's position in the row.
constexpr int kItemColumn = 4;
constexpr int kMinimumColumn = 6;
constexpr int kMaximumColumn = 7;
constexpr int kUnitColumn = 11;
constexpr int kDecimalsColumn = 31;
// From here the alarm columns repeat in groups of four, type first and value second: types at 12,
// 16, 20 and 24, values at 13, 17, 21 and 25.
constexpr int kFirstAlarmTypeColumn = 12;
constexpr int kLastAlarmValueColumn = 25;
constexpr int kMostTextDecimals = 9;
constexpr int kLevels = CWtSeriesRangeInfo::kWtAlarmLevels;

// The digits after the first "."; none when there is no point.
int TextDecimals(const std::string& text, int none)
{
    // Trailing zeros count, so "1.250" gives 3 and "5." gives 0. Counting stops at the first
    // character that is not a digit, and the result is at most 9.
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return none;
    int digits = 0;
    for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    return std::min(digits, kMostTextDecimals);
}

int SaturatedInt(INT64 value)
{
    // Clamping before the cast keeps a large limit at the end of the int range instead of
    // wrapping: 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<INT64>(value, INT_MIN, INT_MAX));
}

bool IsWord(const std::string& text, const char* word)
{
    return win::CompareMultibyteNoCase(text, word) == 0;
}

} // namespace

bool CWtSeries::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>&, const std::vector<int>& columnKeys)
{
    // A null record or one of another type gives a null pointer and is refused.
    auto* target = dynamic_cast<CWtSeriesRangeInfo*>(record);
    if (target == nullptr)
        return false;
    // All fields go into a copy, so a faulty field part way through the row leaves the caller's
    // record untouched.
    CWtSeriesRangeInfo work(*target);
    // Alarm values wait here until every field is applied, because a later column may still change
    // the item or the decimals.
    double alarms[kLevels];
    for (int level = 0; level < kLevels; ++level)
        alarms[level] = work.GetAlarmValue(level);
    for (std::size_t m = 0; m < fields.size(); ++m) {
        const std::size_t column = static_cast<std::size_t>(firstColumn) + m;
        // Fields beyond the known columns are ignored rather than refused. With firstColumn 6,
        // field 1 uses columnKeys[7].
        if (firstColumn < 0 || column >= columnKeys.size())
            break;
        if (!ApplyRowField(work, columnKeys[column], fields[m], alarms))
            return false;
    }
    for (int level = 0; level < kLevels; ++level) {
        // The hysteresis is saved and written back around SetAlarmValue, so a new alarm value does
        // not alter it.
        const double hysteresis = work.GetAlarmHysteresis(level);
        work.SetAlarmValue(level, alarms[level]);
        work.SetAlarmHysteresis(level, hysteresis);
    }
    target->Assign(work);
    return true;
}

bool CWtSeries::ApplyRowField(CWtSeriesRangeInfo& record, int kind, const std::string& text, double alarms[])
{
    // The unit is handled before the test for empty text, so an empty unit field clears the unit,
    // while an empty field in the other columns keeps what the record holds.
    if (kind == kUnitColumn) {
        record.Unit = text;
        return true;
    }
    if (text.empty())
        return true;
    if (kind == kItemColumn)
        return ApplyItem(record, text);
    if (kind == kMinimumColumn || kind == kMaximumColumn) {
        ApplyLimit(record, text, kind == kMaximumColumn);
        return true;
    }
    if (kind == kDecimalsColumn) {
        record.RangeFlp = std::atoi(text.c_str());
        return true;
    }
    // The remainder within the group tells type (0) from value (1); 2 and 3 are ignored. Key 17
    // gives 17 - 12 = 5, remainder 1 and quotient 1: the value of level 1.
    if (kind < kFirstAlarmTypeColumn || kind > kLastAlarmValueColumn || (kind - kFirstAlarmTypeColumn) % 4 > 1)
        return true;
    const int level = (kind - kFirstAlarmTypeColumn) / 4;
    if ((kind - kFirstAlarmTypeColumn) % 4 == 1) {
        alarms[level] = std::atof(text.c_str());
        return true;
    }
    // Case does not matter, but any word other than these three refuses the row with a message.
    if (IsWord(text, "HIGH"))
        record.AlarmType[level] = 1;
    else if (IsWord(text, "LOW"))
        record.AlarmType[level] = 2;
    else if (IsWord(text, "OFF"))
        record.AlarmType[level] = 0;
    else {
        ErrorMessage = FormatText("警報の設定に誤りがあります。[%s]", text.c_str());
        return false;
    }
    return true;
}

// Splits "function:element:order" at the first two colons; a further colon stays in the order
// text. Parts left out at the end keep the record's present element or order.
bool CWtSeries::ApplyItem(CWtSeriesRangeInfo& record, const std::string& text)
{
    std::vector<std::string> parts;
    const std::size_t first = text.find(':');
    parts.push_back(text.substr(0, first));
    if (first != std::string::npos) {
        const std::size_t second = text.find(':', first + 1);
        parts.push_back(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
        if (second != std::string::npos)
            parts.push_back(text.substr(second + 1));
    }
    record.Function = GetFunctionKey(parts[0]);
    // An unknown function is an error only if text was given, so ":" followed by an element passes
    // with an empty function.
    if (!parts[0].empty() && record.Function.empty()) {
        ErrorMessage = "Functionの指定が間違っています。";
        return false;
    }
    if (parts.size() > 1) {
        record.Element = GetElementKey(parts[1]);
        if (!parts[0].empty() && record.Element.empty()) {
            ErrorMessage = "Elementの指定が間違っています。";
            return false;
        }
    }
    if (parts.size() > 2)
        record.Order = GetOrderKey(parts[2]);
    // The name is rebuilt from the keys, so it carries the standard display texts and not the
    // row's spelling.
    if (!record.Function.empty())
        record.SetItemName(GetFunctionText(record.Function), GetElementText(record.Element), GetOrderText(record.Order));
    return true;
}

void CWtSeries::ApplyLimit(CWtSeriesRangeInfo& record, const std::string& text, bool upper)
{
    // "12.50" gives two decimals, while "12" has no point and keeps the record's present number.
    const int decimals = TextDecimals(text, record.RangeFlp);
    const double value = std::atof(text.c_str());
    const int scaled = SaturatedInt(RoundToDigits(value, decimals));
    if (upper) {
        record.WtRangeMax = value;
        record.RangeMax = scaled;
    } else {
        record.WtRangeMin = value;
        record.RangeMin = scaled;
    }
    // The next limit without a point takes over these decimals: after a minimum of "0.00", a
    // maximum of "10" is scaled with two.
    record.RangeFlp = decimals;
    // The function's unit replaces the old one; a unit field later in the row overrides it again.
    record.Unit = GetRangeUnit(record.Function, std::string());
    record.Scale = 0;
}
