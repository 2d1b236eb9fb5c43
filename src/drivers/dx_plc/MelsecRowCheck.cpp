#include "drivers/dx_plc/MelsecRowCheck.h"

#include "core/TextUtility.h"
#include "drivers/common/RowCheckRules.h"

#include <cctype>
#include <cstdlib>

namespace {

using RowCheckRules::CellNumber;
using RowCheckRules::FitsAtDecimals;
using RowCheckRules::SameText;

// Column kinds of the channel list.
enum ColumnKind {
    kRangeMin = 6,
    kRangeMax = 7,
    kScaleMin = 9,
    kScaleMax = 10,
    kUnit = 11,
    kAlarm1Kind = 12,
    kAlarm1Value = 13,
    kAlarm2Kind = 16,
    kAlarm2Value = 17,
    kDataType = 29,
    kDecimals = 30,
};

const char kScaleMessage[] = "スケール設定に誤りがあります。[%s]";
const char kAlarmValueMessage[] = "警報設定値に誤りがあります。[%s]";

} // namespace

MelsecRowCheck::MelsecRowCheck(const CMelsecRangeInfo& record)
    : m_row(record)
{
    m_scaleMin = m_row.GetScaleMin();
    m_scaleMax = m_row.GetScaleMax();
    m_decimals = m_row.GetScaleDecimals();
    for (int level = 0; level < kLevels; ++level)
        m_alarms[level] = m_row.GetAlarmValue(level);
    m_row.Scale = 1;
}

bool MelsecRowCheck::Apply(CRangeInfo& record, int firstColumn, const std::vector<std::string>& texts,
    const std::vector<int>& kinds, std::string& message)
{
    CMelsecRangeInfo start;
    start.CopyFrom(record);
    MelsecRowCheck check(start);
    if (!check.Run(firstColumn, texts, kinds)) {
        message = check.Message();
        return false;
    }
    record.CopyFrom(check.Record());
    return true;
}

bool MelsecRowCheck::Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& kinds)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const long long column = static_cast<long long>(firstColumn) + static_cast<long long>(i);
        if (column < 0 || column >= static_cast<long long>(kinds.size()))
            break;
        if (!Column(kinds[static_cast<std::size_t>(column)], texts[i]))
            return false;
    }
    return Finish();
}

bool MelsecRowCheck::Column(int kind, const std::string& text)
{
    switch (kind) {
    case kRangeMin:
    case kRangeMax:
        return RangeLimit(kind == kRangeMax, text);
    case kScaleMin:
    case kScaleMax:
        if (!text.empty())
            (kind == kScaleMin ? m_scaleMin : m_scaleMax) = CellNumber(text);
        return true;
    case kUnit:
        m_row.Unit = text;
        return true;
    case kAlarm1Kind:
    case kAlarm2Kind:
        return AlarmKind(kind == kAlarm1Kind ? 0 : 1, text);
    case kAlarm1Value:
    case kAlarm2Value:
        if (!text.empty())
            m_alarms[kind == kAlarm1Value ? 0 : 1] = CellNumber(text);
        return true;
    case kDataType:
        return DataType(text);
    case kDecimals:
        return Decimals(text);
    default:
        return true;
    }
}

bool MelsecRowCheck::RangeLimit(bool upper, const std::string& text)
{
    m_row.RangeFlp = 0;
    if (text.empty())
        return true;
    const double value = CellNumber(text);
    if (!FitsAtDecimals(value, 0))
        return Fail(upper ? "入力最大値設定に誤りがあります。[%s]" : "入力最小値設定に誤りがあります。[%s]", text);
    (upper ? m_row.RangeMax : m_row.RangeMin) = static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
    return true;
}

bool MelsecRowCheck::AlarmKind(int level, const std::string& text)
{
    static const char* const kKinds[] = { "OFF", "HIGH", "LOW" };
    for (int kind = 0; kind < 3; ++kind) {
        if (SameText(text, kKinds[kind])) {
            m_row.AlarmType[level] = kind;
            return true;
        }
    }
    return Fail("警報の設定に誤りがあります。[%s]", text);
}

bool MelsecRowCheck::DataType(const std::string& text)
{
    const int type = CMelsecRangeInfo::TypeOfName(text);
    if (type < 0)
        return Fail("データ型の設定に誤りがあります。[%s]", text);
    m_row.InputDataType = type;
    return true;
}

bool MelsecRowCheck::Decimals(const std::string& text)
{
    if (text.empty())
        return true;
    if (!std::isdigit(static_cast<unsigned char>(text.front())))
        return Fail("小数点以下の桁数の設定に誤りがあります。[%s]", text);
    m_decimals = std::atoi(text.c_str());
    return true;
}

bool MelsecRowCheck::Finish()
{
    if (!FitsAtDecimals(m_scaleMin, m_decimals))
        return Fail(kScaleMessage, FormatText("%g", m_scaleMin));
    if (!FitsAtDecimals(m_scaleMax, m_decimals))
        return Fail(kScaleMessage, FormatText("%g", m_scaleMax));
    for (int level = 0; level < kLevels; ++level) {
        if (!FitsAtDecimals(m_alarms[level], m_decimals))
            return Fail(kAlarmValueMessage, FormatText("%g", m_alarms[level]));
    }
    m_row.SetScaleDecimals(m_decimals);
    m_row.SetScaleMin(m_scaleMin);
    m_row.SetScaleMax(m_scaleMax);
    for (int level = 0; level < kLevels; ++level)
        m_row.SetAlarmValue(level, m_alarms[level]);
    return true;
}

bool MelsecRowCheck::Fail(const char* format, const std::string& text)
{
    m_message = FormatText(format, text.c_str());
    return false;
}
