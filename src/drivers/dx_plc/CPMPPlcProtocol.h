#pragma once
// The Extended MEMOBUS register read (MFC 0x20, SFC 0x09) of MP-series
// controllers over TCP, from bytes alone.

#include "win/kernel/WinTypes.h"

namespace CPMPPlcProtocol {

constexpr int kRequestBytes = 22;
constexpr int kReplyHeadBytes = 20;
// The highest register number the 16-bit start field can name.
constexpr int kLastRegister = 0xFFFF;

// The request for count registers from start, multi-byte fields low byte
// first; the controller answers with the serial number of its request.
void BuildRegisterReadRequest(BYTE* buffer, int start, int count, BYTE serial = 0);
// The exact length of the reply to a read of count registers.
int ReplyBytes(int count);
// What the head of a reply says: the reply to the request of that serial
// and count; a register-read reply to a request of another serial (its
// length tells how many bytes to pass over); or no reply at all (junk, or
// the serial asked for with another length).
enum class ReplyHead { Matches, OtherRequest, NotAReply };
ReplyHead CheckReplyHead(const BYTE* head, BYTE serial, int count);
// The length a reply head gives for the whole reply.
int ReplyLength(const BYTE* head);

// The count registers of a reply, low byte first; false for a reply that is
// not exactly the length a read of count registers gives (nothing stored).
bool ReadReplyRegisters(const BYTE* reply, int length, int count, WORD* registers);

} // namespace CPMPPlcProtocol
