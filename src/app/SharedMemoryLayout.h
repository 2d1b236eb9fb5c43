#pragma once
// The block of shared memory through which the server program and a monitor
// instance follow the measurement. Little-endian, byte-packed, texts are
// zero-terminated cp932.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::int32_t kSharedMemoryLayoutSize = 0x4C6EFA;
constexpr std::size_t kSharedMemoryMappingSize = 0x4C72FA;
constexpr std::size_t kSharedMemoryRingBytes = 5000000;
constexpr int kSharedMemoryDecimalsCount = 3000;

// Bits of the status word, set for the server program.
constexpr std::uint32_t kSharedStatusBegun = 0x1;
constexpr std::uint32_t kSharedStatusEnded = 0x2;
constexpr std::uint32_t kSharedStatusStartFailed = 0x4;
constexpr std::uint32_t kSharedStatusNewDataFile = 0x8;
constexpr std::uint32_t kSharedStatusMessageHistory = 0x10;

// A ring record that was not written to the data file carries this status bit.
constexpr std::uint32_t kRingRecordNotSaved = 0x40000000;

#pragma pack(push, 1)
struct SharedMemoryLayout {
    std::int32_t sizeWord;
    std::int32_t started;
    char conditionName[256];
    std::int32_t measuredChannelCount;
    std::int32_t calculationChannelCount;
    std::int64_t startTime;
    std::int32_t ringWriteIndex;
    std::int32_t storedRecordCount;
    std::int32_t writtenRecordCount;
    std::uint32_t status;
    char dataFolder[260];
    char programFolder[260];
    char dataFileName[260];
    std::int32_t recordSize;
    std::uint8_t ring[kSharedMemoryRingBytes];
    std::int32_t ringCapacity;
    char operatorPassword[2062];
    std::int16_t channelDecimals[kSharedMemoryDecimalsCount];
};
#pragma pack(pop)

static_assert(offsetof(SharedMemoryLayout, sizeWord) == 0x000);
static_assert(offsetof(SharedMemoryLayout, started) == 0x004);
static_assert(offsetof(SharedMemoryLayout, conditionName) == 0x008);
static_assert(offsetof(SharedMemoryLayout, measuredChannelCount) == 0x108);
static_assert(offsetof(SharedMemoryLayout, calculationChannelCount) == 0x10C);
static_assert(offsetof(SharedMemoryLayout, startTime) == 0x110);
static_assert(offsetof(SharedMemoryLayout, ringWriteIndex) == 0x118);
static_assert(offsetof(SharedMemoryLayout, storedRecordCount) == 0x11C);
static_assert(offsetof(SharedMemoryLayout, writtenRecordCount) == 0x120);
static_assert(offsetof(SharedMemoryLayout, status) == 0x124);
static_assert(offsetof(SharedMemoryLayout, dataFolder) == 0x128);
static_assert(offsetof(SharedMemoryLayout, programFolder) == 0x22C);
static_assert(offsetof(SharedMemoryLayout, dataFileName) == 0x330);
static_assert(offsetof(SharedMemoryLayout, recordSize) == 0x434);
static_assert(offsetof(SharedMemoryLayout, ring) == 0x438);
static_assert(offsetof(SharedMemoryLayout, ringCapacity) == 0x4C4F78);
static_assert(offsetof(SharedMemoryLayout, operatorPassword) == 0x4C4F7C);
static_assert(offsetof(SharedMemoryLayout, channelDecimals) == 0x4C578A);
static_assert(sizeof(SharedMemoryLayout) == kSharedMemoryLayoutSize);
static_assert(sizeof(SharedMemoryLayout) + 1024 == kSharedMemoryMappingSize);
