#pragma once
// The program as the WT driver's tests give it: the trace switch, the trace
// lines kept for comparison and the running condition's sending switch.
// Installed for its life.

#include "drivers/wt/CWtSeriesHost.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace wttest {

class WtTestHost : public CWtSeriesHost {
public:
    WtTestHost() { SetWtSeriesHost(this); }
    ~WtTestHost() { SetWtSeriesHost(nullptr); }

    bool IsTraceOutput() override { return trace; }
    void PrintTrace(const std::string& text) override
    {
        std::lock_guard<std::mutex> guard(lock);
        printed += text;
        changed.notify_all();
    }
    // Whether the text was printed within the time.
    bool WaitForPrinted(const std::string& text, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(
            guard, std::chrono::milliseconds(timeoutMs), [&] { return printed.find(text) != std::string::npos; });
    }
    bool IsRangeSendingOn() override { return sendRanges; }
    int BuildOptions() override { return options; }
    bool IsMeasuring() override { return measuring; }
    bool CheckAdminMode() override
    {
        ++adminChecks;
        return admin;
    }
    std::vector<std::string> RelayNameList() override { return relays; }
    std::string Printed()
    {
        std::lock_guard<std::mutex> guard(lock);
        return printed;
    }

    bool trace = false;
    bool sendRanges = false;
    int options = kSingleInstrument;
    bool measuring = false;
    bool admin = true;
    int adminChecks = 0;
    std::vector<std::string> relays;

private:
    std::mutex lock;
    std::condition_variable changed;
    std::string printed;
};

} // namespace wttest
