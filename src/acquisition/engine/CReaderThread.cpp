#include "acquisition/engine/CReaderThread.h"

#include <system_error>
#include <thread>

std::atomic<int> CReaderThread::s_abandonedRunning { 0 };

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
    if (m_abandoned != 0 && m_alive != 0)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_abandoned = 0;
    m_alive = 1;
    try {
        m_thread = std::thread([this, body = std::move(body)] {
            body();
            MarkEnded();
        });
    } catch (const std::system_error&) {
        m_alive = 0;
        return false;
    }
    return true;
}

void CReaderThread::MarkEnded()
{
    std::lock_guard<std::mutex> guard(m_endLock);
    if (m_abandoned != 0)
        --s_abandonedRunning;
    m_alive = 0;
    m_ended.notify_all();
}

bool CReaderThread::WaitForEnd(int milliseconds)
{
    std::unique_lock<std::mutex> guard(m_endLock);
    return m_ended.wait_for(guard, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0),
        [this] { return m_alive == 0; });
}

void CReaderThread::JoinIfEnded()
{
    if (!m_alive && m_thread.joinable())
        m_thread.join();
}

void CReaderThread::Abandon()
{
    std::lock_guard<std::mutex> guard(m_endLock);
    if (m_alive == 0 || m_abandoned != 0)
        return;
    m_abandoned = 1;
    ++s_abandonedRunning;
    if (m_thread.joinable())
        m_thread.detach();
}
