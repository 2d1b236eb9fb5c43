#include "acquisition/engine/CSamplingNotify.h"

#include "core/OperationLog.h"

void CSamplingNotify::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    WriteLog("主ウィンドウへの通知 0x%04X wParam=%lu lParam=%ld\n", message, static_cast<unsigned long>(wParam),
        static_cast<long>(lParam));
}

void CSamplingNotify::ShowMessage(const std::string& text)
{
    WriteLog("%s\n", text.c_str());
}
