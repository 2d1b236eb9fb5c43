#include "win/kernel/CWinApp.h"

#include "win/dialogs/MessageBox.h"
#include "win/frame/CCommandLineInfo.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/CRecentFileList.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/IdleTicker_p.h"
#include "win/kernel/LayerLog.h"
#include "win/kernel/MessageActivity_p.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/SessionMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/system/TerminationSignals_p.h"
#include "win/text/Cp932.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>

namespace win {
namespace {

CWinApp* g_app = nullptr;

// The version information of our programs: an ELF note that every program
// with a message loop carries, read back by ReadVersionString.
struct VersionNote {
    std::uint32_t nameSize;
    std::uint32_t descriptionSize;
    std::uint32_t type;
    char name[4];
    char description[96];
};

[[gnu::section(".note.zmo.version"), gnu::used, gnu::aligned(4)]] const VersionNote kVersionNote
    = { 4, sizeof(VersionNote::description), 1, "ZMO",
          "FileVersion\0"
          "4.1.0.2\0"
          "ProductVersion\0"
          "4.1.0.2\0"
          "ProductName\0"
          "Zelmora\0"
          "CompanyName\0"
          "Kavrent\0" };

std::string QuotedIfBlank(const std::string& argument)
{
    return argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
}

// A child hands on to its parent. A window of its own (a dialog, a box) hands on to the top-level window of
// the window it was made for, as the platform's owner always is one: never to the view or control that its
// caller named, whose own handling of mouse and keys must not take the dialog's.
CWnd* NextInPreTranslateWalk(const CWnd& wnd)
{
    CWnd* parent = wnd.GetParent();
    if (parent == nullptr || (wnd.GetStyle() & WS_CHILD) != 0)
        return parent;
    return parent->GetTopLevelParent();
}

} // namespace

CWinApp::CWinApp(const std::string& appName)
    : m_appName(appName)
    , m_idleTicker(std::make_unique<IdleTicker>())
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // The program's objects are gone by now: nothing reaches them as the application.
    if (g_app == this)
        g_app = nullptr;
    CloseDocumentTemplates();
}

void CWinApp::CloseDocumentTemplates()
{
    m_pMainWnd = nullptr;
    while (!m_templates.empty())
        m_templates.pop_back();
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

void CWinApp::SetCommandLine(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8ToCp932(argv[i]));
    SetArguments(arguments);
}

void CWinApp::SetArguments(const std::vector<std::string>& arguments)
{
    m_arguments = arguments;
    m_lpCmdLine.clear();
    for (const std::string& argument : arguments) {
        if (!m_lpCmdLine.empty())
            m_lpCmdLine += ' ';
        m_lpCmdLine += QuotedIfBlank(argument);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const std::string& argument = m_arguments[i];
        const bool flag = !argument.empty() && argument[0] == '-';
        const BOOL last = i + 1 == m_arguments.size() ? TRUE : FALSE;
        info.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag ? TRUE : FALSE, last);
    }
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate)
{
    if (docTemplate != nullptr)
        m_templates.emplace_back(docTemplate);
}

CSingleDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CWinApp::OnFileNew()
{
    if (CSingleDocTemplate* docTemplate = GetFirstDocTemplate())
        docTemplate->OpenDocumentFile(nullptr);
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    CSingleDocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate != nullptr ? docTemplate->OpenDocumentFile(path) : nullptr;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen)
        return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr ? TRUE : FALSE;
    OnFileNew();
    return m_pMainWnd != nullptr ? TRUE : FALSE;
}

void CWinApp::EndSession(bool mayDefer)
{
    if (m_endingSession)
        return;
    m_endingSession = true;
    m_logOffPending = false;
    if (CWnd* main = m_pMainWnd) {
        const HWND handle = main->GetSafeHwnd();
        if (main->SendMessage(WM_QUERYENDSESSION, 0, 0) == FALSE && mayDefer && CWnd::FromHandle(handle) == main) {
            // The window waits on work of its own: asked again at the loop's top.
            m_endingSession = false;
            m_logOffPending = true;
            return;
        }
        if (CWnd::FromHandle(handle) == main)
            main->SendMessage(WM_ENDSESSION, TRUE, 0);
        if (CWnd* still = CWnd::FromHandle(handle))
            still->DestroyWindow();
    }
    PostQuitMessage(0);
}

void CWinApp::WatchLogOff()
{
    if (m_logOff)
        return;
    m_logOff = std::make_unique<TerminationSignals>([this] {
        if (m_running)
            EndSession(true);
        else
            m_logOffPending = true;
    });
}

int CWinApp::Run()
{
    m_endingSession = false;
    WatchLogOff();
    MessageActivity::WatchInput();
    m_running = true;
    LONG idleCount = 0;
    bool idle = true;
    // What the idle pass itself sends starts no further pass.
    std::uint64_t handled = MessageActivity::Count();
    while (!IsQuitRequested()) {
        if (m_logOffPending) {
            EndSession(false);
            continue;
        }
        ProcessPendingMessages();
        if (IsQuitRequested())
            break;
        if (m_idleTicker->TakeDue())
            OnIdleTick();
        if (MessageActivity::Count() != handled) {
            idle = true;
            idleCount = 0;
        }
        if (idle) {
            idle = OnIdle(idleCount++) != FALSE;
            handled = MessageActivity::Count();
        } else if (!PumpMessage()) {
            break;
        }
    }
    m_running = false;
    m_logOffPending = false;
    m_logOff.reset();
    m_idleTicker->SetPeriod(0);
    ConsumeQuitRequest();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    if (m_recentFiles && m_recentFiles->IsChanged()) {
        m_recentFiles->WriteList([this](const std::string& section, const std::string& entry,
                                     const std::string& value) { WriteProfileString(section, entry, value); });
    }
    return GetQuitCode();
}

std::string CWinApp::GetProfileString(const std::string&, const std::string&, const std::string& def)
{
    return def;
}

BOOL CWinApp::WriteProfileString(const std::string& section, const std::string& entry, const std::string&)
{
    LayerLog("application: no profile keeps [%s] %s", Cp932ToUtf8(section).c_str(), Cp932ToUtf8(entry).c_str());
    return FALSE;
}

void CWinApp::LoadStdProfileSettings(UINT maxFiles)
{
    m_recentFiles.reset();
    if (maxFiles == 0)
        return;
    m_recentFiles = std::make_unique<CRecentFileList>(int(std::min(maxFiles, UINT(kMaxRecentFiles))));
    m_recentFiles->ReadList(
        [this](const std::string& section, const std::string& entry) { return GetProfileString(section, entry); });
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CWinApp::OpenRecentFile(int index)
{
    // Opening the file reorders the list.
    const std::string path = (*m_recentFiles)[index];
    if (!FileExists(path)) {
        AfxMessageBox(Utf8ToCp932("ファイルが見つかりません。"), MB_OK | MB_ICONEXCLAMATION);
        m_recentFiles->Remove(index);
        return;
    }
    OpenDocumentFile(path.c_str());
}

BOOL CWinApp::PumpMessage()
{
    if (IsQuitRequested() || !WaitForMessages())
        return FALSE;
    return IsQuitRequested() ? FALSE : TRUE;
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame != nullptr && count == 0)
        frame->OnIdleUpdateCmdUI();
    return FALSE;
}

void CWinApp::SetIdleTickPeriod(UINT periodMs)
{
    m_idleTicker->SetPeriod(periodMs);
}

UINT CWinApp::GetIdleTickPeriod() const
{
    return m_idleTicker->GetPeriod();
}

void CWinApp::OnIdleTick() { }

BOOL CWinApp::OnUpdateCommandUI(CCmdUI*)
{
    return FALSE;
}

BOOL CWinApp::OnCommand(UINT id)
{
    if (!IsRecentFileCommand(id) || !m_recentFiles)
        return FALSE;
    const int index = int(id - ID_FILE_MRU_FILE1);
    if (index < m_recentFiles->GetCount())
        OpenRecentFile(index);
    return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    return WalkPreTranslateTree(msg);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

int AfxWinMain(int argc, const char* const* argv)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 1;
    app->SetCommandLine(argc, argv);
    IgnoreFileSizeLimitSignal();
    app->WatchLogOff();
    if (!app->InitInstance()) {
        if (app->m_pMainWnd != nullptr)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

BOOL WalkPreTranslateTree(MSG* msg)
{
    for (CWnd* wnd = CWnd::FromHandle(msg->hwnd); wnd != nullptr;) {
        const HWND handle = wnd->GetSafeHwnd();
        if (wnd->PreTranslateMessage(msg))
            return TRUE;
        wnd = CWnd::FromHandle(handle);
        if (wnd == nullptr)
            break;
        wnd = NextInPreTranslateWalk(*wnd);
    }
    return FALSE;
}

} // namespace win
