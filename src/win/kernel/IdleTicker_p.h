#pragma once
// A periodic tick of the user-interface thread that only marks itself due:
// the loop of CWinApp::Run takes it between messages, so it never acts inside
// a modal loop, and ticks missed meanwhile come as one.

#include "win/kernel/WinTypes.h"

#include <memory>

namespace win {

class IdleTicker {
public:
    IdleTicker();
    ~IdleTicker();
    IdleTicker(const IdleTicker&) = delete;
    IdleTicker& operator=(const IdleTicker&) = delete;

    // 0 stops the tick. Without the toolkit's application nothing ticks.
    void SetPeriod(UINT periodMs);
    // 0 while nothing ticks.
    UINT GetPeriod() const { return m_period; }
    // Whether a tick came since the last call.
    bool TakeDue();

private:
    struct Timer;

    UINT m_period = 0;
    bool m_due = false;
    std::unique_ptr<Timer> m_timer;
};

} // namespace win
