#pragma once
// A simulated DX recorder on a loopback TCP port or a pseudo-terminal: the
// shared line server answered by the recorder.

#include "sim/common/SimLineServer.h"
#include "sim/dx_plc/DxSimRecorder.h"

#include <string>

namespace zmosim {

class DxSimulator : public SimLineServer {
public:
    DxSimulator() = default;
    ~DxSimulator() override;

    // Change it under UnitLock while the line is served.
    DxSimRecorder& Recorder() { return m_recorder; }

protected:
    std::string Answer(const std::string& line) override { return m_recorder.Answer(line); }
    std::string Greeting() override { return m_recorder.Greeting(); }

private:
    DxSimRecorder m_recorder;
};

} // namespace zmosim
