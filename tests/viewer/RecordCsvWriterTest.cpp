// The CSV export of loaded records: the writer's text byte for byte, and the
// export's folder, file choice and appending.

#include "ViewerFixture.h"

#include "model/CDispChannelInfo.h"
#include "viewer/RecordCsvWriter.h"
#include "win/kernel/DialogResults.h"

#include <sstream>

namespace {

using namespace viewer_fixture;

// In the program's time zone, which the test main sets.
INT64 Jan5()
{
    return MakeTime64(2010, 1, 5, 9, 3, 7);
}

class RecordCsv : public ViewerFixture {
protected:
    // Two measured channels and a calculated one, records 250 ms apart.
    void Open(int interval)
    {
        Record(DataPath("csv.SBD"), Recording().Start(Jan5()).Records(6).Step(250).Interval(interval).Calculated(1));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("csv.SBD").c_str()));
    }
    void Describe(int channel, const std::string& title, const std::string& tag, const std::string& unit)
    {
        CDispChannelInfo& info = *m_app.GetCurrentCondition()->GetChannel(channel);
        info.Title = title;
        info.TagNo = tag;
        info.DispUnit = unit;
    }
    std::string Text(bool elapsed, INT64 first, INT64 last)
    {
        RecordCsvWriter writer(*m_app.GetCurrentCondition(), Store(), elapsed);
        std::string text = writer.HeaderText();
        for (INT64 record = first; record <= last; ++record)
            writer.AppendRecordLine(record, text);
        return text;
    }
    std::string CsvFolder() const { return m_data + "/CSV"; }
};

} // namespace

TEST_F(RecordCsv, DatesTitlesAndStatusMarks)
{
    Open(500);
    Describe(0, "a,b", "", "degC");
    Describe(1, "say \"hi\"", "", "%");
    Describe(2, "calc", "", "");
    Store().SetValue(1, 2, 1e30);
    const std::string expected = "DATE,TIME,\"a,b\",\"say \"\"hi\"\"\",calc\r\n"
                                 " , ,degC,%,\r\n"
                                 "2010/1/5,9:3:7.000,0,1,-1\r\n"
                                 "2010/1/5,9:3:7.250,10,11, --\r\n";
    EXPECT_EQ(expected, Text(false, 0, 1));
}

TEST_F(RecordCsv, ElapsedSecondsAndTags)
{
    Open(1000);
    Describe(0, "t0", "T0", "u0");
    Describe(1, "t1", "", "u1");
    Describe(2, "t2", "", "u2");
    const std::string expected = "TIME(秒),t0,t1,t2\r\n"
                                 " ,T0,,\r\n"
                                 " ,u0,u1,u2\r\n"
                                 "0,10,11,-1\r\n"
                                 "0,20,21,-1\r\n"
                                 "0,30,31,-1\r\n"
                                 "1,40,41,-1\r\n";
    EXPECT_EQ(expected, Text(true, 1, 4)) << "seconds since the first record, without ms at 1000 ms";
}

TEST_F(RecordCsv, FirstAfterLastWritesTheHeaderAlone)
{
    Open(500);
    RecordCsvWriter writer(*m_app.GetCurrentCondition(), Store(), false);
    EXPECT_EQ(writer.HeaderText(), Text(false, 3, 2));
}

TEST_F(RecordCsv, TheExportChoosesAFileInTheCsvFolderAndAppendsWithTheHeader)
{
    Open(500);
    const std::string chosen = CsvFolder() + "/section";
    win::testing::AnswerNextFileDialog(true, { chosen });
    EXPECT_TRUE(m_app.ExportDataCsv(1, 2, 0));
    ASSERT_FALSE(win::testing::FileDialogs().empty());
    const win::testing::FileDialogRecord& asked = win::testing::FileDialogs().back();
    EXPECT_FALSE(asked.open);
    EXPECT_NE(std::string::npos, asked.initialName.find("1-2.csv")) << asked.initialName;
    const std::string once = ReadFileBytes(chosen + ".csv");
    EXPECT_EQ(Text(false, 1, 2), once) << "\".csv\" added to a name without one";

    win::testing::AnswerNextFileDialog(true, { chosen + ".csv" });
    win::testing::AnswerNextMessageBox(IDYES);
    EXPECT_TRUE(m_app.ExportDataCsv(1, 2, 0));
    EXPECT_EQ("追加書き込みを行いますか？(y/n)", win::testing::MessageBoxes().back().text);
    EXPECT_EQ(once + once, ReadFileBytes(chosen + ".csv")) << "appended, header and all";

    win::testing::AnswerNextFileDialog(true, { chosen + ".csv" });
    win::testing::AnswerNextMessageBox(IDNO);
    m_app.ExportDataCsv(0, 0, 0);
    EXPECT_EQ(Text(false, 0, 0), ReadFileBytes(chosen + ".csv")) << "replaced";

    win::testing::AnswerNextFileDialog(false);
    EXPECT_FALSE(m_app.ExportDataCsv(0, 1, 0));
}
