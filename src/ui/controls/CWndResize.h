#pragma once
// Moves and stretches a resizable dialog's controls when the dialog grows:
// attached once in the dialog's initialisation, one rule per control, fed
// with the dialog's WM_SIZE; its initial window size is the dialog's minimum
// tracking size.

#include "ui/controls/CWndResizeInfo.h"

#include <vector>

class CWndResize {
public:
    CWndResize();
    virtual ~CWndResize();

    // FALSE for a null window.
    virtual BOOL Attach(win::CWnd* window);
    virtual BOOL IsAttached() const;
    virtual void Reset();
    // Offsets are measured from the size at attach time; nothing while
    // minimised or for the maximise notices to other windows.
    virtual void OnSize(UINT type, int cx, int cy);
    virtual win::CWnd* GetWindow() const;
    virtual SIZE GetInitialWindowSize() const;
    virtual RECT GetInitialWindowRect() const;
    virtual SIZE GetInitialClientSize() const;
    virtual RECT GetInitialClientRect() const;
    // FALSE when the control already has a rule (the first one stays).
    virtual BOOL AddRule(CWndResizeInfo rule);
    virtual BOOL AddControl(int controlId, double moveX, double moveY, double growX, double growY, bool redraw);
    virtual int GetRuleCount() const;
    virtual void RemoveRule(int index);
    virtual CWndResizeInfo* GetRule(int index);
    virtual int FindRule(int controlId) const;
    virtual std::vector<CWndResizeInfo>& GetRules();

private:
    BOOL m_attached = FALSE;
    win::CWnd* m_window = nullptr;
    RECT m_initialWindowRect;
    RECT m_initialClientRect;
    std::vector<CWndResizeInfo> m_rules;
};
