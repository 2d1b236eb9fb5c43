#include "acquisition/record/SbdFormat.h"

#include "core/TextUtility.h"

#include <cstring>
#include <ctime>

const char* const kSbdConditionSection = "1.基本条件";
const char* const kSbdChannelSectionBase = "3.チャネル設定";
const char* const kSbdFormulaSection = "4.演算式";
const char* const kSbdFormulaCountKey = "FormulaMax";
const char* const kSbdCurrentFileVersion = "4.1.0.2";

bool IsAcceptedSbdVersion(int version)
{
    return version >= kSbdOldestVersion && version <= kSbdVersion;
}

std::string SbdChannelSection(int number, bool currentLayout)
{
    return FormatText(currentLayout ? "%s_%04d" : "%s_%03d", kSbdChannelSectionBase, number);
}

std::string SbdOldComputedChannelSection(int number)
{
    return FormatText("%s_5%03d", kSbdChannelSectionBase, number);
}

std::string SbdFormulaKey(int index)
{
    return FormatText("%04dFormula", index);
}

void SetSbdHeaderTime(SBD_HEADER& header, INT64 time)
{
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm local {};
    localtime_r(&value, &local);
    header.Year = static_cast<std::int16_t>(local.tm_year + 1900);
    header.Month = static_cast<std::int16_t>(local.tm_mon + 1);
    header.Day = static_cast<std::int16_t>(local.tm_mday);
    header.Hour = static_cast<std::int16_t>(local.tm_hour);
    header.Minute = static_cast<std::int16_t>(local.tm_min);
    header.Second = static_cast<std::int16_t>(local.tm_sec);
}

namespace {

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// The conversion normalises fields out of range (month 13 becomes January),
// so the fields are checked first and the day must survive the round trip.
INT64 GetSbdHeaderTime(const SBD_HEADER& header)
{
    if (!InRange(header.Month, 1, 12) || !InRange(header.Day, 1, 31) || !InRange(header.Hour, 0, 23)
        || !InRange(header.Minute, 0, 59) || !InRange(header.Second, 0, 59) || header.Year < 1970)
        return -1;
    const INT64 time = MakeTime64(header.Year, header.Month, header.Day, header.Hour, header.Minute, header.Second, -1);
    if (time < 0)
        return -1;
    SBD_HEADER check {};
    SetSbdHeaderTime(check, time);
    return check.Day == header.Day && check.Month == header.Month ? time : -1;
}

// Computed in 64 bits: a damaged start time must not overflow; the sum is
// taken modulo 2^32 as the record's 32-bit time field would hold it.
int SbdRelativeRecordTime(std::int32_t seconds, INT64 startTime)
{
    return static_cast<int>(static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(startTime) + static_cast<std::uint64_t>(static_cast<INT64>(seconds))));
}

SBD_RECORD_HEAD LoadSbdRecordHead(const void* record)
{
    SBD_RECORD_HEAD head;
    std::memcpy(&head, record, sizeof head);
    return head;
}

void StoreSbdRecordHead(void* record, const SBD_RECORD_HEAD& head)
{
    std::memcpy(record, &head, sizeof head);
}
