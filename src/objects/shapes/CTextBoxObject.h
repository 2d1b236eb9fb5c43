#pragma once
// What the text box and the system-information box share: their look, the
// font object made from it, the colours and the text of their last drawing,
// the two scrolling copies, the blinking, the objects above them, the copy
// of the page under a transparent box, and the drawing of themselves on the
// view when its timer moves them on.

#include "objects/shapes/TextBoxLook.h"
#include "objects/shapes/TextBoxSurface.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CFont.h"

#include <memory>
#include <string>

class IniFile;

class CTextBoxObject : public CDisplayObjectInfo, public TextBoxLook {
public:
    CTextBoxObject();

    void Attach(win::CView* view, const RECT* rect, int unused) override;
    void Zoom(double factor) override;

    BYTE IsBlinking() const { return m_blinking; }
    BYTE GetBlinkPhase() const { return m_blinkPhase; }
    POINT GetScrollPositions() const { return POINT { m_scrollA, m_scrollB }; }
    const std::string& GetDrawnText() const { return m_drawnText; }

protected:
    struct Colours {
        COLORREF text = 0;
        COLORREF back = 0;
        bool operator==(const Colours&) const = default;
    };

    static RECT Shrunk(const RECT& rect, int by);
    static RECT ShiftedLeft(RECT rect, int by);
    // The position moves on by the step and comes round again from the right once it passed the width.
    static void Advance(int& position, int step, int width);

    // The look's keys but "Scroll", which each box keeps in its own way; a missing key reads 0, the font excepted.
    void LoadLook(IniFile& store, const std::string& section);
    void SaveLook(IniFile& store, const std::string& section) const;
    // The box's dialog; its OK prepares the box again.
    template <class Dialog, class Box> static BOOL EditInDialog(Box& box)
    {
        Dialog dialog(box);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        box.Prepare(nullptr, nullptr);
        return TRUE;
    }
    // What every preparation restarts: the font (its height scaled on paper), the colours and the scrolling.
    void PrepareBox();
    // A forwarded tick of the view's timer: a scrolling box draws itself with the flag, a blinking one takes the
    // phase of the clock and draws itself whole.
    int OnViewTimer(const win::MSG* msg, BYTE scrollFlag);
    void MakeFont();
    // On the view, moved by the layout's scroll position.
    void RedrawOnView(BYTE flag);
    // The box draws itself on the view's timer, not as part of the view's painting.
    bool IsRedrawingItself() const { return m_redrawing; }
    // The page under a transparent box: the screen shows it while the view paints the page whole, and the box's
    // own picture on an update or when the box redraws itself, so only the view's full paints (and any paint while
    // the layout is changed) take it. The copy reaches the off-screen picture's room past the box.
    void TakeBackground(win::CDC& screen, const RECT& area, BYTE flag);
    // FALSE without a copy.
    bool PutBackground(win::CDC& target, const RECT& area) const;
    bool HasBackground() const { return m_background != nullptr; }
    void ReleaseBackground() { m_background.reset(); }

    win::CFont m_font;
    Colours m_current;
    Colours m_drawn;
    int m_scrollA = 0;
    int m_scrollB = 0;
    std::string m_drawnText;
    BYTE m_blinking = 0;
    // 1 while the blinking text is in its dark half.
    BYTE m_blinkPhase = 0;
    TextBoxSurface::Overlaps m_overlaps;

private:
    bool m_redrawing = false;
    std::unique_ptr<CZmMemDC> m_background;
};
