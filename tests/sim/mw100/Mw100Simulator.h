#pragma once
// A simulated MW100 unit on a loopback TCP port or a pseudo-terminal.

#include "sim/common/LineSimulator.h"
#include "sim/mw100/Mw100SimUnit.h"

namespace zmosim {

class Mw100Simulator : public LineSimulator {
public:
    static constexpr int kDefaultPort = 34318;

    Mw100Simulator();
    Mw100SimUnit& Unit() { return m_unit; }

private:
    Mw100SimUnit m_unit;
};

} // namespace zmosim
