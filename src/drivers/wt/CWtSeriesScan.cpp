// One scan per reader cycle in the read mode of the model: a binary block of
// floats or the text reply, items the reply lacks invalid, each channel with a
// unit prefix scaled by its factor.

#include "drivers/wt/CWtSeries.h"

#include "core/BitMask.h"
#include "core/OperationLog.h"
#include "drivers/wt/WtProtocol.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Room for 1000 floats of four bytes.
constexpr int kBlockBuffer = 4000;
constexpr int kTextBuffer = 4096;
constexpr int kNumericAttempts = 5;
constexpr BYTE kUpdatingBit = 6;
constexpr int kSampleValues = LOGGER_SAMPLE::kValueAreaSize / 4;

} // namespace

// Rebuilds the factor list that FinishScan applies. It must run again after a prefix or the item
// count changes, or scans go on using the old factors.
int CWtSeries::SendInit(int)
{
    std::vector<std::pair<int, float>>& multipliers = m_context->ItemMultipliers;
    multipliers.clear();
    for (int item = 0; item < m_context->NumOfItem; ++item) {
        const std::string& prefix = m_context->RangeInfo[static_cast<std::size_t>(item)].UnitPrefix;
        if (!prefix.empty())
            multipliers.emplace_back(item, static_cast<float>(GetUnitPrefixFactor(prefix, false)));
    }
    return 0;
}

// The readers return 1 for a complete scan, 0 when there is none to take and -1 on failure; an
// unknown mode counts as no scan.
int CWtSeries::ReadSample(LOGGER_SAMPLE& sample)
{
    switch (m_context->ReadMode) {
    case 0:
        return ReadScanNumericBinary(sample);
    case 1:
        return ReadScanNormalText(sample);
    case 2:
        return ReadScanMeasureBinary(sample);
    case 3:
        return ReadScanWhenUpdated(sample);
    default:
        return 0;
    }
}

// Nothing is queued in this driver, since ReadSample asks the meter directly; this and the FIFO
// methods below only return 0.
int CWtSeries::PopSample(LOGGER_SAMPLE&)
{
    return 0;
}

int CWtSeries::FetchFifo()
{
    return 0;
}

int CWtSeries::StartFifo()
{
    return 0;
}

int CWtSeries::StopFifo()
{
    return 0;
}

bool CWtSeries::AlarmAck()
{
    // Sends nothing: a disabled device passes, an enabled one must be connected.
    return Enable == 0 || Connected != 0;
}

int CWtSeries::FinishScan(LOGGER_SAMPLE& sample, int delivered)
{
    // The cap keeps the fill inside the sample's value area.
    const int items = std::min(m_context->NumOfItem, kSampleValues);
    // Infinity marks an item without a value. With 5 items and 3 delivered, items 3 and 4 are
    // filled, at offsets 12 and 16.
    for (int i = std::max(delivered, 0); i < items; ++i)
        sample.WriteValue(i * 4, std::numeric_limits<float>::infinity());
    // Scaling comes after the fill, and a marked item stays infinite under any positive factor.
    for (const auto& [item, factor] : m_context->ItemMultipliers) {
        float value = 0;
        if (sample.ReadValue(item * 4, value))
            sample.WriteValue(item * 4, value * factor);
    }
    return 1;
}

// The block just asked for, as floats from value 0: their count, or -1.
int CWtSeries::ReceiveScanValues(LOGGER_SAMPLE& sample)
{
    char block[kBlockBuffer];
    const int bytes = ReceiveBlock(block, kBlockBuffer);
    if (bytes < 1)
        return -1;
    // An incomplete float at the end is dropped: 10 bytes give 2 values.
    const int count = bytes / 4;
    for (int i = 0; i < count; ++i) {
        float value = 0;
        // Copying avoids an unaligned read; the bytes are taken in the order received.
        std::memcpy(&value, block + i * 4, sizeof value);
        sample.WriteValue(i * 4, value);
    }
    return count;
}

int CWtSeries::ReadScanBlock(LOGGER_SAMPLE& sample)
{
    const int count = ReceiveScanValues(sample);
    return count < 0 ? -1 : FinishScan(sample, count);
}

int CWtSeries::ReadScanMeasureBinary(LOGGER_SAMPLE& sample)
{
    // The guard lasts until the return, so the query and its reply fall under one hold of the
    // lock.
    DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
    if (Send(":MEAS:BIN?", true) != 0)
        return -1;
    return ReadScanBlock(sample);
}

int CWtSeries::ReadScanNumericBinary(LOGGER_SAMPLE& sample)
{
    DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
    // The query is repeated up to five times, and a block that arrives ends the loop at once. The
    // lock is held across all attempts.
    for (int attempt = 0; attempt < kNumericAttempts; ++attempt) {
        Send(":NUM:VAL?", true);
        const int count = ReceiveScanValues(sample);
        if (count >= 0)
            return FinishScan(sample, count);
        WriteLog(":NUM:VAL? Receive error\n");
    }
    return -1;
}

int CWtSeries::ReadScanWhenUpdated(LOGGER_SAMPLE& sample)
{
    DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
    int condition = 0;
    if (ReadCondition(condition) != 0)
        return -1;
    // While the bit is set, as in a condition of 64, the cycle ends without asking for values and
    // reports no scan rather than an error.
    if (IsBitSet(static_cast<DWORD>(condition), kUpdatingBit))
        return 0;
    if (Send(":NUM:VAL?", true) != 0)
        return -1;
    return ReadScanBlock(sample);
}

int CWtSeries::ReadScanNormalText(LOGGER_SAMPLE& sample)
{
    DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
    std::vector<char> reply(kTextBuffer);
    if (Send(":MEAS:NORM:VAL?", true) != 0 || Receive(reply.data(), kTextBuffer) != 0)
        return -1;
    // Index of the first TIME channel, or -1 without one; the parser needs it to treat that item
    // apart.
    int timeItem = -1;
    for (int item = 0; item < m_context->NumOfItem && timeItem < 0; ++item) {
        if (m_context->RangeInfo[static_cast<std::size_t>(item)].Function == "TIME")
            timeItem = item;
    }
    std::vector<float> values;
    const int delivered = WtProtocol::ParseNormalTextValues(reply.data(), timeItem, values);
    for (std::size_t i = 0; i < values.size(); ++i)
        sample.WriteValue(static_cast<int>(i) * 4, values[i]);
    // Runs after the values are written, so anything at or beyond the delivered count is
    // overwritten with infinity.
    return FinishScan(sample, delivered);
}
