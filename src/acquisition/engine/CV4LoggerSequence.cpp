// The fixed sequences of the driver base: connecting and configuring an
// instrument, and the hand-over of its scans to the acquisition engine.

#include "acquisition/engine/CV4Logger.h"

#include "acquisition/engine/CScanHandOver.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"

#include <algorithm>
#include <iterator>

std::atomic<BYTE> PolledSwitch { 0 };

int CV4Logger::ConnectAndConfigure(bool sendRanges, int* decimals)
{
    ReaderWoken = 0;
    auto fail = [this](int code, const char* message) {
        Close();
        if (message)
            ErrorMessage = message;
        return code;
    };
    if (!Open())
        return -1;
    if (CheckConfiguration() == -2)
        return fail(-2, "設定と実際の構成が違います。構成の取得または再構築して下さい");
    if (SendInit(0) != 0)
        return fail(-9, "初期化送信に失敗しました。");
    if (!SendDoSettings())
        return fail(-6, "DO設定送信に失敗しました。");
    if (!SendAoSettings())
        return fail(-7, "AO設定送信に失敗しました。");
    if (sendRanges)
        SendRangeInfo(-1);
    const int number = EntryNo + 1;
    ShowSegment(number / 10, number % 10);
    SetClock(0, 0);
    if (!PrepareMeasurement())
        return fail(-1, nullptr);
    const int channels = CheckChannels(decimals);
    if (channels < 0)
        return fail(-8, "設定と実際のチャネル数が違います。レンジ情報を送信か受信して下さい。");
    CheckedChannels = channels;
    return channels;
}

namespace {

constexpr int kKeepAliveCycles = 100;

void ReaderThreadProc(CV4Logger* driver)
{
    driver->AcquisitionLoop();
}

} // namespace

int CV4Logger::PaceInterval() const
{
    return ScanInterval > 0 ? ScanInterval : Interval;
}

int CV4Logger::StartAcquisition(const std::atomic<BYTE>* started)
{
    StartedFlag = started;
    if (StartFifo() < 0) {
        WriteLog("StartFIFO error\n");
        return -1;
    }
    RunFlag = 1;
    ReaderWoken = 0;
    StoredScans = 0;
    StallReported = 0;
    ReaderRunning = 0;
    HasLatest = 0;
    PolledPace.Reset();
    {
        std::lock_guard<std::mutex> guard(QueueLock);
        LatestCount = 0;
        TakenCount = 0;
        UnansweredSinceMs = -1;
    }
    ClearQueue();
    DroppedScans = 0;
    QueuePeak = 0;
    if (!ReaderThread.Start([this] { ReaderThreadProc(this); })) {
        RunFlag = 0;
        ErrorMessage = "測定器スレッドを作成できませんでした。";
        WriteLog("%d:reader thread could not be created\n", EntryNo);
        return -1;
    }
    return 0;
}

void CV4Logger::StopAcquisition()
{
    BeginStop();
    if (!WaitForReaderEnd(kReaderGraceMs)) {
        WakeStuckReader();
        WaitForReaderEnd(kReaderWakeLimitMs);
    }
    FinishStop();
}

void CV4Logger::BeginStop()
{
    RunFlag = 0;
}

bool CV4Logger::WaitForReaderEnd(int milliseconds)
{
    return ReaderThread.WaitForEnd(milliseconds);
}

// The reader did not leave within its grace: it waits on the line, which is
// shut, and every further read of the driver fails at once.
void CV4Logger::WakeStuckReader()
{
    if (!ReaderThread.IsAlive())
        return;
    WriteLog("%d:reader thread did not stop\n", EntryNo);
    ReaderWoken = 1;
    WakeReader();
}

// The line is closed only once the reader is gone; a reader that never came
// back keeps the line and the driver, which its owner must then never delete.
void CV4Logger::FinishStop()
{
    if (ReaderThread.IsAlive())
        ReaderThread.Abandon();
    if (ReaderThread.IsAbandoned()) {
        WriteLog("%d 台目の測定器スレッドが終了しないため、回線を残したまま停止します\n", EntryNo + 1);
        return;
    }
    ReaderThread.Join();
    ReaderWoken = 0;
    ClearQueue();
    StopFifo();
    Close();
}

void CV4Logger::JoinReader()
{
    ReaderThread.Join();
}

bool CV4Logger::IsPolled() const
{
    return FifoMode == 0 || PolledSwitch != 0;
}

int CV4Logger::ScannedChannelSum()
{
    return ChannelMax + CalcChannelMax + ExtraChannelMax + ComChannelMax;
}

int CV4Logger::SampleChannels()
{
    return std::max(ScannedChannelSum(), CheckedChannels);
}

int CV4Logger::ScanQueueBound()
{
    return CScanHandOver::kRingBound;
}

void CV4Logger::SetReaderState(int state)
{
    std::lock_guard<std::mutex> guard(StateLock);
    ReaderState = state;
}

void CV4Logger::ReconnectQuickly()
{
    if (IsConnected())
        Close();
    CAcquisitionClock::Current().Sleep(500);
    Open();
}

// Keeps the instrument alive and its FIFO drained until the start time, so
// that the first queued scan belongs to the measurement.
int CV4Logger::WaitForStart(LOGGER_SAMPLE& work)
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    for (int cycle = 0; StartedFlag && *StartedFlag == 0; ++cycle) {
        if (RunFlag == 0)
            return 2;
        if (ScannedChannelSum() == 0 || IdleOnly != 0) {
            DoIdleWork();
        } else if (IsPolled()) {
            if (cycle % kKeepAliveCycles == 0 && ReadSample(work) < 0)
                ReconnectQuickly();
        } else {
            const int count = FetchFifo();
            for (int n = 0; n < count; ++n)
                PopSample(work);
            if (count < 0)
                ReconnectQuickly();
        }
        clock.Sleep(10);
    }
    return 0;
}

int CV4Logger::AcquisitionLoop()
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    // The instrument's FIFO was started during the preparation: it gets a
    // second to run before the first read. Its scans wait in the FIFO, so a
    // start loses none of them, but they reach the engine about a second
    // after the reader began: the first second after a start without scans.
    // A polled reader waits the same second, as the start sequence of every
    // family has it, so its first scan is a second after the start too.
    clock.Sleep(1000);
    LOGGER_SAMPLE work;
    work.Clear();
    ReaderRunning = 1;
    if (WaitForStart(work) == 2) {
        ReaderRunning = 0;
        return 2;
    }
    ClearQueue();
    while (RunFlag != 0) {
        TakeStallReport();
        if (GetErrorState() < 0) {
            Recover();
            continue;
        }
        std::unique_lock<std::mutex> cycle(CycleLock);
        int pause = 100;
        if (ScannedChannelSum() == 0 || IdleOnly != 0)
            DoIdleWork();
        else
            pause = IsPolled() ? MeasurePolled(work) : MeasureFifo(work);
        if (pause < 0)
            continue;
        ExecuteRequests();
        cycle.unlock();
        clock.Sleep(static_cast<DWORD>(pause));
    }
    ReaderRunning = 0;
    return 1;
}

// The pause before the next read, or -1 after a failed read. Between two
// reads the cycle still runs the requests.
int CV4Logger::MeasurePolled(LOGGER_SAMPLE& work)
{
    constexpr INT64 kLongestPause = 1000;
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    const INT64 begin = clock.NowMilliseconds();
    const INT64 wait = PolledPace.WaitFrom(begin);
    if (wait > 0)
        return static_cast<int>(std::min(wait, kLongestPause));
    CHeldSample::ClearFor(work, SampleChannels());
    {
        std::lock_guard<std::mutex> guard(QueueLock);
        if (UnansweredSinceMs < 0)
            UnansweredSinceMs = begin;
    }
    const int result = ReadSample(work);
    if (result < 0) {
        SetReaderState(-1);
        return -1;
    }
    if (result > 0) {
        StoreLatest(CHeldSample(work, SampleChannels()));
        ++StoredScans;
        SetReaderState(0);
        HasLatest = 1;
    }
    const INT64 end = clock.NowMilliseconds();
    PolledPace.AfterRead(begin, end, result, PaceInterval());
    return static_cast<int>(std::clamp<INT64>(PolledPace.WaitFrom(end), 1, kLongestPause));
}

void CV4Logger::StoreLatest(CHeldSample&& sample)
{
    const INT64 now = CAcquisitionClock::Current().NowMilliseconds();
    std::lock_guard<std::mutex> guard(QueueLock);
    LatestSample = std::move(sample);
    LatestStoredMs = now;
    UnansweredSinceMs = -1;
    ++LatestCount;
}

bool CV4Logger::IsLatestStale() const
{
    constexpr INT64 kOldestFreshMs = 1000;
    if (LatestCount != TakenCount)
        return false;
    // A polled instrument answers once per read: no read since the take
    // before is no answer, however young the last one is.
    if (IsPolled() || UnansweredSinceMs >= 0)
        return true;
    // A unit that hands over only its latest scan may scan slower than the
    // measurement: its scan is repeated until it is plainly old.
    const INT64 age = CAcquisitionClock::Current().NowMilliseconds() - LatestStoredMs;
    return age >= std::max<INT64>(2LL * PaceInterval(), kOldestFreshMs);
}

int CV4Logger::MeasureFifo(LOGGER_SAMPLE& work)
{
    const int count = FetchFifo();
    if (count < 0) {
        std::scoped_lock guard(StateLock, QueueLock);
        ReaderState = -1;
        SampleQueue.clear();
        return -1;
    }
    if (count > 0) {
        const int channels = SampleChannels();
        for (int n = 0; n < count; ++n) {
            CHeldSample::ClearFor(work, channels);
            if (PopSample(work) <= 0)
                continue;
            ++StoredScans;
            CHeldSample held(work, channels);
            if (LatestOnly != 0)
                StoreLatest(std::move(held));
            else
                Enqueue(std::move(held));
        }
        SetReaderState(0);
        HasLatest = 1;
    }
    return 10;
}

// A full queue takes no more scans: the engine has fallen a ring's worth
// behind, which fails the hand-over; the loss is logged once.
void CV4Logger::Enqueue(CHeldSample&& sample)
{
    const int bound = ScanQueueBound();
    int queued = 0;
    {
        std::lock_guard<std::mutex> guard(QueueLock);
        queued = static_cast<int>(SampleQueue.size());
        if (queued < bound)
            SampleQueue.push_back(std::move(sample));
    }
    if (queued < bound) {
        QueuePeak = std::max(QueuePeak.load(), queued + 1);
        return;
    }
    // Logged before it is counted: the reader alone counts, and whoever sees
    // the count finds the line.
    if (DroppedScans == 0)
        WriteLog("%d 台目のスキャンキューが上限 %d に達しました。以後のスキャンを捨てます\n", EntryNo + 1, bound);
    ++DroppedScans;
}

void CV4Logger::ExecuteRequests()
{
    // The flag drops before the executor runs, so that a request made while
    // it works, by the executor too, waits for the next cycle.
    auto run = [](std::atomic<BYTE>& flag, auto&& executor) {
        if (flag.exchange(0) == 0)
            return;
        executor();
    };
    {
        // The output and alarm executors read what the engine set under this lock.
        std::lock_guard<std::recursive_mutex> guard(RequestLock);
        run(AlarmAckRequested, [this] { AlarmAck(); });
        run(DoOutputRequested, [this] { ExecuteDoOutput(); });
        run(AoOutputRequested, [this] { ExecuteAoOutput(); });
        run(AlarmSettingsRequested, [this] { SendAlarmSettings(); });
    }
    // Every command executor takes the list under the lock itself, so a
    // driver that sends after letting the list go keeps a caller queueing a
    // command from waiting for its exchanges.
    run(CommandSendRequested, [this] { ExecuteCommands(); });
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    run(ClockSetRequested, [this] { ExecuteClockRequest(); });
}

void CV4Logger::Recover()
{
    std::lock_guard<std::mutex> cycle(CycleLock);
    if (IsConnected())
        Close();
    CAcquisitionClock::Current().Sleep(1000);
    // A stop during the pause opens nothing more.
    if (RunFlag == 0)
        return;
    if (!Open()) {
        WriteLog("%d:retry error\n", EntryNo);
        return;
    }
    SetClock(0, 0);
    if (!PrepareMeasurement())
        return;
    StartFifo();
    SetReaderState(0);
    WriteLog("%d:error Recovery\n", EntryNo);
}

// True from the start of the thread, its first pause included, so that a
// stop right after the start still waits for it.
bool CV4Logger::IsReaderRunning()
{
    return ReaderRunning != 0 || ReaderThread.IsAlive();
}

void CV4Logger::ClearQueue()
{
    std::lock_guard<std::mutex> guard(QueueLock);
    SampleQueue.clear();
}

void CV4Logger::ExtractChannelValues(const std::vector<int>& channels, LOGGER_SAMPLE& output, int valueType)
{
    const bool sixteenBit = valueType == 0 || valueType == 1;
    const int width = sixteenBit ? 2 : 4;
    std::lock_guard<std::mutex> guard(QueueLock);
    output.time = LatestSample.GetTime();
    output.milliseconds = LatestSample.GetMilliseconds();
    for (std::size_t n = 0; n < channels.size(); ++n) {
        const int source = channels[n] * width;
        const int target = static_cast<int>(n) * width;
        if (sixteenBit) {
            std::int16_t value = 0;
            if (LatestSample.ReadValue(source, value))
                output.WriteValue(target, value);
        } else {
            std::int32_t value = 0;
            if (LatestSample.ReadValue(source, value))
                output.WriteValue(target, value);
        }
    }
}

int CV4Logger::TakeSample(LOGGER_SAMPLE& sample)
{
    CHeldSample held;
    const int result = TakeSample(held);
    if (result > 0)
        held.CopyTo(sample);
    return result;
}

int CV4Logger::TakeSample(CHeldSample& sample)
{
    const int state = GetErrorState();
    if (state < 0)
        return state;
    const bool polled = IsPolled() || LatestOnly != 0;
    std::lock_guard<std::mutex> guard(QueueLock);
    if (polled) {
        if (!HasLatest)
            return 0;
        sample = LatestSample;
        // An older read is never handed over as fresh data.
        if (IsLatestStale())
            sample.MarkNoData();
        TakenCount = LatestCount;
        return 1;
    }
    if (SampleQueue.empty())
        return 0;
    sample = std::move(SampleQueue.front());
    SampleQueue.pop_front();
    return 1;
}

int CV4Logger::TakeAllSamples(std::vector<LOGGER_SAMPLE>& samples)
{
    std::vector<CHeldSample> held;
    TakeAllSamples(held);
    const std::size_t first = samples.size();
    samples.resize(first + held.size());
    for (std::size_t n = 0; n < held.size(); ++n)
        held[n].CopyTo(samples[first + n]);
    return static_cast<int>(samples.size());
}

int CV4Logger::TakeAllSamples(std::vector<CHeldSample>& samples)
{
    std::lock_guard<std::mutex> guard(QueueLock);
    samples.insert(
        samples.end(), std::make_move_iterator(SampleQueue.begin()), std::make_move_iterator(SampleQueue.end()));
    SampleQueue.clear();
    return static_cast<int>(samples.size());
}

int CV4Logger::GetErrorState()
{
    if (StallReported != 0)
        return -1;
    std::lock_guard<std::mutex> guard(StateLock);
    return ReaderState;
}

// A stall the engine reported turns into a failed read: the state falls
// before the report is taken, so the instrument never reads as well between.
void CV4Logger::TakeStallReport()
{
    if (StallReported == 0)
        return;
    SetReaderState(-1);
    StallReported = 0;
    WriteLog("%d:no new scans\n", EntryNo);
}
