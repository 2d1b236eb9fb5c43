#pragma once
// A SMARTDAC+ driver on a serial line that is a script: what the unit sends
// is the script's bytes, what the driver sends is kept. No port is opened, so
// the driver's own reply loops and deadlines run as on a real line. A flooding
// unit sends the script's last line again and again once the script is out.

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacContext.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "smartdac_line_loops/ByteStepClock.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace zmofuzz {

class ScriptedSmartDaq : public CSmartDaq {
public:
    static constexpr int kSerialLine = 1;
    // The read time-out a serial line's open sets, and what the greeting may
    // take from then: the driver's four time-outs of a reply.
    static constexpr int kSerialTimeoutSeconds = 1;
    static constexpr DWORD kGreetingAllowanceMs = 4 * kSerialTimeoutSeconds * 1000;
    // The most any one reply may take: the longest table, every line at its
    // full size. A driver reading on past it has a loop no line bound ends.
    static constexpr std::size_t kMaxReplyBytes = (SmartDacContext::kRecords + SmartDacContext::kMathChannels
                                                      + SmartDacContext::kComChannels + 2 * SmartDacProtocol::kReplySlack)
        * (SmartDacProtocol::kQueryLineSize + 1);

    ScriptedSmartDaq(std::string script, bool flood, ByteStepClock& clock)
        : m_script(std::move(script))
        , m_flood(flood ? LastLine(m_script) : std::string())
        , m_clock(clock)
    {
        Context().CommType = kSerialLine;
        SetUserName("admin");
        SetUserId("id7");
        SetPassword("secret");
    }

    bool OpenLine() override
    {
        SetTimeout(kSerialTimeoutSeconds);
        Context().Deadline.Start(m_clock.TickMilliseconds(), kGreetingAllowanceMs, Context().Rs232cBaudRate);
        m_replyBytes = 0;
        return true;
    }
    void CloseLine() override { }
    int Send(const std::string& text) override
    {
        m_sent.push_back(text);
        m_replyBytes = 0;
        // With no port open the driver's own send only restarts the reply's deadline.
        return CSmartDaq::Send(text) < 0 ? -1 : static_cast<int>(text.size());
    }
    int ReceiveBytes(char* buffer, int count) override
    {
        // A read after the reply's deadline passed is a loop the deadline does not bound.
        if (Context().Deadline.RemainingMs(m_clock.TickMilliseconds()) == 0)
            std::abort();
        int taken = 0;
        while (taken < count && NextByte(buffer[taken]))
            ++taken;
        m_replyBytes += static_cast<std::size_t>(taken);
        if (m_replyBytes > kMaxReplyBytes)
            std::abort();
        m_clock.BytesSent(taken);
        return taken > 0 ? taken : -1;
    }

    const std::vector<std::string>& Sent() const { return m_sent; }

private:
    // The last line with its line end, or the unended text after the last one.
    static std::string LastLine(const std::string& script)
    {
        if (script.size() < 2)
            return script;
        const std::size_t before = script.rfind('\n', script.size() - 2);
        return before == std::string::npos ? script : script.substr(before + 1);
    }

    bool NextByte(char& byte)
    {
        if (m_next < m_script.size()) {
            byte = m_script[m_next++];
            return true;
        }
        if (m_flood.empty())
            return false;
        byte = m_flood[m_floodNext];
        m_floodNext = (m_floodNext + 1) % m_flood.size();
        return true;
    }

    const std::string m_script;
    const std::string m_flood;
    ByteStepClock& m_clock;
    std::size_t m_next = 0;
    std::size_t m_floodNext = 0;
    std::size_t m_replyBytes = 0;
    std::vector<std::string> m_sent;
};

} // namespace zmofuzz
