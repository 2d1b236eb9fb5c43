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

CV4Logger* CSmartDaqHost::CreateLogger(int)
{
    return nullptr;
}

bool CSmartDaqHost::IsMeasuring()
{
    return false;
}

bool CSmartDaqHost::CheckAdminMode()
{
    return false;
}

win::CWnd* CSmartDaqHost::MainWindow()
{
    return nullptr;
}

std::vector<std::string> CSmartDaqHost::RelayNames()
{
    return {};
}
