#pragma once
// One scan of one instrument as its driver delivers it. Drivers write it from
// instrument data blocks and the engine reads it back by position, so the
// layout is fixed to the byte (checked below).

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct LOGGER_SAMPLE {
    static constexpr int kValueAreaSize = 19200;
    static constexpr int kAlarmAreaSize = 19200;
    static constexpr int kAlarmLevels = 8;
    static constexpr int kAlarmChannels = kAlarmAreaSize / kAlarmLevels;

    std::int32_t time; // seconds since 1970 in the program's local time
    std::int16_t milliseconds;
    std::int16_t count16; // selects the layout of the value area
    std::int16_t count32;
    std::int16_t countFloat;
    std::int32_t reserved;
    BYTE values[kValueAreaSize];
    BYTE alarms[kAlarmAreaSize];

    void Clear() { std::memset(this, 0, sizeof(*this)); }

    // A scan that stands for a read the instrument did not answer: its
    // channels are recorded as no data. The mark lives in the unused head word.
    static constexpr std::int32_t kNoDataMark = 0x41444F4E;
    void MarkNoData() { reserved = kNoDataMark; }
    bool IsNoData() const { return reserved == kNoDataMark; }

    // Counted layout: count16 16-bit values, then count32 4-byte slots, then
    // countFloat floats; -1 in count16 stands for none. Every other count16
    // selects the typed layout, one value per channel by its data type.
    bool IsCountedLayout() const { return count16 > 0 || count16 == -1; }

    // The counts of the counted layout as they can be read: negative counts
    // read as none, and counts that would run past the value area are cut
    // to what it holds.
    struct Counts {
        int values16 = 0;
        int values32 = 0;
        int valuesFloat = 0;
    };
    Counts GetCountedLayout() const;

    // Bounded reads and writes of the value area at a byte offset; a value
    // that does not lie wholly inside the area is not touched (reads give false).
    template <class T> bool ReadValue(int offset, T& value) const
    {
        if (!FitsValueArea(offset, sizeof(T)))
            return false;
        std::memcpy(&value, values + offset, sizeof(T));
        return true;
    }
    template <class T> bool WriteValue(int offset, T value)
    {
        if (!FitsValueArea(offset, sizeof(T)))
            return false;
        std::memcpy(values + offset, &value, sizeof(T));
        return true;
    }

    // State of alarm level 0-7 of the n-th channel of the instrument; 0 for a
    // channel or level outside the alarm area.
    BYTE GetAlarmState(int channel, int level) const;
    void SetAlarmState(int channel, int level, BYTE state);
    // The states of levels 0-7 of the n-th channel, null outside the alarm area.
    const BYTE* GetAlarmStates(int channel) const;

    static bool FitsValueArea(int offset, std::size_t width)
    {
        return offset >= 0 && static_cast<std::size_t>(offset) + width <= static_cast<std::size_t>(kValueAreaSize);
    }
};
#pragma pack(pop)

static_assert(sizeof(LOGGER_SAMPLE) == 38416);
static_assert(offsetof(LOGGER_SAMPLE, time) == 0);
static_assert(offsetof(LOGGER_SAMPLE, milliseconds) == 4);
static_assert(offsetof(LOGGER_SAMPLE, count16) == 6);
static_assert(offsetof(LOGGER_SAMPLE, count32) == 8);
static_assert(offsetof(LOGGER_SAMPLE, countFloat) == 10);
static_assert(offsetof(LOGGER_SAMPLE, reserved) == 12);
static_assert(offsetof(LOGGER_SAMPLE, values) == 16);
static_assert(offsetof(LOGGER_SAMPLE, alarms) == 19216);
