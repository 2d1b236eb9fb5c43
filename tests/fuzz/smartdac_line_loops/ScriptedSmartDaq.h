#pragma once
// A SMARTDAC+ driver whose unit is a script. On the serial line what the unit
// sends is the script's bytes and no port is opened, so the driver's own reply
// loops and deadlines run as on a real line. On the TCP line the driver's own
// socket code connects to a scripted unit on the loopback address. Either way
// what the driver sends is kept, and every read is held to the reply's
// deadline and longest length.

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacContext.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "smartdac_line_loops/ByteStepClock.h"
#include "smartdac_line_loops/UnitScript.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace zmofuzz {

class ScriptedSmartDaq : public CSmartDaq {
public:
    static constexpr int kTcpLine = 0;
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

    // On a serial line that is the script.
    ScriptedSmartDaq(UnitScript script, ByteStepClock& clock)
        : m_script(std::move(script))
        , m_clock(clock)
    {
        Context().CommType = kSerialLine;
        SetCredentials();
    }
    // On TCP to a scripted unit at the loopback port.
    ScriptedSmartDaq(int port, ByteStepClock& clock)
        : m_clock(clock)
    {
        Context().CommType = kTcpLine;
        SetIPAddress("127.0.0.1");
        SetPort(port);
        SetCredentials();
    }

    bool OpenLine() override
    {
        m_replyBytes = 0;
        if (!m_script)
            return CSmartDaq::OpenLine();
        SetTimeout(kSerialTimeoutSeconds);
        Context().Deadline.Start(m_clock.TickMilliseconds(), kGreetingAllowanceMs, Context().Rs232cBaudRate);
        return true;
    }
    void CloseLine() override
    {
        if (!m_script)
            CSmartDaq::CloseLine();
    }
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
        const int taken = m_script ? TakeScriptBytes(buffer, count) : CSmartDaq::ReceiveBytes(buffer, count);
        if (taken <= 0)
            return -1;
        m_replyBytes += static_cast<std::size_t>(taken);
        if (m_replyBytes > kMaxReplyBytes)
            std::abort();
        m_clock.BytesSent(taken);
        return taken;
    }

    const std::vector<std::string>& Sent() const { return m_sent; }

private:
    void SetCredentials()
    {
        SetUserName("admin");
        SetUserId("id7");
        SetPassword("secret");
    }

    int TakeScriptBytes(char* buffer, int count)
    {
        int taken = 0;
        while (taken < count && m_script->NextByte(buffer[taken]))
            ++taken;
        return taken;
    }

    std::optional<UnitScript> m_script;
    ByteStepClock& m_clock;
    std::size_t m_replyBytes = 0;
    std::vector<std::string> m_sent;
};

} // namespace zmofuzz
