#pragma once
// Flicker-free drawing: on the screen a memory context with a bitmap of the
// area to paint, drawn with the screen's coordinates and copied out in one
// transfer; on a printer or in print preview the target context itself, so
// the same drawing code prints directly.

#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"

class CZmMemDC : public win::CDC {
public:
    CZmMemDC();
    ~CZmMemDC() override;

    static const char* GetRuntimeClassName() { return "CZmMemDC"; }

    // 0 when already prepared (the first area stays).
    virtual BOOL Begin(win::CDC* target, RECT area);
    // A surface for one drawing only: it holds no more than what the target shows now.
    BOOL BeginShown(win::CDC* target, RECT area);
    virtual void Release();
    // The area copied to the same place of the target; 0 when not prepared or not off-screen.
    virtual BOOL Flush(win::CDC* target);
    virtual BOOL IsOffscreen() const;

    // An off-screen surface covers no more than this: every Begin after takes the part of its area within it.
    void SetLimit(const RECT& limit);
    // The area the surface covers: the part of the one given that can be shown.
    const RECT& GetArea() const { return m_area; }
    // The area the last Begin was asked for.
    const RECT& GetRequestedArea() const { return m_requested; }

    const win::CBitmap& GetBitmap() const { return m_bitmap; }

private:
    RECT DrawableArea(const win::CDC* target, const RECT& area) const;

    BOOL m_prepared = FALSE;
    RECT m_requested {};
    RECT m_limit {};
    bool m_limited = false;
    win::CBitmap m_bitmap;
    RECT m_area;
    BOOL m_offscreen = FALSE;
};
