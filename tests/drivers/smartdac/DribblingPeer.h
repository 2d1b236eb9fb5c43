#pragma once
// The far end of a SMARTDAC+ driver's line, driven by the clock the driver
// reads: each reading moves time on by 4 s and sends the next byte, so the
// unit sends one byte every 4 s without a real second passing.

#include "acquisition/record/CAcquisitionClock.h"
#include "win/io/Socket.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>

namespace zmotest {

class DribblingPeer : public CAcquisitionClock {
public:
    static constexpr DWORD kStepMs = 4000;

    // startMs: the calendar time the clock shows before the first step.
    DribblingPeer(std::string greeting, std::string dribbled, INT64 startMs = 0)
        : m_greeting(std::move(greeting))
        , m_dribbled(std::move(dribbled))
        , m_startMs(startMs)
    {
        EXPECT_TRUE(m_listener.Open(win::Socket::Kind::Stream) && m_listener.Bind({ win::LoopbackIPv4, 0 })
            && m_listener.Listen(1));
        CAcquisitionClock::Install(this);
    }
    ~DribblingPeer() override { CAcquisitionClock::Install(nullptr); }

    int Port() const { return m_listener.LocalAddress().port; }
    DWORD Elapsed()
    {
        const std::lock_guard guard(m_lock);
        return m_elapsedMs;
    }

    INT64 NowMilliseconds() override { return m_startMs + Elapsed(); }
    // Any thread may read the clock while the driver's reads dribble.
    DWORD TickMilliseconds() override
    {
        const std::lock_guard guard(m_lock);
        Dribble();
        return m_elapsedMs;
    }
    void Sleep(DWORD milliseconds) override
    {
        const std::lock_guard guard(m_lock);
        m_elapsedMs += milliseconds;
    }

private:
    void Dribble()
    {
        if (!m_connection.IsOpen()) {
            if (m_listener.WaitReadable(0) != win::Socket::Wait::Ready)
                return;
            m_connection = m_listener.Accept();
            m_connection.Send(m_greeting.data(), m_greeting.size());
        }
        m_connection.Send(&m_dribbled[m_next], 1);
        m_next = (m_next + 1) % m_dribbled.size();
        m_elapsedMs += kStepMs;
    }

    std::mutex m_lock;
    win::Socket m_listener;
    win::Socket m_connection;
    const std::string m_greeting;
    const std::string m_dribbled;
    const INT64 m_startMs;
    std::size_t m_next = 0;
    DWORD m_elapsedMs = 0;
};

} // namespace zmotest
