// Reading the unit's scans: the FIFO positions, blocks of records decoded
// into compact scans and handed over one by one, the polled current values,
// the retry with a new login, and the channel labels.

#include "drivers/smartdac/CSmartDaq.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacProtocol.h"

#include <algorithm>

namespace {

constexpr int kReadAttempts = 5;
constexpr DWORD kRetryPauseMs = 500;

} // namespace

SmartDacFifo::RequestedChannel CSmartDaq::FirstChannel() const
{
    using SmartDacFifo::ChannelPart;
    const SmartDacContext& c = *m_context;
    if (ChannelMax > 0)
        return { ChannelPart::Measure, c.RangeInfo[0].LoggerChannel };
    if (CalcChannelMax > 0)
        return { ChannelPart::Math, c.CalcChannelNo[0] + 1 };
    return { ChannelPart::Com, c.ComChannelNo[0] + 1 };
}

SmartDacFifo::RequestedChannel CSmartDaq::LastChannel() const
{
    using SmartDacFifo::ChannelPart;
    const SmartDacContext& c = *m_context;
    if (ComChannelMax > 0)
        return { ChannelPart::Com, c.ComChannelNo[std::min(ComChannelMax, SmartDacContext::kComChannels) - 1] + 1 };
    if (CalcChannelMax > 0)
        return { ChannelPart::Math,
            c.CalcChannelNo[std::min(CalcChannelMax, SmartDacContext::kMathChannels) - 1] + 1 };
    const int last = std::clamp(ChannelMax - 1, 0, SmartDacContext::kRecords - 1);
    return { ChannelPart::Measure, c.RangeInfo[last].LoggerChannel };
}

std::string CSmartDaq::FirstChannelText() const
{
    return SmartDacFifo::ChannelText(FirstChannel());
}

std::string CSmartDaq::LastChannelText() const
{
    return SmartDacFifo::ChannelText(LastChannel());
}

std::string CSmartDaq::GetChannelLabel(int channel)
{
    const SmartDacContext& c = *m_context;
    if (channel >= 0 && channel < ChannelMax)
        return FormatText("%03d", c.RangeInfo[channel].LoggerChannel);
    if (IsMathChannel(channel)) {
        const int number = c.CalcChannelNo[std::min(channel - ChannelMax, SmartDacContext::kMathChannels - 1)];
        return number < 0 ? "A--" : FormatText("A%03d", number + 1);
    }
    const int index = channel - ChannelMax - CalcChannelMax;
    if (index >= 0 && index < SmartDacContext::kComChannels) {
        const int number = c.ComChannelNo[index];
        return number < 0 ? "C--" : FormatText("C%03d", number + 1);
    }
    return "C--";
}

int CSmartDaq::StartFifo()
{
    SmartDacContext& c = *m_context;
    if (Enable == 0 || Connected == 0 || FifoMode == 0 || PolledSwitch != 0)
        return 0;
    c.FifoScans.clear();
    if (Send(SmartDacProtocol::FifoPositionCommand()) < 0)
        return 0;
    unsigned char bytes[SmartDacFifo::kReplyHeadSize + SmartDacFifo::kPositionSize];
    if (ReceiveBytes(reinterpret_cast<char*>(bytes), sizeof bytes) != static_cast<int>(sizeof bytes)
        || !IsPositionHead(bytes))
        return 0;
    const SmartDacFifo::Positions positions = SmartDacFifo::ParsePositions(bytes + SmartDacFifo::kReplyHeadSize);
    c.FifoReadPos = positions.Newest > 0 ? positions.Newest - 1 : 0;
    if (IsTracing())
        Trace(FormatText("%s:FPosA Start=%lld, End=%lld\n", IPAddress.c_str(), static_cast<long long>(positions.Oldest),
            static_cast<long long>(positions.Newest)));
    return 0;
}

int CSmartDaq::StopFifo()
{
    if (Enable != 0 && Connected != 0 && FifoMode != 0)
        m_context->FifoScans.clear();
    return 0;
}

int CSmartDaq::FetchFifo()
{
    SmartDacContext& c = *m_context;
    if (Enable == 0)
        return 1;
    if (Connected == 0)
        return -1;
    if (!c.FifoScans.empty())
        return static_cast<int>(c.FifoScans.size());
    if (Send(SmartDacProtocol::FifoPositionCommand()) < 0)
        return -1;
    unsigned char head[SmartDacFifo::kReplyHeadSize];
    if (ReceiveBytes(reinterpret_cast<char*>(head), sizeof head) != static_cast<int>(sizeof head))
        return -1;
    if (head[0] == 'E' && head[1] == '1') {
        if (IsTracing()) {
            const SmartDacProtocol::Ack ack
                = SmartDacProtocol::ParseAck(std::string(reinterpret_cast<char*>(head), sizeof head));
            Trace(FormatText("%s:%s", IPAddress.c_str(), "FFifoCur,1,1"));
            Trace(FormatText("%s:E1,%d\n", IPAddress.c_str(), ack.code));
        }
        return -1;
    }
    if (!IsPositionHead(head))
        return -1;
    unsigned char bytes[SmartDacFifo::kPositionSize];
    if (ReceiveBytes(reinterpret_cast<char*>(bytes), sizeof bytes) != static_cast<int>(sizeof bytes))
        return -1;
    const SmartDacFifo::Positions positions = SmartDacFifo::ParsePositions(bytes);
    const INT64 newest = positions.Newest;
    // The unit answers from the oldest record it still holds; counting on
    // from an older position would read the same records again next time.
    if (c.FifoReadPos + 1 < positions.Oldest && positions.Oldest <= newest)
        c.FifoReadPos = positions.Oldest - 1;
    if (newest - c.FifoReadPos > SmartDacFifo::kMaxCatchUp)
        c.FifoReadPos = newest - SmartDacFifo::kMaxCatchUp;
    if (c.FifoReadPos != newest) {
        // A read that failed asks for the same records next time, the first one too.
        const INT64 lastRead = c.FifoReadPos;
        if (newest < c.FifoReadPos || newest == c.FifoReadPos + 1)
            c.FifoReadPos = newest;
        else
            ++c.FifoReadPos;
        if (ReadFifoWithRetry() < 0) {
            c.FifoReadPos = lastRead;
            return -1;
        }
    }
    return static_cast<int>(c.FifoScans.size());
}

// A block of another length answers another request (a data block left on
// the line): its bytes taken as positions would move the read position
// anywhere, and the rest of it would answer the next request.
bool CSmartDaq::IsPositionHead(const unsigned char* head)
{
    if (SmartDacFifo::IsPositionHead(head))
        return true;
    WriteLog("SMARTDAC+ の FIFO 位置の応答 (長さ %u) は別の要求への応答です\n",
        static_cast<unsigned>(SmartDacFifo::ReplyBlockLength(head)));
    return false;
}

int CSmartDaq::ReadFifoWithRetry()
{
    int result = -1;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        const std::size_t kept = m_context->FifoScans.size();
        result = ReadFifoData();
        if (result >= 0)
            return result;
        // A block that failed part-way is read again whole.
        m_context->FifoScans.resize(kept);
        RetryAfterFailure(attempt + 1 < kReadAttempts);
    }
    return result;
}

// After the last attempt the unit stays disconnected: the reader loop then
// opens it again in full.
void CSmartDaq::RetryAfterFailure(bool reconnect)
{
    CloseLine();
    Connected = 0;
    // A stop that woke the reader wants the line left closed.
    if (!reconnect || ReaderWoken != 0)
        return;
    CAcquisitionClock::Current().Sleep(kRetryPauseMs);
    if (!OpenLine()) {
        CloseLine();
        return;
    }
    Connected = 1;
    if (!Login()) {
        CloseLine();
        Connected = 0;
    }
}

int CSmartDaq::ReadBlockHead(SmartDacFifo::DataHead& head)
{
    unsigned char block[SmartDacFifo::kBlockHeadSize];
    unsigned char data[SmartDacFifo::kDataHeadSize];
    if (ReceiveBytes(reinterpret_cast<char*>(block), sizeof block) != static_cast<int>(sizeof block)
        || ReceiveBytes(reinterpret_cast<char*>(data), sizeof data) != static_cast<int>(sizeof data))
        return -1;
    head = SmartDacFifo::ParseDataHead(data);
    // More records or channels than were asked for are not this request's answer.
    if (!SmartDacFifo::IsUsableDataHead(head, SmartDacFifo::BlockLength(block))
        || !SmartDacFifo::FitsRequest(
            head, SmartDacFifo::kMaxRecordsPerRead, SmartDacFifo::RequestedEntries(FirstChannel(), LastChannel()))) {
        WriteLog("SMARTDAC+ のデータブロックの件数 %d、サイズ %d が不正です\n", head.Count, head.RecordSize);
        return -1;
    }
    return 0;
}

int CSmartDaq::ReadFifoData()
{
    SmartDacContext& c = *m_context;
    if (Enable == 0)
        return 1;
    if (Connected == 0)
        return -1;
    if (Send(SmartDacProtocol::FifoDataCommand(FirstChannelText(), LastChannelText(), c.FifoReadPos)) < 0)
        return -1;
    std::string line;
    if (ReceiveLine(line, SmartDacProtocol::kReplyLineSize) < 0)
        return -1;
    if (!SmartDacProtocol::BeginsWith(line, "EB"))
        return 0;
    SmartDacFifo::DataHead head;
    if (ReadBlockHead(head) < 0)
        return -1;
    for (int n = 0; n < head.Count; ++n) {
        CompactScan scan;
        if (DecodeFifoRecords(scan, head.RecordSize) < 0)
            return -1;
        c.FifoScans.push_back(std::move(scan));
    }
    if (head.Count > 1)
        c.FifoReadPos += head.Count - 1;
    return static_cast<int>(c.FifoScans.size());
}

bool CSmartDaq::ReceiveRecord(std::string& bytes, int recordSize)
{
    bytes.assign(static_cast<std::size_t>(std::max(recordSize, 0)), '\0');
    return recordSize <= 0 || ReceiveBytes(bytes.data(), recordSize) == recordSize;
}

int CSmartDaq::DecodeFifoRecords(CompactScan& scan, int recordSize)
{
    std::string bytes;
    if (!ReceiveRecord(bytes, recordSize))
        return -1;
    const int stored
        = SmartDacFifo::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()), recordSize, scan);
    if (stored < 0)
        WriteLog("SMARTDAC+ のレコード (サイズ %d) を読めません\n", recordSize);
    return stored;
}

int CSmartDaq::PopSample(LOGGER_SAMPLE& sample)
{
    if (Enable == 0) {
        const int channels = std::min(ScanChannels(), LOGGER_SAMPLE::kValueAreaSize / 4);
        for (int n = 0; n < channels; ++n)
            sample.WriteValue(n * 4, SmartDacFifo::kOverRange);
        return 1;
    }
    std::deque<CompactScan>& scans = m_context->FifoScans;
    if (scans.empty())
        return 0;
    scans.front().ExpandTo(sample);
    scans.pop_front();
    return 1;
}

int CSmartDaq::ReadSample(LOGGER_SAMPLE& sample)
{
    int result = -1;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        result = ReadCurrentData(sample);
        if (result >= 0)
            return result;
        RetryAfterFailure(attempt + 1 < kReadAttempts);
    }
    return result;
}

int CSmartDaq::ReadCurrentData(LOGGER_SAMPLE& sample)
{
    if (Enable == 0) {
        const int channels = std::min(ScanChannels(), LOGGER_SAMPLE::kValueAreaSize / 4);
        for (int n = 0; n < channels; ++n)
            sample.WriteValue(n * 4, SmartDacFifo::kOverRange);
        return 1;
    }
    sample.count16 = sample.count32 = sample.countFloat = 0;
    if (Connected == 0 || Send(SmartDacProtocol::CurrentDataCommand(FirstChannelText(), LastChannelText())) < 0)
        return -1;
    char reply[4];
    if (ReceiveBytes(reply, sizeof reply) != static_cast<int>(sizeof reply) || reply[0] != 'E' || reply[1] != 'B')
        return -1;
    SmartDacFifo::DataHead head;
    if (ReadBlockHead(head) < 0 || head.Count < 1)
        return -1;
    CompactScan scan;
    const int stored = DecodeFifoRecords(scan, head.RecordSize);
    if (stored < 0)
        return -1;
    // Records beyond the first are read and dropped, so the line keeps step.
    for (int n = 1; n < head.Count; ++n) {
        std::string skipped;
        if (!ReceiveRecord(skipped, head.RecordSize))
            return -1;
    }
    scan.ExpandTo(sample);
    return stored;
}

void CSmartDaq::DoIdleWork()
{
    if (Enable == 0 || Connected == 0)
        return;
    if (Send("\r\n") >= 0)
        ReadAck(nullptr, nullptr);
}
