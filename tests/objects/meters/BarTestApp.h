#pragma once
// The meter test application with the two data stores the bar graph reads:
// the live records of the running measurement and the previous values, and
// a data file of an earlier measurement to load into the second.

#include "MeterTestApp.h"

#include "acquisition/files/CDataMem.h"

#include <string>
#include <vector>

namespace metertest {

class BarTestApp : public MeterTestApp {
public:
    // Channels tagged "T1" … "T<count>", 16-bit values with two decimals.
    explicit BarTestApp(int channels);

    CDataMem* GetDataStore() override { return &live; }
    CDataMem* GetLastValueStore() override { return &last; }

    // A live record at the time, with the values of the first channels; the rest keep theirs.
    void AppendLive(int seconds, const std::vector<double>& values);
    // A live record with the raw 16-bit code in the first channel.
    void AppendLiveRaw(int seconds, WORD raw);
    // An earlier measurement's file of one record a second with the values of the first channel, read into
    // the previous values (which then start at the newest live record); FALSE when it cannot be. The file
    // holds the channels of the condition, or as many as given.
    bool LoadPreviousValues(const std::string& path, const std::vector<double>& firstChannel, int channels = 0);

    CDataMem live;
    CDataMem last;
    CConditionInfoAll lastCondition;
};

} // namespace metertest
