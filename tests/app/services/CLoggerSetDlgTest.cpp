#include "app/services/CLoggerSetDlg.h"

#include "ConditionDialogFixture.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"

#include <functional>
#include <string>

namespace {

using condition_fixture::g_drivers;
using condition_fixture::MakeLogger;

class ListConditionDialog : public condition_fixture::ConditionFiles {
protected:
    void SetUp() override
    {
        ConditionFiles::SetUp();
        app.RegisterDeviceType(17, "SMARTDAC+ old", &MakeLogger<17>);
        app.RegisterDeviceType(15, "UT", &MakeLogger<15>);
    }

    // Unless the script ends the dialog (closes), it is cancelled after it.
    INT_PTR Run(const std::string& name, const std::function<void(CLoggerSetDlg&)>& script, bool closes = false)
    {
        CLoggerSetDlg dialog(name);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& condition = static_cast<CLoggerSetDlg&>(shown);
            script(condition);
            if (!closes)
                win::testing::Click(condition, IDCANCEL);
        });
        return dialog.DoModal();
    }

    static win::CListBox& List(CLoggerSetDlg& shown)
    {
        return dynamic_cast<win::CListBox&>(*shown.GetDlgItem(IDC_LOGGER_LIST));
    }
};

TEST_F(ListConditionDialog, EachDeviceTypeButOldSmartDaqGetsAnAddButtonAndTheListShowsTheInstruments)
{
    WriteCondition("Two", { 3, 4 }, 0);
    Run("Two", [](CLoggerSetDlg& shown) {
        EXPECT_EQ(win::testing::GetText(shown, IDC_LOGGER_ADD_FIRST), "SMARTDAC+ 追加");
        EXPECT_EQ(win::testing::GetText(shown, IDC_LOGGER_ADD_FIRST + 1), "UT 追加");
        EXPECT_TRUE(shown.GetDlgItem(IDC_LOGGER_ADD_FIRST + 1)->IsWindowVisible());
        for (int i = 2; i < CLoggerSetDlg::kAddButtons; ++i)
            EXPECT_FALSE(shown.GetDlgItem(CLoggerSetDlg::AddButtonId(i))->IsWindowVisible()) << i;
        EXPECT_FALSE(shown.GetDlgItem(IDC_LOGGER_OPTION)->IsWindowVisible());
        win::CListBox& list = List(shown);
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetText(1), " 1:GM10         127.0.0.1");
        EXPECT_EQ(list.GetCurSel(), 0);
        EXPECT_EQ(win::testing::GetText(shown, IDC_LOGGER_TOTAL), "7");
        auto& button = dynamic_cast<CCustomXpButton&>(*shown.GetDlgItem(IDC_LOGGER_CHANNELS));
        EXPECT_EQ(button.GetTextColor(), CLoggerSetDlg::kChannelButtonText);
        EXPECT_EQ(button.GetLogFont().lfHeight, 14);
    });
}

TEST_F(ListConditionDialog, EveryFamilyOfTheInstrumentBuildHasAnAddButtonThatAddsItsUnit)
{
    const int further[] = { 6, 9, 10, 11, 12, 13 };
    for (int kind : further)
        app.RegisterDeviceType(kind, "K" + std::to_string(kind), nullptr);
    app.RegisterDeviceType(16, "MP", &MakeLogger<16>);
    WriteCondition("One", { 2 }, 0);
    int added = 0;
    Run("One", [&](CLoggerSetDlg& shown) {
        ASSERT_EQ(shown.DeviceTypes().size(), 9U);
        const int last = CLoggerSetDlg::AddButtonId(8);
        EXPECT_EQ(win::testing::GetText(shown, CLoggerSetDlg::AddButtonId(7)), "K13 追加");
        EXPECT_EQ(win::testing::GetText(shown, last), "MP 追加");
        EXPECT_TRUE(shown.GetDlgItem(last)->IsWindowVisible());
        win::testing::Click(shown, last);
        added = shown.Loggers().GetCount() == 2 ? shown.Loggers().GetLoggerKind(1) : 0;
    });
    EXPECT_EQ(added, 16);
}

TEST_F(ListConditionDialog, AddingStopsAtAHundredInstrumentsAndAtASecondUtSeries)
{
    WriteCondition("Full", std::vector<int>(100, 1), 0);
    int count = 0;
    Run("Full", [&](CLoggerSetDlg& shown) {
        win::testing::SetText(shown, IDC_LOGGER_NAME, "Full");
        win::testing::Click(shown, IDC_LOGGER_ADD_FIRST);
        count = shown.Loggers().GetCount();
    });
    EXPECT_EQ(count, 100);
    EXPECT_TRUE(win::testing::MessageBoxes().empty());

    WriteCondition("One", { 2 }, 0);
    Run("One", [&](CLoggerSetDlg& shown) {
        win::testing::Click(shown, IDC_LOGGER_ADD_FIRST + 1);
        win::testing::Click(shown, IDC_LOGGER_ADD_FIRST + 1);
        count = shown.Loggers().GetCount();
        EXPECT_EQ(List(shown).GetCurSel(), 1);
        EXPECT_EQ(shown.Loggers().GetLoggerKind(1), 15);
    });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(dialogtest::BoxTexts(), std::vector<std::string> { "UTSeriesは、1つしか登録できません。" });
}

TEST_F(ListConditionDialog, DeletingTheMiddleInstrumentRemovesExactlyItsChannels)
{
    WriteCondition("Three", { 2, 3, 4 }, 1);
    std::vector<std::string> titles;
    int selected = -1;
    Run("Three", [&](CLoggerSetDlg& shown) {
        win::testing::ChooseListItem(shown, IDC_LOGGER_LIST, 1);
        win::testing::AnswerNextMessageBox(IDYES);
        win::testing::Click(shown, IDC_LOGGER_DELETE);
        titles = Titles(shown.Condition());
        selected = List(shown).GetCurSel();
        EXPECT_EQ(win::testing::GetText(shown, IDC_LOGGER_TOTAL), "6");
        EXPECT_EQ(shown.Condition().GetCondition()->RecorderMax, 2);
    });
    EXPECT_EQ(titles, (std::vector<std::string> { "m1", "m2", "m6", "m7", "m8", "m9", "c1" }));
    EXPECT_EQ(selected, 1);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(
        win::testing::MessageBoxes()[0].text, "\" 1:GM10\" の測定器情報を削除します。\n\nよろしいですか？（Y/N)\n");
    EXPECT_EQ(win::testing::MessageBoxes()[0].type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
}

TEST_F(ListConditionDialog, AnsweringNoOrNoSelectionDeletesNothing)
{
    WriteCondition("Two", { 2, 3 }, 0);
    int count = 0;
    Run("Two", [&](CLoggerSetDlg& shown) {
        win::testing::AnswerNextMessageBox(IDNO);
        win::testing::Click(shown, IDC_LOGGER_DELETE);
        List(shown).SetCurSel(-1);
        win::testing::Click(shown, IDC_LOGGER_DELETE);
        win::testing::Click(shown, IDC_LOGGER_EDIT);
        count = shown.Loggers().GetCount();
    });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(dialogtest::BoxTexts(),
        (std::vector<std::string> { "\" 0:GM10\" の測定器情報を削除します。\n\nよろしいですか？（Y/N)\n",
            "測定器を選択してください。\n", "測定器を選択してください。\n" }));
}

TEST_F(ListConditionDialog, TheOldSmartDaqKindIsEditedAsTheNewOneAndSavedSo)
{
    WriteCondition("Old", { 3 }, 0, { 17 });
    std::vector<int> kinds;
    EXPECT_EQ(Run(
                  "Old",
                  [&](CLoggerSetDlg& shown) {
                      kinds = shown.Condition().GetCondition()->RecorderType;
                      win::testing::Click(shown, IDOK);
                  },
                  true),
        IDOK);
    EXPECT_EQ(kinds, std::vector<int> { 18 });
    CConditionInfoAll stored;
    stored.SetFolder(Folder());
    ASSERT_TRUE(stored.Load("Old", false, nullptr));
    EXPECT_EQ(stored.GetCondition()->RecorderType, std::vector<int> { 18 });
}

TEST_F(ListConditionDialog, EditingTheSelectedInstrumentMovesTheLaterInstrumentsChannels)
{
    WriteCondition("Two", { 2, 2 }, 0);
    g_drivers.channelsAfterDialog = 3;
    std::vector<std::string> titles;
    Run("Two", [&](CLoggerSetDlg& shown) {
        win::testing::ChooseListItem(shown, IDC_LOGGER_LIST, 0);
        win::testing::Click(shown, IDC_LOGGER_EDIT);
        titles = Titles(shown.Condition());
        EXPECT_EQ(win::testing::GetText(shown, IDC_LOGGER_TOTAL), "5");
    });
    EXPECT_EQ(titles, (std::vector<std::string> { "m1", "m2", "", "m3", "m4" }));
}

} // namespace

namespace {

TEST_F(ListConditionDialog, AnEditThatWouldPassTheChannelLimitMovesNoChannel)
{
    WriteCondition("Two", { 2, 2 }, 1);
    g_drivers.channelsAfterDialog = CConditionInfoAll::kMaxChannels;
    std::vector<std::string> titles;
    int measured = 0;
    Run("Two", [&](CLoggerSetDlg& shown) {
        win::testing::ChooseListItem(shown, IDC_LOGGER_LIST, 0);
        win::testing::Click(shown, IDC_LOGGER_EDIT);
        titles = Titles(shown.Condition());
        measured = shown.Condition().GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    });
    EXPECT_EQ(4, measured);
    EXPECT_EQ(titles, (std::vector<std::string> { "m1", "m2", "m3", "m4", "c1" }));
}

} // namespace
