#include "drivers/dx_plc/CCPMPPlc.h"

#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "drivers/dx_plc/CPMPPlcProtocol.h"
#include "drivers/dx_plc/ControllerWordScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// A scaled word that does not fit 16 bits reads as no valid reading.
constexpr WORD kInvalid16 = 0x7FFF;

WORD ScaledWord(const CPMPPlcRangeInfo& r, WORD raw)
{
    long long word = 0;
    if (!ScaleControllerWord(r, static_cast<std::int16_t>(raw), 16, word))
        return kInvalid16;
    return static_cast<WORD>(static_cast<std::int16_t>(word));
}

// A late reply or two to earlier requests are passed over before the one asked for.
constexpr int kMaxPassedReplies = 2;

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
    const BYTE serial = c.NextSerial++;
    CPMPPlcProtocol::BuildRegisterReadRequest(c.Request, start, count, serial);
    reply.resize(static_cast<std::size_t>(CPMPPlcProtocol::ReplyBytes(count)));
    if (c.Socket.Send(reinterpret_cast<const char*>(c.Request), CPMPPlcProtocol::kRequestBytes) < 0)
        return false;
    BYTE* head = reply.data();
    for (int passed = 0;; ++passed) {
        if (c.Socket.ReceiveBytes(reinterpret_cast<char*>(head), CPMPPlcProtocol::kReplyHeadBytes) < 0)
            return false;
        const CPMPPlcProtocol::ReplyHead seen = CPMPPlcProtocol::CheckReplyHead(head, serial, count);
        if (seen == CPMPPlcProtocol::ReplyHead::Matches)
            break;
        // Junk, or replies to other requests beyond a late one or two: the
        // stream is out of step, and the scan fails so the line is opened anew.
        if (seen == CPMPPlcProtocol::ReplyHead::NotAReply || passed == kMaxPassedReplies) {
            WriteLog("MP: the reply to registers %d (%d) does not answer the request\n", start, count);
            return false;
        }
        if (!PassOverReply(CPMPPlcProtocol::ReplyLength(head) - CPMPPlcProtocol::kReplyHeadBytes))
            return false;
    }
    const int data = static_cast<int>(reply.size()) - CPMPPlcProtocol::kReplyHeadBytes;
    return data == 0 || c.Socket.ReceiveBytes(reinterpret_cast<char*>(head + CPMPPlcProtocol::kReplyHeadBytes), data) >= 0;
}

// The data of a reply to another request, read off the line.
bool CCPMPPlc::PassOverReply(int bytes)
{
    std::vector<char> data(static_cast<std::size_t>(std::max(bytes, 0)));
    return data.empty() || m_context->Socket.ReceiveBytes(data.data(), bytes) >= 0;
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
