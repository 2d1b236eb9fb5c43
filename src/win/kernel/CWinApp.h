#pragma once
// The application: the program's arguments, its document templates and the
// message loop (idle processing while nothing waits, and pre-translation of
// every queued and input message before it is dispatched). A program has at
// most one CWinApp; without one the layer behaves as the default one does.
//
// From WatchLogOff (AfxWinMain calls it before InitInstance) until Run ends,
// SIGTERM and SIGINT are this platform's log-off: on the user-interface thread
// the main window gets WM_ENDSESSION (wParam TRUE), is destroyed if it still
// exists, and the loop ends with exit code 0, so that ExitInstance runs once.
// One that arrives during start-up is acted on when the loop starts. A further
// signal meanwhile does nothing more. A main window that answers FALSE to
// WM_QUERYENDSESSION (it waits on work of its own inside a handler) is asked
// again once the loop is back at its top, and there the session ends
// whatever it answers.


#include "win/kernel/WinHandles.h"

#include <memory>
#include <string>
#include <vector>

namespace win {

class CCommandLineInfo;
class CDocument;
class CSingleDocTemplate;
class CCmdUI;
class CRecentFileList;
class CWnd;
class IdleTicker;
class TerminationSignals;

class CWinApp {
public:
    explicit CWinApp(const std::string& appName = std::string());
    // Closes what the templates still hold, then deletes them.
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // TRUE runs the loop; FALSE ends the program (after ExitInstance).
    virtual BOOL InitInstance();
    // Runs the loop until PostQuitMessage; returns ExitInstance's result.
    virtual int Run();
    void WatchLogOff();
    // Writes a changed recent-file list back to the profile.
    virtual int ExitInstance();
    // Waits for and handles messages once; FALSE once the program is to end.
    virtual BOOL PumpMessage();
    // Called with a count that restarts after each handled message or input
    // (painting is none); TRUE asks for another idle call before the loop
    // waits. The first call of a pass lets the main frame's bars update their
    // items.
    virtual BOOL OnIdle(LONG count);
    // Work that must go on while the loop rests (a watch on another process):
    // OnIdleTick runs about every periodMs between the messages of Run's loop,
    // never inside a modal loop; 0 stops it. A tick is no message: it starts
    // no idle pass unless what it does sends one.
    void SetIdleTickPeriod(UINT periodMs);
    UINT GetIdleTickPeriod() const;
    virtual void OnIdleTick();
    // Default: offers the message to its window and that window's parents.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The last on a frame's command route: a command's state, and the command
    // itself; FALSE when it is not the application's. OnCommand's default
    // opens the entries of the recent-file list.
    virtual BOOL OnUpdateCommandUI(CCmdUI* ui);
    virtual BOOL OnCommand(UINT id);

    // The application's profile. The layer keeps none: an application with a
    // profile overrides both; without one a read gives the default and a
    // write fails (logged).
    virtual std::string GetProfileString(
        const std::string& section, const std::string& entry, const std::string& def = std::string());
    virtual BOOL WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);

    // The recent-file list of at most maxFiles entries, read from the profile
    // (0: the program keeps none).
    void LoadStdProfileSettings(UINT maxFiles);
    // The path first in the recent-file list, when the program keeps one.
    virtual void AddToRecentFileList(const std::string& path);
    // Null when the program keeps no recent-file list.
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }

    const std::string& GetAppName() const { return m_appName; }
    void SetAppName(const std::string& name) { m_appName = name; }

    // The program's arguments as main has them (UTF-8, argv[0] the program).
    void SetCommandLine(int argc, const char* const* argv);
    // The same, already cp932, without the program.
    void SetArguments(const std::vector<std::string>& arguments);
    // cp932, without the program.
    const std::vector<std::string>& GetArguments() const { return m_arguments; }
    // Hands every argument to info.ParseParam; a flag starts with "-" (not
    // "/": absolute paths do) and is passed without it.
    void ParseCommandLine(CCommandLineInfo& info) const;

    // The application owns the template from now on.
    void AddDocTemplate(CSingleDocTemplate* docTemplate);
    CSingleDocTemplate* GetFirstDocTemplate() const;
    // A new document from the first template.
    virtual void OnFileNew();
    // Opens the file as the first template's document; nullptr when that fails.
    virtual CDocument* OpenDocumentFile(const char* path);
    // FileNew: a new document (FALSE when no main window results); FileOpen:
    // the file's document (FALSE when it cannot be opened).
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    CWnd* m_pMainWnd = nullptr;
    // The arguments joined by blanks, each with blanks quoted (cp932).
    std::string m_lpCmdLine;

protected:
    // Closes the documents with their frames and views, the last template
    // first. A derived application calls it before its own members go, since
    // the frames still reach them while they close.
    void CloseDocumentTemplates();

private:
    // mayDefer: the main window's FALSE puts the session's end off.
    void EndSession(bool mayDefer);
    // An entry whose file is gone is reported and leaves the list.
    void OpenRecentFile(int index);

    std::string m_appName;
    std::vector<std::string> m_arguments;
    std::vector<std::unique_ptr<CSingleDocTemplate>> m_templates;
    bool m_endingSession = false;
    bool m_running = false;
    bool m_logOffPending = false;
    std::unique_ptr<TerminationSignals> m_logOff;
    std::unique_ptr<IdleTicker> m_idleTicker;
    std::unique_ptr<CRecentFileList> m_recentFiles;
};

CWinApp* AfxGetApp();

// The program's entry: the application's arguments, InitInstance, then Run;
// gives the exit code (ExitInstance's result).
int AfxWinMain(int argc, const char* const* argv);

// Offers msg to its window's PreTranslateMessage and then to each parent's.
BOOL WalkPreTranslateTree(MSG* msg);

} // namespace win
