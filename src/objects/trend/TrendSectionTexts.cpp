#include "objects/trend/TrendSectionTexts.h"

#include "acquisition/files/CDataMem.h"
#include "core/TextUtility.h"
#include "objects/trend/SectionStatistics.h"
#include "ui/frame/ElapsedTimeText.h"

#include <ctime>

namespace {

constexpr int kMillisecondIntervals = 1000;
constexpr char kNoValue[] = "-----";
constexpr char kBadValue[] = "*****";

bool IsSet(INT64 point)
{
    return point >= 0;
}

bool ShowsMilliseconds(int interval)
{
    return interval < kMillisecondIntervals;
}

INT64 PointTimeMs(CDataMem& store, INT64 point)
{
    int milliseconds = 0;
    const INT64 seconds = store.GetRecordTime(point, &milliseconds);
    return seconds * 1000 + milliseconds;
}

std::string NumberText(double value, int decimals)
{
    return FormatText("%.*f", decimals, value);
}

} // namespace

std::string SectionPointTimeText(CDataMem* store, INT64 point, int interval)
{
    if (store == nullptr || !IsSet(point))
        return ShowsMilliseconds(interval) ? "****/**/** **:**:**.***" : "****/**/** **:**:**";
    int milliseconds = 0;
    const std::tm local = LocalTimeOf(store->GetRecordTime(point, &milliseconds));
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return ShowsMilliseconds(interval) ? FormatText("%s.%03d", text, milliseconds) : std::string(text);
}

std::string SectionElapsedText(CDataMem* store, INT64 pointA, INT64 pointB, int interval)
{
    const bool milliseconds = ShowsMilliseconds(interval);
    if (store == nullptr || !IsSet(pointA) || !IsSet(pointB))
        return milliseconds ? "****:**:**.***" : "****:**:**";
    return ElapsedTimeText(PointTimeMs(*store, pointB) - PointTimeMs(*store, pointA), milliseconds);
}

std::string SectionValueText(CDataMem* store, INT64 point, int channel, int decimals)
{
    if (store == nullptr || !IsSet(point))
        return kNoValue;
    if (store->GetStatus(point, channel) != 0)
        return kBadValue;
    return NumberText(store->GetValue(point, channel), decimals);
}

std::string SectionDifferenceText(CDataMem* store, INT64 pointA, INT64 pointB, int channel, int decimals)
{
    if (store == nullptr || !IsSet(pointA) || !IsSet(pointB))
        return kNoValue;
    if (store->GetStatus(pointA, channel) != 0 || store->GetStatus(pointB, channel) != 0)
        return kBadValue;
    return NumberText(store->GetValue(pointB, channel) - store->GetValue(pointA, channel), decimals);
}

std::vector<std::string> SectionStatisticTexts(const SectionStatistics& statistics, int entry, int decimals)
{
    if (!statistics.HasValues(entry))
        return std::vector<std::string>(6, kNoValue);
    return {
        NumberText(statistics.GetMinimum(entry), decimals),
        NumberText(statistics.GetMaximum(entry), decimals),
        NumberText(statistics.GetPeakToPeak(entry), decimals),
        NumberText(statistics.GetMean(entry), decimals),
        NumberText(statistics.GetRms(entry), decimals),
        NumberText(statistics.GetStandardDeviation(entry), decimals),
    };
}
