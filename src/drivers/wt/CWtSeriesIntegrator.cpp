// The meter's integrator: the state query of the integrating families, the
// refusal test of the WT200 family, and the queued commands, of which three
// drive the integrator.

#include "drivers/wt/CWtSeries.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/wt/WtFamilyDispatch.h"

#include <cstdlib>
#include <strings.h>

namespace {

constexpr int kCommandsPerCycle = 5;
constexpr int kRateRefused = 813;

bool IsAcceptedStopError(int number)
{
    return number == 0 || number == kRateRefused || (number >= 841 && number <= 847);
}

bool IsIntegrationRefusal(int number)
{
    return number != 0 && number % 100 == 13;
}

bool Begins(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

// The integrator test is always shown on the console, trace switch or not.
void ConsolePrint(const std::string& text)
{
    if (CDriverHost* host = GetDriverHost())
        host->PrintTrace(text);
}

} // namespace

int CWtSeries::RunIntegratorTest()
{
    std::string reply;
    std::string command;
    if (IsWt100()) {
        if (!QueryText(":CONF:VOLT:AUTO?", reply))
            return -1;
        ConsolePrint(FormatText("CheckRate :%s\n", ":CONF:VOLT:AUTO?"));
        command = Begins(reply, "ON") || Begins(reply, "1") ? ":CONF:VOLT:AUTO ON" : ":CONF:VOLT:AUTO OFF";
    } else {
        if (!QueryText(":SAMP:RATE?", reply))
            return -1;
        ConsolePrint(FormatText("CheckRate :%s\n", ":SAMP:RATE?"));
        command = FormatText(":SAMP:RATE %g", std::atof(reply.c_str()));
    }
    ConsolePrint(FormatText("    res   :%s\n", reply.c_str()));
    ConsolePrint(FormatText("CheckInteg:%s\n", command.c_str()));
    return Send(command);
}

bool CWtSeries::QueryIntegratorState(std::string& state)
{
    return QueryText(":INTEG:STAT?", state);
}

bool CWtSeries::GetIntegratorBusy(bool& busy)
{
    if (RefuseDetached())
        return false;
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::GetIntegratorBusyWt200, &CWtSeries::GetIntegratorBusyWt300,
            &CWtSeries::GetIntegratorBusyWt500, &CWtSeries::GetIntegratorBusyWt1600,
            &CWtSeries::GetIntegratorBusyWt1800, &CWtSeries::GetIntegratorBusyWt3000 },
        busy);
}

bool CWtSeries::GetIntegratorBusyWt200(bool& busy)
{
    busy = false;
    return RunExchange(true, [&](DeviceLockGuard&) {
        const int refusal = RunIntegratorTest();
        const bool refused = IsWt100() ? IsIntegrationRefusal(refusal) : refusal == kRateRefused;
        if (refused) {
            busy = true;
            ClearStatus();
        }
        return refusal == 0 || refused;
    }) != FALSE;
}

bool CWtSeries::GetIntegratorBusyWt300(bool& busy)
{
    return GetIntegratorBusyWt500(busy);
}

bool CWtSeries::GetIntegratorBusyWt500(bool& busy)
{
    busy = false;
    return RunExchange(true, [&](DeviceLockGuard&) {
        std::string state;
        if (!SendHeaderOff() || !QueryIntegratorState(state))
            return false;
        busy = !Begins(state, "RES");
        return true;
    }) != FALSE;
}

bool CWtSeries::GetIntegratorBusyWt1600(bool& busy)
{
    return GetIntegratorBusyWt500(busy);
}

bool CWtSeries::GetIntegratorBusyWt1800(bool& busy)
{
    return GetIntegratorBusyWt500(busy);
}

bool CWtSeries::GetIntegratorBusyWt3000(bool& busy)
{
    return GetIntegratorBusyWt500(busy);
}

bool CWtSeries::IntegratorReset()
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::IntegratorResetWt200, &CWtSeries::IntegratorResetWt300,
            &CWtSeries::IntegratorResetWt500, &CWtSeries::IntegratorResetWt1600, &CWtSeries::IntegratorResetWt1800,
            &CWtSeries::IntegratorResetWt3000 });
}

// A stop the meter answers as already stopped, or as needless, goes on.
bool CWtSeries::SendAcceptingStopErrors(const std::string& command)
{
    const int number = Send(command);
    if (number != 0 && IsAcceptedStopError(number))
        ClearStatus();
    return IsAcceptedStopError(number);
}

int CWtSeries::StopIntegratorWt200()
{
    if (!IsWt100()) {
        const int refusal = RunIntegratorTest();
        if (refusal == 0)
            return 0;
        if (refusal != kRateRefused)
            return -1;
        ClearStatus();
    }
    return SendAcceptingStopErrors(":INTEG:STOP") ? 1 : -1;
}

bool CWtSeries::IntegratorResetWt200()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        ClearStatus();
        const int stopped = StopIntegratorWt200();
        return stopped == 0 || (stopped > 0 && SendChecked(":INTEG:RES"));
    }) != FALSE;
}

bool CWtSeries::IntegratorResetWt300()
{
    return IntegratorResetWt500();
}

bool CWtSeries::IntegratorResetWt500()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        ClearStatus();
        std::string state;
        if (!SendHeaderOff() || !QueryIntegratorState(state))
            return false;
        if ((Begins(state, "READ") || Begins(state, "STAR")) && !SendChecked(":INTEG:STOP"))
            return false;
        return SendChecked(":INTEG:RES");
    }) != FALSE;
}

bool CWtSeries::IntegratorResetWt1600()
{
    return IntegratorResetWt500();
}

bool CWtSeries::IntegratorResetWt1800()
{
    return IntegratorResetWt500();
}

bool CWtSeries::IntegratorResetWt3000()
{
    return IntegratorResetWt500();
}

bool CWtSeries::IntegratorStart()
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::IntegratorStartWt200, &CWtSeries::IntegratorStartWt300,
            &CWtSeries::IntegratorStartWt500, &CWtSeries::IntegratorStartWt1600, &CWtSeries::IntegratorStartWt1800,
            &CWtSeries::IntegratorStartWt3000 });
}

bool CWtSeries::IntegratorStartWt200()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        ClearStatus();
        const int number = Send(":INTEG:STAR");
        if (!IsAcceptedStopError(number))
            return false;
        if (number == 0)
            return true;
        WriteLog("%s\n", "積算実行中に実行できないｺﾏﾝﾄﾞを送信しました。");
        ClearStatus();
        return true;
    }) != FALSE;
}

bool CWtSeries::IntegratorStartWt300()
{
    return IntegratorStartWt500();
}

bool CWtSeries::IntegratorStartWt500()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        ClearStatus();
        std::string state;
        if (!QueryIntegratorState(state))
            return false;
        return !(Begins(state, "STOP") || Begins(state, "RES")) || SendChecked(":INTEG:STAR");
    }) != FALSE;
}

bool CWtSeries::IntegratorStartWt1600()
{
    return IntegratorStartWt500();
}

bool CWtSeries::IntegratorStartWt1800()
{
    return IntegratorStartWt500();
}

bool CWtSeries::IntegratorStartWt3000()
{
    return IntegratorStartWt500();
}

bool CWtSeries::IntegratorStop()
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::IntegratorStopWt200, &CWtSeries::IntegratorStopWt300,
            &CWtSeries::IntegratorStopWt500, &CWtSeries::IntegratorStopWt1600, &CWtSeries::IntegratorStopWt1800,
            &CWtSeries::IntegratorStopWt3000 });
}

bool CWtSeries::IntegratorStopWt200()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        ClearStatus();
        return StopIntegratorWt200() >= 0;
    }) != FALSE;
}

bool CWtSeries::IntegratorStopWt300()
{
    return IntegratorStopWt500();
}

bool CWtSeries::IntegratorStopWt500()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        ClearStatus();
        std::string state;
        if (!SendHeaderOff() || !QueryIntegratorState(state))
            return false;
        return Begins(state, "STOP") || Begins(state, "RES") || SendChecked(":INTEG:STOP");
    }) != FALSE;
}

bool CWtSeries::IntegratorStopWt1600()
{
    return IntegratorStopWt500();
}

bool CWtSeries::IntegratorStopWt1800()
{
    return IntegratorStopWt500();
}

bool CWtSeries::IntegratorStopWt3000()
{
    return IntegratorStopWt500();
}

void CWtSeries::RunQueuedCommand(const std::string& command)
{
    if (strcasecmp(command.c_str(), "IntegStart") == 0)
        IntegratorStart();
    else if (strcasecmp(command.c_str(), "IntegStop") == 0)
        IntegratorStop();
    else if (strcasecmp(command.c_str(), "IntegReset") == 0)
        IntegratorReset();
    else
        RunExchange(true, [&](DeviceLockGuard&) { return SendChecked(command); });
}

bool CWtSeries::ExecuteCommands()
{
    std::vector<std::string> batch;
    {
        std::lock_guard<std::recursive_mutex> guard(RequestLock);
        if (Enable == 0 || Connected == 0) {
            CommandList.clear();
            return true;
        }
        const std::size_t taken = std::min<std::size_t>(CommandList.size(), kCommandsPerCycle);
        batch.assign(CommandList.begin(), CommandList.begin() + static_cast<std::ptrdiff_t>(taken));
        CommandList.erase(CommandList.begin(), CommandList.begin() + static_cast<std::ptrdiff_t>(taken));
        if (!CommandList.empty())
            RequestCommandSend();
    }
    for (const std::string& command : batch)
        RunQueuedCommand(command);
    return true;
}
