/*
 * Keeps a list of per-control rules and replays them when the window's size changes. Attach
 * records the starting window and client rectangles, AddRule and AddControl fill the list, and
 * OnSize turns the new client size into offsets for the rules to apply. Attach has to come first,
 * since it clears the list and AddControl uses the window it stores.
 */
#include "ui/controls/CWndResize.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/DeferWindowPos.h"
#include "win/kernel/PlacementMessages.h"

CWndResize::CWndResize()
{
    CWndResize::Reset();
}

CWndResize::~CWndResize()
{
    CWndResize::Reset();
}

void CWndResize::Reset()
{
    m_attached = FALSE;
    m_window = nullptr;
    m_initialWindowRect = RECT {};
    m_initialClientRect = RECT {};
    m_rules.clear();
}

BOOL CWndResize::Attach(win::CWnd* window)
{
    Reset();
    if (window == nullptr)
        return FALSE;
    m_window = window;
    window->GetWindowRect(&m_initialWindowRect);
    window->GetClientRect(&m_initialClientRect);
    m_attached = TRUE;
    return TRUE;
}

BOOL CWndResize::IsAttached() const
{
    return m_attached;
}

void CWndResize::OnSize(UINT type, int cx, int cy)
{
    if (!m_attached || type == SIZE_MINIMIZED || type == SIZE_MAXSHOW || type == SIZE_MAXHIDE)
        return;
    // Offsets run from the starting size and not the last one, so rounding does not build up.
    // Going from 400 x 300 to 500 x 280 gives dx = 100 and dy = -20, and a negative offset moves
    // nothing.
    const int dx = cx - m_initialClientRect.right;
    const int dy = cy - m_initialClientRect.bottom;
    win::HDWP batch = win::BeginDeferWindowPos(GetRuleCount());
    for (CWndResizeInfo& rule : m_rules) {
        // Each call may return a different handle, which replaces the one before. Null means the
        // batch is already lost, so it must not be ended.
        batch = rule.ApplyDeferred(batch, dx, dy);
        if (batch == nullptr)
            return;
    }
    if (!win::EndDeferWindowPos(batch))
        return;
    for (CWndResizeInfo& rule : m_rules)
        rule.Repaint();
}

win::CWnd* CWndResize::GetWindow() const
{
    return m_window;
}

SIZE CWndResize::GetInitialWindowSize() const
{
    return SIZE { m_initialWindowRect.right - m_initialWindowRect.left,
        m_initialWindowRect.bottom - m_initialWindowRect.top };
}

RECT CWndResize::GetInitialWindowRect() const
{
    return m_initialWindowRect;
}

SIZE CWndResize::GetInitialClientSize() const
{
    return SIZE { m_initialClientRect.right - m_initialClientRect.left,
        m_initialClientRect.bottom - m_initialClientRect.top };
}

RECT CWndResize::GetInitialClientRect() const
{
    return m_initialClientRect;
}

BOOL CWndResize::AddRule(CWndResizeInfo rule)
{
    if (FindRule(rule.GetId()) >= 0)
        return FALSE;
    m_rules.push_back(rule);
    return TRUE;
}

BOOL CWndResize::AddControl(int controlId, double moveX, double moveY, double growX, double growY, bool redraw)
{
    if (FindRule(controlId) >= 0)
        return FALSE;
    CWndResizeInfo rule;
    // Init takes the control's present rectangle as the starting one, so the control must exist by
    // now. Flags start at 0 and the setters below turn on those with a non-zero factor.
    rule.Init(m_window, controlId, 0, 1, 1, 1, 1);
    rule.SetMoveX(moveX, true);
    rule.SetMoveY(moveY, true);
    rule.SetGrowX(growX, true);
    rule.SetGrowY(growY, true);
    rule.SetRedraw(redraw);
    m_rules.push_back(rule);
    return TRUE;
}

int CWndResize::GetRuleCount() const
{
    return static_cast<int>(m_rules.size());
}

void CWndResize::RemoveRule(int index)
{
    if (index >= 0 && index < GetRuleCount())
        m_rules.erase(m_rules.begin() + index);
}

// The pointer leads into the vector, so adding or removing a rule can invalidate it.
CWndResizeInfo* CWndResize::GetRule(int index)
{
    return index >= 0 && index < GetRuleCount() ? &m_rules[static_cast<std::size_t>(index)] : nullptr;
}

int CWndResize::FindRule(int controlId) const
{
    for (std::size_t i = 0; i < m_rules.size(); ++i) {
        if (m_rules[i].GetId() == controlId)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<CWndResizeInfo>& CWndResize::GetRules()
{
    return m_rules;
}
