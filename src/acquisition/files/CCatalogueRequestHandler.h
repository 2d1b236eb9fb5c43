#pragma once
// The main frame's side of catalogue requests. A WM_COPYDATA block holds a
// 32-bit command (101 queue, 102 state, 103 fetch), a 32-bit data length and
// the data, at most 0x40000 bytes in all; the answer, built in the same
// buffer under the same limit, goes back by WM_COPYDATA (dwData 0) to the
// window the request named, after the handler has returned. A block with
// dwData 0 is an answer and never taken for a request. Other commands are
// ignored.

#include "win/ipc/CopyData.h"
#include "win/ipc/RemoteWindow.h"
#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class CZmdTbl2CltReqThread;
class CZmdTbl2CltReqCmd;

class CCatalogueRequestHandler {
public:
    static constexpr std::int32_t kQueueCommand = 101;
    static constexpr std::int32_t kStateCommand = 102;
    static constexpr std::int32_t kFetchCommand = 103;
    static constexpr std::size_t kBlockSize = 0x40000;
    static constexpr std::size_t kHeadSize = 8;

    // Sends the answer block (command, length, data) to the requester.
    using ReplySender = std::function<void(const BYTE* block, std::size_t size)>;

    explicit CCatalogueRequestHandler(CZmdTbl2CltReqThread& worker);
    CCatalogueRequestHandler(const CCatalogueRequestHandler&) = delete;
    CCatalogueRequestHandler& operator=(const CCatalogueRequestHandler&) = delete;
    virtual ~CCatalogueRequestHandler() = default;

    // WM_COPYDATA of the main frame (frame: its own window; sender: the
    // message's wParam). The answer is queued to go with wParam = frame and
    // dwData 0. TRUE when the block held a catalogue command.
    virtual BOOL OnCopyData(win::RemoteWindow frame, win::RemoteWindow sender, const COPYDATASTRUCT* data);
    // received: the bytes of the block copied into buffer, which holds
    // kBlockSize bytes. TRUE when the command was one of the three and answered.
    virtual BOOL DispatchRequest(BYTE* buffer, std::size_t received, const ReplySender& reply);

protected:
    virtual void SubmitCatalogueRequest(BYTE* buffer, std::size_t received, const ReplySender& reply);
    virtual void QueryCatalogueRequest(BYTE* buffer, std::size_t received, const ReplySender& reply);
    virtual void FetchCatalogueResults(BYTE* buffer, std::size_t received, const ReplySender& reply);

private:
    // The request record from the block, cleared when it does not unpack.
    static BOOL ParseCommand(const BYTE* buffer, std::size_t received, CZmdTbl2CltReqCmd& command);
    static void ReplyWithCommand(BYTE* buffer, const CZmdTbl2CltReqCmd& command, const ReplySender& reply);
    static void Reply(BYTE* buffer, std::size_t dataLength, const ReplySender& reply);

    CZmdTbl2CltReqThread& m_worker;
};
