#include "drivers/mx100/standin/MxDataBuffer.h"

#include "drivers/mx100/DaqmxApi.h"
#include "drivers/mx100/DaqmxRecords.h"

#include <cstring>

namespace mxstandin {

namespace {

bool ReadRecordBytes(const std::string& token, std::string& bytes)
{
    if (token.empty() || token.size() % 2 == 0)
        return false;
    bytes.resize((token.size() - 1) / 2);
    return ReadRecordToken(token, bytes.data(), bytes.size());
}

void WriteCursor(void* cursor, std::int32_t record, std::int32_t position)
{
    daqmx::WriteInt32(cursor, 0, record);
    daqmx::WriteInt32(cursor, 4, position);
}

int EndWith(int* end, bool last, int result)
{
    if (end != nullptr)
        *end = last ? daqmx::data::kLastChannel : 0;
    return result;
}

} // namespace

bool MxDataBuffer::TakeRecords(const std::vector<std::string>& tokens)
{
    m_records.clear();
    m_nextRecord = 0;
    if (tokens.size() % kWireRecordTokens != 0)
        return false;
    for (std::size_t t = 0; t < tokens.size(); t += kWireRecordTokens) {
        long long seconds = 0;
        long long milliseconds = 0;
        Record record;
        if (!ReadIntToken(tokens[t], seconds) || !ReadIntToken(tokens[t + 1], milliseconds)
            || !ReadRecordBytes(tokens[t + 2], record.Channels) || record.Channels.size() % kWireChannelSize != 0) {
            m_records.clear();
            return false;
        }
        record.Seconds = static_cast<std::int32_t>(seconds);
        record.Milliseconds = static_cast<std::int16_t>(milliseconds);
        m_records.push_back(std::move(record));
    }
    return true;
}

bool MxDataBuffer::TakeInfo(const std::vector<std::string>& tokens)
{
    m_nextInfo = 0;
    m_info.clear();
    if (tokens.size() == 1 && ReadRecordBytes(tokens[0], m_info) && m_info.size() % kWireInfoSize == 0)
        return true;
    m_info.clear();
    return false;
}

int MxDataBuffer::NextTime(void* cursor, void* time, int* end)
{
    if (cursor == nullptr || time == nullptr)
        return EndWith(end, true, daqmx::kBadArgument);
    if (m_nextRecord >= m_records.size()) {
        WriteCursor(cursor, -1, -1);
        return EndWith(end, true, daqmx::kOk);
    }
    const Record& record = m_records[m_nextRecord];
    std::memset(time, 0, daqmx::data::kTimeSize);
    daqmx::WriteInt32(time, daqmx::data::kTimeSeconds, record.Seconds);
    daqmx::WriteInt16(time, daqmx::data::kTimeMilliseconds, record.Milliseconds);
    WriteCursor(cursor, static_cast<std::int32_t>(m_nextRecord), 0);
    ++m_nextRecord;
    return EndWith(end, m_nextRecord == m_records.size(), daqmx::kOk);
}

int MxDataBuffer::NextChannel(void* cursor, void* channel, void* data, int* end)
{
    if (cursor == nullptr || channel == nullptr || data == nullptr)
        return EndWith(end, true, daqmx::kBadArgument);
    std::memset(channel, 0, daqmx::data::kChannelSize);
    std::memset(data, 0, daqmx::data::kDataSize);
    const std::int32_t index = daqmx::ReadInt32(cursor, 0);
    const std::int32_t position = daqmx::ReadInt32(cursor, 4);
    if (index < 0 || static_cast<std::size_t>(index) >= m_records.size() || position < 0)
        return EndWith(end, true, daqmx::kBadArgument);
    const std::string& channels = m_records[static_cast<std::size_t>(index)].Channels;
    const std::size_t count = channels.size() / kWireChannelSize;
    if (static_cast<std::size_t>(position) >= count)
        return EndWith(end, true, daqmx::kBadArgument);
    const char* wire = channels.data() + static_cast<std::size_t>(position) * kWireChannelSize;
    daqmx::WriteInt16(data, daqmx::data::kValue, daqmx::ReadInt16(wire, 0));
    for (int level = 0; level < daqmx::kAlarmLevels; ++level) {
        const auto l = static_cast<std::size_t>(level);
        daqmx::WriteInt32(channel, daqmx::data::kChannelAlarmTypes + daqmx::data::kChannelAlarmStride * l,
            static_cast<unsigned char>(wire[kWireAlarmTypes + l]));
        daqmx::WriteInt32(data, daqmx::data::kAlarmOn + 4 * l, static_cast<unsigned char>(wire[kWireAlarmOn + l]));
    }
    WriteCursor(cursor, index, position + 1);
    return EndWith(end, static_cast<std::size_t>(position) + 1 == count, daqmx::kOk);
}

int MxDataBuffer::NextInfo(void* info, int* end)
{
    if (info == nullptr)
        return EndWith(end, true, daqmx::kBadArgument);
    std::memset(info, 0, daqmx::data::kInfoSize);
    const std::size_t count = m_info.size() / kWireInfoSize;
    if (m_nextInfo >= count) {
        daqmx::WriteInt32(info, daqmx::data::kInfoIndex, -1);
        return EndWith(end, true, daqmx::kBadArgument);
    }
    const char* wire = m_info.data() + m_nextInfo * kWireInfoSize;
    daqmx::WriteInt32(info, daqmx::data::kInfoFifo, daqmx::ReadInt32(wire, 0));
    daqmx::WriteInt32(info, daqmx::data::kInfoIndex, daqmx::ReadInt32(wire, 4));
    ++m_nextInfo;
    return EndWith(end, m_nextInfo == count, daqmx::kOk);
}

} // namespace mxstandin
