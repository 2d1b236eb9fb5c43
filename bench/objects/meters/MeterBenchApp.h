#pragma once
// The application object the meters' benchmarks run their objects on: a
// condition of the given number of double channels ("T1", "Channel 1", kPa,
// two decimals) and the display scan of their values.

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"

#include <string>

class MeterBenchApp : public CVexa95App {
public:
    explicit MeterBenchApp(int channels)
    {
        condition.SetChannelCounts(channels, 0);
        for (int i = 0; i < channels; ++i) {
            CDispChannelInfo& channel = *condition.GetChannel(i);
            channel.TagNo = "T" + std::to_string(i + 1);
            channel.Title = "Channel " + std::to_string(i + 1);
            channel.DispUnit = "kPa";
            channel.SequenceChannelNo = i;
            channel.DataType = kScanDouble;
            condition.SetDecimals(i, 2);
        }
        condition.RebuildNameMap();
        scan.BuildLayout(ScanChannelsOf(condition));
        AlarmLevelServices().SetCurrentCondition(&condition);
        AlarmLevelServices().SetDisplayScan(&scan);
    }
    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CGetBuffer* GetCurrentRecord() override { return &scan; }

    CConditionInfoAll condition;
    CGetBuffer scan;
};
