#include "objects/mollier/CMolObjBasSetDlg.h"

#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using win::testing::Click;
using win::testing::GetText;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

using SetDlgDialog = CMolObjBasSetDlg;

class MolBasePoint : public ::testing::Test {
protected:
    MolBasePoint() { win::testing::Reset(); }

    INT_PTR Run(int index, const std::function<void(SetDlgDialog&)>& script)
    {
        SetDlgDialog dialog(index, points);
        const INT_PTR result = dialogtest::RunScripted(dialog, script);
        dialog.GetRecord(record);
        return result;
    }

    std::vector<MolBaseInfo> points { { 0.125, -40.5, 1 } };
    MolBaseInfo record;
};

TEST_F(MolBasePoint, OpensOnThePointOrOnZerosAndAThrottlingPointHasNoTemperature)
{
    ASSERT_EQ(IDCANCEL, Run(-1, [](SetDlgDialog& dialog) {
        EXPECT_EQ("基準点設定", dialog.GetWindowText());
        EXPECT_EQ("0", GetText(dialog, IDC_MOL_BASE_PRESSURE));
        EXPECT_EQ("0", GetText(dialog, IDC_MOL_BASE_TEMPERATURE));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_MOL_POINT_THROTTLING));
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_MOL_BASE_TEMPERATURE));
        SetCheck(dialog, IDC_MOL_POINT_THROTTLING, true);
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_MOL_BASE_TEMPERATURE));
        Click(dialog, IDCANCEL);
    }));
    ASSERT_EQ(IDCANCEL, Run(0, [](SetDlgDialog& dialog) {
        EXPECT_EQ("0.125", GetText(dialog, IDC_MOL_BASE_PRESSURE));
        EXPECT_EQ("-40.5", GetText(dialog, IDC_MOL_BASE_TEMPERATURE));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_MOL_POINT_THROTTLING));
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_MOL_BASE_TEMPERATURE));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(MolBasePoint, OkTakesTheTextsAsNumbersWithoutARangeTest)
{
    ASSERT_EQ(IDOK, Run(0, [](SetDlgDialog& dialog) {
        SetCheck(dialog, IDC_MOL_POINT_THROTTLING, false);
        SetText(dialog, IDC_MOL_BASE_PRESSURE, "abc");
        SetText(dialog, IDC_MOL_BASE_TEMPERATURE, "-99999.5");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, record.P) << "text that is no number";
    EXPECT_EQ(-99999.5, record.T);
    EXPECT_EQ(0, record.H);
}

} // namespace
