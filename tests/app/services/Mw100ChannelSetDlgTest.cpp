// The channel setting dialog of a condition whose instrument is an MW100 unit.

#include "app/services/CChannelSetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100CalcRangeSetDlg.h"
#include "drivers/mw100/CMw100RangeSetDlg.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100TestHost.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

// One MW100 unit with a ten-channel module and two computation channels.
class Mw100ChannelSetDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        driver = new CMw100;
        loggers.AddLogger(driver);
        driver->SetModuleType(0, Mw100Models::kUniversalM10);
        driver->SetCalcChannelMax(2);
        loggers.FillConditionChannels(condition, false);
    }

    zmotest::Mw100TestHost host;
    CAllLogger loggers;
    CMw100* driver = nullptr;
    CConditionInfoAll condition;
};

TEST_F(Mw100ChannelSetDialog, HostsThePageOfTheChannelsKindAndOkStoresIt)
{
    struct Case {
        int channel;
        UINT page;
        INT_PTR button;
    };
    const int math = driver->GetChannelMax();
    for (const Case& c : { Case { 0, IDD_MW100_RANGE_PAGE, IDOK }, Case { math, IDD_MW100_CALC_PAGE, IDOK },
             Case { 1, IDD_MW100_RANGE_PAGE, IDCANCEL } }) {
        SCOPED_TRACE(c.channel);
        CRangeInfo& record = *driver->GetRangeInfo(c.channel);
        record.AlarmType[0] = 0;
        UINT shown = 0;
        int chosenKind = -1;
        CChannelSetDlg dialog(c.channel, &condition, &loggers);
        win::testing::ScriptNextDialog([&](win::CDialog& opened) {
            CChannelSetChildDialog* page = dialog.GetPage();
            ASSERT_NE(page, nullptr);
            shown = page->GetTemplate().id;
            win::testing::ChooseComboItem(*page, IDC_MW100_ALARM_TYPE, 1);
            chosenKind = static_cast<int>(
                static_cast<win::CComboBox*>(page->GetDlgItem(IDC_MW100_ALARM_TYPE))->GetItemData(1));
            win::testing::SetText(*page, IDC_MW100_ALARM_VALUE, "1");
            win::testing::Click(opened, static_cast<int>(c.button));
        });
        EXPECT_EQ(dialog.DoModal(), c.button);
        EXPECT_EQ(shown, c.page);
        EXPECT_EQ(dialog.GetPage()->GetSafeHwnd(), nullptr) << "the driver destroyed its page";
        const CDispChannelInfo& channel = *condition.GetChannel(c.channel);
        if (c.button == IDCANCEL) {
            EXPECT_EQ(record.AlarmType[0], 0);
            EXPECT_EQ(channel.AlarmKind[0], 0);
            continue;
        }
        ASSERT_GT(chosenKind, 0);
        EXPECT_EQ(record.AlarmType[0], chosenKind) << "stored into the driver by its page";
        EXPECT_DOUBLE_EQ(record.GetAlarmValue(0), 1.0);
        EXPECT_EQ(channel.AlarmKind[0], chosenKind) << "and taken into the condition";
    }
}

} // namespace
