#pragma once
// Data files of the older version 0x1005, which keep their alarm history in
// the file's settings: laid out as a current file, with the older version
// word and alarm entries in the condition.

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/CHisAlmDat.h"
#include "model/ScanChannels.h"
#include "support/DataFileFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace old_datafile_fixture {

using namespace datafile_fixture;

constexpr int kAlarmHistoryVersion = 0x1005;

// Channel c ("Channel<c+1>", tag "T<c+1>", unit "V", sequence number c) of
// record i holds 10 i + c; records stepMs apart from start.
struct OldRecording {
    int channels = 2;
    int decimals = 2;
    INT64 start = 0;
    int records = 5;
    int stepMs = 1000;
    std::vector<CHisAlmDat> alarms;
    std::vector<std::string> messages;
};

inline CHisAlmDat AlarmEntry(INT64 timeMs, int channel, int level, int kind, bool on, int status, double value)
{
    CHisAlmDat entry;
    entry.TimeMil = timeMs;
    entry.ChannelNo = channel;
    entry.LevelNo = level;
    entry.AlarmKind = kind;
    entry.Signal = on ? 1 : 0;
    entry.DataKnd = status;
    entry.DataVal = value;
    return entry;
}

inline void WriteOldDataFile(const std::string& path, const OldRecording& recording)
{
    auto condition = MakeCondition(recording.channels, 0, "Old");
    DispChannelList channels
        = MakeChannels(std::vector<ChannelSpec>(recording.channels, ChannelSpec { kScanFloat, recording.decimals }));
    for (int c = 0; c < recording.channels; ++c) {
        channels[c]->TagNo = "T" + std::to_string(c + 1);
        channels[c]->DispUnit = "V";
    }
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels)) << path;
    file.SetStartTime(recording.start);
    CGetBuffer scan(ScanChannelsOf(channels));
    for (int i = 0; i < recording.records; ++i) {
        scan.SetTimeMs(recording.start * 1000 + static_cast<INT64>(i) * recording.stepMs);
        for (int c = 0; c < recording.channels; ++c)
            scan.SetChannelValue(c, 10 * i + c);
        ASSERT_GT(file.AppendRecord(scan, 0), 0);
    }
    CConditionInfo settings;
    settings.CopyFrom(*file.GetCondition());
    for (const CHisAlmDat& entry : recording.alarms)
        settings.HisAlm.AddCopy(entry);
    AddMessages(settings, recording.start, recording.stepMs, recording.messages);
    file.SetCondition(settings);
    ASSERT_TRUE(file.Close());
    std::string bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    bytes.replace(0, 2, Bytes().I16(kAlarmHistoryVersion).data);
    WriteFileBytes(path, bytes);
}

} // namespace old_datafile_fixture
