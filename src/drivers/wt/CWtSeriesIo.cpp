// The meter primitives: commands with the error-queue check, text replies,
// binary blocks of floats, the condition register and remote enable.

#include "drivers/wt/CWtSeries.h"

#include "core/OperationLog.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/wt/TmctlLibrary.h"
#include "drivers/wt/WtProtocol.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kErrorReplyBuffer = 255;
constexpr int kConditionBuffer = 256;

} // namespace

int CWtSeries::Send(const std::string& command, bool withoutCheck)
{
    if (!WtProtocol::IsScanRead(command))
        DriverTrace("%s\n", command.c_str());
    if (Enable == 0)
        return 0;
    // A stop that had to wake the reader leaves it no more exchanges.
    if (Connected == 0 || ReaderWoken != 0)
        return -1;
    if (TmctlFunctions().TmcSend(m_context->TmctlDeviceId, command.c_str()) != 0) {
        FailCall("TmcSend ");
        WriteLog("%s[%s]\n", ErrorMessage.c_str(), command.c_str());
        return -1;
    }
    return withoutCheck ? 0 : ReadErrorQueue();
}

int CWtSeries::ReadErrorQueue()
{
    const TmctlEntryPoints& tmc = TmctlFunctions();
    tmc.TmcSend(m_context->TmctlDeviceId, WtProtocol::kErrorQueueQuery);
    char buffer[kErrorReplyBuffer + 1] = {};
    int length = 0;
    if (tmc.TmcReceive(m_context->TmctlDeviceId, buffer, kErrorReplyBuffer, &length) != 0 || length <= 0) {
        FailCall("TmcReceive ");
        return -1;
    }
    const std::string reply(buffer, static_cast<std::size_t>(length - 1));
    DriverTrace("szBuf=%s\n", reply.c_str());
    const WtProtocol::ErrorQueueReply parsed = WtProtocol::ParseErrorQueueReply(reply);
    if (!parsed.readable)
        return -1;
    m_context->LastMeterErrorNo = parsed.number;
    if (parsed.number != 0) {
        m_context->LastMeterErrorText = parsed.text;
        ErrorCode = -8;
        ErrorMessage = parsed.whole;
    }
    return parsed.number;
}

int CWtSeries::Receive(char* buffer, int size)
{
    if (Enable == 0)
        return 0;
    // A stop that had to wake the reader leaves it no more exchanges.
    if (Connected == 0 || ReaderWoken != 0)
        return -1;
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    int length = 0;
    if (TmctlFunctions().TmcReceive(m_context->TmctlDeviceId, buffer, size, &length) != 0 || length <= 0
        || length >= size) {
        FailCall("TmcReceive ");
        WriteLog("%s\n", ErrorMessage.c_str());
        DriverTrace("%s\n", ErrorMessage.c_str());
        return -1;
    }
    buffer[length - 1] = '\0';
    DriverTrace("%s\n", buffer);
    return 0;
}

int CWtSeries::Query(const std::string& command, char* buffer, int size)
{
    const int sent = Send(command, true);
    return sent != 0 ? sent : Receive(buffer, size);
}

int CWtSeries::ReceiveBlock(char* buffer, int size)
{
    if (Enable == 0)
        return 0;
    // A stop that had to wake the reader leaves it no more exchanges.
    if (Connected == 0 || ReaderWoken != 0)
        return -1;
    const TmctlEntryPoints& tmc = TmctlFunctions();
    const int id = m_context->TmctlDeviceId;
    int bytes = 0;
    if (tmc.TmcReceiveBlockHeader(id, &bytes) != 0 || bytes < 1 || bytes > size - 1) {
        FailCall("TmcReceiveBlockHeader ");
        return -1;
    }
    const WtProtocol::BlockRead read = WtProtocol::ReadBlockPieces(
        buffer, bytes + 1, [&](char* at, int asked, int* received, int* end) {
            return tmc.TmcReceiveBlockData(id, at, asked, received, end);
        });
    if (read != WtProtocol::BlockRead::Complete) {
        FailCall("TmcReceiveBlockData ");
        return -1;
    }
    WtProtocol::ConvertScanBlock(buffer, bytes);
    return bytes;
}

int CWtSeries::ReadCondition(int& value)
{
    char reply[kConditionBuffer] = {};
    if (Query(WtProtocol::kConditionQuery, reply, sizeof reply) != 0) {
        WriteLog("%s[%s]\n", ErrorMessage.c_str(), WtProtocol::kConditionQuery);
        return -1;
    }
    value = std::atoi(reply);
    return 0;
}

bool CWtSeries::SetRemote(bool on)
{
    if (TmctlFunctions().TmcSetRen(m_context->TmctlDeviceId, on ? 1 : 0) == 0)
        return true;
    FailCall("TmcSetRen ");
    return false;
}
