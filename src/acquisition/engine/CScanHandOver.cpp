#include "acquisition/engine/CScanHandOver.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CScanHandOverHost.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceKind.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/CSharedMemoryBlock.h"
#include "core/OperationLog.h"
#include "model/ScanChannels.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

constexpr WORD kInvalid16 = 0x7FFF;
constexpr DWORD kInvalid32 = 0x7FFF7FFF;
constexpr int kBitsPerWord = 16;
constexpr int kAveragingCycle = 20;
constexpr int kEraseCycle = 10;
constexpr int kHandOverFastInterval = 10;
// Below this backlog the main thread is not checked for lateness.
constexpr int kLateCheckFloor = 20;

std::string FormatScanTime(std::int32_t seconds)
{
    const std::time_t time = seconds;
    std::tm parts {};
    localtime_r(&time, &parts);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y/%m/%d %H:%M:%S", &parts);
    return text;
}

bool IsInteger32Type(int dataType)
{
    const int base = GetBaseDataType(dataType);
    return base == kScanInt32 || base == kScanUInt32;
}

bool IsFloatingType(int dataType)
{
    const int base = GetBaseDataType(dataType);
    return base == kScanFloat || base == kScanDouble;
}

// How many consecutive bit positions from position share one word.
int BitRunLength(const CGetBuffer& scan, int position, int limit)
{
    int length = 0;
    while (length < kBitsPerWord && position + length < limit && scan.GetChannelType(position + length) == kScanBit)
        ++length;
    return length;
}

template <class T> T Mean(T a, T b)
{
    if constexpr (std::numeric_limits<T>::is_integer)
        return static_cast<T>((static_cast<INT64>(a) + static_cast<INT64>(b)) / 2);
    else
        return (a + b) / 2;
}

template <class T> void AverageValues(LOGGER_SAMPLE& work, const CHeldSample& next, int& offset, int count)
{
    for (int n = 0; n < count; ++n, offset += static_cast<int>(sizeof(T))) {
        T a {};
        T b {};
        if (work.ReadValue(offset, a) && next.ReadValue(offset, b))
            work.WriteValue(offset, Mean(a, b));
    }
}

// Display scans are large: room for a whole hand-over is made at once rather
// than by moving them again as the vector grows.
void MakeRoom(std::vector<CGetBuffer>& scans, int more)
{
    const std::size_t needed = scans.size() + static_cast<std::size_t>(std::max(more, 0));
    if (scans.capacity() < needed)
        scans.reserve(std::max(needed, 2 * scans.capacity()));
}

} // namespace

CScanHandOver::CScanHandOver(CConditionInfoAll* conditionSet, CScanHandOverHost* host)
    : m_conditionSet(conditionSet)
    , m_host(host)
    , m_slots(kMaxDevices)
{
}

void CScanHandOver::Reset(int deviceCount, int interval)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (DeviceSlot& slot : m_slots) {
        slot.ring.clear();
        slot.pending = slot.peak = 0;
        slot.channels = 0;
        slot.lost = 0;
        slot.referenceEligible = 0;
        slot.taken = 0;
        slot.averaging = slot.erase = slot.lag = 0;
    }
    m_deviceCount = deviceCount;
    m_interval = interval;
    m_reference = 0;
    m_passOpen = false;
    m_dropped = 0;
    m_overflow = false;
}

void CScanHandOver::Begin()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_scanCount = 0;
    m_trimPending = 1;
    for (DeviceSlot& slot : m_slots) {
        slot.taken = 0;
        slot.averaging = slot.erase = slot.lag = 0;
    }
    m_lagThreshold = m_interval < 500 ? 1000 : 10;
}

int CScanHandOver::GetChannels(int index) const
{
    return IsValidIndex(index) ? m_slots[index].channels : 0;
}

void CScanHandOver::SetChannels(int index, int channels)
{
    if (IsValidIndex(index))
        m_slots[index].channels = channels;
}

bool CScanHandOver::IsLost(int index) const
{
    return IsValidIndex(index) && m_slots[index].lost != 0;
}

void CScanHandOver::SetLost(int index, bool lost)
{
    if (IsValidIndex(index))
        m_slots[index].lost = lost ? 1 : 0;
}

void CScanHandOver::SetReferenceEligible(int index, bool eligible)
{
    if (IsValidIndex(index))
        m_slots[index].referenceEligible = eligible ? 1 : 0;
}

int CScanHandOver::FirstUsable(bool eligibleOnly) const
{
    for (int index = 0; index < m_deviceCount; ++index) {
        const DeviceSlot& slot = m_slots[index];
        if (slot.channels > 0 && slot.lost == 0 && (!eligibleOnly || slot.referenceEligible))
            return index;
    }
    return -1;
}

bool CScanHandOver::Append(int index, const LOGGER_SAMPLE& sample)
{
    if (!IsValidIndex(index))
        return false;
    return Append(index, CHeldSample(sample, m_slots[index].channels));
}

bool CScanHandOver::Append(int index, CHeldSample&& sample)
{
    if (!IsValidIndex(index))
        return false;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    DeviceSlot& slot = m_slots[index];
    if (static_cast<int>(slot.ring.size()) >= kRingBound) {
        if (m_dropped == 0)
            WriteLog("%d 台目のリングバッファが上限 %d に達しました。以後のスキャンを捨てます\n", index + 1, kRingBound);
        ++m_dropped;
        m_overflow = true;
        return false;
    }
    slot.ring.push_back(std::move(sample));
    ++slot.taken;
    if (m_passOpen)
        ++slot.pending;
    slot.peak = std::max(slot.peak, static_cast<int>(slot.ring.size()));
    return true;
}

void CScanHandOver::BeginPass()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_passOpen = true;
}

void CScanHandOver::EndPass()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_passOpen = false;
    for (DeviceSlot& slot : m_slots)
        slot.pending = 0;
}

int CScanHandOver::Buffered(int index)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return IsValidIndex(index) ? Visible(m_slots[index]) : 0;
}

bool CScanHandOver::TakeOldest(int index, LOGGER_SAMPLE& scan)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!IsValidIndex(index) || Visible(m_slots[index]) == 0)
        return false;
    PlainTake(m_slots[index], scan);
    return true;
}

int CScanHandOver::GetPeak(int index)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return IsValidIndex(index) ? m_slots[index].peak : 0;
}

INT64 CScanHandOver::OldestTime(int index, INT64 whenEmpty)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!IsValidIndex(index) || m_slots[index].ring.empty())
        return whenEmpty;
    return m_slots[index].ring.front().GetTime();
}

void CScanHandOver::ClearRings()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (DeviceSlot& slot : m_slots) {
        slot.ring.clear();
        slot.pending = 0;
    }
}

int CScanHandOver::GetNewScanCount()
{
    if (m_overflow) {
        WriteLog("データの処理時間（リアルタイム演算等）がデータ収集間隔を超えています。\n");
        return -1;
    }
    if (m_scanCount == 0)
        return 0;

    int count = 0;
    int backlog = 0;
    bool seen = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const int reference = m_reference;
        for (int index = 0; index < m_deviceCount; ++index) {
            const DeviceSlot& slot = m_slots[index];
            if (slot.channels <= 0 || slot.lost != 0)
                continue;
            seen = true;
            const int buffered = Visible(slot);
            if (index == reference)
                count = buffered;
            else if (index > reference)
                count = std::min(count, buffered);
        }
        if (m_interval <= 1000 && reference >= 0) {
            const int referenceBuffered = Visible(m_slots[reference]);
            if (m_deviceCount > 1 && count > 0) {
                backlog = referenceBuffered;
                CountLag(reference, referenceBuffered);
            }
            if (m_trimPending != 0 && count > 0) {
                if (m_deviceCount > 1)
                    TrimToReference(reference, count);
                m_trimPending = 0;
            }
        }
    }
    if (!seen)
        return -1;
    if (backlog > kLateCheckFloor) {
        if (backlog > LateLimit(m_interval)) {
            WriteLog("データの処理時間（リアルタイム演算等）がデータ収集間隔を超えています。\n");
            return -1;
        }
    }
    return count;
}

// Under the lock.
void CScanHandOver::CountLag(int reference, int referenceBuffered)
{
    for (int index = reference + 1; index < m_deviceCount; ++index) {
        DeviceSlot& slot = m_slots[index];
        if (slot.channels > 0)
            slot.lag = Visible(slot) != referenceBuffered ? slot.lag + 1 : 0;
    }
}

// Under the lock.
void CScanHandOver::TrimToReference(int reference, int count)
{
    DeviceSlot& referenceSlot = m_slots[reference];
    while (Visible(referenceSlot) > count)
        referenceSlot.ring.pop_front();
    referenceSlot.taken = Visible(referenceSlot);
    for (int index = reference + 1; index < m_deviceCount; ++index) {
        DeviceSlot& slot = m_slots[index];
        if (slot.channels <= 0)
            continue;
        while (Visible(slot) > Visible(referenceSlot))
            slot.ring.pop_front();
        slot.taken = Visible(slot);
    }
}

// Under the lock: the reference's buffered number, lowered to the
// smallest of the active instruments.
int CScanHandOver::SmallestBuffered() const
{
    const int reference = m_reference;
    if (reference < 0 || reference >= m_deviceCount)
        return 0;
    int count = Visible(m_slots[reference]);
    for (int index = 0; index < m_deviceCount; ++index) {
        const DeviceSlot& slot = m_slots[index];
        if (slot.channels > 0 && slot.lost == 0)
            count = std::min(count, Visible(slot));
    }
    return count;
}

LOGGER_SAMPLE& CScanHandOver::WorkScan(int index)
{
    DeviceSlot& slot = m_slots[index];
    if (!slot.work) {
        slot.work = std::make_unique<LOGGER_SAMPLE>();
        slot.work->Clear();
        slot.workExtent = CHeldSample::Extent { 0, 0 };
    }
    return *slot.work;
}

// The slot's own work scan is cleared only as far as its last scan reached.
void CScanHandOver::CopyToWork(DeviceSlot& slot, const CHeldSample& scan, LOGGER_SAMPLE& work)
{
    if (&work == slot.work.get())
        scan.CopyTo(work, slot.workExtent);
    else
        scan.CopyTo(work);
}

// The first display scan is built under the lock, through the drift
// correction; the scans after it are taken out of the rings and placed once
// the lock is left, so that the tick never waits for the placing. A backlog
// longer than one hand-over may take is left for the next.
int CScanHandOver::FetchScans(std::vector<CGetBuffer>& scans)
{
    if (m_scanCount == 0 || !m_conditionSet)
        return 0;
    const std::size_t before = scans.size();
    CGetBuffer scan(ScanChannelsOf(*m_conditionSet));
    int remaining = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const int first = SmallestBuffered();
        if (first == 0)
            return 0;
        FillDisplayScan(scan, first, Take::Aligned);
        remaining = std::min(SmallestBuffered(), kHandOverLimit - 1);
        StageScans(remaining);
    }
    MakeRoom(scans, 1 + remaining);
    HandOver(scan, scans);
    for (int n = 0; n < remaining; ++n) {
        FillStagedScan(scan, n);
        HandOver(scan, scans);
    }
    for (DeviceSlot& slot : m_slots)
        slot.staged.clear();
    return static_cast<int>(scans.size() - before);
}

// Under the lock: the oldest count scans of every active instrument.
void CScanHandOver::StageScans(int count)
{
    for (int index = 0; index < m_deviceCount; ++index) {
        DeviceSlot& slot = m_slots[index];
        if (slot.channels <= 0 || slot.lost != 0)
            continue;
        slot.staged.reserve(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            slot.staged.push_back(std::move(slot.ring.front()));
            slot.ring.pop_front();
        }
    }
}

void CScanHandOver::FillStagedScan(CGetBuffer& scan, int n)
{
    int position = 0;
    for (int index = 0; index < m_deviceCount; ++index) {
        DeviceSlot& slot = m_slots[index];
        if (slot.channels <= 0)
            continue;
        LOGGER_SAMPLE& work = WorkScan(index);
        if (n < static_cast<int>(slot.staged.size()))
            CopyToWork(slot, slot.staged[n], work);
        PlaceDevice(index, position, scan, work);
    }
    scan.SetStatusFlags(0, CGetBuffer::kAssignFlags);
}

void CScanHandOver::HandOver(CGetBuffer& scan, std::vector<CGetBuffer>& scans)
{
    if (m_host)
        m_host->OnScanFetched(scan);
    scans.push_back(scan);
}

// Through the host when there is one; the reference instrument gives the scan its time.
void CScanHandOver::PlaceDevice(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work)
{
    if (m_host)
        m_host->PlaceDeviceValues(index, position, scan, work);
    else
        PlaceDeviceValues(index, position, scan, work);
    if (index == m_reference)
        scan.SetTime(work.time, work.milliseconds);
}

// Under the lock.
void CScanHandOver::FillDisplayScan(CGetBuffer& scan, int count, Take take)
{
    int position = 0;
    for (int index = 0; index < m_deviceCount; ++index) {
        DeviceSlot& slot = m_slots[index];
        if (slot.channels <= 0)
            continue;
        LOGGER_SAMPLE& work = WorkScan(index);
        if (slot.lost == 0) {
            if (take == Take::Plain)
                PlainTake(slot, work);
            else if (take == Take::AlignedToReference)
                AlignWithReference(count, index, work, false);
            else if (m_host)
                m_host->AlignDeviceScan(count, index, work);
            else
                AlignDeviceScan(count, index, work);
        }
        PlaceDevice(index, position, scan, work);
    }
    scan.SetStatusFlags(0, CGetBuffer::kAssignFlags);
}

void CScanHandOver::PlainTake(DeviceSlot& slot, LOGGER_SAMPLE& work)
{
    if (Visible(slot) == 0)
        return;
    CopyToWork(slot, slot.ring.front(), work);
    slot.ring.pop_front();
}

bool CScanHandOver::FetchAlignedScan(CGetBuffer& scan)
{
    if (m_scanCount == 0 || !m_conditionSet)
        return false;
    scan.BuildLayout(ScanChannelsOf(*m_conditionSet));
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_reference < 0 || m_reference >= m_deviceCount || Visible(m_slots[m_reference]) == 0)
        return false;
    FillDisplayScan(scan, Visible(m_slots[m_reference]), Take::AlignedToReference);
    return true;
}

void CScanHandOver::AlignDeviceScan(int count, int index, LOGGER_SAMPLE& work)
{
    AlignWithReference(count, index, work, true);
}

void CScanHandOver::AlignWithReference(int count, int index, LOGGER_SAMPLE& work, bool reportBuffered)
{
    DeviceSlot& slot = m_slots[index];
    if (slot.channels <= 0 || slot.lost != 0)
        return;
    const int buffered = Visible(slot);
    const int reference = m_reference;
    if (index > reference && buffered == count)
        slot.lag = 0;
    if (m_interval == kHandOverFastInterval && (slot.erase > 0 || slot.averaging > 0))
        slot.lag = m_lagThreshold;
    const bool correct = m_noDriftCorrection == 0 && index != reference && slot.referenceEligible != 0
        && slot.lag >= m_lagThreshold && PolledSwitch == 0;
    if (!correct) {
        PlainTake(slot, work);
        return;
    }
    if ((count > buffered && slot.erase == 0) || slot.averaging > 0)
        AverageWithNext(index, work, reportBuffered);
    else
        EraseOne(index, work);
    slot.lag = 0;
}

// A slow instrument: the work scan becomes the mean of itself and the next
// scan, which stays buffered, so one time is handed over twice.
void CScanHandOver::AverageWithNext(int index, LOGGER_SAMPLE& work, bool reportBuffered)
{
    DeviceSlot& slot = m_slots[index];
    if ((m_interval == kHandOverFastInterval && slot.averaging % 2 == 1) || Visible(slot) == 0) {
        PlainTake(slot, work);
    } else {
        const CHeldSample& next = slot.ring.front();
        int offset = 0;
        if (work.count16 == 0) {
            AverageValues<std::int16_t>(work, next, offset, slot.channels);
        } else {
            const LOGGER_SAMPLE::Counts counts = work.GetCountedLayout();
            AverageValues<std::int16_t>(work, next, offset, counts.values16);
            AverageValues<std::int32_t>(work, next, offset, counts.values32);
            AverageValues<float>(work, next, offset, counts.valuesFloat);
        }
        if (&work == slot.work.get())
            slot.workExtent.values = std::max(slot.workExtent.values, next.GetValueLength());
        if (reportBuffered)
            std::printf("\nAverage Set %d  %s.%03d  %d\n", index, FormatScanTime(work.time).c_str(), work.milliseconds,
                Visible(slot));
        else
            std::printf("\nAverage Set %d  %s.%03d\n", index, FormatScanTime(work.time).c_str(), work.milliseconds);
    }
    if (++slot.averaging >= kAveragingCycle)
        slot.averaging = 0;
}

// A fast instrument: one scan is skipped.
void CScanHandOver::EraseOne(int index, LOGGER_SAMPLE& work)
{
    DeviceSlot& slot = m_slots[index];
    if (Visible(slot) < 2) {
        PlainTake(slot, work);
    } else {
        const CHeldSample& second = slot.ring[1];
        std::printf("\nErase %d  %s.%03d\n", index, FormatScanTime(second.GetTime()).c_str(), second.GetMilliseconds());
        CopyToWork(slot, slot.ring.front(), work);
        slot.ring.pop_front();
        slot.ring.pop_front();
    }
    if (m_interval == kHandOverFastInterval && ++slot.erase >= kEraseCycle)
        slot.erase = 0;
}

void CScanHandOver::PlaceDeviceValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work)
{
    if (m_slots[index].lost != 0 || work.IsNoData())
        PlaceInvalidValues(index, position, scan);
    else if (work.IsCountedLayout())
        PlaceCountedValues(index, position, scan, work);
    else
        PlaceTypedValues(index, position, scan, work);
}

void CScanHandOver::PlaceInvalidValues(int index, int& position, CGetBuffer& scan)
{
    const int end = std::min(position + m_slots[index].channels, scan.GetChannelCount());
    while (position < end) {
        const int type = scan.GetChannelType(position);
        const int run = type == kScanBit ? BitRunLength(scan, position, end) : 1;
        if (type == kScanBit)
            scan.SetChannelRaw16(position, 0);
        else if (IsInteger32Type(type))
            scan.SetChannelRaw32(position, kInvalid32);
        else if (IsFloatingType(type))
            scan.SetChannelValue(position, std::numeric_limits<double>::infinity());
        else
            scan.SetChannelRaw16(position, kInvalid16);
        for (int bit = 0; bit < run; ++bit, ++position) {
            for (int level = 0; level < CGetBuffer::kFlagsPerChannel; ++level)
                scan.SetChannelFlag(position, level, 1);
            if (BYTE* status = scan.GetChannelStatusByte(position))
                *status = 0xFF;
        }
    }
    position = std::max(position, end);
}

// Counts come from the instrument: the values stay inside the instrument's
// own positions and the display scan.
void CScanHandOver::PlaceCountedValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work)
{
    const int first = position;
    const int end = std::min(position + m_slots[index].channels, scan.GetChannelCount());
    const LOGGER_SAMPLE::Counts counts = work.GetCountedLayout();
    int offset = 0;
    for (int n = 0; n < counts.values16 && position < end; ++n, offset += 2, ++position) {
        std::uint16_t raw = 0;
        work.ReadValue(offset, raw);
        scan.SetChannelRaw16(position, raw);
        PlaceAlarmStates(position - first, position, scan, work);
    }
    offset = counts.values16 * 2;
    for (int n = 0; n < counts.values32 && position < end; ++n, offset += 4, ++position) {
        std::uint32_t raw = 0;
        work.ReadValue(offset, raw);
        if (IsInteger32Type(scan.GetChannelType(position)))
            scan.SetChannelRaw32(position, raw);
        else
            scan.SetChannelRaw16(position, static_cast<WORD>(raw & 0xFFFF));
        PlaceAlarmStates(position - first, position, scan, work);
    }
    offset = counts.values16 * 2 + counts.values32 * 4;
    for (int n = 0; n < counts.valuesFloat && position < end; ++n, offset += 4, ++position) {
        float value = 0.0f;
        work.ReadValue(offset, value);
        scan.SetChannelValue(position, value);
        PlaceAlarmStates(position - first, position, scan, work);
    }
    position = first + m_slots[index].channels;
}

void CScanHandOver::PlaceTypedValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work)
{
    const int first = position;
    const int end = std::min(position + m_slots[index].channels, scan.GetChannelCount());
    const bool wideShort = m_devices && m_devices->GetLoggerKind(index) == DeviceKind::SmartDaq;
    int offset = 0;
    while (position < end) {
        const int type = scan.GetChannelType(position);
        const int base = GetBaseDataType(type);
        int run = 1;
        if (type == kScanBit) {
            run = BitRunLength(scan, position, end);
            std::uint16_t word = 0;
            work.ReadValue(offset, word);
            scan.SetChannelRaw16(position, word);
            offset += 2;
        } else if (IsInteger32Type(type)) {
            std::uint32_t raw = 0;
            work.ReadValue(offset, raw);
            scan.SetChannelRaw32(position, raw);
            offset += 4;
        } else if (base == kScanFloat) {
            float value = 0.0f;
            work.ReadValue(offset, value);
            scan.SetChannelValue(position, value);
            offset += 4;
        } else if (base == kScanDouble) {
            double value = 0.0;
            work.ReadValue(offset, value);
            scan.SetChannelValue(position, value);
            offset += 8;
        } else {
            std::uint16_t raw = 0;
            work.ReadValue(offset, raw);
            scan.SetChannelRaw16(position, raw);
            offset += base == kScanInt8 && wideShort ? 4 : 2;
        }
        for (int bit = 0; bit < run; ++bit, ++position)
            PlaceAlarmStates(position - first, position, scan, work);
    }
    position = first + m_slots[index].channels;
}

// The instrument's alarm states become the position's level flags and, where
// the value has a status byte, a mask of the levels in alarm.
void CScanHandOver::PlaceAlarmStates(int channel, int position, CGetBuffer& scan, const LOGGER_SAMPLE& work)
{
    static_assert(LOGGER_SAMPLE::kAlarmLevels == CGetBuffer::kFlagsPerChannel && CGetBuffer::kFlagsPerChannel == 8);
    BYTE* flags = scan.GetChannelFlags(position);
    if (flags == nullptr)
        return;
    const BYTE* states = work.GetAlarmStates(channel);
    std::uint64_t all = 0;
    if (states != nullptr)
        std::memcpy(&all, states, sizeof all);
    std::memcpy(flags, &all, sizeof all);
    // Most channels are in alarm on no level.
    BYTE mask = 0;
    for (int level = 0; all != 0 && level < LOGGER_SAMPLE::kAlarmLevels; ++level)
        if (states[level] >= 1 && states[level] <= 8)
            mask |= static_cast<BYTE>(1 << level);
    if (BYTE* status = scan.GetChannelStatusByte(position))
        *status = mask;
}

void CScanHandOver::FollowSharedRing()
{
    if (m_sharedMemory)
        m_monitorReadIndex = m_sharedMemory->GetRingWriteIndex();
}

int CScanHandOver::MonitorNewScanCount()
{
    if (!m_sharedMemory)
        return 0;
    CSharedMemoryBlock::Lock lock(*m_sharedMemory);
    return m_sharedMemory->GetNewRecordCount(m_monitorReadIndex);
}

int CScanHandOver::FetchMonitorScans(std::vector<CGetBuffer>& scans)
{
    if (!m_sharedMemory || !m_conditionSet)
        return 0;
    CGetBuffer scan(ScanChannelsOf(*m_conditionSet));
    const int size = scan.GetScanRecordSize();
    CSharedMemoryBlock::Lock lock(*m_sharedMemory);
    if (m_sharedMemory->GetRecordSize() != size) {
        WriteLog("モニタ: 共有メモリのレコード %d バイトがスキャン %d バイトと一致しません\n",
            m_sharedMemory->GetRecordSize(), size);
        return 0;
    }
    std::vector<BYTE> record(static_cast<std::size_t>(size));
    int fetched = 0;
    const int pending = std::min(m_sharedMemory->GetNewRecordCount(m_monitorReadIndex), kHandOverLimit);
    MakeRoom(scans, pending);
    for (int n = 0; n < pending; ++n) {
        if (!m_sharedMemory->ReadRingRecord(m_monitorReadIndex, record.data(), size)
            || !scan.ReadRecord(record.data(), record.size()))
            break;
        ++m_scanCount;
        HandOver(scan, scans);
        ++fetched;
    }
    return fetched;
}

bool CScanHandOver::FetchMonitorScan(CGetBuffer& scan)
{
    if (!m_sharedMemory || !m_conditionSet)
        return false;
    scan.BuildLayout(ScanChannelsOf(*m_conditionSet));
    const int size = scan.GetScanRecordSize();
    std::vector<BYTE> record(static_cast<std::size_t>(size));
    CSharedMemoryBlock::Lock lock(*m_sharedMemory);
    if (m_sharedMemory->GetRecordSize() != size || m_sharedMemory->GetNewRecordCount(m_monitorReadIndex) <= 0)
        return false;
    if (!m_sharedMemory->ReadRingRecord(m_monitorReadIndex, record.data(), size)
        || !scan.ReadRecord(record.data(), record.size()))
        return false;
    ++m_scanCount;
    return true;
}
