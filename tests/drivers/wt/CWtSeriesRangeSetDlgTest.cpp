#include "WtUnitFixture.h"

#include "core/TextUtility.h"
#include "drivers/wt/CWtSeriesRangeSetDlg.h"
#include "support/ChannelPageHost.h"
#include "support/PageInput.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wttest {
namespace {

using zmotest::ChannelPageHost;
using Script = std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>;

using zmotest::ComboOf;
using zmotest::Enabled;
using zmotest::Selected;

class WtChannelPage : public WtUnitTest {
protected:
    void SetUp() override
    {
        WtUnitTest::SetUp();
        win::testing::Reset();
        driver->SetEquipment("WT500");
        driver->SetNumOfItem(4);
        host.relays = { "R1", "R2" };
    }
    CWtSeriesRangeInfo& Channel(int n) { return *static_cast<CWtSeriesRangeInfo*>(driver->GetRangeInfo(n)); }
    INT_PTR Host(int channel, const Script& script)
    {
        ChannelPageHost pageHost(*driver, channel);
        return pageHost.Run(script);
    }
    void SetItem(int n, const char* function, const char* element)
    {
        Channel(n).Function = function;
        Channel(n).Element = element;
    }
};

const int kRangeIds[] = { IDC_WT_PAGE_ELEMENT, IDC_WT_PAGE_ORDER, IDC_WT_PAGE_DECIMALS, IDC_WT_PAGE_MAX,
    IDC_WT_PAGE_MIN, IDC_WT_PAGE_UNIT };

TEST_F(WtChannelPage, ANoneChannelLeavesOnlyTheFunctionListAndStoresTheBareText)
{
    SetItem(0, "NONE", "1");
    const INT_PTR result = Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        EXPECT_EQ(Selected(page, IDC_WT_PAGE_FUNCTION), "None");
        EXPECT_TRUE(Enabled(page, IDC_WT_PAGE_FUNCTION));
        for (int id : kRangeIds)
            EXPECT_FALSE(Enabled(page, id)) << id;
        for (int level = 0; level < kWtPageLevels; ++level) {
            for (int first : { IDC_WT_ALARM_TYPE, IDC_WT_ALARM_VALUE, IDC_WT_ALARM_COLOR, IDC_WT_ALARM_RELAY })
                EXPECT_FALSE(Enabled(page, first + level)) << first + level;
        }
        win::testing::Click(host, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(Channel(0).Mode, "None");
    EXPECT_EQ(Channel(0).Function, "NONE");
}

TEST_F(WtChannelPage, FixedItemModelsLockTheItemButNotTheRangeOrAlarms)
{
    for (const char* model : { "WT110", "WT210", "WT130", "WT230", "WT500" }) {
        SCOPED_TRACE(model);
        driver->SetEquipment(model);
        SetItem(0, "V", "1");
        Channel(0).AlarmType[0] = 1;
        const bool fixed = std::string(model) != "WT500";
        if (!fixed)
            SetItem(0, "URMS", "1");
        Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            for (int id : { IDC_WT_PAGE_FUNCTION, IDC_WT_PAGE_ELEMENT, IDC_WT_PAGE_SEND, IDC_WT_PAGE_RECEIVE })
                EXPECT_EQ(Enabled(page, id), !fixed) << id;
            EXPECT_FALSE(Enabled(page, IDC_WT_PAGE_ORDER));
            for (int id : { IDC_WT_PAGE_DECIMALS, IDC_WT_PAGE_MAX, IDC_WT_PAGE_MIN, IDC_WT_PAGE_UNIT, IDC_WT_ALARM_TYPE,
                     IDC_WT_ALARM_VALUE, IDC_WT_ALARM_RELAY })
                EXPECT_TRUE(Enabled(page, id)) << id;
            win::testing::Click(host, IDCANCEL);
        });
    }
}

TEST_F(WtChannelPage, AFunctionWithoutElementClearsTheElementAndItsPartOfTheText)
{
    SetItem(1, "URMS", "1");
    Channel(1).Unit = "old";
    const std::string element = driver->GetElementText("1");
    ASSERT_FALSE(element.empty());
    const INT_PTR result = Host(1, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        EXPECT_EQ(Selected(page, IDC_WT_PAGE_FUNCTION), "Urms");
        EXPECT_EQ(Selected(page, IDC_WT_PAGE_ELEMENT), element);
        zmotest::Choose(page, IDC_WT_PAGE_FUNCTION, "Eta1");
        EXPECT_FALSE(Enabled(page, IDC_WT_PAGE_ELEMENT));
        EXPECT_EQ(Selected(page, IDC_WT_PAGE_ELEMENT), "");
        EXPECT_EQ(win::testing::GetText(page, IDC_WT_PAGE_UNIT), "%") << "the function's unit";
        win::testing::Click(host, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(Channel(1).Function, "ETA1");
    EXPECT_EQ(Channel(1).Element, "");
    EXPECT_EQ(Channel(1).Mode, "Eta1");
    EXPECT_EQ(Channel(1).Unit, "%");
}

TEST_F(WtChannelPage, DecimalsRewriteTheRangeAndAlarmValues)
{
    CWtSeriesRangeInfo& record = Channel(0);
    SetItem(0, "URMS", "1");
    record.SetRangeDecimals(-1);
    record.WtRangeMax = 150;
    record.WtRangeMin = -2;
    for (int level = 0; level < kWtPageLevels; ++level) {
        record.AlarmType[level] = 1;
        record.SetAlarmValue(level, 10 + level);
    }
    std::string shownDecimals;
    std::vector<std::string> rewritten;
    Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        shownDecimals = win::testing::GetText(page, IDC_WT_PAGE_DECIMALS);
        zmotest::TypeAndLeave(host, page, IDC_WT_PAGE_DECIMALS, "3", IDC_WT_PAGE_MAX);
        for (int id : { IDC_WT_PAGE_MAX, IDC_WT_PAGE_MIN, IDC_WT_ALARM_VALUE, IDC_WT_ALARM_VALUE + 3 })
            rewritten.push_back(win::testing::GetText(page, id));
        zmotest::TypeAndLeave(host, page, IDC_WT_PAGE_DECIMALS, "40", IDC_WT_PAGE_MAX);
        rewritten.push_back(win::testing::GetText(page, IDC_WT_PAGE_MAX));
        zmotest::TypeAndLeave(host, page, IDC_WT_PAGE_MIN, "abc", IDC_WT_PAGE_MAX);
        rewritten.push_back(win::testing::GetText(page, IDC_WT_PAGE_MIN));
        win::testing::Click(host, IDOK);
    });
    EXPECT_EQ(shownDecimals, "0");
    EXPECT_EQ(rewritten,
        (std::vector<std::string> {
            "150.000", "-2.000", "10.000", "13.000", "150.000000000000000", "0.000000000000000" }));
    EXPECT_EQ(record.GetRangeDecimals(), 15) << "at most the channels' decimals";
    EXPECT_EQ(record.WtRangeMax, 150.0);
    EXPECT_EQ(record.WtRangeMin, 0.0);
}

TEST_F(WtChannelPage, AlarmRowsFollowTheirTypeRelayAndColour)
{
    CWtSeriesRangeInfo& record = Channel(2);
    SetItem(2, "URMS", "1");
    record.AlarmType[0] = 1;
    record.AlarmRelayNo[0] = "R2";
    record.AlarmType[1] = 2;
    record.AlarmRelayNo[1] = "Gone";
    record.AlarmType[2] = 0;
    record.SetAlarmValue(2, 7);
    win::testing::AnswerNextColorDialog(true, RGB(1, 2, 3));
    bool offRowEnabled = true;
    std::vector<std::string> relays;
    const INT_PTR result = Host(2, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        EXPECT_EQ(Selected(page, IDC_WT_ALARM_TYPE), "High");
        EXPECT_EQ(Selected(page, IDC_WT_ALARM_TYPE + 1), "Low");
        for (int level = 0; level < 2; ++level)
            relays.push_back(Selected(page, IDC_WT_ALARM_RELAY + level));
        offRowEnabled = Enabled(page, IDC_WT_ALARM_VALUE + 2) || Enabled(page, IDC_WT_ALARM_COLOR + 2)
            || Enabled(page, IDC_WT_ALARM_RELAY + 2);
        zmotest::Choose(page, IDC_WT_ALARM_TYPE + 3, "High");
        EXPECT_TRUE(Enabled(page, IDC_WT_ALARM_VALUE + 3));
        win::testing::Click(page, IDC_WT_ALARM_COLOR);
        win::testing::Click(host, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(relays, (std::vector<std::string> { "R2", "なし" }));
    EXPECT_FALSE(offRowEnabled);
    EXPECT_EQ(record.AlarmRelayNo[0], "R2");
    EXPECT_EQ(record.AlarmRelayNo[1], "");
    EXPECT_EQ(record.AlarmType[2], 0);
    EXPECT_EQ(record.GetAlarmValue(2), 7.0) << "an OFF row still stores its value";
    EXPECT_EQ(record.AlarmType[3], 1);
    EXPECT_EQ(record.AlarmColor[0], RGB(1, 2, 3));
}

TEST_F(WtChannelPage, SendGoesAfterTheAdministratorCheckAndReceiveShowsTheMetersItem)
{
    SetItem(3, "URMS", "1");
    host.admin = false;
    SentSinceMark();
    Host(3, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        win::testing::Click(page, IDC_WT_PAGE_SEND);
        win::testing::Click(host, IDCANCEL);
    });
    EXPECT_EQ(host.adminChecks, 1);
    EXPECT_TRUE(SentSinceMark().empty()) << "a refused check sends nothing";

    host.admin = true;
    Host(3, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        win::testing::Click(page, IDC_WT_PAGE_SEND);
        win::testing::Click(host, IDCANCEL);
    });
    const std::vector<std::string> sent = simulator.Received();
    EXPECT_NE(std::find(sent.begin(), sent.end(), ":NUM:ITEM4 URMS,1;"), sent.end());

    Preset({ ":NUM:ITEM4 P,2" });
    std::string shown;
    const INT_PTR result = Host(3, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        win::testing::SetText(page, IDC_WT_PAGE_UNIT, "kW");
        win::testing::Click(page, IDC_WT_PAGE_RECEIVE);
        shown = Selected(page, IDC_WT_PAGE_FUNCTION) + ":" + Selected(page, IDC_WT_PAGE_ELEMENT);
        win::testing::SetText(page, IDC_WT_PAGE_UNIT, "kW");
        win::testing::Click(host, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(shown, driver->GetFunctionText("P") + ":" + driver->GetElementText("2"));
    EXPECT_EQ(Channel(3).Function, "P");
    EXPECT_EQ(Channel(3).Element, "2");
    EXPECT_EQ(Channel(3).Unit, "kW");
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(WtChannelPage, ARefusedConnectionShowsTheErrorAndItsText)
{
    SetItem(0, "URMS", "1");
    simulator.Stop();
    Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        win::testing::Click(page, IDC_WT_PAGE_RECEIVE);
        win::testing::Click(host, IDCANCEL);
    });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    const auto& box = win::testing::MessageBoxes()[0];
    const std::string text = driver->GetErrorText();
    EXPECT_EQ(box.text,
        FormatText("接続に失敗しました。Error(%d)\n", driver->CheckConfiguration())
            + (text.empty() ? "" : "\n" + text + "\n"));
    EXPECT_EQ(driver->CheckConfiguration(), -1);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(box.caption, "エラー");
    EXPECT_EQ(box.type & 0xF0, UINT(MB_ICONERROR));
}

TEST_F(WtChannelPage, AMeasurementDisablesSendAndReceiveAndAChannelWithoutRecordGivesNoPage)
{
    host.measuring = true;
    Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        EXPECT_FALSE(Enabled(page, IDC_WT_PAGE_SEND));
        EXPECT_FALSE(Enabled(page, IDC_WT_PAGE_RECEIVE));
        win::testing::Click(host, IDCANCEL);
    });
    ChannelPageHost outside(*driver, 1000);
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
    outside.DoModal();
    EXPECT_EQ(outside.page, nullptr);
}

} // namespace
} // namespace wttest
