#include "sim/dx_plc/DxSimFifo.h"

#include <cstdint>
#include <ctime>

namespace zmosim {

namespace {

void PutWord(std::string& bytes, unsigned value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void PutDoubleWord(std::string& bytes, unsigned value)
{
    PutWord(bytes, value & 0xFFFF);
    PutWord(bytes, value >> 16);
}

std::string Stamp(long long clockMs)
{
    const std::time_t seconds = static_cast<std::time_t>(clockMs / 1000);
    std::tm t {};
    localtime_r(&seconds, &t);
    std::string bytes;
    for (int part : { t.tm_year + 1900 - 2000, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec })
        bytes += static_cast<char>(part);
    PutWord(bytes, static_cast<unsigned>(clockMs % 1000));
    PutWord(bytes, 0);
    return bytes;
}

} // namespace

DxSimFifo::Recorded DxSimFifo::MakeBlock() const
{
    Recorded block;
    block.bytes = Stamp(clockMs);
    block.sent.timeMs = clockMs;
    for (const DxSimChannel& channel : channels) {
        if (channel.skipped)
            continue;
        block.bytes += static_cast<char>(channel.math ? 1 : 0);
        block.bytes += '\0';
        block.bytes += static_cast<char>(channel.alarms[0] | channel.alarms[1] << 4);
        block.bytes += static_cast<char>(channel.alarms[2] | channel.alarms[3] << 4);
        if (channel.math) {
            const std::uint32_t word = channel.noData ? 0x80028002u : static_cast<std::uint32_t>(channel.value);
            PutDoubleWord(block.bytes, word);
            block.sent.values.push_back(static_cast<std::int32_t>(word));
        } else {
            const std::uint16_t word = channel.noData ? 0x8002u : static_cast<std::uint16_t>(channel.value);
            PutWord(block.bytes, word);
            block.sent.values.push_back(static_cast<std::int16_t>(word));
        }
    }
    return block;
}

void DxSimFifo::RecordScan()
{
    m_newest = MakeBlock();
    m_blocks.push_back(m_newest);
    clockMs += scanIntervalMs;
    for (DxSimChannel& channel : channels)
        channel.value += channel.step;
}

void DxSimFifo::Reset()
{
    CatchUp();
    m_blocks.clear();
}

void DxSimFifo::CatchUp()
{
    if (!clock)
        return;
    const long long now = clock();
    while (clockMs <= now)
        RecordScan();
}

std::string DxSimFifo::Answer(const std::vector<Recorded>& blocks)
{
    const std::size_t size = blocks.empty() ? 10 : blocks.front().bytes.size();
    std::string bytes = "EB\r\n";
    PutDoubleWord(bytes, static_cast<unsigned>(4 + blocks.size() * size));
    bytes += std::string(4, '\0');
    PutWord(bytes, static_cast<unsigned>(blocks.size()));
    PutWord(bytes, static_cast<unsigned>(size));
    for (const Recorded& block : blocks) {
        bytes += block.bytes;
        sent.push_back(block.sent);
    }
    return bytes + "\r\n";
}

std::string DxSimFifo::FifoAnswer()
{
    CatchUp();
    const std::vector<Recorded> blocks(m_blocks.begin(), m_blocks.end());
    m_blocks.clear();
    return Answer(blocks);
}

std::string DxSimFifo::NewestAnswer()
{
    CatchUp();
    if (m_newest.bytes.empty())
        return Answer({});
    return Answer({ m_newest });
}

std::string DxSimFifo::CheckAnswer() const
{
    std::string bytes = "EA\r\n";
    int number = 0;
    for (const DxSimChannel& channel : channels) {
        ++number;
        if (channel.skipped)
            bytes += "S " + std::to_string(number) + "\r\n";
        else
            bytes += (channel.math ? "D " : "N ") + std::to_string(number) + "," + std::to_string(channel.decimals) + "\r\n";
    }
    return bytes + "EN\r\n";
}

} // namespace zmosim
