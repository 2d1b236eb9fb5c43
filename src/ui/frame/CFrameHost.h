#pragma once
// What the main frame, the page view and the document need of the program's
// application object. The application implements it; tests fake it.

#include "win/kernel/WinTypes.h"

#include <string>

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

    virtual CEnvironmentSettings& Settings() = 0;
    virtual CRegistryProfile& Profile() = 0;
    // Serves the server program's catalogue requests.
    virtual CZmdTbl2CltReqThread& CatalogueWorker() = 0;
};

// The running program's host; null when the application object is none.
CFrameHost* GetFrameHost();
