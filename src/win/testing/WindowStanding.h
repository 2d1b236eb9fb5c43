#pragma once
// How the platform stands a top-level window among the others, as a test
// reads it: the window it belongs to (the one a window manager keeps it in
// front of), whether it is modal, whether a modal window refuses it input,
// and whether it is the active window that holds the focus.

namespace win {
class CWnd;
}

namespace win::testing {

struct WindowStanding {
    // The window whose top-level window owns this one; null for an unowned window.
    const CWnd* owner = nullptr;
    bool modal = false;
    bool blocked = false;
    bool active = false;
};

// After the window events the platform still has to deliver.
WindowStanding StandingOf(const CWnd& window);

} // namespace win::testing
