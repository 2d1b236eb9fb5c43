#include "ui/frame/CMainFrame.h"

#include "acquisition/record/CGetBuffer.h"
#include "model/ScanChannels.h"

#include "TextConvRecords.h"
#include "TextConvTestHost.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CTextConvV4Dlg.h"
#include "win/dialogs/CDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Answers {
    bool numberRow = true;
    bool nameRow = true;
    bool tagRow = true;
    bool elapsed = false;
    std::string thinning;
    std::string name = "out.csv";
};

class TextConversion : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        textconv_fixture::MakeCondition(condition);
        folder = zmotest::TestFolder() + "/csv";
        ASSERT_TRUE(win::CreateFolders(folder));
    }

    void Measuring()
    {
        textconv_fixture::FillStore(condition, store);
        host.Measuring = TRUE;
        host.Condition = &condition;
        host.Store = &store;
    }

    void FromFile()
    {
        host.ChosenFile = zmotest::TestFolder() + "/source.SBD";
        ASSERT_TRUE(textconv_fixture::WriteDataFile(condition, host.ChosenFile));
    }

    void Convert(const Answers& answers)
    {
        win::testing::ScriptNextDialog([this, answers](win::CDialog& dialog) {
            win::testing::SetText(dialog, IDC_TEXT_CONV_FOLDER, folder);
            win::testing::SetText(dialog, IDC_TEXT_CONV_NAME, answers.name);
            win::testing::SetCheck(dialog, IDC_TEXT_CONV_NUMBER_ROW, answers.numberRow);
            win::testing::SetCheck(dialog, IDC_TEXT_CONV_TITLE_ROW, answers.nameRow);
            win::testing::SetCheck(dialog, IDC_TEXT_CONV_TAG_ROW, answers.tagRow);
            win::testing::SetCheck(dialog, IDC_TEXT_CONV_ELAPSED, answers.elapsed);
            if (!answers.thinning.empty()) {
                win::testing::SetCheck(dialog, IDC_TEXT_CONV_THIN, true);
                win::testing::SetText(dialog, IDC_TEXT_CONV_THIN_SECONDS, answers.thinning);
            }
            win::testing::Click(dialog, IDOK);
        });
        if (win::FileExists(folder + "/" + answers.name))
            win::testing::AnswerNextMessageBox(IDYES);
        frame.ConvertToText();
    }

    std::string Output(const std::string& name = "out.csv") const { return ReadFileBytes(folder + "/" + name); }

    TextConvTestHost host;
    CConditionInfoAll condition;
    CDataMem store;
    std::string folder;
    CMainFrame frame;
};

// Both sources give the same file; the elapsed time counts from the first record.
TEST_F(TextConversion, WritesTheGoldenFilesFromBothSources)
{
    const struct {
        bool elapsed;
        const char* thinning;
        const char* golden;
    } cases[] = {
        { false, "", "TextConvDate.csv" },
        { true, "", "TextConvElapsed.csv" },
        { false, "5", "TextConvDateThinned.csv" },
        { true, "5", "TextConvElapsedThinned.csv" },
    };
    Measuring();
    FromFile();
    for (const BOOL measuring : { TRUE, FALSE }) {
        host.Measuring = measuring;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.golden) + (measuring ? " measuring" : " file"));
            Answers answers;
            answers.elapsed = c.elapsed;
            answers.thinning = c.thinning;
            Convert(answers);
            EXPECT_EQ(ReadFileBytes(FixturePath(c.golden)), Output());
        }
    }
    EXPECT_EQ(4, host.Choices);
    EXPECT_EQ(folder, host.Settings().CsvDefaultPath);
    ASSERT_EQ(8u, host.OpenedOutputs.size());
    EXPECT_EQ(folder + "/out.csv", host.OpenedOutputs.back());
    EXPECT_TRUE(win::testing::Unanswered().empty());
}
TEST_F(TextConversion, WhileMeasuringElapsedTimeCountsFromTheOldestRecordHeld)
{
    CGetBuffer scan(ScanChannelsOf(condition));
    ASSERT_EQ(0, store.Init(100, 3, 0, condition.GetChannelList(), scan.GetScanRecordSize()));
    store.SetMaxRecords(5);
    for (int i = 0; i < textconv_fixture::kRecords; ++i) {
        textconv_fixture::FillScan(scan, i);
        store.AppendRecord(scan);
    }
    ASSERT_EQ(7, store.GetFirstIndex());
    host.Measuring = TRUE;
    host.Condition = &condition;
    host.Store = &store;
    Answers answers;
    answers.numberRow = answers.nameRow = answers.tagRow = false;
    answers.elapsed = true;
    Convert(answers);
    const std::string rows = "TIME,\"\x81\x8E\",\"L/min\",\"kPa\"\r\n"
                             "0:0:0.250,5.5,0.875,104.82,\x8A\x4A\x8E\x6E \x8A\x6D\x94\x46,\"Say \"\"hi\"\"\"\r\n"
                             "0:0:1.250,6.5,1.000,105.32\r\n0:0:2.250,7.5,1.125,105.82\r\n"
                             "0:0:3.250,8.5,1.250,106.32\r\n0:0:4.250,9.5,1.375,106.82\r\n";
    const std::string written = Output();
    ASSERT_GE(written.size(), rows.size());
    EXPECT_EQ(rows, written.substr(written.size() - rows.size()));
}

TEST_F(TextConversion, CancelledOrUnreadableSourcesWriteNothing)
{
    // No file chosen, then a chosen file that does not open: no dialog follows.
    frame.ConvertToText();
    host.ChosenFile = zmotest::TestFolder() + "/missing.SBD";
    frame.ConvertToText();
    EXPECT_EQ(2, host.Choices);
    EXPECT_TRUE(win::testing::Unanswered().empty());
    // The dialog cancelled.
    FromFile();
    win::testing::ScriptNextDialog([](win::CDialog& dialog) { win::testing::Click(dialog, IDCANCEL); });
    frame.ConvertToText();
    EXPECT_FALSE(win::FileExists(folder + "/out.csv"));
    EXPECT_TRUE(host.OpenedOutputs.empty());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(TextConversion, OutputFailuresAreShownWithThePath)
{
    Measuring();
    ASSERT_TRUE(win::CreateFolders(folder + "/taken.csv"));
    Answers answers;
    answers.name = "taken.csv";
    Convert(answers);
    ASSERT_FALSE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(
        "指定されたファイルはオープンできません。\n" + folder + "/taken.csv", win::testing::MessageBoxes().back().text);
    EXPECT_TRUE(host.OpenedOutputs.empty());

    host.CloseOutput = true;
    Convert(Answers());
    EXPECT_EQ("ファイルの書き込みに失敗しました。\n" + folder + "/out.csv", win::testing::MessageBoxes().back().text);
}

} // namespace
