#pragma once
// An instrument that keeps what it listened to and talks the bytes queued for
// it, each queued message ending with EOI on its last byte.

#include "GpibSimInstrument.h"

#include "acquisition/transports/GpibDefinitions.h"

#include <cstddef>
#include <deque>
#include <string>

class GpibSimQueuedInstrument : public GpibSimInstrument {
public:
    void Queue(const std::string& message)
    {
        for (std::size_t index = 0; index < message.size(); ++index)
            m_pending.push_back({ static_cast<unsigned char>(message[index]), index + 1 == message.size() });
    }

    void Listen(const unsigned char* bytes, long count, bool eoi) override
    {
        listened.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
        lastEoi = eoi;
    }

    void Trigger() override { ++triggers; }

    long Talk(unsigned char* buffer, long maximum, int termination, bool& eoi) override
    {
        long count = 0;
        eoi = false;
        while (count < maximum && !m_pending.empty() && !eoi) {
            const PendingByte next = m_pending.front();
            m_pending.pop_front();
            buffer[count++] = next.byte;
            eoi = next.eoi;
            if (termination != GPIB_STOPEND && next.byte == termination)
                break;
        }
        return count;
    }

    void DeviceClear() override
    {
        m_pending.clear();
        ++clears;
    }

    std::string listened;
    bool lastEoi = false;
    int triggers = 0;
    int clears = 0;

private:
    struct PendingByte {
        unsigned char byte;
        bool eoi;
    };
    std::deque<PendingByte> m_pending;
};
