#include "drivers/smartdac/CSmartDaqHost.h"

#include <atomic>

namespace {

std::atomic<CSmartDaqHost*> g_host { nullptr };

} // namespace

void SetSmartDaqHost(CSmartDaqHost* host)
{
    g_host = host;
}

CSmartDaqHost* GetSmartDaqHost()
{
    return g_host;
}
