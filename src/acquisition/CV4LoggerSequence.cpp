// The fixed sequences of the driver base: connecting and configuring an
// instrument, and the hand-over of its scans to the acquisition engine.

#include "acquisition/CV4Logger.h"

#include "app/OperationLog.h"

#include <algorithm>
#include <iterator>

std::atomic<BYTE> PolledSwitch { 0 };

int CV4Logger::ConnectAndConfigure(bool sendRanges, int* decimals)
{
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
    return channels;
}

// The reader thread is not part of this build yet: acquisition cannot start,
// and says so instead of pretending to run.
int CV4Logger::StartAcquisition(const std::atomic<BYTE>* started)
{
    StartedFlag = started;
    if (StartFifo() < 0) {
        WriteLog("StartFIFO error\n");
        return -1;
    }
    StopFifo();
    WriteLog("%d:reader thread not available\n", EntryNo);
    return -1;
}

void CV4Logger::StopAcquisition()
{
    RunFlag = 0;
    ClearQueue();
    StopFifo();
    Close();
}

int CV4Logger::AcquisitionLoop()
{
    ReaderRunning = 0;
    return 2;
}

bool CV4Logger::IsReaderRunning()
{
    return ReaderRunning != 0;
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
    output.time = LatestSample.time;
    output.milliseconds = LatestSample.milliseconds;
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
    const int state = GetErrorState();
    if (state < 0)
        return state;
    const bool polled = FifoMode == 0 || PolledSwitch != 0 || LatestOnly != 0;
    std::lock_guard<std::mutex> guard(QueueLock);
    if (polled) {
        if (!HasLatest)
            return 0;
        sample = LatestSample;
        return 1;
    }
    if (SampleQueue.empty())
        return 0;
    sample = SampleQueue.front();
    SampleQueue.pop_front();
    return 1;
}

int CV4Logger::TakeAllSamples(std::vector<LOGGER_SAMPLE>& samples)
{
    std::lock_guard<std::mutex> guard(QueueLock);
    samples.insert(
        samples.end(), std::make_move_iterator(SampleQueue.begin()), std::make_move_iterator(SampleQueue.end()));
    SampleQueue.clear();
    return static_cast<int>(samples.size());
}

int CV4Logger::GetErrorState()
{
    std::lock_guard<std::mutex> guard(StateLock);
    return ReaderState;
}
