#pragma once
// A simulated MW100 unit on a loopback TCP port or a pseudo-terminal.

#include "sim/common/SimLineServer.h"
#include "sim/mw100/Mw100SimUnit.h"

namespace zmosim {

class Mw100Simulator : public SimLineServer {
public:
    static constexpr int kDefaultPort = 34318;

    ~Mw100Simulator() override;
    Mw100SimUnit& Unit() { return m_unit; }

protected:
    std::string Answer(const std::string& line) override { return m_unit.Answer(line); }
    std::string Greeting() override { return m_unit.Greeting(); }

private:
    Mw100SimUnit m_unit;
};

} // namespace zmosim
