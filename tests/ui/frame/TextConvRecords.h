#pragma once
// The recorded scans of the text conversion tests: three channels of
// different types, decimals and statuses, a two-line comment and two
// messages, 12 scans a second apart from 2024/05/01 10:15:30.250 (JST), held
// in a data store or written to a data file.

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "model/ScanChannels.h"

#include <memory>
#include <string>

namespace textconv_fixture {

constexpr int kRecords = 12;

inline INT64 FirstSecond()
{
    return MakeTime64(2024, 5, 1, 10, 15, 30);
}

inline void AddMessage(CConditionInfo& record, INT64 milliseconds, const std::string& text)
{
    auto message = std::make_unique<CHisMsgDat>();
    message->TimeMil = milliseconds;
    message->Message = text;
    record.HisMsg.Add(std::move(message));
}

// Channel 0 int16 with 1 decimal, 1 int32 with 3, 2 float with 2.
inline void MakeCondition(CConditionInfoAll& set, int interval = 500)
{
    set.SetChannelCounts(3, 0);
    const struct {
        int type;
        int decimals;
        const char* title;
        const char* unit;
        const char* tag;
    } channels[] = {
        { 0, 1, "温度", "℃", "T1" },
        { 2, 3, "Flow \"A\"", "L/min", "" },
        { 4, 2, "圧力", "kPa", "P-1" },
    };
    for (int i = 0; i < 3; ++i) {
        CDispChannelInfo& channel = *set.GetChannel(i);
        channel.DataType = channels[i].type;
        channel.SetDecimals(channels[i].decimals);
        channel.Title = channels[i].title;
        channel.DispUnit = channels[i].unit;
        channel.TagNo = channels[i].tag;
        channel.SequenceChannelNo = i;
    }
    CConditionInfo& record = *set.GetCondition();
    record.Title = "TextConv";
    record.Interval = interval;
    record.Comment = "一行目\r\n二行目, 続き";
    const INT64 first = FirstSecond() * 1000 + 250;
    AddMessage(record, first + 3500, "開始\r\n確認");
    AddMessage(record, first + 7000, "Say \"hi\"");
}

// Scan i: values that grow with i, and special codes in scans 2 to 5.
inline void FillScan(CGetBuffer& scan, int i)
{
    scan.SetTimeMs((FirstSecond() + i) * 1000 + 250);
    scan.SetChannelValue(0, -1.5 + i);
    scan.SetChannelValue(1, 0.125 * i);
    scan.SetChannelValue(2, 101.325 + i * 0.5);
    switch (i) {
    case 2:
        scan.SetChannelRaw16(0, 0x7FFF);
        break;
    case 3:
        scan.SetChannelRaw32(1, 0x80028002);
        break;
    case 4:
        scan.SetChannelValue(2, CGetBuffer::kBadValue);
        break;
    case 5:
        scan.SetChannelRaw16(0, 0x8001);
        scan.SetChannelRaw32(1, 0x7F7F7F7F);
        break;
    default:
        break;
    }
}

inline void FillStore(const CConditionInfoAll& set, CDataMem& store)
{
    CGetBuffer scan(ScanChannelsOf(set));
    store.Init(100, 3, 0, set.GetChannelList(), scan.GetScanRecordSize());
    for (int i = 0; i < kRecords; ++i) {
        FillScan(scan, i);
        store.AppendRecord(scan);
    }
}

inline bool WriteDataFile(const CConditionInfoAll& set, const std::string& path)
{
    CZmDataFile file;
    const std::vector<std::string> formulas;
    if (!file.Open(path, CZmDataFile::kModeCreate, set.GetCondition(), &set.GetChannelList(), &formulas))
        return false;
    file.SetStartTime(FirstSecond());
    CGetBuffer scan(ScanChannelsOf(set));
    for (int i = 0; i < kRecords; ++i) {
        FillScan(scan, i);
        if (file.AppendRecord(scan, 0) <= 0)
            return false;
    }
    // The messages land in the file's settings as at the end of a measurement.
    return file.UpdateSettings(set.GetCondition(), nullptr, nullptr) && file.Close();
}

} // namespace textconv_fixture
