#include "app/shared/CFunctionKeySetDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/CPassInputDlg.h"
#include "app/EventCommandInfo.h"
#include "app/services/CVexa95App.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

using win::testing::Click;
using win::testing::ScriptNextDialog;

namespace {

class FunctionKeyDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        app.LoadSettings();
        app.BuildEventCommandTable();
    }

    win::CComboBox* List(win::CDialog& dialog, int key)
    {
        return static_cast<win::CComboBox*>(dialog.GetDlgItem(IDC_FUNCTION_KEY_FIRST + key));
    }

    CVexa95App app;
};

TEST_F(FunctionKeyDialog, ListsTheCommandsWithoutParametersAndStoresTheChoices)
{
    app.Settings().FunctionKeyEvents[2] = "廃止コマンド";
    std::vector<std::string> items;
    std::vector<std::string> shown;
    ScriptNextDialog([&](win::CDialog& dialog) {
        win::CComboBox* first = List(dialog, 0);
        for (int i = 0; i < first->GetCount(); ++i)
            items.push_back(first->GetLBText(i));
        for (int key = 0; key < CFunctionKeySetDlg::kKeyCount; ++key)
            shown.push_back(List(dialog, key)->GetLBText(List(dialog, key)->GetCurSel()));
        win::testing::ChooseComboItem(dialog, IDC_FUNCTION_KEY_FIRST + 0, 1);
        win::testing::ChooseComboItem(dialog, IDC_FUNCTION_KEY_FIRST + 4, 0);
        Click(dialog, IDOK);
    });
    app.OnAppCommand(CVexa95App::kFunctionKeyCommand);

    std::vector<std::string> expected { "なし", "計測開始" };
    for (const EventCommandInfo& entry : app.EventCommandsA())
        if ((entry.ParameterBits & CFunctionKeySetDlg::kParameterBits) == 0)
            expected.push_back(entry.Name);
    EXPECT_EQ(expected, items);
    EXPECT_LT(expected.size(), app.EventCommandsA().size() + 2) << "rows with parameters are left out";
    EXPECT_EQ("なし", shown[2]) << "a name no longer in the table";
    EXPECT_EQ("計測終了", shown[3]);
    EXPECT_EQ("計測開始", shown[4]);
    EXPECT_EQ("計測開始", app.Settings().FunctionKeyEvents[0]);
    EXPECT_EQ("なし", app.Settings().FunctionKeyEvents[4]);
    EXPECT_EQ("なし", app.Settings().FunctionKeyEvents[2]);
    EXPECT_EQ("前ページ", app.Settings().FunctionKeyEvents[5]);
}

TEST_F(FunctionKeyDialog, TheCommandAsksForThePasswordFirst)
{
    app.OperatorLock().SetPassword("pw");
    bool shown = false;
    bool asked = false;
    ScriptNextDialog([&](win::CDialog& password) {
        asked = password.GetDlgItem(IDC_PASS_INPUT_PASSWORD) != nullptr;
        Click(password, IDCANCEL);
    });
    ScriptNextDialog([&](win::CDialog& dialog) {
        shown = true;
        Click(dialog, IDCANCEL);
    });
    app.OnAppCommand(CVexa95App::kFunctionKeyCommand);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(shown) << "no dialog after a refused password";
}

} // namespace
