#pragma once
// What the SMARTDAC+ driver asks of the program beyond every family's needs:
// whether it runs simulated ("Debug"). It is installed as the driver host.

#include "drivers/common/CDriverHost.h"

class CSmartDaqHost : public virtual CDriverHost {
public:
    virtual bool IsSimulationMode() = 0;

protected:
    ~CSmartDaqHost() = default;
};

// The host stays owned by the caller; null removes it. It becomes the driver host too.
void SetSmartDaqHost(CSmartDaqHost* host);
// The driver host when it is a SMARTDAC+ host.
CSmartDaqHost* GetSmartDaqHost();
