#pragma once
// What the main frame, the page view and the document need of the program's
// application object. The application implements it; tests fake it.

#include "ui/frame/CFrameRuntimeFlags.h"
#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CAlarmInfo;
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
    // The name shown to users.
    virtual std::string GetProductName() const = 0;

    virtual CEnvironmentSettings& Settings() = 0;
    virtual CRegistryProfile& Profile() = 0;
    // Serves the server program's catalogue requests.
    virtual CZmdTbl2CltReqThread& CatalogueWorker() = 0;
};

// The running program's host; null when the application object is none.
CFrameHost* GetFrameHost();
