#pragma once
// One command's enabled and checked state, asked of the windows on the
// command's route before a menu opens, a tool bar redraws, or a test looks.
// A handler that answers for the command sets the state; an unanswered
// command stays enabled and unchecked (menus and tool bars grey it).

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {

class CCmdUI {
public:
    explicit CCmdUI(UINT id)
        : m_nID(id)
    {
    }

    void Enable(BOOL on = TRUE)
    {
        m_enabled = on;
        m_answered = TRUE;
    }
    // 0 unchecked, 1 checked.
    void SetCheck(int check = 1)
    {
        m_check = check;
        m_answered = TRUE;
    }

    // A new text for the item or pane (cp932).
    void SetText(const std::string& text)
    {
        m_text = text;
        m_hasText = TRUE;
        m_answered = TRUE;
    }

    BOOL IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    BOOL HasText() const { return m_hasText; }
    const std::string& GetText() const { return m_text; }
    // Whether a handler on the route took the command.
    BOOL IsAnswered() const { return m_answered; }

    const UINT m_nID;

private:
    BOOL m_enabled = TRUE;
    int m_check = 0;
    BOOL m_answered = FALSE;
    std::string m_text;
    BOOL m_hasText = FALSE;
};

} // namespace win
