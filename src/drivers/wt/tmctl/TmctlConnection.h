#pragma once
// One connection of the library: its line, its reply reader, its time-out and
// the code of its last failure. Calls on it are serialised by its own lock.

#include "drivers/wt/tmctl/TmctlAbi.h"
#include "drivers/wt/tmctl/TmctlLink.h"
#include "drivers/wt/tmctl/TmctlReader.h"

#include <mutex>
#include <string>

namespace tmctl {

class TmctlConnection {
public:
    TmctlConnection()
        : m_reader(m_link)
    {
    }

    // Opens the line, and on an account address logs in.
    int Open(const TmctlAddress& address);

    int Send(const std::string& text);
    int Receive(char* buffer, int size, int* length);
    int ReceiveBlockHeader(int* length);
    int ReceiveBlockData(char* buffer, int asked, int* received, int* end);
    int SetTimeout(int units);
    int SetTerm(int eos, int eot);
    // Records a code given without touching the line (injected faults).
    int Fail(int code);
    int LastError();

private:
    int LogIn(const TmctlAddress& address);
    int Result(int code);
    int TimeoutMs() const { return m_timeoutUnits * 10; }

    std::mutex m_lock;
    TmctlLink m_link;
    TmctlReader m_reader;
    int m_timeoutUnits = DefaultTimeoutUnits;
    int m_lastError = 0;
};

} // namespace tmctl
