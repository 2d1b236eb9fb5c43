#pragma once
// What the SMARTDAC+ driver asks of the program: whether it runs simulated
// ("Debug") or traces its line traffic ("Trace"), and where trace lines go.
// Without a host the driver uses its line and prints nothing.

#include <string>
#include <vector>

class CV4Logger;
namespace win {
class CWnd;
}

class CSmartDaqHost {
public:
    virtual bool IsSimulationMode() = 0;
    virtual bool IsTraceOutput() = 0;
    virtual void PrintTrace(const std::string& text) = 0;
    // The settings dialog's needs: a new driver of a kind (null: none made),
    // whether a measurement runs, the administrator check (refused without a
    // program to ask) and the window dialogs belong to.
    virtual CV4Logger* CreateLogger(int kind);
    virtual bool IsMeasuring();
    virtual bool CheckAdminMode();
    virtual win::CWnd* MainWindow();
    // The program's relay names, in order, for the alarm outputs of the channel pages.
    virtual std::vector<std::string> RelayNames();

protected:
    ~CSmartDaqHost() = default;
};

// The host stays owned by the caller; null removes it.
void SetSmartDaqHost(CSmartDaqHost* host);
CSmartDaqHost* GetSmartDaqHost();
