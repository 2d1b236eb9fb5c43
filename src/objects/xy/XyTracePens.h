#pragma once
// The pens a renderer's traces draw with, each made once for its look and
// kept: making and dropping a pen for every series of every update cost more
// than the update's own lines.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <vector>

namespace win {
class CPen;
} // namespace win

class XyTracePens {
public:
    XyTracePens();
    XyTracePens(const XyTracePens&) = delete;
    XyTracePens& operator=(const XyTracePens&) = delete;
    ~XyTracePens();

    // Valid until the next Clear; no pen may be selected anywhere then.
    win::CPen& For(int style, int width, COLORREF color);
    void Clear();

private:
    struct Entry {
        int style;
        int width;
        COLORREF color;
        std::unique_ptr<win::CPen> pen;
    };
    std::vector<Entry> m_entries;
};
