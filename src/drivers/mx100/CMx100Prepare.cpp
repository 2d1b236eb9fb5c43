// Measurement preparation: the configuration and the measuring intervals
// sent, the FIFOs and the place of each channel's value learnt from the
// unit; the FIFO's start and stop, the channel check and the clock.

#include "drivers/mx100/CMx100.h"

#include "core/OperationLog.h"
#include "drivers/mx100/DaqmxApi.h"

#include <algorithm>

namespace {

namespace cfg = daqmx::config;
namespace rec = daqmx::data;

} // namespace

bool CMx100::PrepareMeasurement()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    Mx100Context& c = *m_context;
    c.AlarmChanged.fill(0);
    if (!SendSettings())
        return false;
    for (int slot = 0; slot < Mx100Context::kSlots; ++slot) {
        if (!IsInputModule(c.ModuleType[static_cast<std::size_t>(slot)]))
            continue;
        const int result
            = daqmx::setIntervalMX(c.ConnectionHandle, slot, c.ModuleInterval[static_cast<std::size_t>(slot)], 0);
        if (result != daqmx::kOk)
            ErrorText(result);
    }
    const int result = daqmx::getConfigDataMX(c.ConnectionHandle, c.ConfigData.data());
    if (result != daqmx::kOk)
        ErrorText(result);
    TakeFifoLayout();
    ReadChannelFifoMap();
    return true;
}

void CMx100::TakeFifoLayout()
{
    Mx100Context& c = *m_context;
    const std::int32_t count = daqmx::ReadInt32(c.ConfigData.data(), cfg::kFifoCount);
    c.FifoCount = count >= 1 && count <= Mx100Context::kFifos ? count : 1;
    for (int f = 0; f < c.FifoCount; ++f)
        c.FifoPeriods[static_cast<std::size_t>(f)] = daqmx::ReadInt32(c.ConfigData.data(), cfg::FifoEntry(f));
}

void CMx100::ReadChannelFifoMap()
{
    Mx100Context& c = *m_context;
    c.ChannelFifoMap.fill({ 0, -1, 0 });
    daqmx::talkChInfoMX(c.ConnectionHandle, 1, Mx100Context::kChannels);
    int position = 0;
    int end = 0;
    // At most one entry per unit channel, whatever the end flags say.
    for (Mx100Context::FifoMapEntry& entry : c.ChannelFifoMap) {
        unsigned char info[rec::kInfoSize] = {};
        end = rec::kLastChannel;
        daqmx::getChInfoMX(c.ConnectionHandle, info, &end);
        entry = { daqmx::ReadInt32(info, rec::kInfoFifo), daqmx::ReadInt32(info, rec::kInfoIndex), position };
        if (entry.Index >= 0)
            ++position;
        if (end & rec::kLastChannel)
            break;
    }
}

int CMx100::StartFifo()
{
    if (!Enable || !Connected)
        return 0;
    Mx100Context& c = *m_context;
    c.DeliveredScans = 0;
    c.SampleQueue.clear();
    for (LOGGER_SAMPLE& last : c.FifoLastSample) {
        last.time = 0;
        last.milliseconds = 0;
    }
    for (std::deque<CompactScan>& queue : c.FifoSamples)
        queue.clear();
    c.FifoLastNumber.fill(-1);
    c.LoggedFifoResults.clear();
    if (ChannelMax == 0)
        return 0;
    const int result = daqmx::startFIFOMX(c.ConnectionHandle);
    if (result != daqmx::kOk) {
        ErrorMessage = daqmx::getErrorMessageMX(result);
        return -1;
    }
    daqmx::setBackupMX(c.ConnectionHandle, 1, c.CFInfoWriteMode);
    return 0;
}

int CMx100::StopFifo()
{
    if (!Enable || !Connected)
        return 0;
    m_context->SampleQueue.clear();
    if (ChannelMax == 0)
        return 0;
    return daqmx::stopFIFOMX(m_context->ConnectionHandle);
}

int CMx100::CheckChannels(int* decimals)
{
    const int records = std::min(ChannelMax, Mx100Context::kChannels);
    int count = 0;
    if (!Enable) {
        for (int i = 0; i < records; ++i)
            if (Record(i).Mode != "SKIP")
                Report(decimals, count++, 0);
        return count;
    }
    if (!Connected)
        return -1;
    for (int i = 0; i < records; ++i) {
        const CMx100RangeInfo& record = Record(i);
        const unsigned char* entry = ChannelEntry(record.LoggerChannel);
        if (entry == nullptr)
            continue;
        const bool measured = daqmx::ReadInt32(entry, cfg::kMeasured) != 0;
        const bool skipped = record.Mode == "SKIP";
        const std::int32_t code = daqmx::ReadInt32(entry, cfg::kRangeCode);
        if (!measured && !skipped) {
            WriteLog("%dチャネルの設定がMX100の設定と一致しません(MX aRange:%x ZM MODE=%s\n", i + 1, code,
                record.Mode.c_str());
            return -2;
        }
        if (measured && skipped) {
            WriteLog("%dチャネルの設定がMX100の設定と一致しません(MX aRange:%x ZM MODE=SKIP\n", i + 1, code);
            return -2;
        }
        if (!skipped)
            Report(decimals, count++, daqmx::ReadInt32(entry, cfg::kDecimals));
    }
    return count;
}

void CMx100::Report(int* decimals, int index, int value)
{
    m_context->ChannelCheckState[static_cast<std::size_t>(index)] = value;
    if (decimals != nullptr)
        decimals[index] = value;
}

void CMx100::SetClock(int seconds, int second)
{
    if (!Enable || !Connected)
        return;
    if (seconds == 0 && second == 0) {
        daqmx::setDateTimeMX(m_context->ConnectionHandle, nullptr);
        return;
    }
    const int time[2] = { seconds, 0 };
    daqmx::setDateTimeMX(m_context->ConnectionHandle, time);
}
