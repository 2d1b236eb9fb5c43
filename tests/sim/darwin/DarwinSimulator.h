#pragma once
// A simulated DARWIN unit on a loopback TCP port or a pseudo-terminal: the
// shared line server answered by the DARWIN unit. Over TCP the unit can open
// its second port too, which refuses setting commands as port 34151 does.

#include "sim/common/SimLineServer.h"
#include "sim/darwin/DarwinSimUnit.h"

#include <memory>
#include <string>

namespace zmosim {

class DarwinSimulator : public SimLineServer {
public:
    DarwinSimulator();
    ~DarwinSimulator() override;

    // Change it under UnitLock while the line is served.
    DarwinSimUnit& Unit() { return m_unit; }

    // The setting-refused port on 127.0.0.1 (0: an ephemeral one); its lines
    // and faults are its own server's.
    bool StartCommandPort(int port = 0);
    SimLineServer& CommandPort();

protected:
    std::string Answer(const std::string& line) override;
    std::string Greeting() override { return std::string(); }

private:
    class CommandPortServer;

    DarwinSimUnit m_unit;
    int m_answeredConnection = 0;
    std::unique_ptr<CommandPortServer> m_commandPort;
};

} // namespace zmosim
