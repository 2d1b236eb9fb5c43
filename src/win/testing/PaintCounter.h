#pragma once
// Test support: how often the toolkit painted a window, whether its procedure
// drew (WM_PAINT) or the toolkit drew a control itself.

#include <memory>

namespace win {
class CWnd;
} // namespace win

namespace win::testing {

class PaintCounter {
public:
    // Counts from now on, while both the counter and the window live.
    explicit PaintCounter(const CWnd& wnd);
    ~PaintCounter();
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int Count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace win::testing
