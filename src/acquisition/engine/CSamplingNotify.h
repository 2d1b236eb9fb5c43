#pragma once
// What the acquisition engine tells the main frame: posted window messages
// (an instrument lost or restored) and messages for the user. The frame
// installs its own target; without one both are written to the log.

#include "win/kernel/WinTypes.h"

#include <string>

class CSamplingNotify {
public:
    static constexpr UINT kDeviceLost = 0x840D;
    static constexpr UINT kDeviceRestored = 0x840E;

    CSamplingNotify() = default;
    CSamplingNotify(const CSamplingNotify&) = delete;
    CSamplingNotify& operator=(const CSamplingNotify&) = delete;
    virtual ~CSamplingNotify() = default;

    // Called from the tick thread; it must not block.
    virtual void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
    // Called from the thread that prepares the measurement, which need not be
    // the user-interface thread, with an OK button.
    virtual void ShowMessage(const std::string& text);
};
