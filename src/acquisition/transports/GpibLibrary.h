#pragma once
// The binding of the GPIB library "GPIB-32", loaded by name on first use.
// Every call answers its own status, read from the library's status words
// right after it, so no caller sees another thread's status. The binding takes
// no lock around the calls: its callers hold the bus guard for a whole exchange.

#include "acquisition/transports/GpibDefinitions.h"

#include <atomic>

struct GpibResult {
    int sta = GPIB_ERR;
    int err = GPIB_EDVR;
    long cnt = 0;

    bool Failed() const { return (sta & GPIB_ERR) != 0; }
};

class GpibLibrary {
public:
    // The descriptor of the device, or -1, goes to `device`.
    static GpibResult ibdev(int board, int primaryAddress, int secondaryAddress, int timeout, int eoi, int eos,
        int& device);
    static GpibResult ibclr(int descriptor);
    static GpibResult ibeot(int descriptor, int value);
    static GpibResult ibonl(int descriptor, int value);
    static GpibResult ibsre(int descriptor, int value);
    static GpibResult ibtmo(int descriptor, int value);
    static GpibResult Send(int board, int address, const void* bytes, long count, int endMode);
    static GpibResult Receive(int board, int address, void* buffer, long count, int termination);
    static GpibResult RcvRespMsg(int board, void* buffer, long count, int termination);
    static GpibResult SendCmds(int board, const void* commands, long count);
    static GpibResult SendIFC(int board);

    // The status of the last call of any thread: for the console printing only.
    static std::atomic<int> ibsta;
    static std::atomic<int> iberr;
    static std::atomic<long> ibcntl;

    // Frees the library; the next call loads it again (tests).
    static void Reset();
};
