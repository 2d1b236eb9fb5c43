#pragma once
// A simulated SMARTDAC+ unit on a loopback TCP port or a pseudo-terminal:
// the shared line server answered by the SMARTDAC+ unit.

#include "sim/common/SimLineServer.h"
#include "sim/smartdac/SmartDacSimUnit.h"

#include <string>

namespace zmosim {

class SmartDacSimulator : public SimLineServer {
public:
    explicit SmartDacSimulator(SmartDacSimConfig config = SmartDacSimConfig());
    ~SmartDacSimulator() override;

    SmartDacSimUnit& Unit() { return m_unit; }

protected:
    std::string Answer(const std::string& line) override { return m_unit.Answer(line); }
    std::string Greeting() override { return m_unit.Greeting(); }

private:
    SmartDacSimUnit m_unit;
};

} // namespace zmosim
