#pragma once
// The socket's waits for one read cut to what the reply has left, and its own
// time-out put back afterwards, so a reply's deadline holds on every read.

#include "acquisition/transports/CTSocket.h"

#include <algorithm>

class ReplyWaitLimit {
public:
    ReplyWaitLimit(CTSocket& socket, DWORD remainingMs)
        : m_socket(socket)
        , m_timeoutMs(socket.GetTimeoutMilliseconds())
    {
        m_socket.SetTimeoutMilliseconds(static_cast<int>(std::min<DWORD>(remainingMs, static_cast<DWORD>(m_timeoutMs))));
    }
    ~ReplyWaitLimit() { m_socket.SetTimeoutMilliseconds(m_timeoutMs); }
    ReplyWaitLimit(const ReplyWaitLimit&) = delete;
    ReplyWaitLimit& operator=(const ReplyWaitLimit&) = delete;

private:
    CTSocket& m_socket;
    const int m_timeoutMs;
};
