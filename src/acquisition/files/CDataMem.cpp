#include "acquisition/files/CDataMem.h"
#include "model/ScanChannels.h"

#include "acquisition/files/CSbdFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/RecordValues.h"
#include "acquisition/record/SbdFormat.h"
#include "win/system/SystemMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

DataStoreFactory g_dataStoreFactory = &CreateDataStore;

constexpr UINT64 kMiB = 1048576;

// A channel's value in a record's value bytes, with its value class.
double DecodedValue(const CGetBuffer& layout, int channel, const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values,
    CGetBuffer::GetValueHook hook, int& status)
{
    status = GetRecordValueStatus(descriptor, values);
    if (status != 0)
        return ValueForStatus(status, 0.0);
    if (hook != nullptr)
        return hook(channel, layout.GetChannelDescriptors(), values);
    return DecodeRecordValue(descriptor, values);
}

} // namespace

CDataMem* CreateDataStore()
{
    return new CDataMem;
}

void SetDataStoreFactory(DataStoreFactory factory)
{
    g_dataStoreFactory = factory ? factory : &CreateDataStore;
}

CDataMem* NewDataStore()
{
    return g_dataStoreFactory();
}

CDataMem::CDataMem()
    : m_template(std::make_unique<CGetBuffer>())
{
}

CDataMem::~CDataMem() = default;

INT64 CDataMem::ComputeMaxRecords(int recordSize, int memorySwitchMiB, UINT64 physicalMemoryBytes)
{
    if (recordSize <= 0)
        return 0;
    if (memorySwitchMiB > 0)
        return std::max<INT64>(1, static_cast<INT64>(memorySwitchMiB * kMiB / static_cast<UINT64>(recordSize)));
    const UINT64 budget = (physicalMemoryBytes > 2048 * kMiB ? 256 : 128) * kMiB;
    return std::min<INT64>(static_cast<INT64>(budget / static_cast<UINT64>(recordSize)), kMaxRecordsWithoutSwitch);
}

void CDataMem::SetMaxRecordsForMemory(int memorySwitchMiB)
{
    SetMaxRecords(ComputeMaxRecords(m_recordSize, memorySwitchMiB, win::GetTotalPhysicalMemory()));
}

// The lock prefers readers: a waiting change is announced, so that a reader lets go and stays out until the
// change holds the store.
CDataMem::WriteLock CDataMem::LockForWriting()
{
    m_waitingWriters.fetch_add(1);
    WriteLock lock(m_recordLock);
    m_waitingWriters.fetch_sub(1);
    return lock;
}

CDataMem::ReadLock::ReadLock(const CDataMem& store)
    : m_store(store)
    , m_lock(store.m_recordLock)
{
}

void CDataMem::ReadLock::Yield()
{
    if (m_store.m_waitingWriters.load(std::memory_order_relaxed) == 0)
        return;
    m_lock.unlock();
    while (m_store.m_waitingWriters.load() != 0)
        std::this_thread::yield();
    m_lock.lock();
}

int CDataMem::Init(
    int growthStep, int measuredCount, int computedCount, const DispChannelList& channels, int recordSize)
{
    const WriteLock lock = LockForWriting();
    m_growthStep = growthStep;
    m_measuredCount = measuredCount;
    m_computedCount = computedCount;
    m_recordSize = recordSize;
    m_modified = FALSE;
    m_recordCount = 0;
    m_heldCount = 0;
    m_blockSummaries.Clear();
    m_timesRise = true;
    if (!m_ring.Init(growthStep, recordSize))
        return -1;
    m_template->BuildLayout(ScanChannelsOf(channels));
    m_staging.assign(static_cast<std::size_t>(std::max(recordSize, m_template->GetScanRecordSize())), 0);
    m_firstSeconds = static_cast<int>(std::time(nullptr));
    m_firstMilliseconds = 0;
    return 0;
}

INT64 CDataMem::ReadableIndex(INT64 index) const
{
    if (index < 0 || index >= m_recordCount)
        return m_recordCount - 1;
    return std::max(index, GetFirstIndex());
}

const BYTE* CDataMem::ValuesOf(INT64 index) const
{
    return m_ring.GetItem(index) + kSbdRecordHeadSize;
}

INT64 CDataMem::TimeMsAt(INT64 index) const
{
    const SBD_RECORD_HEAD head = LoadSbdRecordHead(m_ring.GetItem(index));
    return static_cast<INT64>(head.Seconds) * 1000 + head.Milliseconds;
}

bool CDataMem::IsValidChannel(int channel) const
{
    return channel >= 0 && channel < m_measuredCount + m_computedCount && channel < m_template->GetChannelCount();
}

void CDataMem::ReadOldestRecord(CGetBuffer& scan)
{
    if (m_heldCount > 0)
        ReadRecord(GetFirstIndex(), scan);
}

BOOL CDataMem::ReadRecord(INT64 index, CGetBuffer& scan)
{
    if (m_heldCount == 0 || index < -1)
        return FALSE;
    if (index == -1 || index >= m_recordCount)
        index = m_recordCount - 1;
    if (index < GetFirstIndex())
        return FALSE;
    if (!scan.HasData())
        scan.Assign(*m_template);
    const int size = scan.GetScanRecordSize();
    if (size > m_recordSize)
        return FALSE;
    return scan.ReadRecord(m_ring.GetItem(index), static_cast<std::size_t>(size));
}

INT64 CDataMem::ReplaceRecord(INT64 index, const CGetBuffer& scan)
{
    if (index >= m_recordCount)
        return AppendRecord(scan);
    const WriteLock lock = LockForWriting();
    return ReplaceHeld(index, scan);
}

INT64 CDataMem::ReplaceHeld(INT64 index, const CGetBuffer& scan)
{
    if (m_heldCount == 0 || !m_template->HasData())
        m_template->Assign(scan);
    if (!IsHeld(index) || scan.GetScanRecordSize() > m_recordSize)
        return -1;
    scan.WriteRecord(m_ring.GetItem(index));
    ChangedFrom(index);
    CheckTimeOrderAround(index);
    m_modified = TRUE;
    return index;
}

INT64 CDataMem::InsertRecord(INT64 index, const CGetBuffer& scan)
{
    const WriteLock lock = LockForWriting();
    if (!IsHeld(index))
        return -1;
    const INT64 newest = m_recordCount - 1;
    if (m_ring.Append(m_ring.GetItem(newest)) != m_recordCount + 1)
        return -1;
    ++m_recordCount;
    SyncHeldCount();
    if (!IsHeld(index))
        return -1;
    for (INT64 i = newest - 1; i >= index; --i)
        std::memcpy(m_ring.GetItem(i + 1), m_ring.GetItem(i), static_cast<std::size_t>(m_recordSize));
    ChangedFrom(index);
    return ReplaceHeld(index, scan);
}

INT64 CDataMem::AppendRecord(const CGetBuffer& scan)
{
    const WriteLock lock = LockForWriting();
    if (m_heldCount == 0 || !m_template->HasData())
        m_template->Assign(scan);
    if (m_heldCount > 0 && TimeMsAt(m_recordCount - 1) >= scan.GetTimeMs())
        return 0;
    if (scan.GetScanRecordSize() > m_recordSize)
        return 0;
    if (!HasRoomForNext())
        return -1;
    std::fill(m_staging.begin(), m_staging.end(), BYTE { 0 });
    scan.WriteRecord(m_staging.data());
    const INT64 before = m_ring.GetCount();
    if (m_ring.Append(m_staging.data()) == before)
        return 0;
    if (m_ring.GetMaxItems() < m_maxRecords)
        m_maxRecords = m_ring.GetMaxItems();
    m_modified = TRUE;
    SyncHeldCount();
    if (m_recordCount == 0)
        m_firstSeconds = scan.GetTime(&m_firstMilliseconds);
    const INT64 appended = m_recordCount++;
    CoverNewRecords();
    return appended;
}

INT64 CDataMem::AppendRecords(const BYTE* records, std::size_t stride, INT64 count)
{
    const WriteLock lock = LockForWriting();
    if (m_heldCount == 0 || stride < static_cast<std::size_t>(m_recordSize))
        return 0;
    // One growth for the whole run; a refused one leaves the record-by-record growth to find the limit.
    if (m_maxRecords == CBlockMemory::kNoLimit && !m_ring.IsWrapped())
        m_ring.Grow(m_ring.GetCount() + count);
    INT64 newest = TimeMsAt(m_recordCount - 1);
    INT64 taken = 0;
    for (; taken < count; ++taken) {
        const BYTE* record = records + stride * static_cast<std::size_t>(taken);
        const SBD_RECORD_HEAD head = LoadSbdRecordHead(record);
        const INT64 time = static_cast<INT64>(head.Seconds) * 1000 + head.Milliseconds;
        if (time <= newest)
            break;
        if (!HasRoomForNext()) {
            if (taken == 0)
                return -1;
            break;
        }
        const INT64 before = m_ring.GetCount();
        if (m_ring.Append(record) == before)
            break;
        newest = time;
    }
    if (taken == 0)
        return 0;
    if (m_ring.GetMaxItems() < m_maxRecords)
        m_maxRecords = m_ring.GetMaxItems();
    m_modified = TRUE;
    SyncHeldCount();
    m_recordCount += taken;
    CoverNewRecords();
    return taken;
}

bool CDataMem::TakesRecordsInPlace() const
{
    return m_heldCount > 0 && m_maxRecords == CBlockMemory::kNoLimit && !m_ring.IsWrapped()
        && m_ring.GetCount() == m_recordCount;
}

BYTE* CDataMem::ReserveBehindNewest(INT64 count)
{
    const WriteLock lock = LockForWriting();
    if (count <= 0 || !TakesRecordsInPlace() || !m_ring.Grow(m_ring.GetCount() + count))
        return nullptr;
    return m_ring.GetPosition(m_ring.GetCount());
}

INT64 CDataMem::AppendReserved(INT64 count)
{
    const WriteLock lock = LockForWriting();
    if (count <= 0 || !TakesRecordsInPlace() || m_ring.GetCount() + count > m_ring.GetCapacity())
        return 0;
    INT64 newest = TimeMsAt(m_recordCount - 1);
    const BYTE* record = m_ring.GetPosition(m_ring.GetCount());
    INT64 taken = 0;
    for (; taken < count; ++taken, record += m_recordSize) {
        const SBD_RECORD_HEAD head = LoadSbdRecordHead(record);
        const INT64 time = static_cast<INT64>(head.Seconds) * 1000 + head.Milliseconds;
        if (time <= newest)
            break;
        newest = time;
    }
    if (taken == 0)
        return 0;
    m_recordCount += taken;
    m_ring.SetCountAndWrap(m_recordCount);
    SyncHeldCount();
    CoverNewRecords();
    m_modified = TRUE;
    return taken;
}

bool CDataMem::HasRoomForNext()
{
    if (m_maxRecords != CBlockMemory::kNoLimit || m_ring.IsWrapped() || m_ring.GetCount() < m_ring.GetCapacity())
        return true;
    const int step = m_growthStep > 0 ? m_growthStep : CBlockMemory::kDefaultGrowthStep;
    return m_ring.Grow(m_ring.GetCapacity() + step) != nullptr;
}

INT64 CDataMem::RemoveRecords(INT64 first, INT64 last)
{
    const WriteLock lock = LockForWriting();
    ChangedFrom(first);
    m_ring.RemoveItems(first, std::min(last, m_ring.GetCount() - 1));
    SyncHeldCount();
    m_recordCount = m_heldCount;
    m_modified = TRUE;
    return m_heldCount;
}

void CDataMem::SetValue(INT64 index, int channel, double value)
{
    const WriteLock lock = LockForWriting();
    if (m_heldCount == 0 || !IsHeld(index) || !IsValidChannel(channel))
        return;
    EncodeRecordValue(m_template->GetChannelDescriptor(channel), m_ring.GetItem(index) + kSbdRecordHeadSize, value);
    ChangedFrom(index);
    m_modified = TRUE;
}

double CDataMem::GetValue(INT64 index, int channel)
{
    int status = 0;
    return CDataMem::GetValueAndStatus(index, channel, status);
}

double CDataMem::GetValueAndStatus(INT64 index, int channel, int& status)
{
    status = 0;
    if (m_heldCount == 0)
        return 0.0;
    if (!IsValidChannel(channel))
        return CGetBuffer::kBadValue;
    return DecodedValue(*m_template, channel, m_template->GetChannelDescriptor(channel), ValuesOf(ReadableIndex(index)),
        CGetBuffer::GetGetValueHook(), status);
}

void CDataMem::GetValuesAndStatuses(INT64 first, int count, int channel, double* values, int* statuses)
{
    const CGetBuffer::GetValueHook hook = CGetBuffer::GetGetValueHook();
    if (m_heldCount == 0 || !IsValidChannel(channel) || hook != nullptr) {
        for (int i = 0; i < count; ++i)
            values[i] = CDataMem::GetValueAndStatus(first + i, channel, statuses[i]);
        return;
    }
    const CHANNEL_DESCRIPTOR& descriptor = m_template->GetChannelDescriptor(channel);
    int i = 0;
    while (i < count) {
        const INT64 index = first + i;
        if (!IsHeld(index)) {
            values[i]
                = DecodedValue(*m_template, channel, descriptor, ValuesOf(ReadableIndex(index)), nullptr, statuses[i]);
            ++i;
            continue;
        }
        const int run = static_cast<int>(std::min<INT64>(count - i, HeldRunFrom(index)));
        DecodeRecordValues(descriptor, ValuesOf(index), m_ring.GetItemSize(), run, values + i, statuses + i);
        i += run;
    }
}

void CDataMem::SummarizeValueRuns(
    INT64 first, const int* starts, int runs, std::span<const int> channels, ValueRunSummary* summaries)
{
    const bool decoded = m_heldCount != 0 && CGetBuffer::GetGetValueHook() == nullptr;
    std::vector<int> held;
    std::vector<ValueRunSummary*> heldSummaries;
    for (std::size_t k = 0; k < channels.size(); ++k) {
        ValueRunSummary* channelSummaries = summaries + k * static_cast<std::size_t>(runs);
        if (decoded && IsValidChannel(channels[k])) {
            held.push_back(channels[k]);
            heldSummaries.push_back(channelSummaries);
        } else {
            SummarizeReadValues(first, starts, runs, channels[k], channelSummaries);
        }
    }
    if (!held.empty())
        SummarizeHeldRuns(first, starts, runs, held, heldSummaries.data());
}

void CDataMem::SummarizeHeldRuns(
    INT64 first, const int* starts, int runs, std::span<const int> channels, ValueRunSummary* const* summaries)
{
    std::vector<const CHANNEL_DESCRIPTOR*> descriptors;
    for (const int channel : channels)
        descriptors.push_back(&m_template->GetChannelDescriptor(channel));
    int r = 0;
    while (r < runs) {
        const INT64 index = first + starts[r];
        // The runs that lie whole in the ring's piece from index on go at once.
        int end = r;
        if (IsHeld(index)) {
            const INT64 pieceEnd = index + HeldRunFrom(index);
            while (end < runs && first + starts[end + 1] <= pieceEnd)
                ++end;
        }
        if (end > r) {
            SummarizeInPiece(first, starts, r, end, channels, descriptors, summaries);
            r = end;
            continue;
        }
        for (std::size_t k = 0; k < channels.size(); ++k)
            summaries[k][r] = SummarizeRecordByRecord(index, first + starts[r + 1], channels[k]);
        ++r;
    }
}

void CDataMem::SummarizeInPiece(INT64 first, const int* starts, int firstRun, int endRun,
    std::span<const int> channels, std::span<const CHANNEL_DESCRIPTOR* const> descriptors,
    ValueRunSummary* const* summaries)
{
    std::vector<ValueRunSummary*> from(channels.size());
    RunEnds ends(channels.size());
    const auto fromRecords = [&](int begin, int end) {
        if (end <= begin)
            return;
        for (std::size_t k = 0; k < channels.size(); ++k)
            from[k] = summaries[k] + begin;
        SummarizeRecordValues(
            descriptors, ValuesOf(first + starts[begin]), m_ring.GetItemSize(), starts + begin, end - begin, from.data());
    };
    int batch = firstRun;
    for (int run = firstRun; run < endRun; ++run) {
        if (!SummarizeFromBlocks(
                first + starts[run], first + starts[run + 1], run, channels, descriptors, ends, summaries))
            continue;
        fromRecords(batch, run);
        batch = run + 1;
    }
    fromRecords(batch, endRun);
}

CDataMem::RunEnds::RunEnds(std::size_t channels)
    : heads(channels)
    , tails(channels)
    , headsOf(channels)
    , tailsOf(channels)
{
    for (std::size_t k = 0; k < channels; ++k) {
        headsOf[k] = &heads[k];
        tailsOf[k] = &tails[k];
    }
}

// The run's ends overlap the blocks where the run begins or ends on a block's edge: a summary takes a reading
// twice alike, and its count is the run's.
bool CDataMem::SummarizeFromBlocks(INT64 first, INT64 end, int run, std::span<const int> channels,
    std::span<const CHANNEL_DESCRIPTOR* const> descriptors, RunEnds& ends, ValueRunSummary* const* summaries)
{
    constexpr INT64 kBlock = RecordBlockSummaries::kBlockRecords;
    const INT64 firstBlock = (first + kBlock - 1) / kBlock;
    const INT64 endBlock = std::min(end, m_blockSummaries.CoveredRecords()) / kBlock;
    if (endBlock <= firstBlock || m_ring.IsWrapped())
        return false;
    for (const int channel : channels)
        if (!m_blockSummaries.HoldsChannel(channel))
            return false;
    const INT64 headEnd = std::max(firstBlock * kBlock, first + 1);
    const INT64 tailStart = std::min(endBlock * kBlock, end - 1);
    const int headStarts[] = { 0, static_cast<int>(headEnd - first) };
    const int tailStarts[] = { 0, static_cast<int>(end - tailStart) };
    SummarizeRecordValues(descriptors, ValuesOf(first), m_ring.GetItemSize(), headStarts, 1, ends.headsOf.data());
    SummarizeRecordValues(descriptors, ValuesOf(tailStart), m_ring.GetItemSize(), tailStarts, 1, ends.tailsOf.data());
    for (std::size_t k = 0; k < channels.size(); ++k) {
        const ValueRunSummary& tail = ends.tails[k];
        ValueRunSummary summary = ends.heads[k];
        summary.count = static_cast<int>(end - first);
        summary.last = tail.last;
        summary.lastStatus = tail.lastStatus;
        summary.least = tail.least < summary.least ? tail.least : summary.least;
        summary.greatest = tail.greatest > summary.greatest ? tail.greatest : summary.greatest;
        summary.statuses |= tail.statuses;
        summary.notANumber = summary.notANumber || tail.notANumber;
        summary.infinity = summary.infinity || tail.infinity;
        m_blockSummaries.JoinBlocks(firstBlock, endBlock, channels[k], summary);
        summaries[k][run] = summary;
    }
    return true;
}

void CDataMem::SummarizeReadValues(INT64 first, const int* starts, int runs, int channel, ValueRunSummary* summaries)
{
    std::vector<double> values;
    std::vector<int> statuses;
    for (int r = 0; r < runs; ++r) {
        const int count = starts[r + 1] - starts[r];
        values.resize(static_cast<std::size_t>(count));
        statuses.resize(static_cast<std::size_t>(count));
        GetValuesAndStatuses(first + starts[r], count, channel, values.data(), statuses.data());
        ValueRunSummary summary;
        for (int i = 0; i < count; ++i)
            summary.Take(values[static_cast<std::size_t>(i)], statuses[static_cast<std::size_t>(i)]);
        summaries[r] = summary;
    }
}

ValueRunSummary CDataMem::SummarizeRecordByRecord(INT64 first, INT64 end, int channel)
{
    const CHANNEL_DESCRIPTOR& descriptor = m_template->GetChannelDescriptor(channel);
    ValueRunSummary summary;
    for (INT64 index = first; index < end; ++index) {
        int status = 0;
        const double value
            = DecodedValue(*m_template, channel, descriptor, ValuesOf(ReadableIndex(index)), nullptr, status);
        summary.Take(value, status);
    }
    return summary;
}

int CDataMem::SummarizedChannelCount() const
{
    return std::max(0, std::min(m_measuredCount + m_computedCount, m_template->GetChannelCount()));
}

void CDataMem::CoverNewRecords()
{
    if (m_blockSummaries.IsStopped())
        return;
    if (m_ring.IsWrapped() || m_ring.GetCount() != m_recordCount) {
        m_blockSummaries.Stop();
        return;
    }
    const INT64 covered = m_blockSummaries.CoveredRecords();
    if (m_recordCount - covered < RecordBlockSummaries::kBlockRecords)
        return;
    std::vector<const CHANNEL_DESCRIPTOR*> descriptors(static_cast<std::size_t>(SummarizedChannelCount()));
    for (std::size_t c = 0; c < descriptors.size(); ++c)
        descriptors[c] = &m_template->GetChannelDescriptor(static_cast<int>(c));
    m_blockSummaries.Cover(descriptors, ValuesOf(covered), m_recordSize, m_recordCount, m_ring.GetCapacity());
}

void CDataMem::ChangedFrom(INT64 index)
{
    if (index < m_blockSummaries.CoveredRecords())
        m_blockSummaries.Stop();
}

void CDataMem::CheckTimeOrderAround(INT64 index)
{
    if (!IsHeld(index))
        return;
    const INT64 time = TimeMsAt(index);
    if ((IsHeld(index - 1) && TimeMsAt(index - 1) > time) || (IsHeld(index + 1) && TimeMsAt(index + 1) < time))
        m_timesRise = false;
}

bool CDataMem::HoldsRisingTimes() const
{
    return m_timesRise && m_heldCount > 0 && !m_ring.IsWrapped();
}

INT64 CDataMem::HeldRunFrom(INT64 index) const
{
    const INT64 maximum = m_ring.GetMaxItems();
    return std::min(m_recordCount - index, maximum - index % maximum);
}

int CDataMem::GetStatus(INT64 index, int channel)
{
    if (m_heldCount == 0 || !IsValidChannel(channel))
        return 0;
    return GetRecordValueStatus(m_template->GetChannelDescriptor(channel), ValuesOf(ReadableIndex(index)));
}

// The record shown at a time: the last one at or before it.
INT64 CDataMem::FindRecordByTime(int seconds, int milliseconds, int step)
{
    if (m_heldCount < 2)
        return 0;
    const int grid = std::abs(
        LoadSbdRecordHead(m_ring.GetPosition(0)).Milliseconds - LoadSbdRecordHead(m_ring.GetPosition(1)).Milliseconds);
    if (grid > 0)
        milliseconds -= milliseconds % grid;
    const INT64 target = static_cast<INT64>(seconds) * 1000 + milliseconds;
    INT64 low = 0;
    INT64 high = m_heldCount - 1;
    INT64 probe = 0;
    INT64 probeTime = 0;
    while (low <= high) {
        probe = low + (high - low) / 2;
        probeTime = TimeMsAt(PositionInRange(probe));
        if (probeTime == target)
            return PositionInRange(probe);
        if (target < probeTime)
            high = probe - 1;
        else
            low = probe + 1;
    }
    const INT64 probeSeconds = probeTime / 1000;
    if (step > 0 && std::llabs(seconds / step - probeSeconds / step) > 1)
        return -1;
    if (probeTime > target && probe > 0)
        --probe;
    return PositionInRange(std::clamp<INT64>(probe, 0, m_heldCount - 1));
}

INT64 CDataMem::FindRecordByTime64(INT64 time, int milliseconds, int step)
{
    return FindRecordByTime(
        static_cast<int>(static_cast<std::uint32_t>(time)), static_cast<std::int16_t>(milliseconds), step);
}

INT64 CDataMem::FindRecordExact(int seconds, int milliseconds)
{
    const INT64 target = static_cast<INT64>(seconds) * 1000 + milliseconds;
    INT64 low = 0;
    INT64 high = m_heldCount - 1;
    while (low <= high) {
        const INT64 probe = low + (high - low) / 2;
        const INT64 time = TimeMsAt(PositionInRange(probe));
        if (time == target)
            return PositionInRange(probe);
        if (target < time)
            high = probe - 1;
        else
            low = probe + 1;
    }
    return -1;
}

int CDataMem::GetRecordTime(INT64 index, int* milliseconds)
{
    if (m_heldCount == 0) {
        if (milliseconds)
            *milliseconds = 0;
        return 0;
    }
    const SBD_RECORD_HEAD head = LoadSbdRecordHead(m_ring.GetItem(ReadableIndex(index)));
    if (milliseconds)
        *milliseconds = head.Milliseconds;
    return head.Seconds;
}

INT64 CDataMem::GetRecordTimeMs(INT64 index)
{
    int milliseconds = 0;
    const INT64 seconds = GetRecordTime(index, &milliseconds);
    return seconds * 1000 + milliseconds;
}

void CDataMem::SetRecordTime(INT64 index, int seconds, const int* milliseconds)
{
    const WriteLock lock = LockForWriting();
    if (!IsHeld(index))
        return;
    SBD_RECORD_HEAD head = LoadSbdRecordHead(m_ring.GetItem(index));
    head.Seconds = seconds;
    if (milliseconds)
        head.Milliseconds = static_cast<std::int16_t>(*milliseconds);
    StoreSbdRecordHead(m_ring.GetItem(index), head);
    CheckTimeOrderAround(index);
    m_modified = TRUE;
}

INT64 CDataMem::GetElapsedMs(INT64 index)
{
    return GetRecordTimeMs(index) - (static_cast<INT64>(m_firstSeconds) * 1000 + m_firstMilliseconds);
}

DWORD CDataMem::GetStatusWord(INT64 index)
{
    if (m_heldCount == 0)
        return 0;
    return LoadSbdRecordHead(m_ring.GetItem(ReadableIndex(index))).Status;
}

void CDataMem::GetRecordHeads(INT64 first, int count, SBD_RECORD_HEAD* heads)
{
    for (int i = 0; i < count;) {
        const INT64 index = first + i;
        if (!IsHeld(index)) {
            int milliseconds = 0;
            heads[i].Seconds = GetRecordTime(index, &milliseconds);
            heads[i].Milliseconds = static_cast<std::int16_t>(milliseconds);
            heads[i].Status = GetStatusWord(index);
            ++i;
            continue;
        }
        const int run = static_cast<int>(std::min<INT64>(count - i, HeldRunFrom(index)));
        const BYTE* record = m_ring.GetItem(index);
        for (int k = 0; k < run; ++k, record += m_recordSize)
            heads[i + k] = LoadSbdRecordHead(record);
        i += run;
    }
}

void CDataMem::SetStatusWord(INT64 index, DWORD value)
{
    const WriteLock lock = LockForWriting();
    if (m_heldCount == 0)
        return;
    const INT64 at = index >= 0 && index < m_recordCount ? index : m_recordCount - 1;
    if (!IsHeld(at))
        return;
    SBD_RECORD_HEAD head = LoadSbdRecordHead(m_ring.GetItem(at));
    head.Status = value;
    StoreSbdRecordHead(m_ring.GetItem(at), head);
    m_modified = TRUE;
}

void CDataMem::Free()
{
    const WriteLock lock = LockForWriting();
    FreeRecords();
}

void CDataMem::FreeRecords()
{
    m_recordCount = 0;
    m_heldCount = 0;
    m_modified = FALSE;
    m_template->ClearValues();
    m_ring.Free();
    m_blockSummaries.Clear();
    m_timesRise = true;
}

void CDataMem::SetMaxRecords(INT64 count)
{
    const WriteLock lock = LockForWriting();
    if (m_ring.SetMaxItems(count))
        m_maxRecords = count;
}

BOOL CDataMem::Reinit()
{
    const WriteLock lock = LockForWriting();
    FreeRecords();
    return m_ring.Init(m_growthStep, m_recordSize);
}

void CDataMem::ShiftTimes(INT64 startSeconds, int milliseconds)
{
    const WriteLock lock = LockForWriting();
    if (m_heldCount == 0)
        return;
    const INT64 shift = startSeconds * 1000 + milliseconds - TimeMsAt(GetFirstIndex());
    for (INT64 i = GetFirstIndex(); i < m_recordCount; ++i) {
        SBD_RECORD_HEAD head = LoadSbdRecordHead(m_ring.GetItem(i));
        const INT64 time = static_cast<INT64>(head.Seconds) * 1000 + head.Milliseconds + shift;
        head.Seconds = static_cast<std::int32_t>(time / 1000);
        head.Milliseconds = static_cast<std::int16_t>(time % 1000);
        StoreSbdRecordHead(m_ring.GetItem(i), head);
    }
    m_modified = TRUE;
}

int CDataMem::GetFirstTime(int* milliseconds) const
{
    if (milliseconds)
        *milliseconds = m_firstMilliseconds;
    return m_firstSeconds;
}

void CDataMem::TakeLayout(const CGetBuffer& scan)
{
    const WriteLock lock = LockForWriting();
    m_template->Assign(scan);
    m_blockSummaries.Stop();
}

int CDataMem::LoadFiles(const std::vector<std::string>& paths)
{
    int loaded = 0;
    for (const std::string& path : paths) {
        CSbdFile file;
        if (!file.Open(path, false, false) || file.ReadHeader() != CSbdFile::HeaderState::Valid
            || file.GetRecordSize() != m_recordSize
            || AppendFromFile(file, file.Header().DataOffset, file.GetRecordCount()) < 0)
            break;
        ++loaded;
    }
    return loaded;
}

INT64 CDataMem::LoadFile(const std::string& path)
{
    const WriteLock lock = LockForWriting();
    CSbdFile file;
    if (!file.Open(path, false, false) || file.ReadHeader() != CSbdFile::HeaderState::Valid
        || file.GetRecordSize() != m_recordSize || m_ring.IsWrapped())
        return -1;
    const INT64 count = file.GetRecordCount();
    const INT64 skip = count >= m_maxRecords ? count - m_maxRecords : 0;
    if (!m_ring.Grow(count - skip))
        return -1;
    const bool wasEmpty = m_heldCount == 0;
    if (!ReadPieces(file, file.RecordPosition(skip), skip, count - skip))
        return -1;
    m_ring.SetCountAndWrap(count);
    SyncHeldCount();
    // The file's records come as they lie, their times unchecked.
    m_timesRise = false;
    m_blockSummaries.Stop();
    if (wasEmpty) {
        const INT64 start = GetSbdHeaderTime(file.Header());
        m_firstSeconds = static_cast<int>(start >= 0 ? start : 0);
        m_firstMilliseconds = 0;
    }
    m_recordCount = count;
    m_modified = TRUE;
    return count - skip;
}

// Records firstIndex .. firstIndex + count - 1 to their ring positions, in two
// pieces where the ring wraps.
BOOL CDataMem::ReadPieces(CSbdFile& file, INT64 offset, INT64 firstIndex, INT64 count)
{
    const INT64 maximum = m_ring.GetMaxItems();
    INT64 done = 0;
    while (done < count) {
        const INT64 position = (firstIndex + done) % maximum;
        const INT64 piece = std::min(count - done, maximum - position);
        const std::size_t bytes = static_cast<std::size_t>(piece * m_recordSize);
        if (file.ReadAt(offset + done * m_recordSize, m_ring.GetPosition(position), bytes)
            != static_cast<long long>(bytes))
            return FALSE;
        done += piece;
    }
    return TRUE;
}

INT64 CDataMem::AppendFromFile(CSbdFile& file, INT64 offset, INT64 count)
{
    const WriteLock lock = LockForWriting();
    if (count <= 0)
        return 0;
    const INT64 maximum = m_ring.GetMaxItems();
    if (!m_ring.IsWrapped() && !m_ring.Grow(std::min(m_heldCount + count, maximum)))
        return -1;
    if (count > maximum) {
        offset += (count - maximum) * m_recordSize;
        const INT64 skipped = count - maximum;
        if (!ReadPieces(file, offset, m_recordCount + skipped, maximum))
            return -1;
    } else {
        if (m_heldCount > 0) {
            const INT64 newest = TimeMsAt(m_recordCount - 1);
            while (count > 0) {
                SBD_RECORD_HEAD head {};
                if (file.ReadAt(offset, &head, sizeof head) != static_cast<long long>(sizeof head))
                    return -1;
                if (static_cast<INT64>(head.Seconds) * 1000 + head.Milliseconds > newest)
                    break;
                offset += m_recordSize;
                --count;
            }
            if (count == 0)
                return 0;
        }
        if (!ReadPieces(file, offset, m_recordCount, count))
            return -1;
    }
    const bool wasEmpty = m_heldCount == 0;
    m_recordCount += count;
    m_ring.SetCountAndWrap(m_recordCount);
    SyncHeldCount();
    m_timesRise = false;
    m_blockSummaries.Stop();
    if (wasEmpty) {
        const SBD_RECORD_HEAD head = LoadSbdRecordHead(m_ring.GetPosition(0));
        m_firstSeconds = head.Seconds;
        m_firstMilliseconds = head.Milliseconds;
    }
    m_modified = TRUE;
    return count;
}

INT64 CDataMem::Reserve(INT64 count)
{
    const WriteLock lock = LockForWriting();
    return m_ring.Grow(count) ? m_ring.GetCapacity() : 0;
}
