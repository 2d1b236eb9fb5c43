#pragma once
// What the WT driver asks of the program beyond every family's needs: whether
// the running condition sends the instruments' settings when a measurement
// starts. It is installed as the driver host.

#include "drivers/common/CDriverHost.h"

class CWtSeriesHost : public virtual CDriverHost {
public:
    virtual bool IsRangeSendingOn() = 0;

protected:
    ~CWtSeriesHost() = default;
};

// The host stays owned by the caller; null removes it. It becomes the driver host too.
void SetWtSeriesHost(CWtSeriesHost* host);
// The driver host when it is a WT host.
CWtSeriesHost* GetWtSeriesHost();
