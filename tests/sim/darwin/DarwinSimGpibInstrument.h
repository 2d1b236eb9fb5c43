#pragma once
// A simulated DARWIN unit as an instrument on the stand-in GPIB bus: each
// command line it listens to is logged and answered by the unit, without the
// acknowledgements, which nobody reads on the bus.

#include "sim/darwin/DarwinSimUnit.h"
#include "sim/gpib/GpibSimQueuedInstrument.h"

#include <string>
#include <vector>

namespace zmosim {

class DarwinSimGpibInstrument : public GpibSimQueuedInstrument {
public:
    void Listen(const unsigned char* bytes, long count, bool eoi) override
    {
        m_pending.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
        if (eoi)
            TakeLines();
    }

    void Trigger() override { Take("\033T"); }

    DarwinSimUnit unit;
    std::vector<std::string> received;

private:
    void TakeLines()
    {
        std::size_t end;
        while ((end = m_pending.find('\n')) != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            Take(line);
        }
    }

    void Take(const std::string& line)
    {
        received.push_back(line);
        const std::string data = unit.Answer(line).data;
        if (!data.empty())
            Queue(data);
    }

    std::string m_pending;
};

} // namespace zmosim
