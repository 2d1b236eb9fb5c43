#pragma once
// One instrument scan held at the size its instrument uses: the head of the
// scan record and the leading bytes of its value and alarm areas up to the
// last one that is not zero; every byte after them reads as zero. Copies share
// the bytes, which never change once held, so a scan goes from the reader to
// the ring without being copied again and a repeated scan costs no copy.

#include "acquisition/record/LOGGER_SAMPLE.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CHeldSample {
public:
    // The widest that one channel's value or alarm entry is in the record.
    static constexpr int kBytesPerChannel = 8;

    // How far a full record's areas may hold bytes that are not zero.
    struct Extent {
        int values = LOGGER_SAMPLE::kValueAreaSize;
        int alarms = LOGGER_SAMPLE::kAlarmAreaSize;
    };

    // A cleared scan.
    CHeldSample() = default;
    // What the first channels of a record use; the bytes past them are
    // neither read nor held.
    CHeldSample(const LOGGER_SAMPLE& sample, int channels);

    // The bytes of each area that hold the given channels.
    static int ValueBytesFor(int channels);
    static int AlarmBytesFor(int channels);
    // Clears the head and what the first channels use, so that a producer can
    // fill the record again without clearing all of it.
    static void ClearFor(LOGGER_SAMPLE& sample, int channels);

    std::int32_t GetTime() const { return m_head.time; }
    std::int16_t GetMilliseconds() const { return m_head.milliseconds; }
    void SetTime(std::int32_t seconds, std::int16_t milliseconds);
    // As LOGGER_SAMPLE's mark: the scan's channels carry no data.
    void MarkNoData() { m_head.reserved = LOGGER_SAMPLE::kNoDataMark; }
    bool IsNoData() const { return m_head.reserved == LOGGER_SAMPLE::kNoDataMark; }
    int GetValueLength() const { return m_valueLength; }
    int GetAlarmLength() const { return m_alarmLength; }

    // As the full record would read: false for a value outside the area.
    template <class T> bool ReadValue(int offset, T& value) const
    {
        if (!LOGGER_SAMPLE::FitsValueArea(offset, sizeof(T)))
            return false;
        BYTE bytes[sizeof(T)] = {};
        for (std::size_t n = 0; n < sizeof(T); ++n)
            bytes[n] = ValueByte(offset + static_cast<int>(n));
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }

    // Writes the whole record.
    void CopyTo(LOGGER_SAMPLE& sample) const;
    // Writes a record that is zero past extent, clearing only what the last
    // write left there, and gives its new extent.
    void CopyTo(LOGGER_SAMPLE& sample, Extent& extent) const;

private:
    struct Head {
        std::int32_t time;
        std::int16_t milliseconds;
        std::int16_t count16;
        std::int16_t count32;
        std::int16_t countFloat;
        std::int32_t reserved;
    };
    static_assert(sizeof(Head) == offsetof(LOGGER_SAMPLE, values));

    BYTE ValueByte(int offset) const { return offset < m_valueLength ? m_bytes[offset] : 0; }

    Head m_head {};
    std::uint16_t m_valueLength = 0;
    std::uint16_t m_alarmLength = 0;
    // The value bytes, then the alarm bytes.
    std::shared_ptr<const BYTE[]> m_bytes;
};
