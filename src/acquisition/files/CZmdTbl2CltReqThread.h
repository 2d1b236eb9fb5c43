#pragma once
// The catalogue request worker: other programs queue requests for the
// catalogue of a data folder; the worker builds them one after another with a
// processor of its own (saving each folder's catalogue file on the way) and
// keeps the results until they are fetched or their lifetime has passed.

#include "acquisition/files/CZmdTbl2CltReqCmd.h"
#include "acquisition/files/CZmdTbl2CltReqData.h"
#include "acquisition/files/CZmdTbl2Data.h"
#include "acquisition/files/CZmdTbl2Proc.h"
#include "acquisition/record/CBaseThread.h"
#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CZmdTbl2CltReqThread : public CBaseThread {
public:
    // A client polls the state and fetches as soon as the request is done, within
    // seconds; ten minutes cover a slow build and a slow client, while results
    // nobody fetches do not stay for an hour.
    static constexpr INT64 kResultLifetimeSeconds = 600;
    static constexpr DWORD kPassPauseMilliseconds = 100;
    // Requests held at most; other programs must not grow the list without end.
    static constexpr std::size_t kMaxRequests = 1024;
    // Packed bytes of the results held at most: beyond it, and when a request
    // finds the list full, the oldest done results go first. The sender is not
    // known here, so one that never fetches is bounded with everyone else.
    static constexpr std::size_t kMaxResultBytes = 64u << 20;

    // The own processor comes from the catalogue processor hook.
    explicit CZmdTbl2CltReqThread(std::size_t maxResultBytes = kMaxResultBytes);
    ~CZmdTbl2CltReqThread() override;

    // Also joins the ended worker; nothing happens when it never ran.
    BOOL Stop(INT64 timeoutSeconds) override;
    void DoWork() override { ProcessRequests(); }

    // Every build copies the settings of the source processor (which must
    // outlive the worker); the worker repeats its pass every 100 ms.
    virtual BOOL StartWorker(const CZmdTbl2Proc* source);
    // Forgets the expired requests, then gives the record a new identifier, the current time and state 1, and
    // queues it. 1;
    // 0 when kMaxRequests are held or the folder is not shorter than PATH_MAX bytes.
    virtual int AddRequest(CZmdTbl2CltReqCmd& command);
    // 1 with the record's time, state, folder and result count filled in; 0 for an unknown identifier
    // (never queued, fetched to the end, expired or dropped for newer results).
    virtual int GetRequestState(CZmdTbl2CltReqCmd& command);
    // 1 with copies of the asked range appended to results; 0 when the range is
    // not inside the result, or when its packed list would exceed packedLimit
    // bytes: the request is then kept even when it asked to be removed.
    virtual int GetRequestResults(const CZmdTbl2CltReqCmd& command, std::vector<CZmdTbl2Data>& results,
        std::size_t packedLimit = static_cast<std::size_t>(-1));
    // Forgets the requests queued more than kResultLifetimeSeconds ago, built or not: a request that no worker
    // builds (none runs beside a measurement without the server) must not hold a place in the list for ever.
    virtual void RemoveExpiredRequests();
    // One pass: builds every queued request, then forgets the expired ones.
    virtual void ProcessRequests();

private:
    // A request with the packed size of its result, counted in m_resultBytes.
    struct HeldRequest : CZmdTbl2CltReqData {
        std::size_t ResultBytes = 0;
    };
    using RequestList = std::vector<HeldRequest>;

    // Under the lock, as are the four below: false when the list is full.
    bool QueueRequest(CZmdTbl2CltReqData&& request);
    // Drops the oldest done request other than keep; false when there is none.
    bool DropOldestDone(const GUID& keep);
    RequestList::iterator Forget(RequestList::iterator request);
    // Counts a result dropped unfetched. A burst of drops lasts as long as
    // every pass of the worker meets one; only its first and its count are logged.
    void CountDropped();
    bool StartsBurst(std::size_t droppedBefore) const;
    // Takes the lock: ends the burst when the pass met no drop.
    void EndPassOfDrops();
    bool IsFirstRefusal();
    void EndRefusals();
    void BuildRequest(CZmdTbl2CltReqData& request);
    // True when it dropped the first result of a burst to make room.
    bool StoreProcessed(CZmdTbl2CltReqData& request, std::size_t resultBytes);
    RequestList::iterator FindRequest(const GUID& id);

    const CZmdTbl2Proc* m_source = nullptr;
    std::unique_ptr<CZmdTbl2Proc> m_processor;
    RequestList m_requests;
    std::vector<CZmdTbl2CltReqData> m_working;
    const std::size_t m_maxResultBytes;
    std::size_t m_resultBytes = 0;
    std::size_t m_refusedInRun = 0; // only the user-interface thread queues requests
    std::size_t m_droppedInBurst = 0; // this one and the next under the lock
    std::size_t m_droppedInPass = 0;
    // Requests that expired before any worker built them; only the first is logged.
    std::size_t m_unbuiltExpired = 0;
};
