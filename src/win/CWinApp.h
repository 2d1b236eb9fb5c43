#pragma once
// The application's message loop: idle processing while nothing waits, and
// pre-translation of every queued and input message before it is dispatched.
// A program has at most one CWinApp; without one the layer behaves as the
// default one does.

#include "win/WinMessages.h"

#include <string>

namespace win {

class CWnd;

class CWinApp {
public:
    explicit CWinApp(const std::string& appName = std::string());
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Runs the loop until PostQuitMessage; returns ExitInstance's result.
    virtual int Run();
    virtual int ExitInstance();
    // Waits for and handles messages once; FALSE once the program is to end.
    virtual BOOL PumpMessage();
    // Called with a count that restarts after each handled message; TRUE asks
    // for another idle call before the loop waits.
    virtual BOOL OnIdle(LONG count);
    // Default: offers the message to its window and that window's parents.
    virtual BOOL PreTranslateMessage(MSG* msg);

    const std::string& GetAppName() const { return m_appName; }
    void SetAppName(const std::string& name) { m_appName = name; }

    CWnd* m_pMainWnd = nullptr;

private:
    std::string m_appName;
};

CWinApp* AfxGetApp();

// Offers msg to its window's PreTranslateMessage and then to each parent's.
BOOL WalkPreTranslateTree(MSG* msg);

} // namespace win
