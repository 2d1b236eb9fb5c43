// The unit's reports: the unit system (TS5), the channel list (TS2), the
// system settings (TS9) and the word table (VF0), over one command exchange
// on an open line, and the module configuration read built on TS5.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceLocks.h"
#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinTs2Info.h"
#include "drivers/darwin/CDarwinTs5Info.h"
#include "drivers/darwin/CDarwinTs9Info.h"
#include "drivers/darwin/CDarwinVf0Info.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinProtocol.h"
#include "win/dialogs/MessageBox.h"

#include <algorithm>
#include <vector>

using namespace DarwinProtocol;

namespace {

constexpr int kGpib = 2;

} // namespace

// Leaves the guard untouched on other connections. The caller owns it, so the bus stays taken for
// the caller's whole exchange.
void CDarwin::GuardBus(GpibBusGuard& guard) const
{
    if (m_context->CommType == kGpib)
        guard.Acquire();
}

// The stage is a format text with one %s for the command. The code is passed through, so a caller
// can record the error and return in one statement.
int CDarwin::QueryFailed(int code, const char* stage, const std::string& command)
{
    ErrorCode = -8;
    ErrorMessage = FormatText(stage, command.c_str());
    return code;
}

// Selects the report, triggers it and asks for its output. The first two steps are acknowledged;
// after the third the caller must read the answer, which is the report itself. The codes -101 to
// -105 tell at which step it failed.
int CDarwin::StartReport(const std::string& selector, const std::string& output)
{
    if (SendCommand(selector + "\r\n") < 0)
        return QueryFailed(-101, "Cmd Error.(DWSend):%s", selector);
    if (!ReadAck())
        return QueryFailed(-102, "Cmd Error.(GetAck):%s", selector);
    if (SendCommand(kTrigger) < 0)
        return QueryFailed(-103, "Cmd Error.(DWSend):%s", kTriggerName);
    if (!ReadAck())
        return QueryFailed(-104, "Cmd Error.(GetAck):%s", kTriggerName);
    if (SendCommand(output + "\r\n") < 0)
        return QueryFailed(-105, "Cmd Error.(DWSend):%s", output);
    return 0;
}

template <typename Info>
int CDarwin::ReadReportLines(
    const std::string& selector, const std::string& output, Info& info, LineResult (*parse)(const std::string&, Info&))
{
    // Held until the last line is read, so the guard covers the request and its whole answer.
    GpibBusGuard guard;
    GuardBus(guard);
    const int started = StartReport(selector, output);
    if (started < 0)
        return started;
    std::vector<char> buffer(kLineBufferSize);
    for (;;) {
        // Zeroed before every line, so a short line never shows a longer one's columns.
        const int length = ReceiveLine(buffer.data(), kLineBufferSize);
        if (length < 0)
            return QueryFailed(-106, "Cmd Error.(DWLineInput):%s", output);
        // The parser fills info and also decides when to stop: any result but a refusal or the end
        // of the report leads to the next line.
        const LineResult result = parse(std::string(buffer.data(), static_cast<std::size_t>(length)), info);
        if (result == kRefused)
            return QueryFailed(-107, "Cmd Error.(E1):%s", output);
        if (result == kReportEnd)
            return 0;
    }
}

int CDarwin::ReadTs5Info(CDarwinTs5Info& info)
{
    // Cleared before the connection is tested, so a failed call does not leave an older report
    // behind.
    info.Clear();
    if (!Connected)
        return -1;
    return ReadReportLines("TS5", "CF1", info, &ParseTs5Line);
}

int CDarwin::ReadTs2Info(CDarwinTs2Info& info, int withMath)
{
    info.Clear();
    if (!Connected)
        return -1;
    // The form of the list command depends on whether the unit has an extension, so TS5 is read to
    // its end before TS2 is selected. Its error code is handed on as it is.
    CDarwinTs5Info system;
    const int read = ReadTs5Info(system);
    if (read < 0)
        return read;
    return ReadReportLines("TS2", Ts2ListCommand(system.ExtensionUnit != 0, withMath != 0), info, &ParseTs2Line);
}

int CDarwin::ReadTs9Info(CDarwinTs9Info& info)
{
    if (!Connected)
        return -1;
    return ReadReportLines("TS9", "LF", info, &ParseTs9Line);
}

int CDarwin::ReadVf0Info(CDarwinVf0Info& info)
{
    info.Clear();
    if (!Connected)
        return -1;
    GpibBusGuard guard;
    GuardBus(guard);
    const int started = StartReport("TS0", "VF0");
    if (started < 0)
        return started;
    unsigned char head[2] = {};
    if (ReceiveBlock(reinterpret_cast<char*>(head), 2) != 2)
        return QueryFailed(-106, "Cmd Error.(DWRecv):%s", "VF0");
    // The length arrives low byte first: the bytes 34 and 12 in hexadecimal make 1234 hexadecimal,
    // which is 4660.
    const int length = head[0] | (head[1] << 8);
    std::vector<char> block(kVf0BufferSize);
    if (length > kVf0BufferSize) {
        // The oversized block is read off the line, so the next command finds it clean.
        for (int left = length; left > 0;) {
            // Taken in pieces no larger than the buffer, the last one holding just the rest.
            const int piece = std::min(left, kVf0BufferSize);
            if (ReceiveBlock(block.data(), piece) != piece)
                return QueryFailed(-106, "Cmd Error.(DWRecv):%s", "VF0");
            left -= piece;
        }
        return QueryFailed(-108, "Cmd Error.(unknown data size):%s", "VF0");
    }
    // An empty block reads nothing more and is left to ParseVf0Block to accept or refuse.
    if (length > 0 && ReceiveBlock(block.data(), length) != length)
        return QueryFailed(-106, "Cmd Error.(DWRecv):%s", "VF0");
    if (!ParseVf0Block(reinterpret_cast<const unsigned char*>(block.data()), static_cast<std::size_t>(length), info))
        return QueryFailed(-108, "Cmd Error.(unknown data size):%s", "VF0");
    return 0;
}

int CDarwin::ChannelToIndex(int channel)
{
    // The qualifier is needed: the bare name would find this method first and call itself.
    return DarwinProtocol::ChannelToIndex(channel);
}

bool CDarwin::ReadUnitConfiguration()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    // The user is told of the refusal here, so the caller gets true although the stored
    // configuration is unchanged.
    if (m_context->PortCmdMode != 0) {
        win::AfxMessageBox(kSettingRefusedMessage, MB_OK);
        return true;
    }
    CDarwinTs5Info system;
    if (ReadTs5Info(system) < 0)
        return false;
    // Written only after a complete TS5 report, so a failed read keeps the former configuration.
    // The relay lists and the number of math channels follow from these values.
    m_context->UnitType = system.ExtensionUnit;
    // Copies as many entries as ModuleKind has, so ModuleType must be at least as long.
    std::copy(std::begin(system.ModuleKind), std::end(system.ModuleKind), std::begin(m_context->ModuleType));
    return true;
}
