#include "sim/darwin/DarwinSimulator.h"

namespace zmosim {

// The server's thread answers through the unit, so it stops first.
DarwinSimulator::~DarwinSimulator()
{
    Stop();
}

} // namespace zmosim
