#pragma once
// What the SMARTDAC+ driver asks of the program: whether it runs simulated
// ("Debug") or traces its line traffic ("Trace"), and where trace lines go.
// Without a host the driver uses its line and prints nothing.

#include <string>

class CSmartDaqHost {
public:
    virtual bool IsSimulationMode() = 0;
    virtual bool IsTraceOutput() = 0;
    virtual void PrintTrace(const std::string& text) = 0;

protected:
    ~CSmartDaqHost() = default;
};

// The host stays owned by the caller; null removes it.
void SetSmartDaqHost(CSmartDaqHost* host);
CSmartDaqHost* GetSmartDaqHost();
