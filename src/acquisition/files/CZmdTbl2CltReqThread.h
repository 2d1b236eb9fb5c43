#pragma once
// The catalogue request worker: other programs queue requests for the
// catalogue of a data folder; the worker builds them one after another with a
// processor of its own (saving each folder's catalogue file on the way) and
// keeps the results until they are fetched or an hour has passed.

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
    static constexpr INT64 kResultLifetimeSeconds = 3600;
    static constexpr DWORD kPassPauseMilliseconds = 100;
    // Requests held at most; other programs must not grow the list without end.
    static constexpr std::size_t kMaxRequests = 1024;

    // The own processor comes from the catalogue processor hook.
    CZmdTbl2CltReqThread();
    ~CZmdTbl2CltReqThread() override;

    // Also joins the ended worker; nothing happens when it never ran.
    BOOL Stop(INT64 timeoutSeconds) override;
    void DoWork() override { ProcessRequests(); }

    // Every build copies the settings of the source processor (which must
    // outlive the worker); the worker repeats its pass every 100 ms.
    virtual BOOL StartWorker(const CZmdTbl2Proc* source);
    // Gives the record a new identifier, the current time and state 1, and queues it. 1;
    // 0 when kMaxRequests are held or the folder is not shorter than PATH_MAX bytes.
    virtual int AddRequest(CZmdTbl2CltReqCmd& command);
    // 1 with the record's time, state, folder and result count filled in; 0 for an unknown identifier.
    virtual int GetRequestState(CZmdTbl2CltReqCmd& command);
    // 1 with copies of the asked range appended to results; 0 when the range is
    // not inside the result, or when its packed list would exceed packedLimit
    // bytes: the request is then kept even when it asked to be removed.
    virtual int GetRequestResults(const CZmdTbl2CltReqCmd& command, std::vector<CZmdTbl2Data>& results,
        std::size_t packedLimit = static_cast<std::size_t>(-1));
    // Forgets done requests queued more than an hour ago.
    virtual void RemoveExpiredRequests();
    // One pass: builds every queued request, then forgets the expired ones.
    virtual void ProcessRequests();

private:
    bool QueueRequest(CZmdTbl2CltReqData&& request);
    bool IsFirstRefusal();
    void EndRefusals();
    void BuildRequest(CZmdTbl2CltReqData& request);
    void StoreProcessed(CZmdTbl2CltReqData& request);
    std::vector<CZmdTbl2CltReqData>::iterator FindRequest(const GUID& id);

    const CZmdTbl2Proc* m_source = nullptr;
    std::unique_ptr<CZmdTbl2Proc> m_processor;
    std::vector<CZmdTbl2CltReqData> m_requests;
    std::vector<CZmdTbl2CltReqData> m_working;
    std::size_t m_refusedInRun = 0; // only the user-interface thread queues requests
};
