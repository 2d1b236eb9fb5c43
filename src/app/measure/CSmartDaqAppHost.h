#pragma once
// The measurement program as the SMARTDAC+ driver's host: its "Debug" and
// "Trace" switches, and trace lines on the standard output.

#include "drivers/smartdac/CSmartDaqHost.h"

class CVexa95App;

class CSmartDaqAppHost : public CSmartDaqHost {
public:
    explicit CSmartDaqAppHost(CVexa95App& app)
        : m_app(app)
    {
    }

    bool IsSimulationMode() override;
    bool IsTraceOutput() override;
    void PrintTrace(const std::string& text) override;
    CV4Logger* CreateLogger(int kind) override;
    bool IsMeasuring() override;
    bool CheckAdminMode() override;
    win::CWnd* MainWindow() override;
    std::vector<std::string> RelayNameList() override;

protected:
    CVexa95App& m_app;
};
