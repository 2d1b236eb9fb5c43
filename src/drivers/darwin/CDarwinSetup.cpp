// The unit's system settings written in its setup mode, and the initial
// balance of its strain inputs; each opens the line for itself.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceLocks.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinProtocol.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"

#include <vector>

namespace {

constexpr int kSetupTimeout = 120;
constexpr int kBalanceTimeout = 30;
constexpr int kSubUnits = 6;
constexpr const char* kDoUnits = "NI012345";

const char* BurnoutText(int burnout)
{
    return burnout == 1 ? "UP" : burnout == 2 ? "DOWN" : "OFF";
}

const char* IntegrationText(int code)
{
    return code == 1 ? "50Hz" : code == 2 ? "60Hz" : code == 3 ? "100ms" : "AUTO";
}

} // namespace

bool CDarwin::SendSystemSettings(int doUnit, int lastChannel, int riseInterval, int fallInterval, double hysteresis,
    bool hold, const std::vector<int>& burnout, int scanMs, bool filter, const std::vector<int>& integration)
{
    ErrorMessage.clear();
    if (m_context->PortCmdMode != 0)
        return true;
    const win::CWaitCursor wait;
    if (!Open())
        return false;
    SetTimeout(kSetupTimeout);
    GpibBusGuard guard;
    GuardBus(guard);
    if (!SendAcknowledged("DS1\r\n"))
        return CloseFailed();
    const std::string alarms
        = FormatText("XA%d,%d,%.1f,%s\r\n", riseInterval, fallInterval, hysteresis, hold ? "ON" : "OFF");
    if (SendCommand(alarms) < 0)
        return CloseFailed();
    if (!ReadAck())
        return AbortSetup();
    std::vector<std::string> commands;
    for (int i = 0; i < std::min(ChannelMax, DarwinContext::kRecords); ++i) {
        const int value = i < static_cast<int>(burnout.size()) ? burnout[static_cast<std::size_t>(i)] : 0;
        commands.push_back(FormatText(
            "XB%03d,%s\r\n", m_context->RangeInfo[static_cast<std::size_t>(i)].LoggerChannel, BurnoutText(value)));
    }
    const char letter = doUnit >= 0 && doUnit < 8 ? kDoUnits[doUnit] : 'N';
    if (letter == 'N') {
        for (const char* unit = kDoUnits + 1; *unit != '\0'; ++unit)
            commands.push_back(FormatText("VS%c,NONE\r\n", *unit));
    } else {
        commands.push_back(FormatText("VS%c,01-%02d\r\n", letter, lastChannel / 10 * 10));
    }
    for (int j = 0; j < kSubUnits; ++j) {
        const int code = j < static_cast<int>(integration.size()) ? integration[static_cast<std::size_t>(j)] : 0;
        commands.push_back(FormatText("XI%d,%s\r\n", j, IntegrationText(code)));
    }
    commands.push_back(FormatText("XQ%s\r\n", filter ? "ON" : "OFF"));
    for (const std::string& command : commands) {
        if (SendCommand(command) < 0)
            return CloseFailed();
        ReadAck();
    }
    return SendScanInterval(scanMs);
}

bool CDarwin::SendScanInterval(int scanMs)
{
    const std::string interval = scanMs > 999 ? FormatText("XV%d\r\n", scanMs / 1000) : std::string("XV0.5\r\n");
    if (SendCommand(interval) < 0)
        return CloseFailed();
    if (!ReadAck()) {
        ErrorMessage = "測定周期の設定に失敗しました。" + TrimChars(interval, "\r\n");
        return AbortSetup();
    }
    const bool stored = SendAcknowledged("XESTORE\r\n");
    Close();
    return stored;
}

// Setup mode is left without keeping anything.
bool CDarwin::AbortSetup()
{
    const std::string message = ErrorMessage;
    SendAcknowledged("XEABORT\r\n");
    ErrorMessage = message;
    return CloseFailed();
}

bool CDarwin::CloseFailed()
{
    Close();
    return false;
}

int CDarwin::ExecuteStrainBalance(int first, int last, bool reset)
{
    if (m_context->PortCmdMode != 0) {
        win::AfxMessageBox(kSettingRefusedMessage, MB_OK);
        return -1;
    }
    if (!Open())
        return -1;
    const std::string command = FormatText(
        "BL%d%02d, %d%02d, %s\r\n", first / 100, first % 100, last / 100, last % 100, reset ? "INIT" : "EXEC");
    GpibBusGuard guard;
    GuardBus(guard);
    if (SendCommand(command) < 0) {
        Close();
        return -2;
    }
    // The unit answers once every channel is balanced.
    SetTimeout(kBalanceTimeout);
    const int result = ReadBalanceReport(command);
    Close();
    return result;
}

int CDarwin::ReadBalanceReport(const std::string& command)
{
    std::vector<char> buffer(DarwinProtocol::kLineBufferSize);
    std::string line;
    int result = 0;
    for (;;) {
        const int length = ReceiveLine(buffer.data(), DarwinProtocol::kLineBufferSize);
        if (length >= 0)
            line.assign(buffer.data(), static_cast<std::size_t>(length));
        const bool failed = length < 0;
        const bool refused = !failed && line.rfind("E1", 0) == 0;
        const bool notBalanced = !failed && line.size() >= 7 && line.compare(5, 2, "NG") == 0;
        if (failed || refused || notBalanced) {
            WriteLog("%s", command.c_str());
            WriteLog("%s\n", line.c_str());
        }
        if (failed)
            return -2;
        if (refused)
            return -3;
        if (notBalanced)
            result = -4;
        if (line.size() > 1 && line[1] == 'E')
            return result;
    }
}
