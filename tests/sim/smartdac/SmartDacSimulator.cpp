#include "sim/smartdac/SmartDacSimulator.h"

#include <utility>

namespace zmosim {

SmartDacSimulator::SmartDacSimulator(SmartDacSimConfig config)
    : m_unit(std::move(config))
{
}

// The server's thread answers through the unit, so it stops first.
SmartDacSimulator::~SmartDacSimulator()
{
    Stop();
}

} // namespace zmosim
