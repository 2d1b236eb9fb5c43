#pragma once
// What the instrument drivers ask of the program: the trace switch and where
// trace lines go, a new driver of a kind, whether a measurement runs, the
// administrator check, the main window, the relay names, the shortest scan
// interval, the list font face and the build's option bits. Without a host
// a driver traces nothing and runs as a program with no measurement.

#include <string>
#include <vector>

class CV4Logger;
namespace win {
class CWnd;
}

class CDriverHost {
public:
    // The build's option bits: one instrument only.
    static constexpr int kSingleInstrument = 8;
    static constexpr int kDefaultMinimumPeriod = 10;

    virtual bool IsTraceOutput();
    // To the debug console.
    virtual void PrintTrace(const std::string& text);
    // Null: none made. Owned by the caller.
    virtual CV4Logger* CreateLogger(int kind);
    virtual bool IsMeasuring();
    // Refused without a program to ask.
    virtual bool CheckAdminMode();
    virtual win::CWnd* MainWindow();
    virtual std::vector<std::string> RelayNames();
    // In ms.
    virtual int MinimumPeriod();
    virtual std::string DefaultFontFace();
    virtual int BuildOptions();

protected:
    ~CDriverHost() = default;
};

// The host stays owned by the caller; null removes it.
void SetDriverHost(CDriverHost* host);
CDriverHost* GetDriverHost();
