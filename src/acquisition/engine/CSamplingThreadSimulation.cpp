// The simulated acquisition: the engine ticks without instruments and makes
// its scans itself, from sine waves or from the records of a dummy file.

#include "acquisition/engine/CSamplingThread.h"
#include "model/ScanChannels.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingNotify.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceKind.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/CSharedMemoryBlock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace {

constexpr int kSineSteps = 360;
constexpr int kPhaseStep = 12;
constexpr int kMaxPositions = 3000;
constexpr int kTextRecordGrowth = 100;
constexpr std::size_t kMaxTextLine = 29999;
constexpr int kFastInterval = 10;
constexpr int kScansPerFastTick = 10;
constexpr DWORD kFastTickPause = 100;
constexpr DWORD kStartPollPause = 100;
constexpr DWORD kFirstScanPause = 500;
constexpr int kBitsPerWord = 16;

bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = line.find_first_of(",\t", begin);
        fields.push_back(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return fields;
        begin = end + 1;
    }
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxTextLine)
            line.resize(kMaxTextLine);
        lines.push_back(std::move(line));
        begin = end + 1;
    }
    return lines;
}

} // namespace

void CSamplingThread::SetSimulation(int mode, int dummyPlayback)
{
    m_simulation = mode;
    m_dummyPlayback = dummyPlayback;
    if (mode == 0 && m_dummyData)
        m_dummyData->Free();
}

INT64 CSamplingThread::GetDummyRecordCount() const
{
    return m_dummyData ? m_dummyData->GetRecordCount() : 0;
}

int CSamplingThread::OpenDummySource(int, INT64, int, std::vector<int>& decimals)
{
    const int channels = m_conditionSet
        ? std::clamp(m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels), 0, kMaxPositions)
        : 0;
    if (decimals.size() < static_cast<std::size_t>(channels))
        decimals.resize(channels, 0);
    for (int position = 0; position < channels; ++position)
        decimals[position] = m_conditionSet->GetDecimals(position);
    if (m_sharedMemory && channels > 0) {
        std::vector<short> shortDecimals(decimals.begin(), decimals.begin() + channels);
        m_sharedMemory->SetChannelDecimals(shortDecimals.data(), channels);
    }

    m_sine.resize(kSineSteps);
    for (int step = 0; step < kSineSteps; ++step)
        m_sine[step] = std::sin((step + 1) * 2.0 * M_PI / kSineSteps);
    m_phase.resize(kMaxPositions);
    for (int position = 0; position < kMaxPositions; ++position)
        m_phase[position] = kPhaseStep * position % kSineSteps;

    if (!m_dummyPath.empty()) {
        LoadDummyFile(m_dummyPath);
        // The next measurement looks for its source again.
        m_dummyPath.clear();
    }
    m_totalChannels = channels;
    return channels;
}

void CSamplingThread::LoadDummyFile(const std::string& path)
{
    if (!m_dummyData)
        m_dummyData = std::make_unique<CDataMem>();
    m_dummyData->Free();
    if (!m_conditionSet || !win::FileExists(path))
        return;
    if (EndsWithNoCase(path, ".sbd"))
        LoadDummyDataFile(path);
    else
        LoadDummyText(path);
}

void CSamplingThread::LoadDummyDataFile(const std::string& path)
{
    CZmDataFile file;
    if (!file.Open(path, CZmDataFile::kModeRead)) {
        WriteLog("dummy data file could not be opened [%s]\n", path.c_str());
        return;
    }
    const int records = file.GetRecordCount();
    m_dummyData->Init(std::max(records, 1), m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels),
        m_conditionSet->GetChannelCount(CConditionInfoAll::kCalculationChannels), m_conditionSet->GetChannelList(),
        file.GetRecordSize());
    auto scan = std::make_unique<CGetBuffer>();
    for (int index = 0; index < records; ++index)
        if (file.ReadRecord(index, *scan) > 0)
            m_dummyData->AppendRecord(*scan);
    file.Close();
}

// Values of every line after the "DATE" header, one line per interval from
// time 0; the date and time columns are not read.
void CSamplingThread::LoadDummyText(const std::string& path)
{
    win::File file;
    std::string text;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) || !file.ReadToEnd(text)) {
        WriteLog("dummy text file could not be read [%s]\n", path.c_str());
        return;
    }
    auto scan = std::make_unique<CGetBuffer>(ScanChannelsOf(*m_conditionSet));
    m_dummyData->Init(kTextRecordGrowth, m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels),
        m_conditionSet->GetChannelCount(CConditionInfoAll::kCalculationChannels), m_conditionSet->GetChannelList(),
        scan->GetScanRecordSize());
    const int channels = m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    bool inData = false;
    INT64 timeMs = 0;
    for (const std::string& line : SplitLines(text)) {
        if (!inData) {
            inData = strncasecmp(line.c_str(), "DATE", 4) == 0;
            continue;
        }
        if (line.empty())
            continue;
        const std::vector<std::string> fields = SplitFields(line);
        for (int position = 0; position < channels; ++position) {
            const std::size_t field = static_cast<std::size_t>(position) + 2;
            scan->SetChannelValue(position, field < fields.size() ? std::atof(fields[field].c_str()) : 0.0);
        }
        scan->SetTime(static_cast<int>(timeMs / 1000), static_cast<int>(timeMs % 1000));
        m_dummyData->AppendRecord(*scan);
        timeMs += m_interval;
    }
}

double CSamplingThread::DummyValue(int position, bool replayed)
{
    if (replayed)
        return m_dummyScan->GetChannelValue(position);
    const int phase = m_phase[position];
    m_phase[position] = (phase + 1) % kSineSteps;
    const double minimum = m_conditionSet->GetMin(position);
    const double maximum = m_conditionSet->GetMax(position);
    return Interpolate(m_sine[phase], -1.0, 1.0, 0.9 * minimum, 0.9 * maximum);
}

// Written in the typed layout that the hand-over reads; 64-bit types take 16
// bits there, so they are written in 16 bits.
int CSamplingThread::ReadDummyScan(int index, LOGGER_SAMPLE& sample)
{
    sample.Clear();
    const INT64 scans = m_scanCount;
    INT64 startSeconds = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(m_ringLock);
        startSeconds = scans > 0 ? m_actualStart.load() : m_scheduledStart;
    }
    const INT64 timeMs = startSeconds * 1000 + scans * m_interval;
    sample.time = static_cast<std::int32_t>(timeMs / 1000);
    sample.milliseconds = static_cast<std::int16_t>(timeMs % 1000);
    if (!m_conditionSet || m_sine.empty() || index < 0 || index >= m_deviceCount)
        return 1;

    const INT64 records = GetDummyRecordCount();
    const bool replayed = records > 0;
    if (replayed) {
        if (!m_dummyScan)
            m_dummyScan = std::make_unique<CGetBuffer>();
        m_dummyData->ReadRecord(scans % records, *m_dummyScan);
    }
    int first = 0;
    for (int before = 0; before < index; ++before)
        first += m_slots[before].channels;
    const int end = std::min({ first + m_slots[index].channels, kMaxPositions,
        m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels) });
    const bool wideShort = m_devices && m_devices->GetLoggerKind(index) == DeviceKind::SmartDaq;

    int offset = 0;
    WORD bits = 0;
    int bit = 0;
    for (int position = first; position < end; ++position) {
        const int type = m_conditionSet->GetDataType(position);
        const double value = DummyValue(position, replayed);
        if (type == kScanBit) {
            const double threshold
                = replayed ? 0.5 : (m_conditionSet->GetMin(position) + m_conditionSet->GetMax(position)) / 4;
            bits = SetWordBit(bits, bit, value >= threshold ? 1 : 0);
            sample.WriteValue(offset, bits);
            const bool lastOfWord
                = ++bit == kBitsPerWord || position + 1 >= end || m_conditionSet->GetDataType(position + 1) != kScanBit;
            if (lastOfWord) {
                offset += 2;
                bits = 0;
                bit = 0;
            }
            continue;
        }
        const int decimals = m_conditionSet->GetDecimals(position);
        switch (GetBaseDataType(type)) {
        case kScanFloat:
            sample.WriteValue(offset, static_cast<float>(value));
            offset += 4;
            break;
        case kScanDouble:
            sample.WriteValue(offset, value);
            offset += 8;
            break;
        case kScanInt32:
        case kScanUInt32:
            sample.WriteValue(offset, static_cast<std::int32_t>(RoundToDigits(value, decimals)));
            offset += 4;
            break;
        case kScanInt8:
            if (wideShort) {
                sample.WriteValue(offset, static_cast<std::int32_t>(RoundToDigits(value, decimals)));
                offset += 4;
                break;
            }
            [[fallthrough]];
        default:
            sample.WriteValue(offset, static_cast<std::int16_t>(RoundToDigits(value, decimals)));
            offset += 2;
            break;
        }
    }
    return 1;
}

// Lost and restored instruments as the instrument tick finds them; 0, or -1
// when no instrument is left.
int CSamplingThread::CheckSimulatedDevices()
{
    for (int index = 0; index < m_deviceCount; ++index) {
        DeviceSlot& slot = m_slots[index];
        CV4Logger* driver = Driver(index);
        if (slot.channels <= 0 || !driver)
            continue;
        const int state = GetSimulatedDeviceState(index);
        if (slot.lost != 0) {
            if (!driver->IsEnabled() || state != 0)
                continue;
            slot.lost = 0;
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
    }
    if (CheckSimulatedDevices() < 0)
        return -1;

    {
        std::lock_guard<std::recursive_mutex> guard(m_ringLock);
        const int reference = m_reference;
        const int perTick = m_interval == kFastInterval ? kScansPerFastTick : 1;
        for (int n = 0; n < perTick && reference >= 0; ++n) {
            if (!AppendDummyScan(reference))
                return -1;
            const LOGGER_SAMPLE referenceScan = m_work;
            for (int index = 0; index < m_deviceCount; ++index)
                if (index != reference && !AppendDummyScan(index))
                    return -1;
            NoteReferenceScan(referenceScan);
        }
    }
    ApplyQueuedOutputsSimulated();
    const INT64 records = GetDummyRecordCount();
    if (IsDummyFilePlayback() && records > 0 && m_scanCount >= records)
        return -2;
    const int pause = m_simulationPause;
    clock.Sleep(pause > 0 ? pause : (m_interval == kFastInterval ? kFastTickPause : m_interval));
    return 0;
}

// Under the ring lock; the scan stays in the work scan. False when the ring
// buffer could not grow.
bool CSamplingThread::AppendDummyScan(int index)
{
    const DeviceSlot& slot = m_slots[index];
    if (slot.channels <= 0 || slot.lost != 0)
        return true;
    ReadDummyScan(index, m_work);
    return AppendOrFail(index, m_work);
}
