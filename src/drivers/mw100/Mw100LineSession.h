#pragma once
// The line for one settings transfer: opened when it was closed, and then
// closed again however the transfer ends; a line already open stays open.

#include "drivers/mw100/CMw100.h"

class Mw100LineSession {
public:
    explicit Mw100LineSession(CMw100& driver)
        : m_driver(driver)
    {
        if (driver.IsConnected()) {
            m_open = true;
            return;
        }
        m_open = driver.Open() && driver.IsConnected();
        m_openedHere = m_open;
    }
    ~Mw100LineSession()
    {
        if (m_openedHere)
            m_driver.Close();
    }
    Mw100LineSession(const Mw100LineSession&) = delete;
    Mw100LineSession& operator=(const Mw100LineSession&) = delete;

    bool IsOpen() const { return m_open; }

private:
    CMw100& m_driver;
    bool m_open = false;
    bool m_openedHere = false;
};
