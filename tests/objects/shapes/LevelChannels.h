#pragma once
// An application with a small condition set for the colour-level dialogs:
// three measured channels and one calculation channel.

#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"

class LevelTestApp : public CVexa95App {
public:
    using CVexa95App::SetOptionBits;
};

inline void FillLevelChannels(CConditionInfoAll& condition)
{
    struct Channel {
        const char* tag;
        const char* name;
        const char* title;
        double min;
        double max;
        int decimals;
    };
    const Channel channels[] = { { "TI01", "CH1", "Inlet", 0.0, 100.0, 1 }, { "", "CH2", "Outlet", -50.0, 50.0, 0 },
        { "PRESS", "CH3", "Pressure", 0.0, 2.5, 3 }, { "CALC1", "CA1", "Sum", -1.0, 1.0, 2 } };
    condition.SetChannelCounts(3, 1);
    for (int i = 0; i < 4; ++i) {
        CDispChannelInfo& channel = *condition.GetChannel(i);
        channel.TagNo = channels[i].tag;
        channel.ChannelNoName = channels[i].name;
        channel.Title = channels[i].title;
        channel.Min = channels[i].min;
        channel.Max = channels[i].max;
        channel.SetDecimals(channels[i].decimals);
        channel.SequenceChannelNo = i;
    }
    condition.RebuildNameMap();
}
