#pragma once
// The program as the MW100 driver's tests give it: trace lines kept, the
// trace switch off until a test turns it on.

#include "support/TraceRecordingHost.h"

namespace zmotest {

class Mw100TestHost : public TraceRecordingHost {
public:
    Mw100TestHost()
        : TraceRecordingHost(false)
    {
    }
};

} // namespace zmotest
