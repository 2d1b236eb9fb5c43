#include "drivers/common/CDriverHost.h"

#include <atomic>

namespace {

std::atomic<CDriverHost*> g_host { nullptr };

} // namespace

void SetDriverHost(CDriverHost* host)
{
    g_host = host;
}

CDriverHost* GetDriverHost()
{
    return g_host;
}

bool CDriverHost::IsTraceOutput()
{
    return false;
}

void CDriverHost::PrintTrace(const std::string&)
{
}

CV4Logger* CDriverHost::CreateLogger(int)
{
    return nullptr;
}

bool CDriverHost::IsMeasuring()
{
    return false;
}

bool CDriverHost::CheckAdminMode()
{
    return false;
}

win::CWnd* CDriverHost::MainWindow()
{
    return nullptr;
}

std::vector<std::string> CDriverHost::RelayNames()
{
    return {};
}

int CDriverHost::MinimumPeriod()
{
    return kDefaultMinimumPeriod;
}

std::string CDriverHost::DefaultFontFace()
{
    return "ＭＳ ゴシック";
}

int CDriverHost::BuildOptions()
{
    return kSingleInstrument;
}
