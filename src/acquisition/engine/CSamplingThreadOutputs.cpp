// The output and request queues of the acquisition engine.

#include "acquisition/engine/CSamplingThread.h"

#include "acquisition/engine/CV4Logger.h"
#include "win/text/Cp932.h"

#include <cstdio>
#include <cstdlib>

void CSamplingThread::QueueDoWrite(int index, const std::string& channel, bool on)
{
    if (index < 0 || index >= m_deviceCount || m_handOver.IsLost(index))
        return;
    CV4Logger* driver = Driver(index);
    std::lock_guard<std::mutex> guard(m_outputLock);
    if (driver && driver->IsDoChannelValid(std::atoi(channel.c_str())))
        m_doQueue.push_back({ index, win::TruncateBytes(channel, kMaxDoChannelLength), static_cast<BYTE>(on ? 1 : 0) });
}

void CSamplingThread::QueueAoWrite(int index, int channel, double value)
{
    std::lock_guard<std::mutex> guard(m_outputLock);
    m_aoQueue.push_back({ index, channel, value });
}

void CSamplingThread::QueueCommand(int index, const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_outputLock);
    m_commandQueue.push_back({ index, win::TruncateBytes(text, kMaxCommandLength) });
}

int CSamplingThread::GetQueuedDoCount()
{
    std::lock_guard<std::mutex> guard(m_outputLock);
    return static_cast<int>(m_doQueue.size());
}

int CSamplingThread::GetQueuedAoCount()
{
    std::lock_guard<std::mutex> guard(m_outputLock);
    return static_cast<int>(m_aoQueue.size());
}

int CSamplingThread::GetQueuedCommandCount()
{
    std::lock_guard<std::mutex> guard(m_outputLock);
    return static_cast<int>(m_commandQueue.size());
}

bool CSamplingThread::HasPendingOutputs()
{
    if (m_alarmAckRequested != 0 || m_alarmSettingsRequested != 0)
        return true;
    {
        std::lock_guard<std::mutex> guard(m_outputLock);
        if (!m_doQueue.empty() || !m_aoQueue.empty() || !m_commandQueue.empty())
            return true;
    }
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (driver && !m_handOver.IsLost(index) && driver->HasPendingRequests())
            return true;
    }
    return false;
}

void CSamplingThread::ClearOutputs()
{
    std::lock_guard<std::mutex> guard(m_outputLock);
    m_alarmAckRequested = 0;
    m_alarmSettingsRequested = 0;
    m_doQueue.clear();
    m_aoQueue.clear();
    m_commandQueue.clear();
    for (int index = 0; index < m_deviceCount; ++index)
        if (CV4Logger* driver = Driver(index))
            driver->ClearRequests();
}

// Queued commands and the drivers' other requests outlive a start.
void CSamplingThread::ClearStartOutputs()
{
    std::lock_guard<std::mutex> guard(m_outputLock);
    m_alarmSettingsRequested = 0;
    m_doQueue.clear();
    m_aoQueue.clear();
}

int CSamplingThread::ApplyQueuedOutputs()
{
    std::lock_guard<std::mutex> guard(m_outputLock);
    ApplyAlarmAck();
    ApplyDoWrites();
    ApplyAoWrites();
    ApplyAlarmSettings();
    ApplyCommands();
    return 0;
}

// The acknowledge on an instrument is followed by a resend of its digital
// outputs, which the acknowledge may have reset.
void CSamplingThread::ApplyAlarmAck()
{
    if (m_alarmAckRequested.exchange(0) == 0)
        return;
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (!driver || m_handOver.IsLost(index))
            continue;
        driver->RequestAlarmAck();
        driver->RequestDoOutput();
    }
}

void CSamplingThread::ApplyDoWrites()
{
    if (m_doQueue.empty())
        return;
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (!driver)
            continue;
        driver->LockRequests();
        for (const DoWrite& write : m_doQueue)
            if (write.index == index && !m_handOver.IsLost(index))
                driver->SetDoValue(write.channel, write.on != 0);
        driver->RequestDoOutput();
        driver->UnlockRequests();
    }
    m_doQueue.clear();
}

void CSamplingThread::ApplyAoWrites()
{
    if (m_aoQueue.empty())
        return;
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (!driver || m_handOver.IsLost(index))
            continue;
        driver->LockRequests();
        bool given = false;
        for (const AoWrite& write : m_aoQueue) {
            if (write.index != index)
                continue;
            driver->SetAoValue(write.channel, write.value);
            given = true;
        }
        if (given)
            driver->RequestAoOutput();
        driver->UnlockRequests();
    }
    m_aoQueue.clear();
}

void CSamplingThread::ApplyAlarmSettings()
{
    if (m_alarmSettingsRequested.exchange(0) == 0)
        return;
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (driver && !m_handOver.IsLost(index))
            driver->RequestAlarmSettings();
    }
}

// Every text is in its driver's list before any send is requested, so that
// one reader pass sends all texts of its instrument in queue order.
void CSamplingThread::ApplyCommands()
{
    if (m_commandQueue.empty())
        return;
    for (const CommandWrite& command : m_commandQueue)
        if (CV4Logger* driver = Driver(command.index))
            driver->QueueCommand(command.text);
    for (const CommandWrite& command : m_commandQueue)
        if (CV4Logger* driver = Driver(command.index))
            driver->RequestCommandSend();
    m_commandQueue.clear();
}

int CSamplingThread::ApplyQueuedOutputsSimulated()
{
    m_alarmAckRequested = 0;
    std::lock_guard<std::mutex> guard(m_outputLock);
    for (int index = 0; index < m_deviceCount; ++index)
        for (const DoWrite& write : m_doQueue)
            if (write.index == index)
                std::printf("SetDO %d %s  %d\n", write.index, write.channel.c_str(), write.on);
    m_doQueue.clear();
    for (const AoWrite& write : m_aoQueue)
        std::printf("SetAO %d %d  %f\n", write.index, write.channel, write.value);
    m_aoQueue.clear();
    if (m_alarmSettingsRequested.exchange(0) != 0)
        for (int index = 0; index < m_deviceCount; ++index)
            if (CV4Logger* driver = Driver(index))
                driver->SendChangedAlarms();
    for (std::size_t position = 0; position < m_commandQueue.size(); ++position)
        std::printf("%d:SendCommandTable[%zu].Command=%s\n", m_commandQueue[position].index, position,
            m_commandQueue[position].text.c_str());
    m_commandQueue.clear();
    std::fflush(stdout);
    return 0;
}
