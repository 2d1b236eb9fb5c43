#include "sim/mw100/Mw100Simulator.h"

namespace zmosim {

Mw100Simulator::~Mw100Simulator()
{
    Stop();
}

} // namespace zmosim
