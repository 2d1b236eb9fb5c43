#include "Mx100UnitFixture.h"

#include "drivers/mx100/CMx100RangeSetDlg.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/ChannelPageHost.h"
#include "support/DialogDriverHost.h"
#include "support/OutputDialogs.h"
#include "support/PageInput.h"
#include "win/testing/Activation.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace mx100test;
using namespace Mx100Models;
using dialogtest::Choose;
using zmotest::ChannelPageHost;
using zmotest::Enabled;
using zmotest::Selected;
using Script = std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>;
namespace cfg = daqmx::config;

// A universal module in slot 0, a UNV-H04 module in slot 1, a DI module in
// slot 2 and a strain module in slot 3, on the unit and in the driver.
class Mx100Pages : public SimulatedDriver {
protected:
    void SetUp() override
    {
        SimulatedDriver::SetUp();
        win::testing::Reset();
        const std::vector<int> codes { kUniversalM10, kUniversalH04, kDigital5V, kStrainNdi };
        WithUnit([&](zmosim::Mx100SimUnit& unit) {
            for (std::size_t s = 0; s < codes.size(); ++s)
                unit.SetSlot(static_cast<int>(s), codes[s], CMx100::GetModuleChannelCount(codes[s]));
        });
        for (std::size_t s = 0; s < codes.size(); ++s)
            m_driver.SetModuleType(static_cast<int>(s), codes[s]);
        m_driver.SetEntryNo(1);
        Volt(0, "20V");
    }
    // The first channel record on a module.
    int FirstOf(int code)
    {
        for (int channel = 0; channel < m_driver.GetChannelMax(); ++channel)
            if (m_driver.Record(channel).ModuleType == code)
                return channel;
        ADD_FAILURE() << "no channel on module " << code;
        return 0;
    }
    void Volt(int channel, const char* range)
    {
        CMx100RangeInfo& r = m_driver.Record(channel);
        r.Mode = "VOLT";
        r.Range = range;
        r.RangeMin = 0;
        r.RangeMax = 0;
    }
    INT_PTR Host(int channel, const Script& script)
    {
        ChannelPageHost pageHost(m_driver, channel);
        return pageHost.Run(script);
    }

    zmotest::DialogDriverHost m_host;
};

TEST_F(Mx100Pages, TheDriverMakesOnePageAtATimeAndDeletesItWhenItCloses)
{
    UINT shown = 0;
    EXPECT_EQ(IDCANCEL, Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        shown = page.GetTemplate().id;
        EXPECT_EQ(0, page.GetPageIndex());
        win::testing::Click(pageHost, IDCANCEL);
    }));
    EXPECT_EQ(IDD_MX100_RANGE_PAGE, shown);
    EXPECT_FALSE(m_driver.StoreChannelPage()) << "no page after its closing";
    EXPECT_EQ(0, m_driver.QueryChannelPage());
}

TEST_F(Mx100Pages, SkipGreysOutAllButTheModeAndButtonsAndTcOpensItsOwn)
{
    m_driver.Record(0).Mode = "SKIP";
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_TRUE(Enabled(page, IDC_MX100_MODE));
        for (int id : { IDC_CHANNEL_PAGE_SEND, IDC_CHANNEL_PAGE_RECEIVE })
            EXPECT_TRUE(Enabled(page, id)) << id;
        for (int id : { IDC_MX100_RANGE, IDC_MX100_RANGE_MAX, IDC_MX100_SCALE, IDC_MX100_DELTA, IDC_MX100_FILTER,
                 IDC_MX100_BURNOUT, IDC_MX100_RJC_TYPE, IDC_MX100_UNIT, IDC_CHANNEL_ALARM_TYPE,
                 IDC_CHANNEL_ALARM_VALUE + 3, IDC_CHANNEL_ALARM_HYSTERESIS + 2 })
            EXPECT_FALSE(Enabled(page, id)) << id;
        Choose(page, IDC_MX100_MODE, "TC");
        EXPECT_TRUE(Enabled(page, IDC_MX100_BURNOUT));
        EXPECT_TRUE(Enabled(page, IDC_MX100_RJC_TYPE));
        EXPECT_FALSE(Enabled(page, IDC_MX100_RJC_VALUE)) << "内部";
        Choose(page, IDC_MX100_RJC_TYPE, "外部");
        EXPECT_TRUE(Enabled(page, IDC_MX100_RJC_VALUE));
        win::testing::Click(pageHost, IDCANCEL);
    });
}

TEST_F(Mx100Pages, ScalingClearsTheDifferentialInputAndResetsTheAlarmKinds)
{
    m_driver.Record(0).DeltaFlag = 1;
    m_driver.Record(0).AlarmType[1] = 2;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_TRUE(Enabled(page, IDC_MX100_DELTA_CHANNEL));
        EXPECT_EQ("Low", Selected(page, IDC_CHANNEL_ALARM_TYPE + 1));
        win::testing::Click(page, IDC_MX100_SCALE);
        EXPECT_EQ(0u, page.IsDlgButtonChecked(IDC_MX100_DELTA));
        EXPECT_FALSE(Enabled(page, IDC_MX100_DELTA_CHANNEL));
        for (int level = 0; level < kChannelPageLevels; ++level)
            EXPECT_EQ(0, zmotest::ComboOf(page, IDC_CHANNEL_ALARM_TYPE + level).GetCurSel()) << level;
        win::testing::Click(pageHost, IDCANCEL);
    });
}

TEST_F(Mx100Pages, DigitalInputsShowRawLimitsZeroAndOneAndTakeTheModulesModeName)
{
    const int di = FirstOf(kDigital5V);
    m_driver.Record(di).Mode = "DI";
    m_driver.Record(di).Range = "LEVEL";
    m_driver.Record(di).RangeMin = 5;
    m_driver.Record(di).RangeMax = 7;
    Host(di, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ(1, std::atoi(page.GetDlgItemText(IDC_MX100_RANGE_MAX).c_str()));
        EXPECT_EQ(0, std::atoi(page.GetDlgItemText(IDC_MX100_RANGE_MIN).c_str()));
        EXPECT_FALSE(Enabled(page, IDC_MX100_FILTER));
        win::testing::Click(pageHost, IDCANCEL);
    });

    const int h04 = FirstOf(kUniversalH04);
    Volt(h04, "2V");
    ASSERT_EQ(IDOK, Host(h04, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Choose(page, IDC_MX100_MODE, "DI");
        EXPECT_FALSE(Enabled(page, IDC_MX100_FILTER));
        win::testing::Click(pageHost, IDOK);
    }));
    EXPECT_EQ("A4DI", m_driver.Record(h04).Mode);
    Host(h04, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ("DI", Selected(page, IDC_MX100_MODE));
        EXPECT_FALSE(Enabled(page, IDC_MX100_FILTER));
        win::testing::Click(pageHost, IDCANCEL);
    });
    EXPECT_EQ("DI24", CMx100RangeSetDlg::ToUnitDiMode(kDigital24V, "DI"));
    EXPECT_EQ("ADI", CMx100RangeSetDlg::ToUnitDiMode(kUniversalM10, "DI"));
    EXPECT_EQ("DI", CMx100RangeSetDlg::ToUnitDiMode(kDigital5V, "DI"));
}

TEST_F(Mx100Pages, LeavingAnEditCorrectsItsValue)
{
    struct Case {
        bool scaled;
        int id;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        { true, IDC_MX100_DECIMALS, "7", "4" },
        { true, IDC_MX100_DECIMALS, "-5", "0" },
        { true, IDC_MX100_DECIMALS, "-1", "-1" },
        { true, IDC_MX100_SCALE_MAX, "500", "300.00" },
        { false, IDC_MX100_RJC_VALUE, "25000", "20000" },
        { false, IDC_MX100_RANGE_MAX, "25", "20.000" },
        { false, IDC_CHANNEL_ALARM_VALUE, "25", "20.000" },
        { true, IDC_CHANNEL_ALARM_VALUE, "250", "100.00" },
        { false, IDC_CHANNEL_ALARM_HYSTERESIS, "50", "40.000" },
        { false, IDC_CHANNEL_ALARM_HYSTERESIS, "-3", "0.000" },
    };
    CMx100RangeInfo& r = m_driver.Record(0);
    r.Mode = "TC";
    r.RjcType = 1;
    r.AlarmType[0] = 1;
    r.ScalePoint = 2;
    r.ScaleMin = -10000;
    r.ScaleMax = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        Volt(0, "20V");
        r.Mode = c.id == IDC_MX100_RJC_VALUE ? "TC" : "VOLT";
        r.Range = c.id == IDC_MX100_RJC_VALUE ? "Type-K" : "20V";
        r.Scale = c.scaled ? 1 : 0;
        Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            if (c.id == IDC_MX100_SCALE_MAX)
                page.SetDlgItemText(IDC_MX100_DECIMALS, "2");
            zmotest::TypeAndLeave(pageHost, page, c.id, c.typed, IDC_MX100_MODE);
            EXPECT_EQ(c.shown, page.GetDlgItemText(c.id));
            win::testing::Click(pageHost, IDCANCEL);
        });
    }
}

TEST_F(Mx100Pages, AnAlarmValueIsHeldToWhatItsRecordCanCount)
{
    CMx100RangeInfo& r = m_driver.Record(0);
    r.Scale = 1;
    r.ScalePoint = 2;
    r.AlarmType[0] = 1;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        // Scale limits typed but not yet left bound the alarm value as they stand.
        page.SetDlgItemText(IDC_MX100_SCALE_MAX, "99999999999");
        zmotest::TypeAndLeave(pageHost, page, IDC_CHANNEL_ALARM_VALUE, "99999999999", IDC_MX100_MODE);
        EXPECT_EQ("21474836.47", page.GetDlgItemText(IDC_CHANNEL_ALARM_VALUE));
        win::testing::Click(pageHost, IDOK);
    });
    EXPECT_EQ(2147483647, m_driver.Record(0).AlarmValue[0]);
}

TEST_F(Mx100Pages, TwoCharacterRelayNamesSelectByTheirEndAndStoreWithZeros)
{
    m_host.relays = { "01", "02" };
    m_driver.Record(0).AlarmType[0] = 1;
    m_driver.Record(0).AlarmRelayNo[0] = "0102";
    ASSERT_EQ(IDOK, Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ("02", Selected(page, IDC_CHANNEL_ALARM_RELAY));
        Choose(page, IDC_CHANNEL_ALARM_RELAY, "01");
        win::testing::Click(pageHost, IDOK);
    }));
    EXPECT_EQ("0001", m_driver.Record(0).AlarmRelayNo[0]);
}

TEST_F(Mx100Pages, ASendWithoutTheAdministratorDoesNothingAndWithItReachesTheUnit)
{
    m_host.admin = false;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Choose(page, IDC_MX100_RANGE, "2V");
        win::testing::Click(page, IDC_CHANNEL_PAGE_SEND);
        EXPECT_EQ("20V", m_driver.Record(0).Range) << "not even stored";
        m_host.admin = true;
        win::testing::Click(page, IDC_CHANNEL_PAGE_SEND);
        EXPECT_TRUE(win::testing::MessageBoxes().empty());
        win::testing::Click(pageHost, IDCANCEL);
    });
    EXPECT_EQ("2V", m_driver.Record(0).Range);
    EXPECT_FALSE(m_driver.IsConnected());
    int sentCode = -1;
    WithUnit([&](zmosim::Mx100SimUnit& unit) {
        sentCode = daqmx::ReadInt32(unit.Memory().data() + cfg::ChannelEntry(1), cfg::kRangeCode);
    });
    EXPECT_EQ(0x3, sentCode) << "the 2V range's code";
}

// A driver whose unit refuses the next read once the line is open.
class RefusingAfterOpen : public Mx100TestDriver {
public:
    explicit RefusingAfterOpen(zmosim::Mx100Simulator& unit)
        : m_unit(unit)
    {
    }
    bool Open() override
    {
        const bool opened = CMx100::Open();
        if (opened)
            m_unit.FailNext("getConfigDataMX", daqmx::kSendFailed, 0, -1);
        return opened;
    }

private:
    zmosim::Mx100Simulator& m_unit;
};

TEST_F(Mx100Pages, ARefusedReceiveReloadsThePageBeforeItsBox)
{
    RefusingAfterOpen driver(m_sim);
    driver.SetIPAddress("127.0.0.1");
    for (int slot = 0; slot < 4; ++slot)
        driver.SetModuleType(slot, m_driver.GetModuleType(slot));
    driver.Record(0).Mode = "VOLT";
    driver.Record(0).Range = "20V";
    std::string shownAtBox;
    ChannelPageHost pageHost(driver, 0);
    pageHost.Run([&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        Choose(page, IDC_MX100_RANGE, "2V");
        win::testing::Click(page, IDC_CHANNEL_PAGE_RECEIVE);
        shownAtBox = Selected(page, IDC_MX100_RANGE);
        win::testing::Click(host, IDCANCEL);
    });
    EXPECT_EQ("20V", shownAtBox) << "the driver's record again";
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ(0u, win::testing::MessageBoxes()[0].text.rfind("受信に失敗しました。Error(-8)\n", 0))
        << win::testing::MessageBoxes()[0].text;
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(Mx100Pages, AStrainChannelsBalanceButtonReachesTheUnitForThatChannel)
{
    const int strain = FirstOf(kStrainNdi);
    m_driver.Record(strain).Mode = "STRAIN";
    m_driver.Record(strain).Range = "2000uSTR";
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_FALSE(page.GetDlgItem(IDC_MX100_BALANCE)->IsWindowVisible());
        win::testing::Click(pageHost, IDCANCEL);
    });
    Host(strain, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        win::testing::Click(page, IDC_MX100_BALANCE);
        win::testing::Click(pageHost, IDCANCEL);
    });
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    WithUnit([&](zmosim::Mx100SimUnit& unit) {
        EXPECT_EQ("runBalanceMX", unit.BalanceCall);
        const int number = m_driver.GetChannelNumber(strain);
        EXPECT_EQ(1, unit.BalanceRequests[static_cast<std::size_t>(number - 1)].Request);
    });
}

} // namespace
