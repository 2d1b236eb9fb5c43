// A WT channel of a condition in the channel setting dialog: the meter's page
// for the unit's own channel, stored on OK and taken into the display channel.

#include "app/services/CChannelSetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "app/services/CVexa95App.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/CWtSeriesHost.h"
#include "drivers/wt/CWtSeriesRangeInfo.h"
#include "drivers/wt/CWtSeriesRangeSetDlg.h"
#include "model/CConditionInfoAll.h"
#include "support/ChannelPageHost.h"
#include "support/PageInput.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using zmotest::ComboOf;
using zmotest::Selected;

constexpr int kUnits = 2;
constexpr int kItemsPerUnit = 2;

class RelayHost : public CWtSeriesHost {
public:
    RelayHost() { SetWtSeriesHost(this); }
    ~RelayHost() { SetWtSeriesHost(nullptr); }
    bool IsTraceOutput() override { return false; }
    void PrintTrace(const std::string&) override { }
    bool IsRangeSendingOn() override { return false; }
    std::vector<std::string> RelayNameList() override { return { "R1", "R2" }; }
};

// Two WT500 units of two items each: display channels 0 and 1 are the first
// unit's, 2 and 3 the second's.
class WtChannelSetDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        for (CWtSeries*& meter : meters) {
            meter = new CWtSeries;
            meter->SetEquipment("WT500");
            meter->SetNumOfItem(kItemsPerUnit);
            for (int n = 0; n < kItemsPerUnit; ++n) {
                Record(*meter, n).Function = "URMS";
                Record(*meter, n).Element = std::to_string(n + 1);
                Record(*meter, n).Unit = "V";
            }
            loggers.AddLogger(meter);
        }
        set.SetChannelCounts(kUnits * kItemsPerUnit, 0);
        loggers.NumberChannels(set);
    }

    static CWtSeriesRangeInfo& Record(CWtSeries& meter, int n)
    {
        return *static_cast<CWtSeriesRangeInfo*>(meter.GetRangeInfo(n));
    }

    INT_PTR Run(int channel, const std::function<void(CChannelSetDlg&, CChannelSetChildDialog&)>& script)
    {
        CChannelSetDlg dialog(channel, &set, &loggers);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& host = static_cast<CChannelSetDlg&>(shown);
            ASSERT_NE(host.GetPage(), nullptr);
            script(host, *host.GetPage());
        });
        return dialog.DoModal();
    }

    CVexa95App app;
    RelayHost host;
    CConditionInfoAll set;
    CAllLogger loggers;
    CWtSeries* meters[kUnits] = {};
};

TEST_F(WtChannelSetDialog, OkStoresThePageIntoTheUnitsChannelAndTheDisplayChannelTakesIt)
{
    bool wtPage = false;
    int pageTop = 0;
    std::string shownElement;
    const INT_PTR result = Run(3, [&](CChannelSetDlg& dialog, CChannelSetChildDialog& page) {
        wtPage = dynamic_cast<CWtSeriesRangeSetDlg*>(&page) != nullptr;
        RECT placed;
        page.GetWindowRect(&placed);
        dialog.ScreenToClient(&placed);
        pageTop = placed.top;
        shownElement = Selected(page, IDC_WT_PAGE_ELEMENT);
        zmotest::Choose(page, IDC_WT_PAGE_FUNCTION, meters[1]->GetFunctionText("P"));
        win::testing::SetText(page, IDC_WT_PAGE_DECIMALS, "1");
        win::testing::SetText(page, IDC_WT_PAGE_MAX, "1500.0");
        win::testing::SetText(page, IDC_WT_PAGE_MIN, "-1500.0");
        zmotest::Choose(page, IDC_WT_ALARM_TYPE, "High");
        win::testing::SetText(page, IDC_WT_ALARM_VALUE, "1200.0");
        zmotest::Choose(page, IDC_WT_ALARM_RELAY, "R2");
        win::testing::SetText(dialog, IDC_CHANNEL_SET_TITLE, "Power");
        win::testing::Click(dialog, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(wtPage);
    EXPECT_EQ(pageTop, CChannelSetDlg::kPageTop);
    EXPECT_EQ(shownElement, meters[1]->GetElementText("2")) << "the second unit's second channel";

    const CWtSeriesRangeInfo& stored = Record(*meters[1], 1);
    EXPECT_EQ(stored.Function, "P");
    EXPECT_EQ(stored.Element, "2");
    EXPECT_EQ(stored.WtRangeMax, 1500.0);
    EXPECT_EQ(stored.WtRangeMin, -1500.0);
    EXPECT_EQ(Record(*meters[1], 0).Function, "URMS") << "the unit's other channel";
    EXPECT_EQ(Record(*meters[0], 1).Function, "URMS") << "the other unit's";

    const CDispChannelInfo& channel = *set.GetChannel(3);
    EXPECT_EQ(channel.Title, "Power");
    EXPECT_EQ(channel.Max, 1500.0);
    EXPECT_EQ(channel.Min, -1500.0);
    EXPECT_EQ(channel.GetFloatingPoint(), 1);
    EXPECT_EQ(channel.DispUnit, meters[1]->GetChannelUnit(1));
    EXPECT_FALSE(channel.DispUnit.empty()) << "the new function's unit";
    EXPECT_EQ(channel.AlarmKind[0], 1);
    EXPECT_EQ(channel.AlarmValue[0], 1200.0);
    EXPECT_EQ(channel.AlarmRelayNo[0], "R2");
    EXPECT_EQ(CWtSeriesRangeSetDlg::Instance().GetSafeHwnd(), nullptr) << "the page's window is gone";
}

TEST_F(WtChannelSetDialog, EachOpeningShowsItsOwnChannelAndCancelKeepsEverything)
{
    Record(*meters[0], 0).Function = "P";
    Record(*meters[0], 0).WtRangeMax = 40;
    const double shownMax = set.GetChannel(0)->Max;
    Run(2, [&](CChannelSetDlg& dialog, CChannelSetChildDialog& page) {
        zmotest::Choose(page, IDC_WT_PAGE_FUNCTION, meters[1]->GetFunctionText("P"));
        win::testing::Click(dialog, IDCANCEL);
    });
    std::string function;
    std::string maximum;
    const INT_PTR result = Run(0, [&](CChannelSetDlg& dialog, CChannelSetChildDialog& page) {
        function = Selected(page, IDC_WT_PAGE_FUNCTION);
        maximum = win::testing::GetText(page, IDC_WT_PAGE_MAX);
        zmotest::Choose(page, IDC_WT_PAGE_FUNCTION, meters[0]->GetFunctionText("URMS"));
        win::testing::SetText(page, IDC_WT_PAGE_MAX, "99");
        win::testing::Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(function, meters[0]->GetFunctionText("P"));
    EXPECT_EQ(std::stod(maximum), 40.0);
    EXPECT_EQ(Record(*meters[1], 0).Function, "URMS") << "a cancelled page stores nothing";
    EXPECT_EQ(set.GetChannel(0)->Max, shownMax);
    EXPECT_EQ(Record(*meters[0], 0).Function, "P");
    EXPECT_EQ(Record(*meters[0], 0).WtRangeMax, 40.0);
    EXPECT_EQ(CWtSeriesRangeSetDlg::Instance().GetSafeHwnd(), nullptr);
}

} // namespace
