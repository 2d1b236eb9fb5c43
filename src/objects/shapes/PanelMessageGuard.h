#pragma once
// Holds a panel class's busy flag while one of its objects handles a message,
// so that a message the handling itself causes is not handled again.

class PanelMessageGuard {
public:
    explicit PanelMessageGuard(bool& busy)
        : m_busy(busy)
    {
        m_busy = true;
    }
    ~PanelMessageGuard() { m_busy = false; }
    PanelMessageGuard(const PanelMessageGuard&) = delete;
    PanelMessageGuard& operator=(const PanelMessageGuard&) = delete;

private:
    bool& m_busy;
};
