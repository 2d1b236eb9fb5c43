#pragma once
// A drawing context's state as it was, selected again when a drawing step
// ends, so a step's pens, fonts and clip never leak into the next one.

#include "win/painting/CDC.h"

class SavedDrawingState {
public:
    explicit SavedDrawingState(win::CDC* dc)
        : m_dc(dc)
        , m_saved(dc->SaveDC())
    {
    }
    ~SavedDrawingState() { m_dc->RestoreDC(m_saved); }
    SavedDrawingState(const SavedDrawingState&) = delete;
    SavedDrawingState& operator=(const SavedDrawingState&) = delete;

private:
    win::CDC* m_dc;
    int m_saved;
};
