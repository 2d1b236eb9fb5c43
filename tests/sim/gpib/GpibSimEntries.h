#pragma once
// The stand-in GPIB library's own entry points for tests, looked up from the
// loaded library so that tests and the binding share one bus.

class GpibSimInstrument;

extern "C" {
// Empties the bus: instruments, descriptors, injected errors, checks and the log.
using GpibSimResetEntry = void();
// Attaches an instrument (not owned) at a primary address; false for a bad board or address.
using GpibSimAttachEntry = int(int board, int address, GpibSimInstrument* instrument);
using GpibSimDetachEntry = void(int board, int address);
// The next call of the named function fails with ERR and this error number.
using GpibSimFailNextEntry = void(const char* function, int error);
using GpibSimOpenDescriptorsEntry = int();
// Reads on a board by another thread than the one of the last Send or SendCmds.
using GpibSimViolationsEntry = int(int board);
// The time-out code last set on a board or device descriptor; -1 for none.
using GpibSimTimeoutCodeEntry = int(int descriptor);
// Copies the log (one line per call) into the buffer and answers its whole length.
using GpibSimReadLogEntry = long(char* buffer, long size);
}
