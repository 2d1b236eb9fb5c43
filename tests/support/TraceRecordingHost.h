#pragma once
// The program as the driver tests give it: the trace switch and the trace
// lines kept for comparison, or waited for. Installed for its life; a family's
// test host adds its family's host interface beside it.

#include "drivers/common/CDriverHost.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace zmotest {

class TraceRecordingHost : public virtual CDriverHost {
public:
    explicit TraceRecordingHost(bool traceOn = true)
        : trace(traceOn)
    {
        SetDriverHost(this);
    }
    ~TraceRecordingHost() { SetDriverHost(nullptr); }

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
    std::string Printed()
    {
        std::lock_guard<std::mutex> guard(lock);
        return printed;
    }

    bool trace;

private:
    std::mutex lock;
    std::condition_variable changed;
    std::string printed;
};

} // namespace zmotest
