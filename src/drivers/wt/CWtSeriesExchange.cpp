// The checked steps of the settings exchanges: each command with the meter's
// error check, each query into a cleared buffer, the first failure final.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "drivers/wt/WtMotorProtocol.h"

namespace {

constexpr int kReplyBuffer = 1024;

} // namespace

// True means refused: the unit is switched off, and the error is already set for the caller to
// report.
bool CWtSeries::RefuseDetached()
{
    if (Enable != 0)
        return false;
    ErrorCode = -8;
    ErrorMessage = "一時的に切り離すを OFF にしてください。";
    return true;
}

bool CWtSeries::SendChecked(const std::string& command)
{
    return Send(command) == 0;
}

bool CWtSeries::SendHeaderOff()
{
    return SendChecked(FormatText(":COMM:HEAD %d", 0));
}

// Tests the unit as entered, before its conversion to the wire form, so a unit with an unsuitable
// character sends nothing and its text appears in the message.
bool CWtSeries::SendUnit(const char* header, const std::string& unit)
{
    if (!WtMotorProtocol::IsUnitSendable(unit)) {
        ErrorCode = -8;
        ErrorMessage = FormatText("単位に送信できない文字があります。[%s]", unit.c_str());
        return false;
    }
    return SendChecked(std::string(header) + " " + WtMotorProtocol::UnitToWire(unit));
}

// The reply is assigned only after a successful query; on failure the caller's text keeps its old
// contents. The typed queries below build on this.
bool CWtSeries::QueryText(const std::string& command, std::string& reply)
{
    char buffer[kReplyBuffer] = {};
    if (Query(command, buffer, kReplyBuffer) != 0)
        return false;
    reply = buffer;
    return true;
}

// A failed query leaves value unchanged. Once a reply has arrived the result is true, whatever
// ReadReal made of the text.
bool CWtSeries::QueryReal(const std::string& command, double& value)
{
    std::string reply;
    if (!QueryText(command, reply))
        return false;
    value = WtMotorProtocol::ReadReal(reply);
    return true;
}

bool CWtSeries::QueryInteger(const std::string& command, int& value)
{
    std::string reply;
    if (!QueryText(command, reply))
        return false;
    value = WtMotorProtocol::ReadInteger(reply);
    return true;
}

bool CWtSeries::QueryPair(const std::string& command, double& first, double& second)
{
    std::string reply;
    if (!QueryText(command, reply))
        return false;
    // FailFieldCount runs only when ReadPair refuses the reply, and its false becomes the result.
    // A failed query has already returned, so its own error is not replaced.
    return WtMotorProtocol::ReadPair(reply, first, second) || FailFieldCount(command, reply);
}

bool CWtSeries::QueryIntegerPair(const std::string& command, int& first, int& second)
{
    std::string reply;
    if (!QueryText(command, reply))
        return false;
    return WtMotorProtocol::ReadIntegerPair(reply, first, second) || FailFieldCount(command, reply);
}

// Returns false in every case, so that callers can use it as the last term of an expression.
bool CWtSeries::FailFieldCount(const std::string& command, const std::string& reply)
{
    ErrorCode = -8;
    ErrorMessage = FormatText("返答パラメータ数が不正です。Cmd:%s, Res:%s", command.c_str(), reply.c_str());
    return false;
}
