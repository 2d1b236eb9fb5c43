#pragma once
// The scan layout's view of a condition's channels: what the display scan and
// the data-file record need to place each value.

#include "acquisition/record/CGetBuffer.h"
#include "model/CDispChannelInfo.h"

class CConditionInfoAll;

ScanChannelList ScanChannelsOf(const DispChannelList& channels);
ScanChannelList ScanChannelsOf(const CConditionInfoAll& condition);
