#pragma once
// The Extended MEMOBUS register read (MFC 0x20, SFC 0x09) of MP-series
// controllers over TCP, from bytes alone.

#include "win/kernel/WinTypes.h"

namespace CPMPPlcProtocol {

constexpr int kRequestBytes = 22;
constexpr int kReplyHeadBytes = 20;
// The highest register number the 16-bit start field can name.
constexpr int kLastRegister = 0xFFFF;

// The request for count registers from start, multi-byte fields low byte first.
void BuildRegisterReadRequest(BYTE* buffer, int start, int count);
// The exact length of the reply to a read of count registers.
int ReplyBytes(int count);
// The count registers of a reply, low byte first; false for a reply that is
// not exactly the length a read of count registers gives (nothing stored).
bool ReadReplyRegisters(const BYTE* reply, int length, int count, WORD* registers);

} // namespace CPMPPlcProtocol
