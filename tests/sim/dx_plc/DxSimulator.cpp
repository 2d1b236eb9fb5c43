#include "sim/dx_plc/DxSimulator.h"

namespace zmosim {

DxSimulator::~DxSimulator()
{
    Stop();
}

} // namespace zmosim
