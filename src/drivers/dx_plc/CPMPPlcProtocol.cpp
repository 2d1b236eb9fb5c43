#include "drivers/dx_plc/CPMPPlcProtocol.h"

#include <cstring>

namespace CPMPPlcProtocol {

namespace {

constexpr BYTE kRegisterReadFunction = 0x20;
constexpr BYTE kRegisterReadSubfunction = 0x09;

void PutWord(BYTE* at, int value)
{
    at[0] = static_cast<BYTE>(value & 0xFF);
    at[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

} // namespace

void BuildRegisterReadRequest(BYTE* buffer, int start, int count, BYTE serial)
{
    std::memset(buffer, 0, kRequestBytes);
    buffer[0] = 0x11;
    buffer[1] = serial;
    PutWord(buffer + 6, kRequestBytes);
    PutWord(buffer + 12, 10);
    buffer[14] = kRegisterReadFunction;
    buffer[15] = kRegisterReadSubfunction;
    buffer[16] = 0x10;
    PutWord(buffer + 18, start);
    PutWord(buffer + 20, count);
}

int ReplyBytes(int count)
{
    return kReplyHeadBytes + 2 * count;
}

int ReplyLength(const BYTE* head)
{
    return head[6] | (head[7] << 8);
}

ReplyHead CheckReplyHead(const BYTE* head, BYTE serial, int count)
{
    if (head[14] != kRegisterReadFunction || head[15] != kRegisterReadSubfunction)
        return ReplyHead::NotAReply;
    const int length = ReplyLength(head);
    if (length < kReplyHeadBytes || (length - kReplyHeadBytes) % 2 != 0)
        return ReplyHead::NotAReply;
    // The serial asked for with another length answers nothing that was asked.
    if (head[1] == serial)
        return length == ReplyBytes(count) ? ReplyHead::Matches : ReplyHead::NotAReply;
    return ReplyHead::OtherRequest;
}

bool ReadReplyRegisters(const BYTE* reply, int length, int count, WORD* registers)
{
    if (count < 0 || length != ReplyBytes(count))
        return false;
    for (int i = 0; i < count; ++i) {
        const BYTE* at = reply + kReplyHeadBytes + 2 * i;
        registers[i] = static_cast<WORD>(at[0] | (at[1] << 8));
    }
    return true;
}

} // namespace CPMPPlcProtocol
