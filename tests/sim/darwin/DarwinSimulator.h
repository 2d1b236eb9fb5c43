#pragma once
// A simulated DARWIN unit on a loopback TCP port or a pseudo-terminal: the
// shared line server answered by the DARWIN unit.

#include "sim/common/SimLineServer.h"
#include "sim/darwin/DarwinSimUnit.h"

#include <string>

namespace zmosim {

class DarwinSimulator : public SimLineServer {
public:
    DarwinSimulator() = default;
    ~DarwinSimulator() override;

    // Change it under UnitLock while the line is served.
    DarwinSimUnit& Unit() { return m_unit; }

protected:
    std::string Answer(const std::string& line) override { return m_unit.Answer(line).Bytes(); }
    std::string Greeting() override { return std::string(); }

private:
    DarwinSimUnit m_unit;
};

} // namespace zmosim
