#include "sim/mw100/Mw100Simulator.h"

namespace zmosim {

Mw100Simulator::Mw100Simulator()
    : LineSimulator([this](const std::string& line) { return m_unit.Answer(line); },
          [this] { return m_unit.Greeting(); })
{
}

} // namespace zmosim
