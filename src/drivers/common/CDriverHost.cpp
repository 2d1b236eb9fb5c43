/*
 * Holds one program-wide pointer to the host and answers driver code through it, with fixed
 * answers while none is set. The helpers that call the host load the atomic pointer once into a
 * local, so the null test and the call use the same host even if SetDriverHost runs in between.
 * The virtual defaults serve a host that overrides only the two trace methods.
 */
#include "drivers/common/CDriverHost.h"

#include "core/TextUtility.h"

#include <atomic>
#include <cstdarg>

namespace {

std::atomic<CDriverHost*> g_host { nullptr };
constexpr char kDefaultListFace[] = "ＭＳ ゴシック";

} // namespace

void SetDriverHost(CDriverHost* host)
{
    g_host = host;
}

CDriverHost* GetDriverHost()
{
    return g_host;
}

bool HostAdmitsAdministrator()
{
    CDriverHost* host = g_host;
    return host != nullptr && host->CheckAdminMode();
}

std::string DriverListFontFace()
{
    CDriverHost* host = g_host;
    return host != nullptr ? host->ListFontFace() : kDefaultListFace;
}

bool IsDriverTraceOn()
{
    CDriverHost* host = g_host;
    return host != nullptr && host->IsTraceOutput();
}

void DriverTrace(const char* format, ...)
{
    CDriverHost* host = g_host;
    // The switch is tested before the text is built, so a silent trace call costs no formatting.
    if (host == nullptr || !host->IsTraceOutput())
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    host->PrintTrace(text);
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

std::vector<std::string> CDriverHost::RelayNameList()
{
    return {};
}

int CDriverHost::ShortestInterval()
{
    return 10;
}

std::string CDriverHost::ListFontFace()
{
    return kDefaultListFace;
}

int CDriverHost::BuildOptions()
{
    return kSingleInstrument;
}
