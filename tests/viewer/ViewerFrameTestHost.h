#pragma once
// The application object of the viewer's frame tests: it answers the
// frame's questions as the viewer does before a file is loaded, keeps
// settings and a profile of its own, and answers no command.

#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "ui/frame/CFrameHost.h"
#include "win/kernel/CWinApp.h"

#include <string>
#include <unistd.h>
#include <vector>

class ViewerFrameTestHost : public win::CWinApp, public CFrameHost {
public:
    ViewerFrameTestHost()
        : win::CWinApp("ViewerFrameTest")
        , m_className("ZmoViewerFrameTest" + std::to_string(getpid()))
        , m_profile("Kavrent", "ViewerFrameTest")
    {
    }

    BOOL IsMeasuring() const override { return FALSE; }
    void SetMeasuring(BOOL) override { }
    win::CWnd* GetMainWindow() const override { return m_pMainWnd; }
    const std::string& GetWindowClassName() const override { return m_className; }
    BOOL OnAppCommand(UINT) override { return FALSE; }
    CGraphLayout* GetCurrentLayout() override { return nullptr; }
    CGraphLayout* GetBootLayout() override { return nullptr; }
    CDataMem* GetDataStore() override { return nullptr; }
    BOOL IsMonitorInstance() const override { return FALSE; }
    UINT GetOptionBits() const override { return 0; }
    BOOL IsLayoutChangeMode() const override { return FALSE; }
    void SetLayoutChangeMode(BOOL) override { }
    CFrameRuntimeFlags& RuntimeFlags() override { return m_flags; }
    BOOL HasOperatorPassword() const override { return FALSE; }
    BOOL IsAdminModeActive() const override { return FALSE; }
    BOOL CheckAdminMode(BOOL) override { return TRUE; }
    void ClearPresetMessages() override { }
    std::vector<std::string> GetPresetMessages() const override { return std::vector<std::string>(6); }
    CAlarmInfo* GetAlarmTable() override { return nullptr; }
    BOOL SaveCurrentLayout(const char*) override { return FALSE; }
    std::string GetBootLayoutName() const override { return "_BootDisplay2"; }
    void EnumProgramWindows(UINT, WPARAM, LPARAM) override { }
    std::string GetProductName() const override { return "ZmoViewer"; }
    CEnvironmentSettings& Settings() override { return m_settings; }
    CRegistryProfile& Profile() override { return m_profile; }
    CZmdTbl2CltReqThread& CatalogueWorker() override { return m_catalogue; }
    BOOL FormatTimeByType(int, int, std::string&) override { return FALSE; }
    BOOL IsWaitingForFirstData() const override { return FALSE; }
    void StartAcquisitionNow() override { }
    BOOL IsRestartPending() const override { return FALSE; }
    CGetBuffer* GetCurrentRecord() override { return nullptr; }
    void ApplyMainWindowPlacement() override { }
    void ApplyViewWindowPlacement() override { }
    int ChooseCondition(const std::vector<std::string>&, const std::string&) override { return 0; }
    BOOL LoadPreviewCondition(const std::string&) override { return FALSE; }

private:
    std::string m_className;
    CEnvironmentSettings m_settings;
    CRegistryProfile m_profile;
    CFrameRuntimeFlags m_flags;
    CZmdTbl2CltReqThread m_catalogue;
};
