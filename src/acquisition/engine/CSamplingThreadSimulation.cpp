// The simulated acquisition: the engine ticks without instruments and makes
// its scans itself, from its simulated source.

#include "acquisition/engine/CSamplingThread.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/CScanHandOver.h"
#include "acquisition/engine/DeviceKind.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "app/CSharedMemoryBlock.h"
#include "core/OperationLog.h"

namespace {

constexpr int kFastInterval = 10;
constexpr int kScansPerFastTick = 10;
constexpr DWORD kFastTickPause = 100;
constexpr DWORD kStartPollPause = 100;
constexpr DWORD kFirstScanPause = 500;

} // namespace

void CSamplingThread::SetSimulation(int mode, int dummyPlayback)
{
    m_simulation = mode;
    m_dummyPlayback = dummyPlayback;
    if (mode == 0)
        m_source.Free();
}

int CSamplingThread::OpenDummySource(int, INT64, int, std::vector<int>& decimals)
{
    const int channels = m_source.Open(m_interval, decimals);
    if (m_sharedMemory && channels > 0) {
        std::vector<short> shortDecimals(decimals.begin(), decimals.begin() + channels);
        m_sharedMemory->SetChannelDecimals(shortDecimals.data(), channels);
    }
    m_totalChannels = channels;
    return channels;
}

bool CSamplingThread::IsWideShort(int index) const
{
    return m_devices && m_devices->GetLoggerKind(index) == DeviceKind::SmartDaq;
}

// Every instrument of a scan carries the same time: the start and the scan
// count in intervals.
int CSamplingThread::ReadDummyScan(int index, LOGGER_SAMPLE& sample)
{
    sample.Clear();
    const INT64 scans = m_handOver.GetScanCount();
    INT64 startSeconds = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_handOver.GetLock());
        startSeconds = scans > 0 ? m_actualStart.load() : m_scheduledStart;
    }
    const INT64 timeMs = startSeconds * 1000 + scans * m_interval;
    sample.time = static_cast<std::int32_t>(timeMs / 1000);
    sample.milliseconds = static_cast<std::int16_t>(timeMs % 1000);
    if (index < 0 || index >= m_deviceCount)
        return 1;
    int first = 0;
    for (int before = 0; before < index; ++before)
        first += m_handOver.GetChannels(before);
    m_source.WriteValues(sample, scans, first, m_handOver.GetChannels(index), IsWideShort(index));
    return 1;
}

// Lost and restored instruments as the instrument tick finds them; 0, or -1
// when no instrument is left.
int CSamplingThread::CheckSimulatedDevices()
{
    for (int index = 0; index < m_deviceCount; ++index) {
        CV4Logger* driver = Driver(index);
        if (m_handOver.GetChannels(index) <= 0 || !driver)
            continue;
        const int state = GetSimulatedDeviceState(index);
        if (m_handOver.IsLost(index)) {
            if (!driver->IsEnabled() || state != 0)
                continue;
            m_handOver.SetLost(index, false);
            WriteLog("%d 台目通信復帰\n", index + 1);
            ReportDeviceRestored(index, driver, false);
        } else if (state < 0 && !ReportDeviceLost(index, driver, false)) {
            return -1;
        }
    }
    return 0;
}

// Every instrument's n-th scan of a tick is made at the same scan count, so
// that all of them carry the same time and the same played-back record.
int CSamplingThread::ReadAllDevicesSimulated()
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    if (m_deviceCount == 0)
        return 0;
    if (m_started == 0) {
        if (!IsStartTimeReached()) {
            clock.Sleep(kStartPollPause);
            return 0;
        }
        m_started = 1;
        clock.Sleep(kFirstScanPause);
        m_nextSimulatedTick = clock.TickMilliseconds();
    }
    if (CheckSimulatedDevices() < 0)
        return -1;

    const int reference = m_handOver.GetReference();
    const int perTick = m_interval == kFastInterval ? kScansPerFastTick : 1;
    for (int n = 0; n < perTick && reference >= 0; ++n) {
        for (int index = 0; index < m_deviceCount; ++index)
            GatherDummyScan(index);
        if (!CommitGathered())
            return -1;
    }
    ApplyQueuedOutputsSimulated();
    const INT64 records = GetDummyRecordCount();
    if (IsDummyFilePlayback() && records > 0 && m_handOver.GetScanCount() >= records)
        return -2;
    const int pause = m_simulationPause;
    SleepUntilNextSimulatedTick(pause > 0 ? pause : (m_interval == kFastInterval ? kFastTickPause : m_interval));
    return 0;
}

// The deadlines lie a period apart from the first scan on, so that neither the
// tick's work nor the worker's own pause makes the scans fall behind the clock.
// A late tick is followed at once by the ones it owes, up to the scans a hand-over
// may lag; past that the deadlines start again from now.
void CSamplingThread::SleepUntilNextSimulatedTick(DWORD period)
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    m_nextSimulatedTick += period;
    const auto ahead = static_cast<std::int32_t>(m_nextSimulatedTick - clock.TickMilliseconds());
    if (ahead > 0) {
        clock.Sleep(static_cast<DWORD>(ahead));
        return;
    }
    const int scansPerTick = m_interval == kFastInterval ? kScansPerFastTick : 1;
    const INT64 owed = (-static_cast<INT64>(ahead) / period) * scansPerTick;
    if (owed > CScanHandOver::LateLimit(m_interval)) {
        WriteLog("模擬収集が %lld 回分遅れました\n", static_cast<long long>(owed));
        m_nextSimulatedTick = clock.TickMilliseconds();
    }
}

// Every instrument's scan of one pass is made at the same scan count.
void CSamplingThread::GatherDummyScan(int index)
{
    const int channels = m_handOver.GetChannels(index);
    if (channels <= 0 || m_handOver.IsLost(index))
        return;
    ReadDummyScan(index, m_work);
    m_gathered[index].emplace_back(m_work, channels);
}
