#pragma once
// The application object of the frame tests that open a main frame: the
// display-object answers of FrameTestHost and a frame host with settings, a
// profile and a catalogue worker of its own, nothing measured and no layout.

#include "FrameTestHost.h"

#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "app/CEnvironmentSettings.h"
#include "ui/frame/CFrameHost.h"

#include <string>
#include <unistd.h>
#include <vector>

class FrameHostTestApp : public FrameTestHost, public CFrameHost {
public:
    // Rows of list A; list B stays empty.
    std::vector<EventCommandInfo> EventsA;

    const std::vector<EventCommandInfo>& EventCommandsA() const override { return EventsA; }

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
    std::string GetBootLayoutName() const override { return "BOOT"; }
    void EnumProgramWindows(UINT, WPARAM, LPARAM) override { }
    std::string GetProductName() const override { return "FrameTest"; }
    CEnvironmentSettings& Settings() override { return m_settings; }
    CRegistryProfile& Profile() override { return FrameTestHost::Profile(); }
    CZmdTbl2CltReqThread& CatalogueWorker() override { return m_catalogueWorker; }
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
    // Other processes find frames by class name: one of this process only.
    std::string m_className = "FrameHostTest-" + std::to_string(getpid());
    CFrameRuntimeFlags m_flags;
    CEnvironmentSettings m_settings;
    CZmdTbl2CltReqThread m_catalogueWorker;
};
