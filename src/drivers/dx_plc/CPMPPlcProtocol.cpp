#include "drivers/dx_plc/CPMPPlcProtocol.h"

#include <cstring>

namespace CPMPPlcProtocol {

namespace {

void PutWord(BYTE* at, int value)
{
    at[0] = static_cast<BYTE>(value & 0xFF);
    at[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

} // namespace

void BuildRegisterReadRequest(BYTE* buffer, int start, int count)
{
    std::memset(buffer, 0, kRequestBytes);
    buffer[0] = 0x11;
    PutWord(buffer + 6, kRequestBytes);
    PutWord(buffer + 12, 10);
    buffer[14] = 0x20;
    buffer[15] = 0x09;
    buffer[16] = 0x10;
    PutWord(buffer + 18, start);
    PutWord(buffer + 20, count);
}

int ReplyBytes(int count)
{
    return kReplyHeadBytes + 2 * count;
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
