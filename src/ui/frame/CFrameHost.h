#pragma once
// What the main frame, the page view and the document need of the program's
// application object. The application implements it; tests fake it.

#include "ui/frame/CFrameRuntimeFlags.h"
#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CAlarmInfo;
class CGetBuffer;
class CDataMem;
class CEnvironmentSettings;
class CGraphLayout;
class CRegistryProfile;
class CZmdTbl2CltReqThread;

namespace win {
class CWnd;
}

class CFrameHost {
public:
    virtual ~CFrameHost() = default;

    virtual BOOL IsMeasuring() const = 0;
    virtual void SetMeasuring(BOOL measuring) = 0;
    virtual win::CWnd* GetMainWindow() const = 0;
    // The class the main frame registers under.
    virtual const std::string& GetWindowClassName() const = 0;
    // Commands the frame does not handle; TRUE when handled.
    virtual BOOL OnAppCommand(UINT id) = 0;

    // The layout of the running display and that of the start-up screen;
    // null before start-up made them.
    virtual CGraphLayout* GetCurrentLayout() = 0;
    virtual CGraphLayout* GetBootLayout() = 0;
    // The recorded scans of the running measurement; null before start-up.
    virtual CDataMem* GetDataStore() = 0;

    // The program runs as a monitoring client of another instance.
    virtual BOOL IsMonitorInstance() const = 0;
    // The build's option bits (0x10 last values, 0x40 CF files, 0x200 refrigerant).
    virtual UINT GetOptionBits() const = 0;
    virtual BOOL IsLayoutChangeMode() const = 0;
    virtual void SetLayoutChangeMode(BOOL on) = 0;
    virtual CFrameRuntimeFlags& RuntimeFlags() = 0;
    // The operator lock: a password is set, administrator mode is on, and the
    // rights check (queryOnly never asks).
    virtual BOOL HasOperatorPassword() const = 0;
    virtual BOOL IsAdminModeActive() const = 0;
    virtual BOOL CheckAdminMode(BOOL queryOnly) = 0;
    // The six message texts: 0 the free message, 1 to 5 the presets.
    virtual void ClearPresetMessages() = 0;
    virtual std::vector<std::string> GetPresetMessages() const = 0;
    // Null before start-up made it.
    virtual CAlarmInfo* GetAlarmTable() = 0;
    // Null keeps the layout's name.
    virtual BOOL SaveCurrentLayout(const char* name) = 0;
    // The name of the start-up layout's file.
    virtual std::string GetBootLayoutName() const = 0;
    // Posts the message to the main windows of a second instance of the program.
    virtual void EnumProgramWindows(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The name shown to users.
    virtual std::string GetProductName() const = 0;

    virtual CEnvironmentSettings& Settings() = 0;
    virtual CRegistryProfile& Profile() = 0;
    // Serves the server program's catalogue requests.
    virtual CZmdTbl2CltReqThread& CatalogueWorker() = 0;

    // A system-information text by type and format; FALSE for a type without formatter.
    virtual BOOL FormatTimeByType(int type, int format, std::string& text) = 0;
    // The engine has started and no data has come yet.
    virtual BOOL IsWaitingForFirstData() const = 0;
    // The engine starts at once instead of waiting for its start time.
    virtual void StartAcquisitionNow() = 0;
    // A failed measurement waits to be started again.
    virtual BOOL IsRestartPending() const = 0;
    // The record the objects read values from; null before start-up made it.
    virtual CGetBuffer* GetCurrentRecord() = 0;
    // The main window's placements of the start-up screen and of the running display.
    virtual void ApplyMainWindowPlacement() = 0;
    virtual void ApplyViewWindowPlacement() = 0;
    // 0 with fewer than two names (nothing is asked), else the chosen index or -1 for Cancel.
    virtual int ChooseCondition(const std::vector<std::string>& names, const std::string& title) = 0;
    // The condition loaded with the current layout, its instruments made and their files
    // read, the current record laid out and the name kept as the last used.
    virtual BOOL LoadPreviewCondition(const std::string& name) = 0;
};

// The running program's host; null when the application object is none.
CFrameHost* GetFrameHost();
