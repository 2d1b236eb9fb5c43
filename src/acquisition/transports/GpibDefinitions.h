#pragma once
// The values and entry-point types of the GPIB library "GPIB-32", shared by
// the binding and by whatever library stands in its place.

// Status word bits.
constexpr int GPIB_ERR = 0x8000;
constexpr int GPIB_TIMO = 0x4000;
constexpr int GPIB_END = 0x2000;
constexpr int GPIB_CMPL = 0x0100;

// Error numbers.
constexpr int GPIB_EDVR = 0;
constexpr int GPIB_ENOL = 2;
constexpr int GPIB_EARG = 4;
constexpr int GPIB_EABO = 6;
constexpr int GPIB_ENEB = 7;

// Time-out codes of ibdev and ibtmo.
constexpr int T300ms = 10;
constexpr int T1s = 11;
constexpr int T3s = 12;
constexpr int T10s = 13;
constexpr int T30s = 14;
constexpr int T100s = 15;

// End mode of Send: EOI with the last byte.
constexpr int GPIB_DABEND = 2;
// Terminations of Receive and RcvRespMsg: EOI only, or the byte itself.
constexpr int GPIB_STOPEND = 0x100;
constexpr int GPIB_STOP_ON_LF = 0x0A;

extern "C" {
using GpibIbdevEntry = int(int board, int primaryAddress, int secondaryAddress, int timeout, int eoi, int eos);
using GpibDescriptorEntry = int(int descriptor);
using GpibDescriptorValueEntry = int(int descriptor, int value);
using GpibSendEntry = void(int board, int address, const void* bytes, long count, int endMode);
using GpibReceiveEntry = void(int board, int address, void* buffer, long count, int termination);
using GpibRcvRespMsgEntry = void(int board, void* buffer, long count, int termination);
using GpibSendCmdsEntry = void(int board, const void* commands, long count);
using GpibBoardEntry = void(int board);
}
