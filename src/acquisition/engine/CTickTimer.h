#pragma once
// The one-shot timer of the engine's timer tick, armed at an absolute time of
// the acquisition clock. The default one maps that time onto the deadline of
// the layer's multimedia timer; tests install one that follows their clock.

#include "win/kernel/WinTypes.h"
#include "win/system/MultimediaTimer.h"

#include <cstdint>

class CTickTimer {
public:
    CTickTimer() = default;
    CTickTimer(const CTickTimer&) = delete;
    CTickTimer& operator=(const CTickTimer&) = delete;
    virtual ~CTickTimer() = default;

    // The event's id, 0 when it cannot be set; a time already passed fires
    // at once.
    virtual UINT ArmAt(INT64 clockMilliseconds, win::LPTIMECALLBACK callback, std::uintptr_t user);
    // True when the event was cancelled before it ran. After it returns the
    // event's callback no longer runs, unless it was called from it.
    virtual bool Cancel(UINT id);

    static CTickTimer& Current();
    // The timer stays owned by the caller and must outlive every use; null
    // goes back to the multimedia timer.
    static void Install(CTickTimer* timer);
};
