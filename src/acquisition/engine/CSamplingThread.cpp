#include "acquisition/engine/CSamplingThread.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingNotify.h"
#include "acquisition/engine/CTickTimer.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceKind.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CSharedMemoryBlock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "win/kernel/TickCount.h"
#include "win/kernel/WaitDeadline.h"
#include "win/system/MultimediaTimer.h"

#include <algorithm>
#include <ctime>
#include <new>
#include <strings.h>
#include <utility>

std::atomic<int> CSamplingThread::FailedDeviceNo { 0 };

namespace {

CSamplingNotify defaultNotify;

constexpr DWORD kStepMs = 100;
constexpr INT64 kFirstTimerDelay = 10;
// How long the timer tick waits at most before it looks at the start time
// again, which the frame may move.
constexpr INT64 kStartPollMs = 100;

std::string WithoutLineBreaks(std::string text)
{
    for (const char* lineBreak : { "\r\n", "\n" }) {
        const std::string needle = lineBreak;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at))
            text.erase(at, needle.size());
    }
    return text;
}

CAcquisitionClock& Clock()
{
    return CAcquisitionClock::Current();
}

} // namespace

CSamplingThread::CSamplingThread(CConditionInfoAll* conditionSet)
    : m_conditionSet(conditionSet)
    , m_notify(&defaultNotify)
    , m_gathered(kMaxDevices)
    , m_handOver(conditionSet, this)
    , m_source(conditionSet)
{
    m_work.Clear();
}

CSamplingThread::~CSamplingThread()
{
    m_run = 0;
    StopTimerChain();
    WaitForTickEnd();
    if (m_worker.joinable())
        m_worker.join();
}

void CSamplingThread::SetNotify(CSamplingNotify* notify)
{
    m_notify = notify ? notify : &defaultNotify;
}

void CSamplingThread::SetDeviceList(CAllLogger* devices)
{
    m_devices = devices;
    m_handOver.SetDeviceList(devices);
}

void CSamplingThread::SetSharedMemory(CSharedMemoryBlock* block)
{
    m_sharedMemory = block;
    m_handOver.SetSharedMemory(block);
}

void CSamplingThread::SetConditionSet(CConditionInfoAll* conditionSet)
{
    m_conditionSet = conditionSet;
    m_handOver.SetConditionSet(conditionSet);
    m_source.SetConditionSet(conditionSet);
}

CV4Logger* CSamplingThread::Driver(int index) const
{
    return m_devices && index >= 0 && index < m_devices->GetCount() ? m_devices->GetLogger(index) : nullptr;
}

int CSamplingThread::ConditionChannelCount(int index) const
{
    const CConditionInfo* condition = m_conditionSet ? m_conditionSet->GetCondition() : nullptr;
    if (!condition || index < 0 || index >= static_cast<int>(condition->RecorderChannelMax.size()))
        return 0;
    return std::max(condition->RecorderChannelMax[index], 0);
}

bool CSamplingThread::SendRangesAtStart() const
{
    const CConditionInfo* condition = m_conditionSet ? m_conditionSet->GetCondition() : nullptr;
    return condition && condition->SendRangeInfo != 0;
}

INT64 CSamplingThread::GetScheduledStartTime()
{
    std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
    return m_scheduledStart;
}

INT64 CSamplingThread::NextFullMinute(INT64 now)
{
    const std::time_t later = static_cast<std::time_t>(now + 60);
    std::tm parts {};
    localtime_r(&later, &parts);
    parts.tm_sec = 0;
    return static_cast<INT64>(std::mktime(&parts));
}

int CSamplingThread::CountUnskippedChannels(CV4Logger* driver)
{
    const int channels = driver->GetChannelMax() + driver->GetCalcChannelMax();
    int count = 0;
    for (int channel = 0; channel < channels; ++channel)
        count += strcasecmp(driver->GetChannelMode(channel).c_str(), "SKIP") != 0 ? 1 : 0;
    return count;
}

void CSamplingThread::CloseAll(int count)
{
    for (int index = 0; index < count; ++index)
        if (CV4Logger* driver = Driver(index))
            driver->Close();
}

int CSamplingThread::PrepareAcquisition(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals)
{
    const int listed = m_devices ? m_devices->GetCount() : 0;
    m_deviceCount = std::clamp(std::min(deviceCount, listed), 0, kMaxDevices);
    m_interval = std::max(interval, 1);
    m_handOver.Reset(m_deviceCount, m_interval);
    PolledSwitch = 0;
    m_started = 0;
    m_totalChannels = 0;
    m_begun = 0;
    m_lostDeviceNo = 0;
    m_cancelPreparation = 0;

    const INT64 now = Clock().NowSeconds();
    const bool immediate = startTime <= now;
    {
        std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
        m_scheduledStart = immediate ? now : startTime;
        m_actualStart = m_scheduledStart;
    }

    if (m_monitor) {
        m_handOver.FollowSharedRing();
        const int channels = m_conditionSet ? m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels) : 0;
        decimals.resize(std::max<std::size_t>(decimals.size(), static_cast<std::size_t>(std::max(channels, 0))));
        for (int channel = 0; channel < channels; ++channel)
            decimals[channel] = m_conditionSet->GetDecimals(channel);
        for (int index = 0; index < m_deviceCount; ++index)
            m_handOver.SetChannels(index, ConditionChannelCount(index));
        return 0;
    }

    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (!driver || !driver->IsEnabled())
            m_handOver.SetLost(index, true);
    }
    int reference = -1;
    for (int index = 0; index < m_deviceCount && reference < 0; ++index)
        if (ConditionChannelCount(index) > 0 && !m_handOver.IsLost(index))
            reference = index;
    if (reference < 0) {
        m_notify->ShowMessage(
            "有効な測定器が見つかりませんでした。\n\n測定器チャネル数や、切り離しの設定を確認してください。");
        return -3;
    }
    m_handOver.SetReference(reference);
    if (m_interval > 1999 || !Driver(reference)->IsFifoMode())
        PolledSwitch = 1;

    if (IsSimulation()) {
        for (int index = 0; index < m_deviceCount; ++index) {
            m_handOver.SetChannels(index, ConditionChannelCount(index));
            m_handOver.SetReferenceEligible(index, Driver(index) && Driver(index)->IsFifoMode());
        }
        return OpenDummySource(m_deviceCount, startTime, interval, decimals);
    }

    const int connected = ConnectDevices(decimals);
    if (connected < 0)
        return connected;
    // Seen before the readers start, or never woken: see CancelPreparation.
    m_connecting = -1;
    if (m_cancelPreparation != 0)
        return FailCancelled(m_deviceCount);

    m_totalChannels = connected;
    Driver(reference)->SetChannelDecimals(connected, decimals.data());
    if (m_sharedMemory) {
        std::vector<short> shortDecimals(decimals.begin(), decimals.begin() + connected);
        m_sharedMemory->SetChannelDecimals(shortDecimals.data(), connected);
    }

    if (!immediate) {
        const INT64 finished = Clock().NowSeconds();
        std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
        if (m_scheduledStart < finished) {
            m_scheduledStart = NextFullMinute(finished);
            m_actualStart = m_scheduledStart;
            if (m_conditionSet)
                m_conditionSet->StartTime = m_scheduledStart;
        }
    }

    const int started = StartReaders();
    if (started < 0)
        return started;

    if (m_devices->GetLoggerKind(0) == DeviceKind::Mw100 && Driver(0)->ServesAllUnits())
        for (int index = 1; index < m_deviceCount; ++index)
            if (m_devices->GetLoggerKind(index) == DeviceKind::Mw100)
                m_handOver.SetChannels(index, 0);
    return 0;
}

// The total channel count, or the failing instrument's negative code.
int CSamplingThread::ConnectDevices(std::vector<int>& decimals)
{
    int total = 0;
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (m_handOver.IsLost(index)) {
            m_handOver.SetChannels(index, driver ? CountUnskippedChannels(driver) : 0);
        } else {
            const std::size_t needed = static_cast<std::size_t>(total) + driver->GetChannelMax()
                + driver->GetCalcChannelMax() + driver->GetExtraChannelMax() + driver->GetComChannelMax();
            if (decimals.size() < needed)
                decimals.resize(needed, 0);
            m_connecting = index;
            if (m_cancelPreparation != 0)
                return FailCancelled(index);
            const int result = driver->ConnectAndConfigure(SendRangesAtStart(), decimals.data() + total);
            if (result < 0) {
                m_connecting = -1;
                CloseAll(index);
                FailedDeviceNo = index + 1;
                const std::string text = driver->GetErrorText();
                WriteLog("ThreadStandby[%d] error [%s]\n", index + 1, WithoutLineBreaks(text).c_str());
                m_notify->ShowMessage(FormatText("%d 台目の初期化処理に失敗しました。\n\n%s", index + 1, text.c_str()));
                return result;
            }
            m_handOver.SetChannels(index, result);
        }
        m_handOver.SetReferenceEligible(index, driver && driver->IsFifoMode());
        total += m_handOver.GetChannels(index);
    }
    if (decimals.size() < static_cast<std::size_t>(total))
        decimals.resize(total, 0);
    return total;
}

int CSamplingThread::FailCancelled(int index)
{
    m_connecting = -1;
    CloseAll(index);
    FailedDeviceNo = std::min(index, m_deviceCount - 1) + 1;
    WriteLog("%d 台目の初期化処理を中止しました\n", FailedDeviceNo.load());
    return -1;
}

// The flag goes first and the index is read after it, as the preparation
// clears the index before it reads the flag: either the preparation sees
// the cancel or no instrument is woken once the readers may run.
void CSamplingThread::CancelPreparation()
{
    m_cancelPreparation = 1;
    if (CV4Logger* driver = Driver(m_connecting))
        driver->WakeReader();
}

int CSamplingThread::StartReaders()
{
    for (int index = m_deviceCount - 1; index >= 0; --index) {
        if (m_handOver.IsLost(index))
            continue;
        CV4Logger* driver = Driver(index);
        driver->SetScanInterval(m_interval);
        if (driver->StartAcquisition(&m_begun) >= 0)
            continue;
        FailedDeviceNo = index + 1;
        const std::string text = driver->GetErrorText();
        WriteLog("ThreadStart[%d] error [%s]\n", index + 1, WithoutLineBreaks(text).c_str());
        for (int later = index + 1; later < m_deviceCount; ++later)
            if (!m_handOver.IsLost(later))
                Driver(later)->StopAcquisition();
        CloseAll(m_deviceCount);
        if (!text.empty())
            m_notify->ShowMessage(
                FormatText("%d 台目の測定器スレッドの開始処理に失敗しました。\n\n%s", index + 1, text.c_str()));
        return -2;
    }
    return 0;
}

void CSamplingThread::PublishStartTime(INT64 startTime)
{
    if (!m_monitor && m_sharedMemory)
        m_sharedMemory->SetStartTime(startTime);
}

INT64 CSamplingThread::Start()
{
    m_handOver.Begin();
    m_state = 0;
    ClearStartOutputs();
    m_startMarked = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
        const INT64 now = Clock().NowSeconds();
        if (!m_monitor)
            m_actualStart = now;
        m_lastScanTime = now;
    }
    if (m_worker.joinable())
        m_worker.join();
    m_run = 1;
    m_missedBoundaries = 0;
    m_skippedBoundaries = 0;

    if (PolledSwitch != 0 && !IsDummyFilePlayback() && !m_engineMode) {
        win::TIMECAPS caps;
        win::timeGetDevCaps(&caps, sizeof(caps));
        m_resolution = std::clamp<UINT>(caps.wPeriodMin, 1, std::max<UINT>(caps.wPeriodMax, 1));
        win::timeBeginPeriod(m_resolution);
        m_usingTimer = true;
        m_lastTickMs = 0;
        m_tickActive = 1;
        if (!ArmTimerAt(Clock().NowMilliseconds() + kFirstTimerDelay)) {
            m_run = 0;
            m_usingTimer = false;
            win::timeEndPeriod(m_resolution);
            return 0;
        }
        return 1;
    }
    try {
        m_worker = std::thread([this] { RunWorker(); });
    } catch (const std::system_error&) {
        m_run = 0;
        WriteLog("収集スレッドを作成できません\n");
        return 0;
    }
    return 1;
}

int CSamplingThread::RunWorker()
{
    if (m_monitor)
        return 10;
    m_tickActive = 1;
    while (m_run != 0) {
        const int result = IsSimulation() ? ReadAllDevicesSimulated() : ReadAllDevices();
        Clock().Sleep(10);
        if (result == -1) {
            ClearOutputs();
            while (m_state == -1 && m_run != 0)
                Clock().Sleep(kStepMs);
        }
        if (result == -2)
            break;
    }
    m_tickActive = 0;
    return 10;
}

bool CSamplingThread::IsStartTimeReached()
{
    const INT64 now = Clock().NowSeconds();
    std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
    m_lastScanTime = now;
    if (m_scheduledStart > now)
        return false;
    m_begun = 1;
    return true;
}

void CSamplingThread::MarkLost(int index)
{
    m_handOver.SetLost(index, true);
    m_lostDeviceNo = index + 1;
    FailedDeviceNo = index + 1;
    WriteLog("%d 台目通信エラー停止\n", index + 1);
}

// Posted once the engine's own state says what the message reports.
void CSamplingThread::Post(UINT message, int index, LPARAM detail)
{
    m_notify->PostToMainWindow(message, static_cast<WPARAM>(index), detail);
}

// A lost instrument that answers again is taken back, with the reference
// chosen again as at the start.
bool CSamplingThread::CheckRestored(int index)
{
    CV4Logger* driver = Driver(index);
    if (!driver || !driver->IsEnabled() || driver->GetErrorState() != 0)
        return false;
    m_lostDeviceNo = 0;
    m_handOver.SetLost(index, false);
    WriteLog("%d 台目通信復帰\n", index + 1);
    return true;
}

int CSamplingThread::ReadAllDevices()
{
    if (m_deviceCount == 0)
        return 0;
    if (m_started == 0) {
        if (!IsStartTimeReached())
            return 0;
        m_started = 1;
        // The readers leave their wait for the start only now: half a second
        // lets every one queue its first scan, so the first pass finds a scan
        // of each instrument.
        Clock().Sleep(500);
        m_watchdog.Begin(Clock().TickMilliseconds(), win::GetTickCount());
    }
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (m_handOver.GetChannels(index) <= 0 || !driver)
            continue;
        if (!m_handOver.IsLost(index)) {
            if (driver->GetErrorState() >= 0)
                continue;
            if (!ReportDeviceLost(index, driver, true))
                return -1;
        } else if (CheckRestored(index)) {
            m_watchdog.Restart(index, Clock().TickMilliseconds(), win::GetTickCount());
            ReportDeviceRestored(index, driver, true);
        }
    }

    const INT64 scheduled = GetScheduledStartTime();
    const int reference = m_handOver.GetReference();
    int referenceCount = 0;
    // The reference goes first: the polled instruments follow its pace.
    if (reference >= 0)
        GatherScans(reference, scheduled, referenceCount);
    for (int index = 0; index < m_deviceCount; ++index) {
        if (index == reference || m_handOver.GetChannels(index) <= 0 || m_handOver.IsLost(index))
            continue;
        GatherScans(index, scheduled, referenceCount);
    }
    WatchForStalls();
    if (!CommitGathered())
        return -1;
    ApplyQueuedOutputs();
    return 0;
}

// Takes an instrument's new scans without the ring lock.
void CSamplingThread::GatherScans(int index, INT64 scheduledStart, int& referenceCount)
{
    CV4Logger* driver = Driver(index);
    std::vector<CHeldSample>& gathered = m_gathered[index];
    const bool fifo = driver->IsFifoMode() && PolledSwitch == 0;
    const bool isReference = index == m_handOver.GetReference();
    if (fifo) {
        driver->TakeAllSamples(gathered);
        if (m_dropBeforeStart != 0)
            DropScansBeforeStart(index, gathered, scheduledStart);
    } else {
        CHeldSample scan;
        for (int n = 0; n < (isReference ? 1 : referenceCount); ++n) {
            if (driver->TakeSample(scan) <= 0)
                break;
            gathered.push_back(scan);
        }
    }
    if (isReference)
        referenceCount = static_cast<int>(gathered.size());
}

void CSamplingThread::DropScansBeforeStart(int index, std::vector<CHeldSample>& gathered, INT64 scheduledStart)
{
    const auto early = [scheduledStart](const CHeldSample& scan) { return scan.GetTime() < scheduledStart; };
    const auto first = std::find_if(gathered.begin(), gathered.end(), early);
    if (first == gathered.end())
        return;
    m_watchdog.NoteDroppedForTime(index, first->GetTime(), scheduledStart, Clock().NowSeconds());
    std::erase_if(gathered, early);
}

// A FIFO instrument progresses by the scans it handed over and the engine
// kept; a polled one, whose latest scan is given again and again, by the
// scans its reader stored. A stalled one is reported to its reader, which
// then reads as failed until it has opened its line again.
void CSamplingThread::WatchForStalls()
{
    const DWORD now = Clock().TickMilliseconds();
    const DWORD real = win::GetTickCount();
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (!driver || !driver->IsEnabled() || m_handOver.GetChannels(index) <= 0 || m_handOver.IsLost(index))
            continue;
        const bool fifo = driver->IsFifoMode() && PolledSwitch == 0;
        const bool progressed = fifo ? !m_gathered[index].empty()
                                     : m_watchdog.HasStoredMore(index, driver->GetStoredScanCount());
        const DWORD interval = static_cast<DWORD>(std::max({ m_interval, driver->GetMinimumInterval(), 1 }));
        if (m_watchdog.IsStalled(index, progressed, interval, now, real))
            driver->ReportStalled();
    }
}

// Appends what a tick took as one pass, holding the ring lock for one
// instrument at a time; false when a scan could not be held and the engine
// stopped.
bool CSamplingThread::CommitGathered()
{
    const int reference = m_handOver.GetReference();
    int referenceScans = 0;
    CHeldSample first;
    CHeldSample last;
    bool held = true;
    m_handOver.BeginPass();
    for (int index = 0; index < m_deviceCount && held; ++index) {
        std::vector<CHeldSample>& gathered = m_gathered[index];
        if (gathered.empty())
            continue;
        std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
        for (CHeldSample& scan : gathered) {
            const CHeldSample kept = index == reference ? scan : CHeldSample();
            const int appended = AppendOrFail(index, std::move(scan));
            if (appended < 0) {
                held = false;
                break;
            }
            if (appended > 0 && index == reference) {
                if (referenceScans++ == 0)
                    first = kept;
                last = kept;
            }
        }
    }
    for (std::vector<CHeldSample>& gathered : m_gathered)
        gathered.clear();
    std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
    NoteReferenceScans(referenceScans, first, last);
    m_handOver.EndPass();
    return held;
}

// Under the ring lock.
void CSamplingThread::NoteReferenceScans(int count, const CHeldSample& first, const CHeldSample& last)
{
    if (count == 0)
        return;
    m_lastScanTime = last.GetTime();
    m_lastScanMilliseconds = last.GetMilliseconds();
    if (m_handOver.GetScanCount() == 0) {
        m_actualStart = first.GetTime();
        PublishStartTime(first.GetTime());
    }
    m_handOver.SetScanCount(m_handOver.GetScanCount() + count);
}

bool CSamplingThread::AppendToRing(int index, CHeldSample&& sample)
{
    return m_handOver.Append(index, std::move(sample));
}

// 1 appended, 0 dropped by a full ring, -1 when the scan could not be held
// and the engine stopped.
int CSamplingThread::AppendOrFail(int index, CHeldSample&& sample)
{
    try {
        return AppendToRing(index, std::move(sample)) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        WriteLog("%d 台目リングバッファ拡張に失敗 size=%lu\n", index + 1,
            static_cast<unsigned long>(m_handOver.Buffered(index)));
        m_state = -1;
        return -1;
    }
}

void CSamplingThread::TimerProc(UINT, UINT, std::uintptr_t user, std::uintptr_t, std::uintptr_t)
{
    reinterpret_cast<CSamplingThread*>(user)->TimerTick();
}

// The chain goes on only while the engine runs; a stop cancels the event
// it finds armed.
bool CSamplingThread::ArmTimerAt(INT64 clockMilliseconds)
{
    std::lock_guard<std::mutex> guard(m_timerLock);
    m_timerId = 0;
    if (m_run == 0) {
        m_tickActive = 0;
        return false;
    }
    m_timerId = CTickTimer::Current().ArmAt(
        clockMilliseconds, &CSamplingThread::TimerProc, reinterpret_cast<std::uintptr_t>(this));
    if (m_timerId != 0)
        return true;
    WriteLog("収集タイマーを設定できません\n");
    m_state = -1;
    m_tickActive = 0;
    return false;
}

void CSamplingThread::StopTimerChain()
{
    UINT id = 0;
    {
        std::lock_guard<std::mutex> guard(m_timerLock);
        id = std::exchange(m_timerId, 0);
    }
    if (id != 0 && CTickTimer::Current().Cancel(id))
        m_tickActive = 0;
}

void CSamplingThread::EndTick()
{
    m_tickBusy = 0;
    m_tickActive = 0;
}

// Each tick is armed at the next interval boundary and takes every boundary
// that passed since the last one it took.
void CSamplingThread::TimerTick()
{
    if (m_run == 0 || m_state < 0) {
        m_tickActive = 0;
        return;
    }
    if (m_tickBusy.exchange(1) != 0)
        return;
    const INT64 nowMs = Clock().NowMilliseconds();
    if (m_started == 0) {
        const INT64 startMs = GetScheduledStartTime() * 1000;
        if (startMs > nowMs) {
            m_tickBusy = 0;
            ArmTimerAt(std::min(startMs, nowMs + kStartPollMs));
            return;
        }
        m_started = 1;
        m_begun = 1;
        m_actualStart = nowMs / 1000;
        m_lastTickMs = 0;
        m_handOver.SetScanCount(0);
        PublishStartTime(nowMs / 1000);
        m_watchdog.Begin(Clock().TickMilliseconds(), win::GetTickCount());
    }
    TakeBoundaries(nowMs);
    // Once a tick, however many boundaries it took.
    if (m_state >= 0)
        WatchForStalls();
    if (m_state < 0) {
        EndTick();
        return;
    }
    if (IsSimulation())
        ApplyQueuedOutputsSimulated();
    else
        ApplyQueuedOutputs();
    m_tickBusy = 0;
    ArmTimerAt(m_lastTickMs + m_interval);
}

void CSamplingThread::TakeBoundaries(INT64 nowMs)
{
    const INT64 latest = nowMs - nowMs % m_interval;
    INT64 next = m_lastTickMs == 0 ? latest : m_lastTickMs + m_interval;
    if (next > latest)
        return;
    const INT64 passed = (latest - next) / m_interval + 1;
    m_missedBoundaries += passed - 1;
    // A polled instrument has only its latest scan to repeat: boundaries past
    // a late limit are counted, not taken.
    const int bound = CScanHandOver::LateLimit(m_interval) + 1;
    if (passed > bound) {
        if (m_skippedBoundaries == 0)
            WriteLog("収集タイマーが %lld 回分遅れました。古い分は取り込みません\n", static_cast<long long>(passed));
        m_skippedBoundaries += passed - bound;
        next = latest - static_cast<INT64>(bound - 1) * m_interval;
    }
    for (; next <= latest; next += m_interval)
        if (!TakeBoundary(next))
            return;
}

// One boundary of every instrument as one pass; false when the engine stopped.
bool CSamplingThread::TakeBoundary(INT64 tickMs)
{
    bool missing = false;
    for (int index = 0; index < m_deviceCount; ++index) {
        TakeTimerScan(index, tickMs, missing);
        if (m_state < 0) {
            for (std::vector<CHeldSample>& gathered : m_gathered)
                gathered.clear();
            return false;
        }
    }
    bool held = true;
    m_handOver.BeginPass();
    for (int index = 0; index < m_deviceCount && held; ++index) {
        for (CHeldSample& scan : m_gathered[index]) {
            std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
            if (AppendOrFail(index, std::move(scan)) < 0) {
                m_lostDeviceNo = index + 1;
                held = false;
                break;
            }
        }
    }
    for (std::vector<CHeldSample>& gathered : m_gathered)
        gathered.clear();
    std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
    if (held) {
        if (missing)
            m_handOver.ClearRings();
        m_handOver.CountScan();
        m_lastScanTime = tickMs / 1000;
        m_lastScanMilliseconds = static_cast<int>(tickMs % 1000);
        m_lastTickMs = tickMs;
    }
    m_handOver.EndPass();
    return held;
}

// Takes one instrument's scan of a boundary, stamped with it unless the
// instrument's reply carried its own time; a failure sets the engine state.
void CSamplingThread::TakeTimerScan(int index, INT64 tickMs, bool& missing)
{
    auto gather = [&](CHeldSample&& scan) {
        scan.SetTime(static_cast<std::int32_t>(tickMs / 1000), static_cast<std::int16_t>(tickMs % 1000));
        m_gathered[index].push_back(std::move(scan));
    };
    if (IsSimulation()) {
        if (!m_handOver.IsLost(index) && ReadDummyScan(index, m_work) > 0)
            gather(CHeldSample(m_work, m_handOver.GetChannels(index)));
        return;
    }
    CV4Logger* driver = Driver(index);
    if (!driver || m_handOver.GetChannels(index) <= 0)
        return;
    if (m_handOver.IsLost(index)) {
        if (CheckRestored(index)) {
            m_watchdog.Restart(index, Clock().TickMilliseconds(), win::GetTickCount());
            m_handOver.SetReference(m_handOver.FirstUsable(false));
            Post(CSamplingNotify::kDeviceRestored, index);
            OnDeviceStateChanged(+1, index, m_handOver.GetReference(), driver);
        }
        return;
    }
    CHeldSample scan;
    const int result = driver->TakeSample(scan);
    if (result > 0 && driver->PolledScanHasOwnTime() && scan.GetTime() > 0 && !scan.IsNoData()) {
        m_gathered[index].push_back(std::move(scan));
    } else if (result > 0) {
        gather(std::move(scan));
    } else if (result < 0) {
        MarkLost(index);
        m_handOver.SetReference(m_handOver.FirstUsable(false));
        if (m_handOver.GetReference() < 0)
            m_state = -1;
        Post(CSamplingNotify::kDeviceLost, index, m_watchdog.TakeReason(index));
        OnDeviceStateChanged(-1, index, m_handOver.GetReference(), driver);
    } else {
        missing = true;
    }
}

void CSamplingThread::WaitForTickEnd()
{
    const DWORD begin = Clock().TickMilliseconds();
    while (m_tickActive != 0 && Clock().TickMilliseconds() - begin < kTickStopLimitMs)
        Clock().Sleep(kStepMs);
    if (m_tickActive != 0) {
        WriteLog("収集処理が停止しません\n");
        return;
    }
    if (m_worker.joinable())
        m_worker.join();
}

void CSamplingThread::Stop()
{
    if (!m_monitor && m_begun != 0 && m_started != 0) {
        if (m_state == -1 || IsSimulation())
            ClearOutputs();
        const DWORD begin = Clock().TickMilliseconds();
        while (HasPendingOutputs() && Clock().TickMilliseconds() - begin < m_outputDrainLimitMs)
            Clock().Sleep(kStepMs);
        ClearOutputs();
    }
    m_run = 0;
    m_startMarked = 0;
    m_simulationPause = 0;
    StopTimerChain();
    WaitForTickEnd();
    if (m_usingTimer.exchange(false))
        win::timeEndPeriod(m_resolution);
    if (!IsSimulation())
        StopReaders();
    m_handOver.ClearRings();
    m_outputDrainLimitMs = kOutputDrainLimitMs;
}

void CSamplingThread::LimitOutputDrain(DWORD milliseconds)
{
    m_outputDrainLimitMs = std::min(milliseconds, kOutputDrainLimitMs);
}

// Every reader is told at once and they share their waits, so a stop with
// many units stuck on their lines takes no longer than one.
void CSamplingThread::StopReaders()
{
    std::vector<CV4Logger*> stopping;
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (driver && driver->IsReaderRunning()) {
            driver->BeginStop();
            stopping.push_back(driver);
        }
    }
    WaitForReaders(stopping, CV4Logger::kReaderGraceMs);
    for (CV4Logger* driver : stopping)
        driver->WakeStuckReader();
    WaitForReaders(stopping, CV4Logger::kReaderWakeLimitMs);
    for (CV4Logger* driver : stopping)
        driver->FinishStop();
}

void CSamplingThread::WaitForReaders(const std::vector<CV4Logger*>& drivers, int milliseconds)
{
    const win::WaitDeadline deadline(milliseconds);
    for (CV4Logger* driver : drivers)
        driver->WaitForReaderEnd(deadline.RemainingMs());
}

void CSamplingThread::StopDevices()
{
    if (m_state != 0 || m_monitor)
        return;
    std::lock_guard<std::mutex> guard(m_outputLock);
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (!driver)
            continue;
        if (!m_handOver.IsLost(index))
            driver->StopFifo();
        driver->Close();
    }
}

void CSamplingThread::CloseDevices()
{
    if (m_monitor)
        return;
    std::lock_guard<std::mutex> guard(m_outputLock);
    CloseAll(m_deviceCount);
}

bool CSamplingThread::RestartDevices()
{
    if (m_monitor)
        return false;
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (!driver || !driver->Open()) {
            FailedDeviceNo = index + 1;
            return false;
        }
        if (m_handOver.GetChannels(index) > 0) {
            driver->StartFifo();
            m_handOver.SetLost(index, false);
        }
    }
    m_state = 0;
    return true;
}

// Recording starts on a full second: the start becomes the clock's next
// second, and FIFO scans older than it are dropped. A clock that does not
// move is waited for two seconds at most.
void CSamplingThread::MarkStarted()
{
    if (m_startMarked.exchange(1) != 0)
        return;
    const INT64 first = Clock().NowSeconds();
    for (int step = 0; step < 200 && Clock().NowSeconds() == first; ++step)
        Clock().Sleep(10);
    std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
    m_scheduledStart = Clock().NowSeconds();
}

void CSamplingThread::SetStartTime(INT64 startTime)
{
    m_actualStart = startTime;
    m_handOver.SetScanCount(0);
    PublishStartTime(startTime);
}

INT64 CSamplingThread::GetLastScanTime()
{
    INT64 time = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
        time = m_handOver.OldestTime(0, m_lastScanTime);
    }
    return time != 0 ? time : Clock().NowSeconds();
}

void CSamplingThread::UseTimerTick()
{
    PolledSwitch = 1;
}

void CSamplingThread::OnDeviceStateChanged(int, int, int, CV4Logger*) { }

// A lost instrument hands the reference on; FALSE when no usable one is left,
// which ends the measurement.
bool CSamplingThread::ReportDeviceLost(int index, CV4Logger* driver, bool eligibleOnly)
{
    MarkLost(index);
    const int reference = m_handOver.FirstUsable(eligibleOnly);
    m_handOver.SetReference(reference);
    if (reference < 0)
        m_state = -1;
    Post(CSamplingNotify::kDeviceLost, index, m_watchdog.TakeReason(index));
    OnDeviceStateChanged(-1, index, reference, driver);
    return reference >= 0;
}

void CSamplingThread::ReportDeviceRestored(int index, CV4Logger* driver, bool eligibleOnly)
{
    const int reference = m_handOver.FirstUsable(eligibleOnly);
    m_handOver.SetReference(reference);
    Post(CSamplingNotify::kDeviceRestored, index);
    OnDeviceStateChanged(+1, index, reference, driver);
}

int CSamplingThread::GetNewScanCount()
{
    if (m_monitor)
        return m_handOver.MonitorNewScanCount();
    if (m_state == -1)
        return -1;
    NoteDroppedReaderScans();
    return m_handOver.GetNewScanCount();
}

// A reader whose queue was full has left the engine a late limit behind.
void CSamplingThread::NoteDroppedReaderScans()
{
    for (int index = 0; index < m_deviceCount; ++index)
        if (CV4Logger* driver = Driver(index); driver && driver->GetDroppedScanCount() > 0)
            m_handOver.MarkOverflow();
}

int CSamplingThread::FetchScans(std::vector<CGetBuffer>& scans)
{
    if (m_monitor)
        return m_handOver.FetchMonitorScans(scans);
    if (m_state == -1)
        return 0;
    return m_handOver.FetchScans(scans);
}

bool CSamplingThread::FetchAlignedScan(CGetBuffer& scan)
{
    if (m_monitor)
        return m_handOver.FetchMonitorScan(scan);
    if (m_state == -1)
        return false;
    return m_handOver.FetchAlignedScan(scan);
}

void CSamplingThread::AlignDeviceScan(int count, int index, LOGGER_SAMPLE& work)
{
    m_handOver.AlignDeviceScan(count, index, work);
}

void CSamplingThread::PlaceDeviceValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work)
{
    m_handOver.PlaceDeviceValues(index, position, scan, work);
}
