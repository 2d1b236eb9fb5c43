#pragma once
// A SMARTDAC+ driver on a serial line that is a script: what the unit sends
// is the script's bytes, what the driver sends is kept. No port is opened, so
// the driver's own reply loops and deadlines run as on a real line.

#include "drivers/smartdac/CSmartDaq.h"
#include "smartdac_line_loops/ByteStepClock.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace zmofuzz {

class ScriptedSmartDaq : public CSmartDaq {
public:
    static constexpr int kSerialLine = 1;
    // What the greeting may take from the moment the line opens.
    static constexpr DWORD kGreetingAllowanceMs = 4000;

    ScriptedSmartDaq(std::string script, ByteStepClock& clock)
        : m_script(std::move(script))
        , m_clock(clock)
    {
        Context().CommType = kSerialLine;
        SetUserName("admin");
        SetUserId("id7");
        SetPassword("secret");
    }

    bool OpenLine() override
    {
        Context().Deadline.Start(m_clock.TickMilliseconds(), kGreetingAllowanceMs, Context().Rs232cBaudRate);
        return true;
    }
    void CloseLine() override { }
    int Send(const std::string& text) override
    {
        m_sent.push_back(text);
        // With no port open the driver's own send only restarts the reply's deadline.
        return CSmartDaq::Send(text) < 0 ? -1 : static_cast<int>(text.size());
    }
    int ReceiveBytes(char* buffer, int count) override
    {
        // A read after the reply's deadline passed is a loop the deadline does not bound.
        if (Context().Deadline.RemainingMs(m_clock.TickMilliseconds()) == 0)
            std::abort();
        const int taken = static_cast<int>(std::min<std::size_t>(count, m_script.size() - m_next));
        if (taken <= 0)
            return -1;
        std::copy_n(m_script.data() + m_next, taken, buffer);
        m_next += static_cast<std::size_t>(taken);
        m_clock.BytesSent(taken);
        return taken;
    }

    const std::vector<std::string>& Sent() const { return m_sent; }

private:
    const std::string m_script;
    ByteStepClock& m_clock;
    std::size_t m_next = 0;
    std::vector<std::string> m_sent;
};

} // namespace zmofuzz
