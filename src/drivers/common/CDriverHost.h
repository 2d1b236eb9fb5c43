#pragma once
// What every driver family asks of the program: the trace switch and where
// trace lines go, new driver objects for the settings dialogs' working copies,
// whether a measurement runs, the administrator check, the main window, the
// relay names and the list settings of the dialogs. Without a host a driver
// prints nothing and the dialogs refuse what needs the program.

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

    virtual bool IsTraceOutput() = 0;
    virtual void PrintTrace(const std::string& text) = 0;
    // A new driver of a kind; null when none is made.
    virtual CV4Logger* CreateLogger(int kind);
    virtual bool IsMeasuring();
    virtual bool CheckAdminMode();
    virtual win::CWnd* MainWindow();
    // The program's relay names, in order.
    virtual std::vector<std::string> RelayNameList();
    // The shortest scan interval the settings dialogs offer, in milliseconds.
    virtual int ShortestInterval();
    virtual std::string ListFontFace();
    virtual int BuildOptions();

protected:
    ~CDriverHost() = default;
};

// The host stays owned by the caller; null removes it.
void SetDriverHost(CDriverHost* host);
CDriverHost* GetDriverHost();

// The host's administrator check; refused without a host.
bool HostAdmitsAdministrator();

// The host's list font face, the program's default without a host.
std::string DriverListFontFace();

// Trace lines go to the host while its trace switch is on.
bool IsDriverTraceOn();
void DriverTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
