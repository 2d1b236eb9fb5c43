#include "app/services/CChannelListServices.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/CRegistryProfile.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/CListCtrlEx.h"

#include <algorithm>
#include <iterator>

namespace {

struct ColumnSpec {
    const char* title;
    int id;
    int format;
};

constexpr int C = LVCFMT_CENTER;
constexpr int L = LVCFMT_LEFT;
constexpr int R = LVCFMT_RIGHT;

const ColumnSpec kColumns[] = {
    { "CHNo", 0, C },
    { "チャネル名称", 1, L },
    { "ﾀｸﾞNo", 2, C },
    { "ｽｷｬﾅCH", 3, C },
    { "タイプ", 4, C },
    { "レンジ", 5, C },
    { "入力最小", 6, C },
    { "入力最大", 7, C },
    { "ｽｹｰﾙ", 8, C },
    { "出力最小", 9, C },
    { "出力最大", 10, C },
    { "単位", 11, C },
    { "ｱﾗｰﾑ1", 12, C },
    { "設定値", 13, R },
    { "ﾋｽﾃﾘｼｽ", 14, R },
    { "ﾘﾚｰ", 15, C },
    { "ｱﾗｰﾑ2", 16, C },
    { "設定値", 17, R },
    { "ﾋｽﾃﾘｼｽ", 18, R },
    { "ﾘﾚｰ", 19, C },
    { "ｱﾗｰﾑ3", 20, C },
    { "設定値", 21, R },
    { "ﾋｽﾃﾘｼｽ", 22, R },
    { "ﾘﾚｰ", 23, C },
    { "ｱﾗｰﾑ4", 24, C },
    { "設定値", 25, R },
    { "ﾋｽﾃﾘｼｽ", 26, R },
    { "ﾘﾚｰ", 27, C },
    { "小数桁数", 31, C },
};

const char* const kTitleColumn = "チャネル名称";
constexpr int kTitleDefaultWidth = 240;
constexpr int kFillerWidth = 500;

// Row cells by column position.
enum Cell {
    kNumber,
    kTitle,
    kTag,
    kScannerChannel,
    kType,
    kRange,
    kInputMin,
    kInputMax,
    kScaling,
    kOutputMin,
    kOutputMax,
    kUnit,
    kFirstAlarm,
};

// The scaling kinds of the SMARTDAC+ range records, 1 to 6.
const char* const kSmartDacScalings[] = { "Delta", "Scale", "Sqrt", "LogT1", "LogT2", "LogT3" };
const char* const kDataTypeNames[] = { "S", "S", "L", "L", "F", "D", "B", "I64", "B" };

bool IsSmartDacKind(int kind)
{
    return kind == 17 || kind == 18;
}

std::string Fixed(double value, int decimals)
{
    return FormatText("%.*f", decimals, value);
}

void ClearCells(CListCtrlEx& list, int row, int first)
{
    for (int column = first; column <= CChannelListServices::kDecimalsColumn; ++column)
        list.SetCellText(row, column, std::string());
}

void WriteAlarmCells(CListCtrlEx& list, int row, int level, const std::string& kind, const std::string& value,
    const std::string& hysteresis, const std::string& relay)
{
    const int first = kFirstAlarm + level * 4;
    list.SetCellText(row, first, kind);
    list.SetCellText(row, first + 1, value);
    list.SetCellText(row, first + 2, hysteresis);
    list.SetCellText(row, first + 3, relay);
}

std::string ScalingText(CV4Logger& driver, int kind, int channel)
{
    if (!driver.IsChannelScaled(channel))
        return "OFF";
    if (!IsSmartDacKind(kind))
        return "ON";
    const CRangeInfo* record = driver.GetRangeInfo(channel);
    const int scaling = record ? record->Scale : 0;
    return scaling >= 1 && scaling <= static_cast<int>(std::size(kSmartDacScalings)) ? kSmartDacScalings[scaling - 1]
                                                                                     : "ON";
}

int ChannelCountOf(CV4Logger* driver)
{
    return driver ? driver->GetChannelMax() + driver->GetCalcChannelMax() : 0;
}

// The set's channels with count channels of an instrument replaced by
// newCount, at the instrument's first channel.
void ResizeInstrumentChannels(CConditionInfoAll& set, int first, int oldCount, int newCount)
{
    const int total = set.GetChannelCount(0);
    std::vector<CDispChannelInfo> records(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i)
        set.CopyChannelTo(i, records[static_cast<std::size_t>(i)]);
    const auto at = records.begin() + std::min(first + std::min(oldCount, newCount), total);
    if (newCount > oldCount)
        records.insert(at, static_cast<std::size_t>(newCount - oldCount), CDispChannelInfo());
    else
        records.erase(at, at + std::min(oldCount - newCount, static_cast<int>(records.end() - at)));
    set.SetChannelCounts(set.GetChannelCount(CConditionInfoAll::kMeasuredChannels) + newCount - oldCount,
        set.GetChannelCount(CConditionInfoAll::kCalculationChannels));
    for (std::size_t i = 0; i < records.size(); ++i)
        set.SetChannel(static_cast<int>(i), records[i]);
}

} // namespace

void CChannelListServices::GetChannelListHeader(std::vector<std::string>& titles)
{
    titles.clear();
    m_titles.clear();
    m_ids.clear();
    for (const ColumnSpec& column : kColumns) {
        titles.emplace_back(column.title);
        m_titles.emplace_back(column.title);
        m_ids.push_back(column.id);
    }
}

void CChannelListServices::LoadChannelListWidths(CListCtrlEx& list, CRegistryProfile& profile)
{
    std::vector<std::string> titles;
    GetChannelListHeader(titles);
    int position = 0;
    for (const ColumnSpec& column : kColumns) {
        const int fallback = std::string(column.title) == kTitleColumn ? kTitleDefaultWidth : 0;
        list.AddColumn(
            column.title, profile.GetProfileInt(kWidthSection, column.title, fallback), position++, column.format);
    }
    list.AddColumn(" ", kFillerWidth, position, LVCFMT_LEFT);
}

void CChannelListServices::GetChannelListRow(
    const CConditionInfoAll& set, const CAllLogger& loggers, CListCtrlEx& list, int row) const
{
    const CDispChannelInfo* channel = set.GetChannel(row);
    if (!channel)
        return;
    list.SetCellText(row, kNumber, FormatText("%3d", channel->SequenceChannelNo + 1));
    list.SetCellText(row, kTitle, channel->Title);
    list.SetCellText(row, kTag, channel->TagNo);
    list.SetCellText(row, kScannerChannel, channel->GetChannelNoName());
    if (row < set.GetChannelCount(CConditionInfoAll::kMeasuredChannels))
        WriteInstrumentCells(set, loggers, list, row);
    else
        WriteCalculationCells(set, list, row);
    list.SetCellText(row, kDecimalsColumn, std::string());
}

void CChannelListServices::WriteInstrumentCells(
    const CConditionInfoAll&, const CAllLogger& loggers, CListCtrlEx& list, int row) const
{
    int logger = -1;
    int channel = 0;
    loggers.FindChannel(row, logger, channel);
    CV4Logger* driver = logger >= 0 ? loggers.GetLogger(logger) : nullptr;
    // A rewritten row keeps none of its former texts.
    if (!driver) {
        ClearCells(list, row, kType);
        return;
    }
    const std::string type = driver->GetChannelMode(channel);
    list.SetCellText(row, kType, type);
    if (type == "SKIP") {
        ClearCells(list, row, kRange);
        return;
    }
    list.SetCellText(row, kRange, driver->GetChannelRange(channel));
    const int rangeDecimals = driver->GetChannelRangeDecimals(channel);
    list.SetCellText(row, kInputMin, Fixed(driver->GetChannelRangeMin(channel), rangeDecimals));
    list.SetCellText(row, kInputMax, Fixed(driver->GetChannelRangeMax(channel), rangeDecimals));

    const bool scaled = driver->IsChannelScaled(channel);
    const int scaleDecimals = driver->GetChannelScaleDecimals(channel);
    list.SetCellText(row, kScaling, ScalingText(*driver, loggers.GetLoggerKind(logger), channel));
    std::string outputMin;
    std::string outputMax;
    if (scaled) {
        const bool exponent = driver->GetChannelScaleMode(channel) > 3;
        const double minimum = driver->GetChannelScaleMin(channel);
        const double maximum = driver->GetChannelScaleMax(channel);
        outputMin = exponent ? FormatText("%1.2E", minimum) : Fixed(minimum, scaleDecimals);
        outputMax = exponent ? FormatText("%1.2E", maximum) : Fixed(maximum, scaleDecimals);
    }
    list.SetCellText(row, kOutputMin, outputMin);
    list.SetCellText(row, kOutputMax, outputMax);
    list.SetCellText(row, kUnit, driver->GetChannelUnit(channel));

    const int alarmDecimals = scaled ? scaleDecimals : rangeDecimals;
    for (int level = 0; level < kAlarmColumnLevels; ++level) {
        const int kind = driver->GetChannelAlarmType(channel, level);
        if (kind == 0) {
            WriteAlarmCells(list, row, level, "OFF", "", "", "");
            continue;
        }
        WriteAlarmCells(list, row, level, driver->GetAlarmKindText(kind),
            Fixed(driver->GetChannelAlarmValue(channel, level), alarmDecimals),
            Fixed(driver->GetChannelAlarmHysteresis(channel, level), alarmDecimals),
            driver->GetChannelAlarmRelay(channel, level));
    }
}

void CChannelListServices::WriteCalculationCells(const CConditionInfoAll& set, CListCtrlEx& list, int row) const
{
    const CDispChannelInfo& channel = *set.GetChannel(row);
    list.SetCellText(row, kType, "演算");
    const bool named = channel.DataType >= 0 && channel.DataType < static_cast<int>(std::size(kDataTypeNames));
    list.SetCellText(row, kRange, named ? kDataTypeNames[channel.DataType] : " -- ");
    const int decimals = channel.GetDecimals();
    list.SetCellText(row, kInputMin, Fixed(channel.Min, decimals));
    list.SetCellText(row, kInputMax, Fixed(channel.Max, decimals));
    list.SetCellText(row, kScaling, std::string());
    list.SetCellText(row, kOutputMin, std::string());
    list.SetCellText(row, kOutputMax, std::string());
    list.SetCellText(row, kUnit, channel.DispUnit);
    for (int level = 0; level < kAlarmColumnLevels; ++level) {
        const std::size_t at = static_cast<std::size_t>(level);
        const int kind = channel.AlarmKind[at];
        if (kind == 0) {
            WriteAlarmCells(list, row, level, "OFF", "", "", "");
            continue;
        }
        WriteAlarmCells(list, row, level, kind == 1 ? "High" : "Low", Fixed(channel.AlarmValue[at], decimals),
            Fixed(channel.AlarmHist[at], decimals), channel.AlarmRelayNo[at]);
    }
}

void CChannelListServices::RefreshChannelListRows(
    CConditionInfoAll& set, CAllLogger& loggers, CListCtrlEx& list, int row) const
{
    int logger = -1;
    int channel = 0;
    loggers.FindChannel(row, logger, channel);
    const int kind = logger >= 0 ? loggers.GetLoggerKind(logger) : 0;
    if (kind != 8 && kind != 11)
        return;
    int first = 0;
    for (int i = 0; i < logger; ++i)
        first += ChannelCountOf(loggers.GetLogger(i));
    CV4Logger* driver = loggers.GetLogger(logger);
    const int oldCount = ChannelCountOf(driver);
    driver->RecountChannels();
    const int newCount = ChannelCountOf(driver);
    if (newCount != oldCount)
        ResizeInstrumentChannels(set, first, oldCount, newCount);
    loggers.FillConditionChannels(set, false);
    if (newCount == oldCount)
        return;
    const int total = set.GetChannelCount(0);
    for (int i = 0; i < total; ++i)
        GetChannelListRow(set, loggers, list, i);
    for (int i = list.GetItemCount() - 1; i >= total; --i)
        list.DeleteItem(i);
}

void CChannelListServices::RefreshRowsAfterAcChannel(
    const CConditionInfoAll& set, const CAllLogger& loggers, CListCtrlEx& list, int row) const
{
    int logger = -1;
    int channel = 0;
    loggers.FindChannel(row, logger, channel);
    CV4Logger* driver = logger >= 0 ? loggers.GetLogger(logger) : nullptr;
    if (!driver || driver->GetChannelMode(channel) != "AC")
        return;
    const int measured = set.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    for (int i = row + 1; i < measured; ++i)
        GetChannelListRow(set, loggers, list, i);
}
