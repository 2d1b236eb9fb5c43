#include "acquisition/files/CZmdTbl2CltReqThread.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/PackedWriter.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "win/io/FileSystem.h"

#include <algorithm>
#include <climits>
#include <thread>
#include <utility>

namespace {

class RequestListLock {
public:
    explicit RequestListLock(CBaseThread& owner)
        : m_owner(owner)
    {
        m_owner.Lock();
    }
    RequestListLock(const RequestListLock&) = delete;
    RequestListLock& operator=(const RequestListLock&) = delete;
    ~RequestListLock() { m_owner.Unlock(); }

private:
    CBaseThread& m_owner;
};

INT64 NowSeconds()
{
    return CAcquisitionClock::Current().NowSeconds();
}

// A ".." step would let a request reach out of the folder it names.
bool HasParentStep(const std::string& folder)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = folder.find('/', start);
        if (folder.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

std::size_t PackedSizeOf(const std::vector<CZmdTbl2Data>& results)
{
    std::size_t size = 4;
    for (const CZmdTbl2Data& entry : results)
        size += static_cast<std::size_t>(entry.GetPackedSize());
    return size;
}

void LogFirstDrop()
{
    WriteLog("取得されていないカタログ要求の結果を破棄しました\n");
}

} // namespace

CZmdTbl2CltReqThread::CZmdTbl2CltReqThread(std::size_t maxResultBytes)
    : m_processor(NewCatalogueProcessor())
    , m_maxResultBytes(maxResultBytes)
{
}

CZmdTbl2CltReqThread::~CZmdTbl2CltReqThread()
{
    Stop(-1);
}

BOOL CZmdTbl2CltReqThread::Stop(INT64 timeoutSeconds)
{
    const BOOL ended = CBaseThread::Stop(timeoutSeconds);
    std::thread* worker = GetThread();
    if (ended && worker && worker->joinable())
        worker->join();
    return ended;
}

BOOL CZmdTbl2CltReqThread::StartWorker(const CZmdTbl2Proc* source)
{
    m_source = source;
    SetSleepMs(kPassPauseMilliseconds);
    return Start(FALSE);
}

int CZmdTbl2CltReqThread::AddRequest(CZmdTbl2CltReqCmd& command)
{
    if (command.RequestFolder.size() >= PATH_MAX) {
        if (IsFirstRefusal())
            WriteLog("カタログ要求のフォルダ名が長すぎるため受け付けません: %zu バイト\n", command.RequestFolder.size());
        return 0;
    }
    // Without a worker nothing else forgets the requests that nobody built.
    RemoveExpiredRequests();
    CZmdTbl2CltReqData request;
    if (!win::UuidCreate(&request.RequestId))
        WriteLog("カタログ要求の識別子を作成できません\n");
    request.RequestTime = NowSeconds();
    request.RequestState = CZmdTbl2CltReqCmd::kQueued;
    request.RequestFolder = command.RequestFolder;
    command.RequestId = request.RequestId;
    command.RequestTime = request.RequestTime;
    command.RequestState = request.RequestState;
    bool queued = false;
    bool firstDrop = false;
    {
        RequestListLock lock(*this);
        const std::size_t burstBefore = m_droppedInBurst;
        if (m_requests.size() >= kMaxRequests)
            DropOldestDone(GUID_NULL);
        queued = QueueRequest(std::move(request));
        firstDrop = StartsBurst(burstBefore);
    }
    if (firstDrop)
        LogFirstDrop();
    if (queued) {
        EndRefusals();
        return 1;
    }
    if (IsFirstRefusal())
        WriteLog("カタログ要求が多すぎるため受け付けません: %zu 件\n", kMaxRequests);
    return 0;
}

bool CZmdTbl2CltReqThread::QueueRequest(CZmdTbl2CltReqData&& request)
{
    if (m_requests.size() >= kMaxRequests)
        return false;
    HeldRequest held;
    static_cast<CZmdTbl2CltReqData&>(held) = std::move(request);
    m_requests.push_back(std::move(held));
    return true;
}

bool CZmdTbl2CltReqThread::DropOldestDone(const GUID& keep)
{
    const auto oldest = std::find_if(m_requests.begin(), m_requests.end(), [&keep](const HeldRequest& request) {
        return request.RequestState == CZmdTbl2CltReqCmd::kDone && !IsEqualGUID(request.RequestId, keep);
    });
    if (oldest == m_requests.end())
        return false;
    Forget(oldest);
    CountDropped();
    return true;
}

CZmdTbl2CltReqThread::RequestList::iterator CZmdTbl2CltReqThread::Forget(RequestList::iterator request)
{
    m_resultBytes -= request->ResultBytes;
    return m_requests.erase(request);
}

void CZmdTbl2CltReqThread::CountDropped()
{
    ++m_droppedInPass;
    ++m_droppedInBurst;
}

bool CZmdTbl2CltReqThread::StartsBurst(std::size_t droppedBefore) const
{
    return droppedBefore == 0 && m_droppedInBurst > 0;
}

// A burst ends with the first pass that met no drop; its count is logged then
// unless its first line said all.
void CZmdTbl2CltReqThread::EndPassOfDrops()
{
    std::size_t burst = 0;
    {
        RequestListLock lock(*this);
        if (m_droppedInPass == 0)
            burst = std::exchange(m_droppedInBurst, 0);
        m_droppedInPass = 0;
    }
    if (burst > 1)
        WriteLog("取得されていないカタログ要求の結果を %zu 件破棄しました\n", burst);
}

// A sender that keeps trying must not flood the log: the first refusal of a
// run is logged, the rest are counted and reported when one is taken again.
bool CZmdTbl2CltReqThread::IsFirstRefusal()
{
    return m_refusedInRun++ == 0;
}

void CZmdTbl2CltReqThread::EndRefusals()
{
    if (m_refusedInRun > 1)
        WriteLog("カタログ要求を %zu 件受け付けませんでした\n", m_refusedInRun);
    m_refusedInRun = 0;
}

CZmdTbl2CltReqThread::RequestList::iterator CZmdTbl2CltReqThread::FindRequest(const GUID& id)
{
    return std::find_if(m_requests.begin(), m_requests.end(),
        [&id](const HeldRequest& request) { return IsEqualGUID(request.RequestId, id); });
}

int CZmdTbl2CltReqThread::GetRequestState(CZmdTbl2CltReqCmd& command)
{
    RequestListLock lock(*this);
    const auto request = FindRequest(command.RequestId);
    if (request == m_requests.end())
        return 0;
    command.RequestTime = request->RequestTime;
    command.RequestState = request->RequestState;
    command.RequestFolder = request->RequestFolder;
    command.EntryCount = static_cast<std::int32_t>(request->Results.size());
    return 1;
}

int CZmdTbl2CltReqThread::GetRequestResults(
    const CZmdTbl2CltReqCmd& command, std::vector<CZmdTbl2Data>& results, std::size_t packedLimit)
{
    RequestListLock lock(*this);
    const auto request = FindRequest(command.RequestId);
    if (request == m_requests.end())
        return 0;
    const std::size_t available = request->Results.size();
    const std::size_t first = static_cast<std::uint32_t>(command.FirstIndex);
    const std::size_t count = static_cast<std::uint32_t>(command.EntryCount);
    if (first >= available || count == 0 || first + count > available)
        return 0;
    const auto begin = request->Results.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    long long packedSize = 4;
    for (auto entry = begin; entry != end; ++entry)
        packedSize += entry->GetPackedSize();
    if (static_cast<unsigned long long>(packedSize) > packedLimit) {
        WriteLog("カタログ要求の取得範囲が大きすぎます: %zu 件 %lld バイト\n", count, packedSize);
        return 0;
    }
    results.insert(results.end(), begin, end);
    if (command.RemoveAfterFetch != 0)
        Forget(request);
    return 1;
}

void CZmdTbl2CltReqThread::RemoveExpiredRequests()
{
    const INT64 now = NowSeconds();
    bool firstDrop = false;
    bool firstUnbuilt = false;
    {
        RequestListLock lock(*this);
        const std::size_t burstBefore = m_droppedInBurst;
        for (auto request = m_requests.begin(); request != m_requests.end();) {
            if (now - request->RequestTime <= kResultLifetimeSeconds) {
                ++request;
                continue;
            }
            if (request->RequestState == CZmdTbl2CltReqCmd::kDone)
                CountDropped();
            else
                firstUnbuilt = m_unbuiltExpired++ == 0 || firstUnbuilt;
            request = Forget(request);
        }
        firstDrop = StartsBurst(burstBefore);
    }
    if (firstDrop)
        LogFirstDrop();
    if (firstUnbuilt)
        WriteLog("作成されないまま期限を過ぎたカタログ要求を破棄しました\n");
}

// Only the queued requests are copied: the builds run outside the lock, so
// the frame's handlers are never held up by them.
void CZmdTbl2CltReqThread::ProcessRequests()
{
    {
        RequestListLock lock(*this);
        m_working.clear();
        for (const HeldRequest& request : m_requests) {
            if (request.RequestState == CZmdTbl2CltReqCmd::kQueued)
                m_working.push_back(request);
        }
    }
    for (CZmdTbl2CltReqData& request : m_working) {
        BuildRequest(request);
        request.RequestState = CZmdTbl2CltReqCmd::kDone;
        if (StoreProcessed(request, PackedSizeOf(request.Results)))
            LogFirstDrop();
    }
    m_working.clear();
    RemoveExpiredRequests();
    EndPassOfDrops();
}

// A request only ever reads and lists the folder it names and writes that
// folder's catalogue file; a relative folder would depend on the program's
// current folder and is not built.
void CZmdTbl2CltReqThread::BuildRequest(CZmdTbl2CltReqData& request)
{
    request.Results.clear();
    if (!m_processor) {
        WriteLog("カタログ処理を作成できないため、カタログ要求に応答できません\n");
        return;
    }
    if (!IsAbsolutePath(request.RequestFolder)) {
        WriteLog("カタログ要求のフォルダが絶対パスではありません: %s\n", request.RequestFolder.c_str());
        return;
    }
    if (HasParentStep(request.RequestFolder) || win::IsSymbolicLink(request.RequestFolder)) {
        WriteLog("カタログ要求のフォルダを受け付けません: %s\n", request.RequestFolder.c_str());
        return;
    }
    if (m_source)
        m_processor->CopySettings(*m_source);
    m_processor->SetCollectRelated(1);
    std::string cataloguePath = m_processor->GetCataloguePath(request.RequestFolder);
    // A link in place of the catalogue could lead the read and the save anywhere.
    if (win::IsSymbolicLink(cataloguePath)) {
        WriteLog("カタログファイルがリンクのため使いません: %s\n", cataloguePath.c_str());
        cataloguePath.clear();
    }
    if (!m_processor->UpdateCatalogue(request.RequestFolder, request.Results, cataloguePath, TRUE))
        WriteLog("カタログを更新できません: %s\n", cataloguePath.c_str());
}

bool CZmdTbl2CltReqThread::StoreProcessed(CZmdTbl2CltReqData& request, std::size_t resultBytes)
{
    RequestListLock lock(*this);
    const auto stored = FindRequest(request.RequestId);
    if (stored == m_requests.end())
        return false;
    static_cast<CZmdTbl2CltReqData&>(*stored) = std::move(request);
    m_resultBytes = m_resultBytes - stored->ResultBytes + resultBytes;
    stored->ResultBytes = resultBytes;
    const GUID kept = stored->RequestId;
    const std::size_t burstBefore = m_droppedInBurst;
    while (m_resultBytes > m_maxResultBytes) {
        if (!DropOldestDone(kept))
            break;
    }
    return StartsBurst(burstBefore);
}
