#include "drivers/dx_plc/CCPMPPlc.h"

#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "drivers/dx_plc/CPMPPlcProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// A scaled word that does not fit 16 bits reads as no valid reading.
constexpr WORD kInvalid16 = 0x7FFF;

WORD ScaledWord(const CPMPPlcRangeInfo& r, WORD raw)
{
    const double x = static_cast<std::int16_t>(raw);
    const double v = Interpolate(x, r.RangeMin, r.RangeMax, r.ScaleMin, r.ScaleMax);
    const double stored = std::round(v * std::pow(10.0, std::max(r.ScalePoint, 0)));
    if (!(stored >= INT16_MIN && stored <= INT16_MAX))
        return kInvalid16;
    return static_cast<WORD>(static_cast<std::int16_t>(stored));
}

int DivideUp(int value, int by)
{
    return (value + by - 1) / by;
}

} // namespace

bool CCPMPPlc::Open()
{
    CPMPPlcContext& c = *m_context;
    ErrorCode = 0;
    RebuildChannels();
    if (!c.Socket.Connect(IPAddress, c.PortNo, CTSocket::Stream))
        return false;
    Connected = 1;
    return true;
}

bool CCPMPPlc::ReadRegisters(int start, int count, std::vector<BYTE>& reply)
{
    CPMPPlcContext& c = *m_context;
    CPMPPlcProtocol::BuildRegisterReadRequest(c.Request, start, count);
    reply.resize(static_cast<std::size_t>(CPMPPlcProtocol::ReplyBytes(count)));
    return c.Socket.Send(reinterpret_cast<const char*>(c.Request), CPMPPlcProtocol::kRequestBytes) >= 0
        && c.Socket.ReceiveBytes(reinterpret_cast<char*>(reply.data()), static_cast<int>(reply.size())) >= 0;
}

bool CCPMPPlc::ReadBlock(int start, int count, std::vector<WORD>& registers)
{
    const int most = m_context->WordMax;
    registers.clear();
    if (start < 0 || start + count - 1 > CPMPPlcProtocol::kLastRegister) {
        WriteLog("MP: registers %d to %d cannot be addressed\n", start, start + count - 1);
        return false;
    }
    std::vector<BYTE> reply;
    for (int done = 0; done < count; done += most) {
        const int part = std::min(most, count - done);
        std::vector<WORD> values(static_cast<std::size_t>(part));
        if (!ReadRegisters(start + done, part, reply)
            || !CPMPPlcProtocol::ReadReplyRegisters(reply.data(), static_cast<int>(reply.size()), part, values.data()))
            return false;
        registers.insert(registers.end(), values.begin(), values.end());
    }
    return true;
}

int CCPMPPlc::WriteWordChannels(const std::vector<WORD>& registers, LOGGER_SAMPLE& sample)
{
    const int count = std::min(static_cast<int>(registers.size()), CPMPPlcContext::kRecords);
    for (int n = 0; n < count; ++n)
        sample.WriteValue(2 * n, ScaledWord(m_context->Records[n], registers[n]));
    return count;
}

int CCPMPPlc::WriteBitChannels(const std::vector<WORD>& registers, int first, LOGGER_SAMPLE& sample)
{
    int n = first;
    for (WORD raw : registers) {
        for (int bit = 0; bit < kBitsPerRegister; ++bit)
            sample.WriteValue(2 * n++, static_cast<WORD>((raw >> bit) & 1));
    }
    return n - first;
}

int CCPMPPlc::ReadSample(LOGGER_SAMPLE& sample)
{
    if (Connected == 0)
        return 0;
    const CPMPPlcContext& c = *m_context;
    std::vector<WORD> registers;
    if (!ReadBlock(std::atoi(c.StartRegName.c_str()), c.GetWordNum, registers))
        return -1;
    const int words = WriteWordChannels(registers, sample);
    if (!ReadBlock(std::atoi(c.StartRegName2.c_str()) / 10, DivideUp(c.GetWordNum2, kBitsPerRegister), registers))
        return -1;
    return words + WriteBitChannels(registers, words, sample);
}
