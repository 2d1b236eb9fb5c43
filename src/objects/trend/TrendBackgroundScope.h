#pragma once
// A drawing context's background colour for the length of one drawing step,
// so that the gaps of dashed pens show the plot's background; -1 keeps the
// context's own colour.

#include "win/painting/CDC.h"

class TrendBackgroundScope {
public:
    TrendBackgroundScope(win::CDC* dc, COLORREF color)
        : m_dc(dc)
        , m_set(color != static_cast<COLORREF>(-1))
    {
        if (m_set)
            m_old = dc->SetBkColor(color);
    }
    ~TrendBackgroundScope()
    {
        if (m_set)
            m_dc->SetBkColor(m_old);
    }
    TrendBackgroundScope(const TrendBackgroundScope&) = delete;
    TrendBackgroundScope& operator=(const TrendBackgroundScope&) = delete;

private:
    win::CDC* m_dc;
    bool m_set;
    COLORREF m_old = 0;
};
