// Older data files that keep their alarm history inside: the history goes to
// alarm CSV files beside the file, which is rewritten in the current version.

#include "ViewerFixture.h"

#include "core/TextUtility.h"
#include "support/OldDataFileFixture.h"

#include <ctime>

namespace {

using namespace viewer_fixture;
using old_datafile_fixture::AlarmEntry;
using old_datafile_fixture::OldRecording;
using old_datafile_fixture::WriteOldDataFile;

// Appends of the rewrite fail after the first records, as on a full disk.
class FailingRewriteFile : public CZmDataFile {
public:
    int AppendRecord(CGetBuffer& scan, int flags) override
    {
        if (GetPath().ends_with(".tmp") && GetRecordCount() >= 2)
            return -1;
        return CZmDataFile::AppendRecord(scan, flags);
    }
};

// The program writes times in its own time zone, which it sets at start-up.
std::string LocalClock(INT64 time)
{
    const std::tm parts = LocalTimeOf(time);
    return FormatText("%04d/%02d/%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
        parts.tm_hour, parts.tm_min, parts.tm_sec);
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

class ViewerAlarmHistory : public ViewerFixture {
protected:
    std::vector<std::string> CsvNames() const
    {
        std::vector<std::string> names;
        for (const win::FileEntry& entry : win::FindFiles(m_data + "/*.csv"))
            names.push_back(entry.name);
        return names;
    }
    static int VersionOf(const std::string& path)
    {
        CZmDataFile file;
        if (!file.Open(path, CZmDataFile::kModeRead))
            return 0;
        const int version = file.GetFormatCode();
        file.Close();
        return version;
    }
};

} // namespace

TEST_F(ViewerAlarmHistory, EntriesInsideTheRecordsSpanGoToCsvFilesOfAThousandLines)
{
    const INT64 start = kMay1 * 1000;
    OldRecording recording;
    recording.start = kMay1;
    recording.records = 3000;
    const INT64 last = start + 2999 * 1000;
    for (int i = 0; i < 2499; ++i) {
        const bool on = i % 5 != 1;
        const int status = std::vector<int> { 0, 0, 3, 4, 5 }[i % 5];
        const int channel = i % 5 == 4 ? 7 : i % 2;
        recording.alarms.push_back(AlarmEntry(start + i * 1000 + 250, channel, 1, 1, on, status, 12.5));
        if (i == 1000) {
            recording.alarms.push_back(AlarmEntry(start - 1, 0, 0, 2, true, 0, 1.0));
            recording.alarms.push_back(AlarmEntry(last + 1, 0, 0, 2, true, 0, 1.0));
        }
    }
    recording.alarms.push_back(AlarmEntry(last, 1, 0, 2, true, 0, -3.25));
    const std::string path = DataPath("old.SBD");
    WriteOldDataFile(path, recording);

    ASSERT_TRUE(Document()->ExportAlarmHistoryCsv(path));

    ASSERT_EQ(std::vector<std::string>({ "oldALM-000.csv", "oldALM-001.csv", "oldALM-002.csv" }), CsvNames());
    const std::string first = ReadFileBytes(DataPath("oldALM-000.csv"));
    EXPECT_EQ(1000u, LinesOf(first).size());
    EXPECT_EQ(1000u, LinesOf(ReadFileBytes(DataPath("oldALM-001.csv"))).size());
    const std::vector<std::string> third = LinesOf(ReadFileBytes(DataPath("oldALM-002.csv")));
    EXPECT_EQ(500u, third.size());
    EXPECT_EQ(LocalClock(kMay1 + 2999) + ".000,2,Channel2,T2,1,下限,-3.25,V", third.back());
    EXPECT_EQ(LocalClock(kMay1) + ".250,1,Channel1,T1,2,上限,12.50,V\r\n" + LocalClock(kMay1 + 1)
            + ".250,2,Channel2,T2,2,上限,解除,V\r\n" + LocalClock(kMay1 + 2)
            + ".250,1,Channel1,T1,2,上限,SKIP,V\r\n" + LocalClock(kMay1 + 3)
            + ".250,2,Channel2,T2,2,上限,XXXXXX,V\r\n" + LocalClock(kMay1 + 4) + ".250,8,,,2,上限,******,\r\n",
        first.substr(0, first.find(LocalClock(kMay1 + 5))));
    EXPECT_EQ(std::string::npos, ReadFileBytes(DataPath("oldALM-001.csv")).find(",下限,")) << "outside the span";

    EXPECT_EQ(4102, VersionOf(path));
    CZmDataFile rewritten;
    ASSERT_TRUE(rewritten.Open(path, CZmDataFile::kModeRead));
    EXPECT_EQ(3000, rewritten.GetRecordCount());
    EXPECT_EQ(0, rewritten.GetCondition()->HisAlm.GetCount());
    EXPECT_EQ(kMay1, rewritten.GetStartTime());
    EXPECT_EQ(29991, rewritten.ReadChannelValue(2999, 1));
    rewritten.Close();
    EXPECT_FALSE(win::FileExists(path + ".tmp"));
}

TEST_F(ViewerAlarmHistory, AFileWithoutEntriesInItsSpanIsRewrittenAndLeavesNoCsv)
{
    struct Case {
        const char* what;
        std::vector<CHisAlmDat> alarms;
    };
    const Case cases[] = {
        { "no entries", {} },
        { "entries before the first record only", { AlarmEntry(kMay1 * 1000 - 5, 0, 0, 1, true, 0, 1) } },
    };
    for (const Case& c : cases) {
        OldRecording recording;
        recording.start = kMay1;
        recording.alarms = c.alarms;
        recording.messages = { "kept" };
        const std::string path = DataPath("quiet.SBD");
        WriteOldDataFile(path, recording);

        EXPECT_TRUE(Document()->ExportAlarmHistoryCsv(path)) << c.what;

        EXPECT_TRUE(CsvNames().empty()) << c.what;
        EXPECT_EQ(4102, VersionOf(path)) << c.what;
        CZmDataFile file;
        ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead)) << c.what;
        EXPECT_EQ(5, file.GetRecordCount()) << c.what;
        EXPECT_EQ(1, file.GetCondition()->HisMsg.GetCount()) << c.what << ": the messages stay";
        file.Close();
    }
}

TEST_F(ViewerAlarmHistory, OpeningAnOldFileMovesItsHistoryOutOnceAndLoadsItsRecords)
{
    OldRecording recording;
    recording.start = kMay1;
    recording.alarms = { AlarmEntry(kMay1 * 1000 + 2000, 0, 0, 1, true, 0, 7) };
    const std::string path = DataPath("older.SBD");
    WriteOldDataFile(path, recording);

    ASSERT_NE(nullptr, m_app.OpenDocumentFile(path.c_str()));

    EXPECT_EQ(std::vector<std::string>({ "olderALM-000.csv" }), CsvNames());
    EXPECT_EQ(4102, VersionOf(path));
    EXPECT_EQ(5, Store().GetRecordCount());
    EXPECT_EQ(41, Store().GetValue(4, 1));
    EXPECT_TRUE(NewMessageBoxes().empty());

    win::DeleteFile(DataPath("olderALM-000.csv"));
    const std::string current = ReadFileBytes(path);
    EXPECT_FALSE(Document()->ExportAlarmHistoryCsv(path)) << "a current file is left as it is";
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(path.c_str()));
    EXPECT_TRUE(CsvNames().empty());
    EXPECT_EQ(current, ReadFileBytes(path));
}

TEST_F(ViewerAlarmHistory, ARewriteThatFailsBeforeTheRenameLeavesTheOldFileWhole)
{
    OldRecording recording;
    recording.start = kMay1;
    recording.alarms = { AlarmEntry(kMay1 * 1000, 0, 0, 1, true, 0, 7) };
    const std::string path = DataPath("fragile.SBD");
    WriteOldDataFile(path, recording);
    const std::string original = ReadFileBytes(path);
    SetDataFileFactory([]() -> CZmDataFile* { return new FailingRewriteFile; });

    EXPECT_FALSE(Document()->ExportAlarmHistoryCsv(path));

    SetDataFileFactory(nullptr);
    EXPECT_EQ(original, ReadFileBytes(path));
    EXPECT_FALSE(win::FileExists(path + ".tmp"));
}
