#pragma once
// A longer reply time-out for one exchange. Every path puts the normal one
// back, so a refusal cannot leave the connection waiting minutes for each
// later reply.

#include "acquisition/transports/CTSocket.h"

class Mw100LineTimeout {
public:
    static constexpr int kNormalSeconds = 10;

    Mw100LineTimeout(CTSocket& socket, int seconds)
        : m_socket(socket)
    {
        m_socket.SetTimeout(seconds);
    }
    ~Mw100LineTimeout() { m_socket.SetTimeout(kNormalSeconds); }
    Mw100LineTimeout(const Mw100LineTimeout&) = delete;
    Mw100LineTimeout& operator=(const Mw100LineTimeout&) = delete;

private:
    CTSocket& m_socket;
};
