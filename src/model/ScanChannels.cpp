/*
 * Copies five values of each display channel into a new scan list. Entries keep the order of the
 * channels, so an index means the same channel in both lists.
 */
#include "model/ScanChannels.h"

#include "model/CConditionInfoAll.h"

ScanChannelList ScanChannelsOf(const DispChannelList& channels)
{
    ScanChannelList scanChannels;
    scanChannels.reserve(channels.size());
    for (const auto& channel : channels) {
        // The entry is filled in place through the returned reference.
        SCAN_CHANNEL& scanChannel = scanChannels.emplace_back();
        scanChannel.DataType = channel->DataType;
        scanChannel.Decimals = channel->GetFloatingPoint();
        scanChannel.Option = channel->Option;
        scanChannel.SequenceChannelNo = channel->SequenceChannelNo;
        scanChannel.LoggerNo = channel->LoggerNo;
    }
    return scanChannels;
}

ScanChannelList ScanChannelsOf(const CConditionInfoAll& condition)
{
    return ScanChannelsOf(condition.GetChannelList());
}
