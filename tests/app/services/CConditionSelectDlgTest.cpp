#include "app/services/CConditionSelectDlg.h"

#include "ConditionDialogFixture.h"
#include "app/shared/CConditionOneSelectDlg.h"
#include "app/services/CLoggerSingleSetDlg.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"

#include <functional>

namespace {

class ConditionSelection : public condition_fixture::ConditionFiles {
protected:
    void Run(const std::function<void(CConditionSelectDlg&)>& script)
    {
        CConditionSelectDlg dialog;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& selection = static_cast<CConditionSelectDlg&>(shown);
            script(selection);
            if (selection.GetSafeHwnd() != nullptr && selection.IsModal())
                win::testing::Click(selection, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }

    static win::CListBox& List(CConditionSelectDlg& shown)
    {
        return dynamic_cast<win::CListBox&>(*shown.GetDlgItem(IDC_CONDITION_SELECT_LIST));
    }

    static void Select(CConditionSelectDlg& shown, const std::string& name)
    {
        win::CListBox& list = List(shown);
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetText(i) == name)
                win::testing::ChooseListItem(shown, IDC_CONDITION_SELECT_LIST, i);
    }

    static std::string Selected(CConditionSelectDlg& shown)
    {
        win::CListBox& list = List(shown);
        return list.GetCurSel() < 0 ? std::string() : list.GetText(list.GetCurSel());
    }
};

TEST_F(ConditionSelection, CopiesTakeNumberedNamesWithTheirInstrumentAndLayoutFiles)
{
    WriteCondition("A", { 3 }, 0);
    WriteFileBytes(PathOf("A.dpg"), "dpg");
    WriteFileBytes(PathOf("A.dpe"), "dpe");
    std::vector<std::string> selected;
    Run([&](CConditionSelectDlg& shown) {
        for (const char* source : { "A", "A", "コピー ～ A" }) {
            Select(shown, source);
            win::testing::Click(shown, IDC_CONDITION_SELECT_COPY);
            selected.push_back(Selected(shown));
        }
    });
    EXPECT_EQ(selected, (std::vector<std::string> { "コピー ～ A", "コピー (2) ～ A", "コピー ～ コピー ～ A" }));
    for (const std::string& copy : selected) {
        EXPECT_TRUE(Exists(copy + ".chn")) << copy;
        EXPECT_TRUE(Exists(copy + "_01.lif")) << copy;
        EXPECT_EQ(ReadText(copy + ".dpe"), "dpe");
        EXPECT_EQ(ReadText(copy + ".dpg"), "dpg");
        CConditionInfoAll copied;
        copied.SetFolder(Folder());
        ASSERT_TRUE(copied.Load(copy, false, nullptr));
        EXPECT_EQ(copied.GetCondition()->Title, copy);
        EXPECT_EQ(Titles(copied), (std::vector<std::string> { "m1", "m2", "m3" }));
    }
}

TEST_F(ConditionSelection, ACopyOfAConditionThatDoesNotLoadWritesNothing)
{
    WriteFileBytes(PathOf("Broken.chn"), "[1.基本条件]\r\nChannelMax=-5\r\n");
    Run([&](CConditionSelectDlg& shown) {
        Select(shown, "Broken");
        win::testing::Click(shown, IDC_CONDITION_SELECT_COPY);
        EXPECT_EQ(shown.Names(), std::vector<std::string> { "Broken" });
    });
    EXPECT_FALSE(Exists("コピー ～ Broken.chn"));
}

TEST_F(ConditionSelection, DeletingAsksAndLeavesTheDpeLayout)
{
    WriteCondition("A", { 3 }, 0);
    WriteCondition("B", { 3 }, 0);
    WriteFileBytes(PathOf("A.dpg"), "dpg");
    WriteFileBytes(PathOf("A.dpe"), "dpe");
    WriteFileBytes(PathOf("A_07.lif"), "x");
    Run([&](CConditionSelectDlg& shown) {
        Select(shown, "A");
        win::testing::AnswerNextMessageBox(IDNO);
        win::testing::Click(shown, IDC_CONDITION_SELECT_DELETE);
        EXPECT_TRUE(Exists("A.chn"));
        win::testing::AnswerNextMessageBox(IDYES);
        win::testing::Click(shown, IDC_CONDITION_SELECT_DELETE);
        EXPECT_EQ(shown.Names(), std::vector<std::string> { "B" });
        EXPECT_EQ(List(shown).GetCurSel(), -1);
    });
    EXPECT_EQ(dialogtest::BoxTexts(),
        (std::vector<std::string> { "A を削除します。よろしいですか？", "A を削除します。よろしいですか？" }));
    EXPECT_FALSE(Exists("A.chn"));
    EXPECT_FALSE(Exists("A.dpg"));
    EXPECT_FALSE(Exists("A_01.lif"));
    EXPECT_FALSE(Exists("A_07.lif"));
    EXPECT_TRUE(Exists("A.dpe"));
    EXPECT_TRUE(Exists("B.chn"));
}

TEST_F(ConditionSelection, WithOneConditionAndNoSelectionSettingOpensIt)
{
    WriteCondition("Only", { 3 }, 0);
    std::string opened;
    Run([&](CConditionSelectDlg& shown) {
        List(shown).SetCurSel(-1);
        win::testing::ScriptNextDialog([&](win::CDialog& condition) {
            opened = static_cast<CLoggerDlg&>(condition).GetConditionName();
            win::testing::Click(condition, IDCANCEL);
        });
        win::testing::Click(shown, IDC_CONDITION_SELECT_EDIT);
    });
    EXPECT_EQ(opened, "Only");

    WriteCondition("Second", { 3 }, 0);
    win::testing::Reset();
    Run([&](CConditionSelectDlg& shown) {
        List(shown).SetCurSel(-1);
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::Click(shown, IDC_CONDITION_SELECT_EDIT);
    });
    EXPECT_EQ(dialogtest::BoxTexts(), std::vector<std::string> { "計測条件を選択してください。" });
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no condition dialog opened";
}

TEST_F(ConditionSelection, AddingMakesANewConditionThatIsSelectedAfterwards)
{
    std::string selected;
    Run([&](CConditionSelectDlg& shown) {
        win::testing::ScriptNextDialog([&](win::CDialog& condition) {
            EXPECT_EQ(condition.GetWindowText(), "測定条件設定");
            win::testing::SetText(condition, IDC_LOGGER_NAME, "Fresh");
            win::testing::Click(condition, IDOK);
        });
        win::testing::Click(shown, IDC_CONDITION_SELECT_ADD);
        selected = Selected(shown);
    });
    EXPECT_EQ(selected, "Fresh");
    EXPECT_TRUE(Exists("Fresh.chn"));
    EXPECT_TRUE(Exists("Fresh_01.lif"));
}

TEST_F(ConditionSelection, OpenedWhileMeasuringTheConditionIsInUseAndNothingChanges)
{
    WriteCondition("Run", { 3 }, 0);
    app.SetMeasuring(TRUE);
    bool okEnabled = true;
    Run([&](CConditionSelectDlg& shown) {
        for (int id : { IDC_CONDITION_SELECT_ADD, IDC_CONDITION_SELECT_COPY, IDC_CONDITION_SELECT_DELETE })
            EXPECT_FALSE(shown.GetDlgItem(id)->IsWindowVisible()) << id;
        EXPECT_TRUE(shown.GetDlgItem(IDC_CONDITION_SELECT_EDIT)->IsWindowVisible());
        EXPECT_FALSE(shown.GetDlgItem(IDC_CONDITION_SELECT_PRINT)->IsWindowVisible());
        win::testing::ScriptNextDialog([&](win::CDialog& condition) {
            okEnabled = condition.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
            win::testing::SetText(condition, IDC_LOGGER_NAME, "Other");
            win::testing::Click(condition, IDOK);
            win::testing::Click(condition, IDCANCEL);
        });
        win::testing::Click(shown, IDC_CONDITION_SELECT_EDIT);
    });
    EXPECT_TRUE(app.IsConditionInUse());
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(Exists("Other.chn"));

    app.SetMeasuring(FALSE);
    Run([](CConditionSelectDlg&) {});
    EXPECT_FALSE(app.IsConditionInUse());
}

TEST_F(ConditionSelection, TheOneSelectionPicksAnEntryEqualWithoutCaseAndChooseConditionAnswers)
{
    const std::vector<std::string> names { "alpha", "Beta", "gamma" };
    CConditionOneSelectDlg dialog(&names, "BETA", nullptr);
    int shownSelection = -1;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        shownSelection = dynamic_cast<win::CComboBox&>(*shown.GetDlgItem(IDC_CONDITION_ONE_SELECT_COMBO)).GetCurSel();
        EXPECT_EQ(win::testing::GetText(shown, IDC_CONDITION_ONE_SELECT_PROMPT), "");
        win::testing::ChooseComboItem(shown, IDC_CONDITION_ONE_SELECT_COMBO, 2);
        win::testing::Click(shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownSelection, 1);
    EXPECT_EQ(dialog.GetSelectedIndex(), 2);

    EXPECT_EQ(app.ChooseCondition({ "only" }, "only"), 0);
    EXPECT_TRUE(win::testing::Unanswered().empty());
    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDCANCEL); });
    EXPECT_EQ(app.ChooseCondition(names, "gamma"), -1);
    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDOK); });
    EXPECT_EQ(app.ChooseCondition(names, "GAMMA"), 2);
}

TEST_F(ConditionSelection, TheSingleVariantIsMadeUnderTheSingleInstrumentOption)
{
    CLoggerDlg* dialog = app.CreateConditionDialog("x");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<CLoggerSingleSetDlg*>(dialog), nullptr);
    EXPECT_EQ(dialog->GetConditionName(), "x");
    app.DeleteObject(dialog);
}

} // namespace
