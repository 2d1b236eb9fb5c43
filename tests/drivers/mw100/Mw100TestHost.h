#pragma once
// The program as the MW100 driver's tests give it: the trace switch and the
// trace lines kept for comparison. Installed for its life.

#include "drivers/common/CDriverHost.h"

#include <mutex>
#include <string>

namespace zmotest {

class Mw100TestHost : public CDriverHost {
public:
    Mw100TestHost() { SetDriverHost(this); }
    ~Mw100TestHost() { SetDriverHost(nullptr); }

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

    bool trace = false;

private:
    std::mutex lock;
    std::string printed;
};

} // namespace zmotest
