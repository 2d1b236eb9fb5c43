// The unit-level operations: memory initialisation, module reconfiguration,
// reading the configuration again, and the initial balance of a channel run.

#include "drivers/smartdac/CSmartDaq.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacProtocol.h"

namespace {

constexpr int kLongTimeout = 300;
constexpr DWORD kBalanceWaitMs = 10000;

} // namespace

// Runs one operation on a connection opened and closed here. When a long command fails, the range
// tables stay as they were; after a failed configuration read they are still rebuilt.
bool CSmartDaq::InitializeUnit(int operation)
{
    if (!Open())
        return false;
    SetCalcEnable(m_context->CalcChannelCount > 0 ? 1 : 0);
    SetComEnable(m_context->ComChannelCount > 0 ? 1 : 0);
    bool result = true;
    if (operation == kReadConfiguration) {
        result = ReadUnitConfiguration();
    } else if (operation == kReconfigureModules || operation == kClearMemory) {
        if (!RunLongCommand(operation == kReconfigureModules ? "FSysConf,1" : "OInit,MEMORY")) {
            Close();
            return false;
        }
        // Reconfiguring can change the modules, so the configuration is read again; clearing the
        // memory needs no such read.
        if (operation == kReconfigureModules)
            result = ReadUnitConfiguration();
    }
    Close();
    BuildRangeTables();
    return result;
}

bool CSmartDaq::RunLongCommand(const std::string& command)
{
    SetTimeout(kLongTimeout);
    const bool accepted = Send(SmartDacProtocol::WithLineEnd(command)) >= 0 && ReadAck(nullptr, nullptr);
    // Restored whether or not the command was accepted, so later commands do not inherit the long
    // timeout.
    SetTimeout(kNormalTimeout);
    return accepted;
}

// Returns 0 on success, -1 when the unit cannot be opened, -2 when sending or receiving fails, and
// -3 or -4 from the reply. Channels are written with at least three digits: 1 becomes 001, 1203
// stays 1203.
int CSmartDaq::ExecuteInitialBalance(int first, int last, bool initialiseOnly)
{
    if (!Open())
        return -1;
    const std::string command = FormatText(
        "BL%d%02d, %d%02d, %s\r\n", first / 100, first % 100, last / 100, last % 100, initialiseOnly ? "INIT" : "EXEC");
    int result = 0;
    if (Send(command) < 0) {
        result = -2;
    } else {
        // The unit balances the channels before it answers.
        CAcquisitionClock::Current().Sleep(kBalanceWaitMs);
        result = ReadBalanceReply();
    }
    Close();
    return result;
}

int CSmartDaq::ReadBalanceReply()
{
    int result = 0;
    for (;;) {
        std::string line;
        if (ReceiveLine(line, SmartDacProtocol::kReplyLineSize) < 0)
            return -2;
        // Tested on its own because the second character is 1, so the end test below would not
        // stop at this line.
        if (SmartDacProtocol::BeginsWith(line, "E1"))
            return -3;
        // The loop reads on after a failed channel, so the rest of the reply is not left for the
        // next command.
        if (line.size() >= 7 && line.compare(5, 2, "NG") == 0)
            result = -4;
        if (line.size() >= 2 && line[1] == 'E')
            return result;
    }
}
