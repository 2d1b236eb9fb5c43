#pragma once
// The measurement build's application object: unless the build asks for
// instruments, simulated acquisition of single-instrument conditions with the
// SMARTDAC+ device type alone; with instruments, conditions of several units
// of every driver family built, with the makers' libraries they need.

#include "app/measure/CWtSeriesAppHost.h"
#include "app/services/CVexa95App.h"

class CZmoApp : public CVexa95App {
public:
    static constexpr int kSmartDaqKind = 18;
    static constexpr UINT kSingleLoggerOption = 0x8;

    enum class Acquisition { Simulated, Instruments };

    explicit CZmoApp(Acquisition acquisition = Acquisition::Simulated);
    ~CZmoApp() override;

    static constexpr UINT kAboutCommand = 57664;

    BOOL InitInstance() override;
    BOOL OnAppCommand(UINT id) override;
    // The About command is always offered.
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;
    // The About box; with Shift, Ctrl and Alt held, the debug console and
    // the trace flag instead.
    virtual void OnAppAbout();
    int ExitInstance() override;
    // Document, frame and view of the measurement build (resource 501).
    win::CSingleDocTemplate* CreateDocTemplate() override;
    void InstallObjectFactory() override;
    // After an "AC" channel changed, every later instrument row is written again.
    void RefreshChannelListRows(CConditionInfoAll& set, CAllLogger& loggers, CListCtrlEx& list, int row) override;

private:
    CWtSeriesAppHost m_driverHost { *this };
};
