/*
 * Keeps no host of its own: both functions go through the one driver host, narrowed on the way
 * back.
 */
#include "drivers/smartdac/CSmartDaqHost.h"

void SetSmartDaqHost(CSmartDaqHost* host)
{
    SetDriverHost(host);
}

CSmartDaqHost* GetSmartDaqHost()
{
    // The base is virtual, so only a dynamic cast can go down from it; another kind of host gives
    // null.
    return dynamic_cast<CSmartDaqHost*>(GetDriverHost());
}
