// A measurement on the recorder: preparing it, its FIFO read block by block
// into scans, the polled read of the newest values, the channel check, the
// clock, the alarm acknowledgement and the queued command texts.

#include "drivers/dx_plc/CDXSeries.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/ErrorReplyText.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesFifo.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace {

using DXSeriesProtocol::CommandLine;

constexpr int kCheckLineMax = 1023;
constexpr std::int16_t kDisabledValue = 0x7FFF;

} // namespace

int CDXSeries::RecordCount() const
{
    return std::clamp(ChannelMax + CalcChannelMax, 0, DXSeriesContext::kRecords);
}

std::string CDXSeries::ChannelSpan()
{
    const DXSeriesContext& c = *m_context;
    const int lastMeasured = ChannelMax > 0 ? GetChannelNumber(ChannelMax - 1) : 0;
    return DXSeriesProtocol::ChannelSpan(c.RangeInfo[0].LoggerChannel, lastMeasured, CalcChannelMax > 0, c.LastMathChannel);
}

int CDXSeries::FailRead()
{
    ErrorCode = -1;
    return -1;
}

bool CDXSeries::PrepareMeasurement()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    DXSeriesContext& c = *m_context;
    c.Prepared = 1;
    c.AlarmChanged.fill(0);
    SendText(CommandLine("BO1"));
    if (ReadAck())
        return true;
    WriteLog("BO1 Send error\n");
    ErrorMessage = "BO1" + GetErrorMessage(ErrorMessage);
    return false;
}

int CDXSeries::StartFifo()
{
    if (!Enable || !Connected)
        return 0;
    DXSeriesContext& c = *m_context;
    c.FifoQueue.clear();
    c.Fifo.Previous.time = 0;
    c.Fifo.Previous.milliseconds = 0;
    SendText(CommandLine("DS0"));
    if (!ReadAck()) {
        WriteLog("DS0 Send error\n");
        ErrorMessage = "DS0 " + GetErrorMessage(ErrorMessage);
        return -1;
    }
    if (c.DXInterval < 1000) {
        SendText(CommandLine(FormatText("FR1,%dMS", c.DXInterval)));
        ReadAck();
    }
    for (const char* command : { "TL0", "FF RESET" }) {
        SendText(CommandLine(command));
        ReadAck();
    }
    return 0;
}

int CDXSeries::StopFifo()
{
    if (Enable && Connected)
        m_context->FifoQueue.clear();
    return 0;
}

int CDXSeries::FetchFifo()
{
    if (!Enable)
        return 1;
    if (!Connected)
        return -1;
    std::deque<CHeldSample>& queue = m_context->FifoQueue;
    return ReadFifoBlock(queue) < 0 ? -1 : static_cast<int>(queue.size());
}

bool CDXSeries::ReadBlockHead(DXSeriesFifo::BlockHead& head)
{
    unsigned char bytes[DXSeriesFifo::kLeadSize + DXSeriesFifo::kHeadRestSize] = {};
    if (ReadBytes(reinterpret_cast<char*>(bytes), DXSeriesFifo::kLeadSize) != DXSeriesFifo::kLeadSize) {
        FailRead();
        return false;
    }
    int digit = 0;
    if (!DXSeriesFifo::IsDataBlock(bytes, digit)) {
        ErrorCode = digit;
        return false;
    }
    char* rest = reinterpret_cast<char*>(bytes + DXSeriesFifo::kLeadSize);
    if (ReadBytes(rest, DXSeriesFifo::kHeadRestSize) != DXSeriesFifo::kHeadRestSize) {
        FailRead();
        return false;
    }
    head = DXSeriesFifo::ParseHeadRest(bytes + DXSeriesFifo::kLeadSize);
    return true;
}

bool CDXSeries::ReadBlock(int size, DXSeriesFifo::Block& block)
{
    std::array<unsigned char, DXSeriesFifo::kBlockBufferSize> bytes {};
    char* buffer = reinterpret_cast<char*>(bytes.data());
    const int data = size - DXSeriesFifo::kStampSize;
    if (ReadBytes(buffer, DXSeriesFifo::kStampSize) != DXSeriesFifo::kStampSize
        || (data > 0 && ReadBytes(buffer + DXSeriesFifo::kStampSize, data) != data))
        return false;
    return DXSeriesFifo::DecodeBlock(bytes.data(), size, RecordCount(), block);
}

void CDXSeries::ReadUnitStatus()
{
    std::vector<std::string> lines;
    if (Query("IS0", lines) && !lines.empty())
        m_context->UnitStatus = static_cast<WORD>(DXSeriesProtocol::ParseStatus(lines));
}

int CDXSeries::ReadFifoBlock(std::deque<CHeldSample>& queue)
{
    DXSeriesContext& c = *m_context;
    SendText(CommandLine("FF GET," + ChannelSpan()));
    DXSeriesFifo::BlockHead head;
    if (!ReadBlockHead(head))
        return -1;
    char closing[DXSeriesFifo::kClosingSize];
    if (head.Count == 0) {
        ReadBytes(closing, DXSeriesFifo::kClosingSize);
        ReadUnitStatus();
        return 0;
    }
    if (!DXSeriesFifo::HeadFits(head))
        return FailRead();
    const DXSeriesFifo::Spacing spacing { c.DXInterval, Interval, CalcChannelMax };
    const int records = RecordCount();
    for (int n = 0; n < head.Count; ++n) {
        DXSeriesFifo::Block block;
        if (!ReadBlock(head.Size, block))
            return FailRead();
        DXSeriesFifo::ExpandBlock(
            block, spacing, c.Fifo, [&](const LOGGER_SAMPLE& scan) { queue.emplace_back(scan, records); });
    }
    ReadBytes(closing, DXSeriesFifo::kClosingSize);
    return static_cast<int>(queue.size());
}

void CDXSeries::FillDisabledScan(LOGGER_SAMPLE& sample)
{
    const int records = RecordCount();
    for (int n = 0; n < records; ++n) {
        const std::int16_t value = m_context->RangeInfo[static_cast<std::size_t>(n)].Mode == "DI" ? 0 : kDisabledValue;
        sample.WriteValue(2 * n, value);
    }
}

int CDXSeries::PopSample(LOGGER_SAMPLE& sample)
{
    if (!Enable) {
        FillDisabledScan(sample);
        return 1;
    }
    std::deque<CHeldSample>& queue = m_context->FifoQueue;
    if (!Connected || queue.empty())
        return 0;
    queue.front().CopyTo(sample);
    queue.pop_front();
    return 1;
}

int CDXSeries::ReadSample(LOGGER_SAMPLE& sample)
{
    if (!Enable) {
        FillDisabledScan(sample);
        return 1;
    }
    if (!Connected)
        return 0;
    SendText(CommandLine("FD1," + ChannelSpan()));
    DXSeriesFifo::BlockHead head;
    if (!ReadBlockHead(head))
        return -1;
    char closing[DXSeriesFifo::kClosingSize];
    if (head.Count == 0)
        return ReadBytes(closing, DXSeriesFifo::kClosingSize) == DXSeriesFifo::kClosingSize ? 0 : FailRead();
    DXSeriesFifo::Block block;
    if (!DXSeriesFifo::HeadFits(head) || !ReadBlock(head.Size, block))
        return FailRead();
    ReadBytes(closing, DXSeriesFifo::kClosingSize);
    const std::int16_t count16 = sample.count16;
    const std::int16_t count32 = sample.count32;
    const std::int16_t countFloat = sample.countFloat;
    DXSeriesFifo::FillScan(block, CalcChannelMax, sample);
    if (CalcChannelMax <= 0) {
        sample.count16 = count16;
        sample.count32 = count32;
        sample.countFloat = countFloat;
    }
    ReadUnitStatus();
    return 1;
}

int CDXSeries::SkippedChannels()
{
    int skipped = 0;
    for (int n = 0; n < std::min(ChannelMax, DXSeriesContext::kRecords); ++n)
        skipped += m_context->RangeInfo[static_cast<std::size_t>(n)].Mode == "SKIP" ? 1 : 0;
    return skipped;
}

int CDXSeries::CheckChannels(int* values)
{
    DXSeriesContext& c = *m_context;
    const int records = RecordCount();
    if (!Enable) {
        int count = 0;
        for (int n = 0; n < records; ++n) {
            if (c.RangeInfo[static_cast<std::size_t>(n)].Mode != "SKIP")
                values[count++] = 0;
        }
        return count;
    }
    if (!Connected)
        return -1;
    SendText(CommandLine("FE1," + ChannelSpan()));
    c.CheckList.fill(0);
    std::string line;
    if (ReadLine(line, kCheckLineMax) < 0)
        return FailRead();
    if (!DXSeriesProtocol::IsListStart(line)) {
        SetError(DXSeriesProtocol::ReplyCode(line), TrimRightText(line));
        return -1;
    }
    const int mathTaken = std::min(c.OnMathCount, CalcChannelMax);
    int r = 0;
    for (;;) {
        if (ReadLine(line, kCheckLineMax) < 0)
            return FailRead();
        if (DXSeriesProtocol::IsListEnd(line))
            break;
        int value = 0;
        const bool wanted = r < ChannelMax || r - ChannelMax < mathTaken;
        if (wanted && r < records && DXSeriesProtocol::ParseCheckLine(line, value))
            c.CheckList[static_cast<std::size_t>(r++)] = value;
    }
    if (c.OnMathCount < CalcChannelMax)
        r = std::min(r + CalcChannelMax - c.OnMathCount, records);
    std::copy_n(c.CheckList.begin(), r, values);
    return r == ChannelMax + CalcChannelMax - SkippedChannels() ? r : -2;
}

void CDXSeries::SetClock(int low, int high)
{
    if (!Enable || !Connected || m_context->UnitRunning)
        return;
    const long long given
        = static_cast<long long>(static_cast<unsigned long long>(static_cast<unsigned int>(high)) << 32
            | static_cast<unsigned int>(low));
    const long long seconds = given != 0 ? given : CAcquisitionClock::Current().NowSeconds();
    SendText(CommandLine(DXSeriesProtocol::ClockCommand(seconds)));
    ReadAck();
}

bool CDXSeries::AlarmAck()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    SendText(CommandLine("AK0"));
    if (!ReadAck())
        return false;
    CV4Logger::SetDoValue(std::string(), false);
    return true;
}

bool CDXSeries::ExecuteCommands()
{
    if (!Connected)
        return true;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    for (const std::string& command : CommandList) {
        if (command.find_first_of("\r\n") != std::string::npos) {
            std::string shown = command;
            std::replace_if(shown.begin(), shown.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
            WriteLog("DXへのコマンドに改行が含まれるため送信しません[%s]\n", shown.c_str());
            continue;
        }
        SendText(CommandLine(command));
        ReadAck();
    }
    CommandList.clear();
    return true;
}

bool CDXSeries::SendSettings()
{
    return true;
}
