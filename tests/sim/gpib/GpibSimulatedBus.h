#pragma once
// The simulated bus behind the stand-in GPIB library: boards by index, device
// descriptors, instruments by primary address, injected errors, the check of
// split exchanges and the call log.

#include "acquisition/transports/GpibDefinitions.h"

#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class GpibSimInstrument;

struct GpibSimStatus {
    int sta = GPIB_CMPL;
    int err = 0;
    long cnt = 0;
};

class GpibSimulatedBus {
public:
    static constexpr int kBoards = 4;
    static constexpr int kAddresses = 31;

    static GpibSimulatedBus& Instance();

    int Ibdev(int board, int address, int timeout, int eoi, GpibSimStatus& status);
    void Ibclr(int descriptor, GpibSimStatus& status);
    void Ibeot(int descriptor, int value, GpibSimStatus& status);
    void Ibonl(int descriptor, int value, GpibSimStatus& status);
    void Ibsre(int descriptor, int value, GpibSimStatus& status);
    void Ibtmo(int descriptor, int value, GpibSimStatus& status);
    void Send(int board, int address, const unsigned char* bytes, long count, int endMode, GpibSimStatus& status);
    void Receive(int board, int address, unsigned char* buffer, long count, int termination, GpibSimStatus& status);
    void RcvRespMsg(int board, unsigned char* buffer, long count, int termination, GpibSimStatus& status);
    void SendCmds(int board, const unsigned char* commands, long count, GpibSimStatus& status);
    void SendIFC(int board, GpibSimStatus& status);

    void Reset();
    bool Attach(int board, int address, GpibSimInstrument* instrument);
    void Detach(int board, int address);
    void FailNext(const std::string& function, int error);
    int OpenDescriptors() const;
    int Violations(int board) const;
    int TimeoutCode(int descriptor) const;
    std::string LogText() const;

private:
    struct Board {
        bool online = true;
        bool remoteEnable = false;
        int eoi = 1;
        int timeout = T10s;
        std::array<GpibSimInstrument*, kAddresses> instruments {};
        std::set<int> listeners;
        int talker = -1;
        bool sent = false;
        std::thread::id sender;
        int violations = 0;
    };
    struct Device {
        int board = 0;
        int address = 0;
        int timeout = T10s;
        int eoi = 1;
    };

    static constexpr int kFirstDevice = 32;
    static constexpr int kMaxDevices = 1024;
    static constexpr std::size_t kLogLines = 20000;

    bool Injected(const char* function, GpibSimStatus& status);
    Board* OnlineBoard(int board, GpibSimStatus& status);
    GpibSimInstrument* Instrument(Board& board, int address, GpibSimStatus& status);
    void Talk(Board& board, int address, unsigned char* buffer, long count, int termination, GpibSimStatus& status);
    void NoteSend(Board& board);
    void NoteRead(Board& board);
    void Log(const char* function, int board, int address, const std::string& detail, const GpibSimStatus& status);

    mutable std::mutex m_lock;
    std::array<Board, kBoards> m_boards;
    std::map<int, Device> m_devices;
    std::map<std::string, int> m_failures;
    std::deque<std::string> m_log;
};
