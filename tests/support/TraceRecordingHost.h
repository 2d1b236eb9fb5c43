#pragma once
// The program as the driver tests give it: the trace switch and the trace
// lines kept for comparison. Installed for its life.

#include "drivers/common/CDriverHost.h"

#include <mutex>
#include <string>

namespace zmotest {

class TraceRecordingHost : public CDriverHost {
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
    }
    std::string Printed()
    {
        std::lock_guard<std::mutex> guard(lock);
        return printed;
    }

    bool trace;

private:
    std::mutex lock;
    std::string printed;
};

} // namespace zmotest
