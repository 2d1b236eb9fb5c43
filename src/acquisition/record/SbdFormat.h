#pragma once
// The byte layout of the ".SBD" data file: a 28-byte header, the measurement
// settings as settings text, fixed-size records and, when the header says so,
// the current settings again behind the records. Little-endian, no padding.

#include "win/kernel/WinTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little, "the data file is read and written in place");

#pragma pack(push, 1)
struct SBD_HEADER {
    std::int16_t Version;
    std::int32_t DataOffset;
    std::int32_t RecordSize;
    std::uint8_t SettingsLocation;
    std::uint8_t Reserved;
    std::int32_t RecordCount;
    std::int16_t Year;
    std::int16_t Month;
    std::int16_t Day;
    std::int16_t Hour;
    std::int16_t Minute;
    std::int16_t Second;
};

struct SBD_RECORD_HEAD {
    std::int32_t Seconds;
    std::int16_t Milliseconds;
    std::uint32_t Status;
};
#pragma pack(pop)

static_assert(offsetof(SBD_HEADER, Version) == 0);
static_assert(offsetof(SBD_HEADER, DataOffset) == 2);
static_assert(offsetof(SBD_HEADER, RecordSize) == 6);
static_assert(offsetof(SBD_HEADER, SettingsLocation) == 10);
static_assert(offsetof(SBD_HEADER, Reserved) == 11);
static_assert(offsetof(SBD_HEADER, RecordCount) == 12);
static_assert(offsetof(SBD_HEADER, Year) == 16);
static_assert(offsetof(SBD_HEADER, Month) == 18);
static_assert(offsetof(SBD_HEADER, Day) == 20);
static_assert(offsetof(SBD_HEADER, Hour) == 22);
static_assert(offsetof(SBD_HEADER, Minute) == 24);
static_assert(offsetof(SBD_HEADER, Second) == 26);
static_assert(sizeof(SBD_HEADER) == 28);

static_assert(offsetof(SBD_RECORD_HEAD, Seconds) == 0);
static_assert(offsetof(SBD_RECORD_HEAD, Milliseconds) == 4);
static_assert(offsetof(SBD_RECORD_HEAD, Status) == 6);
static_assert(sizeof(SBD_RECORD_HEAD) == 10);

constexpr int kSbdHeaderSize = sizeof(SBD_HEADER);
constexpr int kSbdRecordHeadSize = sizeof(SBD_RECORD_HEAD);
constexpr std::int16_t kSbdVersion = 4102;
constexpr std::int16_t kSbdOldestVersion = 3000;
// Records of this version hold seconds since the start time.
constexpr std::int16_t kSbdRelativeTimeVersion = 3000;
constexpr std::uint8_t kSbdSettingsInFront = 0;
constexpr std::uint8_t kSbdSettingsBehindRecords = 1;
// Status bit of the first record appended after a file was reopened.
constexpr std::uint32_t kSbdReopenedMark = 0x8000;
// A settings text shorter than this holds no settings.
constexpr std::size_t kSbdMinimumSettingsText = 100;
// The largest record: the head and the values of 3000 channels of 9 bytes.
constexpr int kSbdMaxRecordSize = kSbdRecordHeadSize + 27000;
// No settings text of the format comes near this; a larger one is a damaged file.
constexpr std::int64_t kSbdMaxSettingsText = 64 * 1024 * 1024;

// Sections and keys of the settings text.
extern const char* const kSbdConditionSection; // "1.基本条件"
extern const char* const kSbdChannelSectionBase; // "3.チャネル設定"
extern const char* const kSbdFormulaSection; // "4.演算式"
extern const char* const kSbdFormulaCountKey; // "FormulaMax"
extern const char* const kSbdCurrentFileVersion; // "4.1.0.2"

bool IsAcceptedSbdVersion(int version);

// The channel's section: "%s_%04d" in current files, "%s_%03d" when the
// condition's "FileVersion" is another one; number counted from 1.
std::string SbdChannelSection(int number, bool currentLayout = true);
// Version-3000 files: measured channel i in "%s_%03d", computed channel j in "%s_5%03d".
std::string SbdOldComputedChannelSection(int number);
std::string SbdFormulaKey(int index);

// Year to second of the header from a time (local time).
void SetSbdHeaderTime(SBD_HEADER& header, INT64 time);
// The header's start time as local time with automatic daylight saving; -1
// when the six fields form no valid time.
INT64 GetSbdHeaderTime(const SBD_HEADER& header);

// Seconds of a version-3000 record (relative to the start time) as the 32-bit
// time every reader of the record sees.
int SbdRelativeRecordTime(std::int32_t seconds, INT64 startTime);

// A record head read from bytes, and written to bytes.
SBD_RECORD_HEAD LoadSbdRecordHead(const void* record);
void StoreSbdRecordHead(void* record, const SBD_RECORD_HEAD& head);
