#include "acquisition/engine/CReaderThread.h"

#include <system_error>

CReaderThread::~CReaderThread()
{
    Join();
}

void CReaderThread::Join()
{
    if (!m_thread.joinable())
        return;
    m_runFlag = 0;
    m_thread.join();
}

bool CReaderThread::Start(std::function<void()> body)
{
    if (m_thread.joinable())
        m_thread.join();
    m_alive = 1;
    try {
        m_thread = std::thread([this, body = std::move(body)] {
            body();
            m_alive = 0;
        });
    } catch (const std::system_error&) {
        m_alive = 0;
        return false;
    }
    return true;
}

void CReaderThread::JoinIfEnded()
{
    if (!m_alive && m_thread.joinable())
        m_thread.join();
}
