#pragma once
// The layer's own bridge between the message port and the windows of the
// user-interface thread: arrivals for a published window are posted to it
// like local posts, or sent to it while the port's thread waits.

#include "win/ipc/RemoteWindow.h"
#include "win/kernel/WinHandles.h"

#include <string>

namespace win {

// Brings the receiving window to the front; never reaches its procedure.
constexpr UINT kRaiseWindowMessage = 0xC0F1;

RemoteWindow PublishWindowHandle(HWND hwnd, const std::string& className, const std::string& title);
void WithdrawWindowHandle(RemoteWindow window);

} // namespace win
