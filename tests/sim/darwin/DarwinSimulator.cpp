#include "sim/darwin/DarwinSimulator.h"

#include <mutex>

namespace zmosim {

// Answers through the same unit under the unit's lock, as the unit's other port.
class DarwinSimulator::CommandPortServer : public SimLineServer {
public:
    explicit CommandPortServer(DarwinSimulator& owner)
        : m_owner(owner)
    {
    }
    ~CommandPortServer() override { Stop(); }

protected:
    std::string Answer(const std::string& line) override
    {
        std::lock_guard<std::mutex> unit(m_owner.UnitLock());
        return m_owner.m_unit.Answer(line, true).Bytes();
    }
    std::string Greeting() override { return std::string(); }

private:
    DarwinSimulator& m_owner;
};

DarwinSimulator::DarwinSimulator()
    : m_commandPort(std::make_unique<CommandPortServer>(*this))
{
}

// The servers' threads answer through the unit, so they stop first.
DarwinSimulator::~DarwinSimulator()
{
    m_commandPort->Stop();
    Stop();
}

std::string DarwinSimulator::Answer(const std::string& line)
{
    if (Connections() != m_answeredConnection) {
        m_answeredConnection = Connections();
        m_unit.LineReopened();
    }
    return m_unit.Answer(line).Bytes();
}

SimLineServer& DarwinSimulator::CommandPort()
{
    return *m_commandPort;
}

bool DarwinSimulator::StartCommandPort(int port)
{
    return m_commandPort->StartTcp(port);
}

} // namespace zmosim
