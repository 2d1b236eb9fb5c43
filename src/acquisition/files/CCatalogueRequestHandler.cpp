#include "acquisition/files/CCatalogueRequestHandler.h"

#include "acquisition/files/CZmdTbl2CltReqCmd.h"
#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "acquisition/record/PackedReader.h"
#include "acquisition/record/PackedWriter.h"
#include "core/OperationLog.h"
#include "win/ipc/RemoteMessages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kDataLimit = CCatalogueRequestHandler::kBlockSize - CCatalogueRequestHandler::kHeadSize;

std::int32_t ReadInt32(const BYTE* at)
{
    std::int32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

CCatalogueRequestHandler::CCatalogueRequestHandler(CZmdTbl2CltReqThread& worker)
    : m_worker(worker)
{
}

BOOL CCatalogueRequestHandler::OnCopyData(win::RemoteWindow frame, win::RemoteWindow sender, const COPYDATASTRUCT* data)
{
    if (!data || !data->lpData)
        return FALSE;
    // Answers carry 0: taken for a request, an answer would be answered in turn.
    if (data->dwData == 0) {
        WriteLog("カタログ要求の応答を要求として扱いません\n");
        return FALSE;
    }
    const std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[kBlockSize]());
    if (!buffer) {
        WriteLog("カタログ要求のバッファを確保できません\n");
        return FALSE;
    }
    const std::size_t received = std::min<std::size_t>(data->cbData, kBlockSize);
    std::memcpy(buffer.get(), data->lpData, received);
    // The answer leaves once this handler has returned, never on its stack.
    return DispatchRequest(buffer.get(), received, [frame, sender](const BYTE* block, std::size_t size) {
        if (!win::SendCopyDataLater(sender, frame.ToWParam(), 0, block, size))
            WriteLog("カタログ要求に応答できません\n");
    });
}

BOOL CCatalogueRequestHandler::DispatchRequest(BYTE* buffer, std::size_t received, const ReplySender& reply)
{
    if (received < sizeof(std::int32_t))
        return FALSE;
    switch (ReadInt32(buffer)) {
    case kQueueCommand:
        SubmitCatalogueRequest(buffer, received, reply);
        return TRUE;
    case kStateCommand:
        QueryCatalogueRequest(buffer, received, reply);
        return TRUE;
    case kFetchCommand:
        FetchCatalogueResults(buffer, received, reply);
        return TRUE;
    default:
        return FALSE;
    }
}

void CCatalogueRequestHandler::SubmitCatalogueRequest(BYTE* buffer, std::size_t received, const ReplySender& reply)
{
    CZmdTbl2CltReqCmd command;
    if (ParseCommand(buffer, received, command) && m_worker.AddRequest(command) == 0)
        command.Clear();
    ReplyWithCommand(buffer, command, reply);
}

void CCatalogueRequestHandler::QueryCatalogueRequest(BYTE* buffer, std::size_t received, const ReplySender& reply)
{
    CZmdTbl2CltReqCmd command;
    if (ParseCommand(buffer, received, command))
        m_worker.GetRequestState(command);
    ReplyWithCommand(buffer, command, reply);
}

void CCatalogueRequestHandler::FetchCatalogueResults(BYTE* buffer, std::size_t received, const ReplySender& reply)
{
    CZmdTbl2CltReqCmd command;
    std::vector<CZmdTbl2Data> entries;
    if (ParseCommand(buffer, received, command))
        m_worker.GetRequestResults(command, entries, kDataLimit);
    PackedWriter writer(buffer + kHeadSize, kDataLimit);
    if (!writer.WriteList(entries)) {
        entries.clear();
        writer = PackedWriter(buffer + kHeadSize, kDataLimit);
        writer.WriteList(entries);
    }
    Reply(buffer, writer.Written(), reply);
}

// The length must lie inside the bytes received: a block that claims more
// data than it carries is not parsed at all.
BOOL CCatalogueRequestHandler::ParseCommand(const BYTE* buffer, std::size_t received, CZmdTbl2CltReqCmd& command)
{
    const std::int32_t length = received >= kHeadSize ? ReadInt32(buffer + 4) : -1;
    if (length >= 0 && static_cast<std::size_t>(length) <= received - kHeadSize
        && command.Unpack(buffer + kHeadSize, length))
        return TRUE;
    WriteLog("カタログ要求を解釈できません: %zu バイト\n", received);
    command.Clear();
    return FALSE;
}

void CCatalogueRequestHandler::ReplyWithCommand(
    BYTE* buffer, const CZmdTbl2CltReqCmd& command, const ReplySender& reply)
{
    PackedWriter writer(buffer + kHeadSize, kDataLimit);
    if (!command.AppendTo(writer)) {
        writer = PackedWriter(buffer + kHeadSize, kDataLimit);
        CZmdTbl2CltReqCmd().AppendTo(writer);
    }
    Reply(buffer, writer.Written(), reply);
}

void CCatalogueRequestHandler::Reply(BYTE* buffer, std::size_t dataLength, const ReplySender& reply)
{
    const std::int32_t length = static_cast<std::int32_t>(dataLength);
    std::memcpy(buffer + 4, &length, sizeof length);
    reply(buffer, kHeadSize + dataLength);
}
