#include "app/shared/CDataListServices.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/ScanValues.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/CListCtrlEx.h"

#include <ctime>

namespace {

constexpr int kMillisecondsColumnWidth = 30;
constexpr INT64 kMillisecondsPerHour = 3600000;

const char* StatusText(int status)
{
    switch (status) {
    case kStatusSkipped:
        return "SKIP";
    case kStatusError:
        return "XXXXX";
    case kStatusNoData:
        return " --  ";
    case kStatusOver:
        return "*****";
    default:
        return "-****";
    }
}

} // namespace

bool CDataListServices::HasMilliseconds() const
{
    const CConditionInfo* record = m_condition ? m_condition->GetCondition() : nullptr;
    return !record || record->Interval < 1000;
}

int CDataListServices::SetDataListColumns(BOOL elapsed, CListCtrlEx& list) const
{
    int column = 0;
    list.AddColumn("  No  ", 0, column++, LVCFMT_RIGHT);
    if (!elapsed)
        list.AddColumn("   Date   ", 0, column++, LVCFMT_CENTER);
    if (HasMilliseconds()) {
        list.AddColumn("  Time  ", 0, column++, LVCFMT_CENTER);
        list.AddColumn("ms", kMillisecondsColumnWidth, column++, LVCFMT_CENTER);
    } else {
        list.AddColumn("  Time ", 0, column++, LVCFMT_CENTER);
    }
    return column;
}

std::string CDataListServices::GetDataListCellText(
    int column, BOOL elapsed, INT64 record, int fixedColumns, const std::vector<int>& channels) const
{
    if (!m_store || column < 0)
        return std::string();
    if (column < fixedColumns)
        return TimeText(column, elapsed, record);
    const std::size_t position = static_cast<std::size_t>(column - fixedColumns);
    return position < channels.size() ? ValueText(channels[position], record) : std::string();
}

std::string CDataListServices::TimeText(int column, BOOL elapsed, INT64 record) const
{
    if (column == 0)
        return FormatText("%lld ", static_cast<long long>(record + 1));
    const INT64 timeMs = m_store->GetRecordTimeMs(record);
    if (elapsed)
        return ElapsedText(column, timeMs);
    const std::tm local = LocalTimeOf(timeMs / 1000);
    if (column == 1)
        return FormatText("%4d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (column == 3 && HasMilliseconds())
        return FormatText("%03d", static_cast<int>(timeMs % 1000));
    return FormatText("%2d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
}

std::string CDataListServices::ElapsedText(int column, INT64 timeMs) const
{
    const INT64 start = m_condition ? m_condition->StartTime * 1000 : 0;
    const INT64 elapsed = timeMs - start;
    const long long magnitude = static_cast<long long>(elapsed < 0 ? -elapsed : elapsed);
    if (column == 1) {
        const std::string hours = FormatText("%s%lld", elapsed < 0 ? "-" : "", magnitude / kMillisecondsPerHour);
        return FormatText("%5s:%02lld:%02lld", hours.c_str(), magnitude / 60000 % 60, magnitude / 1000 % 60);
    }
    if (column == 2 && HasMilliseconds())
        return FormatText("%03lld", magnitude % 1000);
    return std::string();
}

std::string CDataListServices::ValueText(int channel, INT64 record) const
{
    const int status = m_store->GetStatus(record, channel);
    if (status != kStatusOrdinary)
        return StatusText(status);
    const int decimals = m_condition ? m_condition->GetDecimals(channel) : 0;
    return FormatText("%.*f", decimals, m_store->GetValue(record, channel));
}
