/*
 * Adapts the common SMARTDAC+ driver to the older units by overriding the steps that differ.
 * Loading marks the records from ChannelMax on with Kind 1, and decoding a scan reads that mark to
 * tell wide values from 16-bit ones. Settings must therefore be loaded before records are decoded.
 */
#include "drivers/smartdac/CSmartDaqOld.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/OperationLog.h"

#include <algorithm>

CV4Logger* CreateSmartDaqOldDriver()
{
    return NewDeviceDriver<CSmartDaqOld>();
}

CSmartDaqOld::CSmartDaqOld()
{
    ModelName = "SMARTDAC+";
    LoggerType = DeviceKind::SmartDaqOld;
}

void CSmartDaqOld::LoadSettings()
{
    CSmartDaq::LoadSettings();
    std::vector<CSmartDaqRangeInfo>& records = Context().RangeInfo;
    for (int n = 0; n < SmartDacContext::kRecords; ++n) {
        records[n].LoggerType = DeviceKind::SmartDaqOld;
        if (n >= ChannelMax)
            records[n].Kind = 1;
    }
}

void CSmartDaqOld::SaveSettings()
{
    // Stamped before the base class saves, so that the records are stored with this driver's kind.
    for (CSmartDaqRangeInfo& record : Context().RangeInfo)
        record.LoggerType = DeviceKind::SmartDaqOld;
    CSmartDaq::SaveSettings();
}

int CSmartDaqOld::GetChannelKind(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    if (record == nullptr || record->Mode == "Skip")
        return -1;
    if (record->Mode == "DI")
        return 6;
    if (record->Mode == "Pulse")
        return 2;
    // Reached only when the mode has not decided already, so a "DI" or "Pulse" record keeps its
    // kind whatever its scale.
    if (record->Scale > 3)
        return 4;
    return channel < ChannelMax ? 0 : 2;
}

int CSmartDaqOld::DecodeFifoRecords(CompactScan& scan, int recordSize)
{
    std::string bytes;
    if (!ReceiveRecord(bytes, recordSize))
        return -1;
    // The scan may name more channels than there are records, so the count is capped; a negative
    // count gives an empty list.
    const int channels = std::min(ScanChannels(), SmartDacContext::kRecords);
    std::vector<bool> wide(static_cast<std::size_t>(std::max(channels, 0)));
    for (int n = 0; n < channels; ++n)
        wide[n] = Context().RangeInfo[n].Kind == 1;
    const int stored = SmartDacFifo::DecodeRecordNarrow(
        reinterpret_cast<const unsigned char*>(bytes.data()), recordSize, wide, scan);
    // A negative result means the record did not decode; it is logged and passed on to the caller.
    if (stored < 0)
        WriteLog("SMARTDAC+ のレコード (サイズ %d) を読めません\n", recordSize);
    return stored;
}

void CSmartDaqOld::BuildRangeTables()
{
    NumberModuleChannels(kLastUnit, false, true);
}
