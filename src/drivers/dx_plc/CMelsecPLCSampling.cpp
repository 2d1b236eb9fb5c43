#include "drivers/dx_plc/CMelsecPLC.h"

#include "core/OperationLog.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "drivers/dx_plc/MelsecProtocol.h"
#include "drivers/dx_plc/MelsecScan.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kValueWords = LOGGER_SAMPLE::kValueAreaSize / 2;

// Only the bit letters are read in bit frames; any other letter reads words.
bool IsBitBlock(const std::string& start)
{
    return IsMelsecBitDevice(start) == 1;
}

} // namespace

bool CMelsecPLC::Open()
{
    MelsecContext& c = *m_context;
    ErrorCode = 0;
    if (!c.Socket.Connect(IPAddress, c.PortNo, CTSocket::Stream)) {
        WriteLog("回線オープンエラー[%s : %d]\n", IPAddress.c_str(), c.PortNo);
        return false;
    }
    Connected = 1;
    BuildRegisterBlocks();
    return true;
}

int CMelsecPLC::CountRegisters(const std::string& start, const std::string& end)
{
    return static_cast<int>(std::min<long>(MelsecProtocol::DeviceCount(start, end), MelsecContext::kRecords));
}

int CMelsecPLC::AssignRegisterChannels(const std::string& start, const std::string& end, int first, int& count)
{
    count = CountRegisters(start, end);
    if (count < 1)
        return first;
    long number = MelsecProtocol::DeviceNumber(start);
    // The same rule as the reads', so that a block's channels match what is read.
    const bool bits = IsBitBlock(start);
    int i = first;
    for (int j = 0; j < count && i < MelsecContext::kRecords; ++i) {
        CMelsecRangeInfo& r = m_context->Records[i];
        r.DeviceName = MelsecProtocol::DeviceName(start.front(), number);
        if (bits) {
            r.SetBitDefaults();
        } else if (r.InputDataType == CMelsecRangeInfo::kBit) {
            r.InputDataType = CMelsecRangeInfo::kInt16;
            r.SetWordDefaults();
        }
        const int width = bits ? 1 : CMelsecRangeInfo::RegisterWidth(r.InputDataType);
        number += width;
        j += width;
    }
    return i;
}

void CMelsecPLC::BuildRegisterBlocks()
{
    MelsecContext& c = *m_context;
    const int second = AssignRegisterChannels(c.RegStartAddr1, c.RegEndAddr1, 0, c.RegNum1);
    const int end = AssignRegisterChannels(c.RegStartAddr2, c.RegEndAddr2, second, c.RegNum2);
    c.Blocks[0] = { 0, second, IsBitBlock(c.RegStartAddr1) };
    c.Blocks[1] = { second, end - second, IsBitBlock(c.RegStartAddr2) };
    SetChannelMax(end);
}

bool CMelsecPLC::PrepareMeasurement()
{
    MelsecContext& c = *m_context;
    c.RegNum1 = CountRegisters(c.RegStartAddr1, c.RegEndAddr1);
    c.RegNum2 = CountRegisters(c.RegStartAddr2, c.RegEndAddr2);
    c.DoRequests.clear();
    return true;
}

int CMelsecPLC::ReadBlock(WORD* words, const std::string& device, int count, int room)
{
    if (IsBitBlock(device))
        return ReadBitDevices(words, device, count, room);
    return ReadWordDevices(words, device, count, room);
}

// A refused read is this scan's answer: the scan carries no data and the
// measurement goes on; only a failed line is a communication error.
int CMelsecPLC::RefusedOrFailed(int result, LOGGER_SAMPLE& sample)
{
    if (result != kReadRefused)
        return -1;
    sample.MarkNoData();
    return 1;
}

int CMelsecPLC::ReadSample(LOGGER_SAMPLE& sample)
{
    MelsecContext& c = *m_context;
    if (Enable == 0) {
        for (int n = 0; n < std::min(ChannelMax, kValueWords); ++n)
            sample.WriteValue(2 * n, MelsecScan::kInvalid16);
        return 1;
    }
    const int room = static_cast<int>(c.Words.size());
    MelsecScan::BlockWords words[MelsecScan::kBlocks];
    words[0].Count = ReadBlock(c.Words.data(), c.RegStartAddr1, c.RegNum1, room);
    if (words[0].Count < 0)
        return RefusedOrFailed(words[0].Count, sample);
    words[1].First = words[0].Count;
    if (c.RegNum2 > 0) {
        words[1].Count = ReadBlock(c.Words.data() + words[1].First, c.RegStartAddr2, c.RegNum2, room - words[1].First);
        if (words[1].Count < 0)
            return RefusedOrFailed(words[1].Count, sample);
    }
    WORD values[kValueWords];
    const int written = MelsecScan::Convert(c.Records.data(), c.Blocks, words, c.Words.data(), values, kValueWords);
    std::memcpy(sample.values, values, sizeof(WORD) * static_cast<std::size_t>(written));
    return words[0].Count + words[1].Count;
}
