#pragma once

#include "support/SteppedEngineClock.h"

namespace zmotest {

// Releases the clock when it ends: declared after an engine, it lets the
// engine's stop run on even when an assertion ended the test early.
struct ReleasedAtEnd {
    ~ReleasedAtEnd() { clock.Release(); }
    SteppedEngineClock& clock;
};

} // namespace zmotest
