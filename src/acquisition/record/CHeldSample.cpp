#include "acquisition/record/CHeldSample.h"

#include <algorithm>

namespace {

// The length up to the last byte that is not zero.
int UsedLength(const BYTE* bytes, int length)
{
    while (length > 0 && bytes[length - 1] == 0)
        --length;
    return length;
}

} // namespace

CHeldSample::CHeldSample(const LOGGER_SAMPLE& sample, int channels)
{
    std::memcpy(&m_head, &sample, sizeof(m_head));
    const int values = UsedLength(sample.values, ValueBytesFor(channels));
    const int alarms = UsedLength(sample.alarms, AlarmBytesFor(channels));
    m_valueLength = static_cast<std::uint16_t>(values);
    m_alarmLength = static_cast<std::uint16_t>(alarms);
    if (values + alarms == 0)
        return;
    std::shared_ptr<BYTE[]> bytes = std::make_shared_for_overwrite<BYTE[]>(static_cast<std::size_t>(values + alarms));
    std::memcpy(bytes.get(), sample.values, static_cast<std::size_t>(values));
    std::memcpy(bytes.get() + values, sample.alarms, static_cast<std::size_t>(alarms));
    m_bytes = std::move(bytes);
}

int CHeldSample::ValueBytesFor(int channels)
{
    return std::clamp(channels, 0, LOGGER_SAMPLE::kValueAreaSize / kBytesPerChannel) * kBytesPerChannel;
}

int CHeldSample::AlarmBytesFor(int channels)
{
    return std::clamp(channels, 0, LOGGER_SAMPLE::kAlarmChannels) * LOGGER_SAMPLE::kAlarmLevels;
}

void CHeldSample::ClearFor(LOGGER_SAMPLE& sample, int channels)
{
    std::memset(&sample, 0, sizeof(Head));
    std::memset(sample.values, 0, static_cast<std::size_t>(ValueBytesFor(channels)));
    std::memset(sample.alarms, 0, static_cast<std::size_t>(AlarmBytesFor(channels)));
}

void CHeldSample::SetTime(std::int32_t seconds, std::int16_t milliseconds)
{
    m_head.time = seconds;
    m_head.milliseconds = milliseconds;
}

void CHeldSample::CopyTo(LOGGER_SAMPLE& sample) const
{
    Extent whole;
    CopyTo(sample, whole);
}

void CHeldSample::CopyTo(LOGGER_SAMPLE& sample, Extent& extent) const
{
    std::memcpy(&sample, &m_head, sizeof(m_head));
    const BYTE* bytes = m_bytes.get();
    if (m_valueLength > 0)
        std::memcpy(sample.values, bytes, m_valueLength);
    if (extent.values > m_valueLength)
        std::memset(sample.values + m_valueLength, 0, static_cast<std::size_t>(extent.values - m_valueLength));
    if (m_alarmLength > 0)
        std::memcpy(sample.alarms, bytes + m_valueLength, m_alarmLength);
    if (extent.alarms > m_alarmLength)
        std::memset(sample.alarms + m_alarmLength, 0, static_cast<std::size_t>(extent.alarms - m_alarmLength));
    extent.values = m_valueLength;
    extent.alarms = m_alarmLength;
}
