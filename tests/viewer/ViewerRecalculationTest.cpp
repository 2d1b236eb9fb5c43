// The recalculation of the expression channels over the loaded records: the
// variables every record gets, the progress, the results written back, and
// what an error or the save question leaves behind.

#include "ViewerFixture.h"

#include "calc/CCalc.h"
#include "ui/controls/CProgressDlg.h"
#include "viewer/CViewerFrame.h"
#include "win/controls/CProgressCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

#include <functional>
#include <map>
#include <memory>

namespace {

using namespace viewer_fixture;

// What a fake calculator saw of one record: the variables in the order they
// were set, and the progress bar's position meanwhile.
struct Evaluation {
    std::vector<std::pair<std::string, double>> variables;
    int progress = -1;
    int progressUpper = -1;

    double Value(const char* name) const
    {
        for (const auto& [variable, value] : variables)
            if (variable == name)
                return value;
        return -12345;
    }
};

class RecordingCalc : public CCalc {
public:
    explicit RecordingCalc(std::vector<Evaluation>& evaluations)
        : m_evaluations(evaluations)
    {
    }
    void SetVariable(const std::string& name, double value) override { m_pending.variables.emplace_back(name, value); }
    int Evaluate(CGetBuffer*, int, int, DWORD, DWORD, BOOL) override
    {
        if (win::CDialog* progress = win::testing::FindShownDialog(IDD_PROGRESS)) {
            auto& bar = dynamic_cast<win::CProgressCtrl&>(*progress->GetDlgItem(IDC_PROGRESS_BAR));
            int lower = 0;
            bar.GetRange(lower, m_pending.progressUpper);
            m_pending.progress = bar.GetPos();
        }
        m_evaluations.push_back(std::move(m_pending));
        m_pending = Evaluation();
        return 0;
    }

private:
    std::vector<Evaluation>& m_evaluations;
    Evaluation m_pending;
};

// The viewer whose calculator a test may replace.
class CalcApp : public CViewerApp {
public:
    std::function<std::unique_ptr<CCalc>()> makeCalc;

    std::unique_ptr<CCalc> CreateCalc() override { return makeCalc ? makeCalc() : CViewerApp::CreateCalc(); }
};

class ViewerRecalculation : public ViewerFixtureOf<CalcApp> {
protected:
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }

    void Open(const Recording& recording)
    {
        Record(DataPath("calc.SBD"), recording);
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("calc.SBD").c_str()));
        m_boxes = win::testing::MessageBoxes().size();
    }
    // The question answered with go, then the save question with save.
    void Recalculate(int go = IDOK, int save = IDNO)
    {
        win::testing::AnswerNextMessageBox(go);
        win::testing::AnswerNextMessageBox(save);
        Frame()->SendMessage(WM_COMMAND, CViewerFrame::kRecalculateCommand);
    }
    // The value of the first calculation channel in record i.
    double Calculated(INT64 i, int measured = 2) { return Store().GetValue(i, measured); }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : NewMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(ViewerRecalculation, EveryRecordGetsItsVariablesInOrderAndTheProgressStepsEveryTenth)
{
    std::vector<Evaluation> seen;
    m_app.makeCalc = [&seen] { return std::make_unique<RecordingCalc>(seen); };
    // Records 1.5 s apart, then one 0.75 s later.
    Open(Recording().Start(kMay1).Records(25).Step(1500).Interval(500).Calculated(1).Formulas({ "CH1=@1" }));
    Recalculate();

    ASSERT_EQ(25u, seen.size());
    const std::vector<std::string> order { "INTERVAL", "SAVE_INTERVAL", "FILE_SAVEING", "FILE_SAVING", "POINT",
        "SAVEPOINT", "SAMPLING_TYPE", "TIME", "SAVETIME", "TIME_M", "SAVETIME_M" };
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        const Evaluation& e = seen[i];
        std::vector<std::string> names;
        for (const auto& variable : e.variables)
            names.push_back(variable.first);
        EXPECT_EQ(order, names);
        const double elapsedMs = 1500.0 * static_cast<double>(i);
        EXPECT_EQ(500, e.Value("INTERVAL"));
        EXPECT_EQ(i == 0 ? 0 : 1500, e.Value("SAVE_INTERVAL"));
        EXPECT_EQ(1, e.Value("FILE_SAVEING"));
        EXPECT_EQ(1, e.Value("FILE_SAVING"));
        EXPECT_EQ(static_cast<double>(i + 1), e.Value("POINT"));
        EXPECT_EQ(static_cast<double>(i + 1), e.Value("SAVEPOINT"));
        EXPECT_EQ(0, e.Value("SAMPLING_TYPE"));
        EXPECT_EQ(static_cast<double>(static_cast<long long>(elapsedMs) / 1000), e.Value("TIME"));
        EXPECT_EQ(e.Value("TIME"), e.Value("SAVETIME"));
        EXPECT_EQ(elapsedMs, e.Value("TIME_M"));
        EXPECT_EQ(elapsedMs, e.Value("SAVETIME_M"));
        EXPECT_EQ(2, e.progressUpper) << "a step every tenth record";
        EXPECT_EQ(static_cast<int>(i / 10), e.progress);
    }
    EXPECT_EQ(1.0, seen[1].Value("TIME")) << "1.5 s truncates to whole seconds";
    EXPECT_EQ(nullptr, win::testing::FindShownDialog(IDD_PROGRESS)) << "the progress closes at the end";
    EXPECT_EQ((std::vector<std::string> { "保持している演算結果を破棄し、再度計算しますか？", "演算結果をファイルに保存しますか？" }),
        BoxTexts());
}

TEST_F(ViewerRecalculation, TheRealCalculatorRecomputesTheChannelFromItsTag)
{
    Open(Recording().Start(kMay1).Records(25).Tags({ "FLOW" }).Calculated(1).Formulas({ "CH1 = FLOW * 2" }));
    ASSERT_EQ(-1, Calculated(3));
    Recalculate(IDOK, IDNO);
    for (INT64 i = 0; i < 25; ++i)
        EXPECT_EQ(20.0 * static_cast<double>(i), Calculated(i)) << i;
    EXPECT_TRUE(Store().IsModified()) << "No keeps the results in memory only";
    CZmDataFile file;
    ASSERT_TRUE(file.Open(DataPath("calc.SBD"), CZmDataFile::kModeRead));
    CGetBuffer scan(ScanChannelsOf(file.GetChannelList()));
    ASSERT_GT(file.ReadRecord(3, scan), 0);
    EXPECT_EQ(-1, scan.GetChannelValue(2)) << "the file keeps its old results";
}

TEST_F(ViewerRecalculation, SavingWritesTheResultsToTheFileAndClearsTheMark)
{
    Open(Recording().Start(kMay1).Records(12).Calculated(1).Formulas({ "CH1=@2+POINT" }));
    Recalculate(IDOK, IDYES);
    EXPECT_FALSE(Store().IsModified());
    CZmDataFile file;
    ASSERT_TRUE(file.Open(DataPath("calc.SBD"), CZmDataFile::kModeRead));
    CGetBuffer scan(ScanChannelsOf(file.GetChannelList()));
    ASSERT_GT(file.ReadRecord(11, scan), 0);
    EXPECT_EQ(111 + 12, scan.GetChannelValue(2));
    EXPECT_TRUE(win::FileExists(DataPath("Backup/calc-1.SBD"))) << "the file it replaced is kept";
}

TEST_F(ViewerRecalculation, AnErrorStopsAtItsRecordWithTheStatementAndSavesNothing)
{
    Open(Recording().Start(kMay1).Records(25).Calculated(1).Formulas(
        { "CH1=@1*2", "IF POINT==5 THEN", "GOTO NOWHERE", "ENDIF" }));
    const std::string before = ReadFileBytes(DataPath("calc.SBD"));
    win::testing::AnswerNextMessageBox(IDOK);
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kRecalculateCommand);

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(2u, boxes.size()) << "the question and the error, no save question";
    EXPECT_EQ("演算式にエラーがあります(GOTO NOWHERE)", boxes[1].text);
    EXPECT_EQ("エラー", boxes[1].caption);
    EXPECT_EQ(60, Calculated(3)) << "records before the error stay rewritten";
    EXPECT_EQ(-1, Calculated(4)) << "from the failing record on nothing changes";
    EXPECT_EQ(-1, Calculated(24));
    EXPECT_EQ(before, ReadFileBytes(DataPath("calc.SBD")));
    EXPECT_EQ(nullptr, win::testing::FindShownDialog(IDD_PROGRESS));
}

TEST_F(ViewerRecalculation, AProgramThatDoesNotCompileTouchesNoRecord)
{
    Open(Recording().Start(kMay1).Records(5).Calculated(1).Formulas({ "CH1=\"open" }));
    win::testing::AnswerNextMessageBox(IDOK);
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kRecalculateCommand);
    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("演算式にエラーがあります(CH1=\"open)", boxes[1].text);
    EXPECT_FALSE(Store().IsModified());
    EXPECT_EQ(-1, Calculated(0));
}

TEST_F(ViewerRecalculation, NothingRunsWithoutCalculationChannelsOrWhenCancelled)
{
    int made = 0;
    m_app.makeCalc = [&made] {
        ++made;
        return std::make_unique<CCalc>();
    };
    Open(Recording().Start(kMay1).Records(5));
    Frame()->SendMessage(WM_COMMAND, CViewerFrame::kRecalculateCommand);
    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("演算チャネルが登録されていません。演算処理は実行されません。", boxes[0].text);
    EXPECT_EQ("警告", boxes[0].caption);

    Open(Recording().Start(kMay1).Records(5).Calculated(1).Formulas({ "CH1=@1" }));
    Recalculate(IDCANCEL);
    ASSERT_EQ(1u, NewMessageBoxes().size()) << "Cancel, Cancel the default";
    EXPECT_EQ(UINT(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), NewMessageBoxes()[0].type);
    EXPECT_EQ(0, made);
    EXPECT_FALSE(Store().IsModified());
    EXPECT_EQ(-1, Calculated(0));
}

} // namespace
