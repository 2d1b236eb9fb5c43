#include "drivers/smartdac/CSmartDaqCalcRangeSetDlg.h"
#include "drivers/smartdac/CSmartDaqDoRangeSetDlg.h"
#include "drivers/smartdac/CSmartDaqRangeSetDlg.h"
#include "drivers/smartdac/CSmartdacAoRangeDlg.h"
#include "drivers/smartdac/SmartDacTransferFixture.h"
#include "support/ChannelPageHost.h"
#include "support/PageInput.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing/ControlInput.h"

#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace zmotest {
namespace {

using DacPagesStrings = std::vector<std::string>;
using Script = std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>;

class ChannelPages : public SmartDacTransferTest {
protected:
    void SetUp() override
    {
        SmartDacTransferTest::SetUp();
        win::testing::Reset();
        driver.Close();
    }

    INT_PTR Host(int channel, const Script& script)
    {
        ChannelPageHost host(driver, channel);
        return host.Run(script);
    }
};

TEST_F(ChannelPages, TheChannelsModuleAndNumberChooseThePage)
{
    struct Case {
        int module;
        int number;
        UINT page;
    };
    for (const Case& c : { Case { 7, 109, IDD_SMARTDAQ_DO_PAGE }, Case { 7, 114, IDD_SMARTDAQ_DO_PAGE },
             Case { 6, 101, IDD_SMARTDAQ_DO_PAGE }, Case { 10, 101, IDD_SMARTDAQ_AO_PAGE } }) {
        SCOPED_TRACE(c.number);
        At(0).ModuleType = c.module;
        At(0).LoggerChannel = c.number;
        UINT shown = 0;
        EXPECT_EQ(IDCANCEL, Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            shown = page.GetTemplate().id;
            EXPECT_EQ(page.GetParent(), &host);
            win::testing::Click(host, IDCANCEL);
            EXPECT_EQ(page.GetSafeHwnd(), nullptr) << "destroyed as the page of its choice";
        }));
        EXPECT_EQ(shown, c.page);
        EXPECT_EQ(driver.Context().PageChannel, 0);
    }
    UINT math = 0;
    Host(driver.GetChannelMax(), [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        math = page.GetTemplate().id;
        win::testing::Click(host, IDCANCEL);
    });
    EXPECT_EQ(math, IDD_SMARTDAQ_CALC_PAGE);
    EXPECT_EQ(driver.QueryChannelPage(), 0);
}

TEST_F(ChannelPages, DoPageOffersTheReflashTimesOnlyForAlarmOutputs)
{
    CSmartDaqRangeInfo& record = At(kFirstDo);
    record.DOP7 = "Reflash";
    record.DOP8 = "1S";
    for (const char* output : { "Alarm", "Manual" }) {
        SCOPED_TRACE(output);
        record.Range = output;
        DacPagesStrings holds;
        std::string hold;
        Host(kFirstDo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            holds = Entries(page, IDC_SMARTDAQ_DO_HOLD);
            hold = Selected(page, IDC_SMARTDAQ_DO_HOLD);
            win::testing::Click(host, IDCANCEL);
        });
        const bool alarm = std::string(output) == "Alarm";
        EXPECT_EQ(holds, alarm ? (DacPagesStrings { "500ms", "1S", "2S" }) : (DacPagesStrings { "保持", "非保持" }));
        EXPECT_EQ(hold, alarm ? "1S" : "保持");
    }
}

TEST_F(ChannelPages, DoPageActionChangeRefillsTheHoldOnlyWhenTheActionDiffers)
{
    At(kFirstDo).Range = "Alarm";
    At(kFirstDo).DOP8 = "保持";
    Host(kFirstDo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_DO_HOLD, 1);
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_DO_ACTION, 0);
        EXPECT_EQ(Selected(page, IDC_SMARTDAQ_DO_HOLD), "非保持") << "the action held: unchanged";
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_DO_ACTION, 2);
        EXPECT_EQ(Entries(page, IDC_SMARTDAQ_DO_HOLD), (DacPagesStrings { "500ms", "1S", "2S" }));
        EXPECT_EQ(Selected(page, IDC_SMARTDAQ_DO_HOLD), "500ms");
        win::testing::Click(host, IDCANCEL);
    });
}

TEST_F(ChannelPages, DoPageLimitsAreBitsAndTheStoreKeepsWhatItDoesNotShow)
{
    CSmartDaqRangeInfo& record = At(kFirstDo);
    record.Unit = "x";
    record.Filter = 3;
    record.AlarmDetect[1] = 1;
    record.AOPreset = 1234;
    const INT_PTR result = Host(kFirstDo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        zmotest::TypeAndLeave(host, page, IDC_SMARTDAQ_DO_UPPER, "5", IDC_SMARTDAQ_DO_LOWER);
        EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_DO_UPPER), "1");
        zmotest::TypeAndLeave(host, page, IDC_SMARTDAQ_DO_LOWER, "-3", IDC_SMARTDAQ_DO_UPPER);
        EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_DO_LOWER), "0");
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_DO_ACK, 1);
        win::testing::Click(host, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(record.Mode, "DO");
    EXPECT_EQ(record.RangeFlp, 0);
    EXPECT_EQ(record.RangeMax, 1);
    EXPECT_EQ(record.RangeMin, 0);
    EXPECT_EQ(record.Unit, "");
    EXPECT_EQ(record.DOP9, "Reset");
    EXPECT_EQ(record.DOP6, "非励磁");
    EXPECT_EQ(record.Filter, 3);
    EXPECT_EQ(record.AlarmDetect[1], 1);
    EXPECT_EQ(record.AOPreset, 1234);
}

TEST_F(ChannelPages, AoPageLimitsFollowTheCurrentRange)
{
    struct Case {
        int box;
        const char* range;
        const char* typed;
        const char* shown;
    };
    At(kFirstAo).AOType = 2;
    At(kFirstAo).Mode = "Manual";
    for (const Case& c : { Case { IDC_SMARTDAQ_AO_UPPER, "4-20mA", "25", "20.000" },
             Case { IDC_SMARTDAQ_AO_LOWER, "4-20mA", "2", "4.000" },
             Case { IDC_SMARTDAQ_AO_LOWER, "0-20mA", "2", "2.000" },
             Case { IDC_SMARTDAQ_AO_PRESET, "4-20mA", "3.5", "4.000" } }) {
        SCOPED_TRACE(c.typed);
        At(kFirstAo).Range = c.range;
        std::string shown;
        Host(kFirstAo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            const int next = c.box == IDC_SMARTDAQ_AO_PRESET ? IDC_SMARTDAQ_AO_UPPER : IDC_SMARTDAQ_AO_PRESET;
            zmotest::TypeAndLeave(host, page, c.box, c.typed, next);
            shown = win::testing::GetText(page, c.box);
            win::testing::Click(host, IDCANCEL);
        });
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ChannelPages, AoPagePresetIsHeldInThousandths)
{
    CSmartDaqRangeInfo& record = At(kFirstAo);
    record.AOType = 2;
    record.Mode = "Manual";
    ASSERT_EQ(IDOK, Host(kFirstAo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        win::testing::SetText(page, IDC_SMARTDAQ_AO_PRESET, "1.001");
        win::testing::Click(host, IDOK);
    }));
    EXPECT_EQ(record.AOPreset, 1001);
    EXPECT_EQ(record.Unit, "mA");
    std::string shown;
    Host(kFirstAo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        shown = win::testing::GetText(page, IDC_SMARTDAQ_AO_PRESET);
        win::testing::Click(host, IDCANCEL);
    });
    EXPECT_EQ(shown, "1.001");
}

TEST_F(ChannelPages, AoPageRetransmissionNeedsAReferenceChannel)
{
    CSmartDaqRangeInfo& record = At(kFirstAo);
    record.AOType = 1;
    record.Mode = "Trans";
    record.AORefChannel.clear();
    const CSmartDaqRangeInfo before = record;
    std::string shownReference;
    bool stayedOpen = false;
    Host(kFirstAo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        shownReference = win::testing::GetText(page, IDC_SMARTDAQ_AO_REF_CHANNEL);
        win::testing::SetText(page, IDC_SMARTDAQ_AO_REF_CHANNEL, "");
        win::testing::Click(host, IDOK);
        stayedOpen = host.GetSafeHwnd() != nullptr && page.GetSafeHwnd() != nullptr;
        win::testing::Click(page, IDC_SMARTDAQ_PAGE_SEND);
        win::testing::Click(host, IDCANCEL);
    });
    EXPECT_EQ(shownReference, "0001");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 2u) << "OK and the send both refused";
    for (const auto& box : win::testing::MessageBoxes()) {
        EXPECT_EQ(box.text, "参照チャネルを入力してください");
        EXPECT_EQ(box.type & 0xF, UINT(MB_OK));
    }
    EXPECT_TRUE(record.IsEqualFull(before));
    EXPECT_EQ(simulator->Connections(), 1) << "the send never reached the unit";
}

TEST_F(ChannelPages, AoPageSkipDisablesEverySettingBox)
{
    CSmartDaqRangeInfo& record = At(kFirstAo);
    record.AOType = 2;
    record.Mode = "Manual";
    const int boxes[] = { IDC_SMARTDAQ_AO_RANGE, IDC_SMARTDAQ_AO_UPPER, IDC_SMARTDAQ_AO_LOWER, IDC_SMARTDAQ_AO_PRESET,
        IDC_SMARTDAQ_AO_REF_KIND, IDC_SMARTDAQ_AO_REF_CHANNEL, IDC_SMARTDAQ_AO_PRESET_BOOT,
        IDC_SMARTDAQ_AO_PRESET_ERROR, IDC_SMARTDAQ_AO_PRESET_STOP };
    ASSERT_EQ(IDOK, Host(kFirstAo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        EXPECT_TRUE(Enabled(page, IDC_SMARTDAQ_AO_PRESET));
        EXPECT_FALSE(Enabled(page, IDC_SMARTDAQ_AO_REF_CHANNEL)) << "manual: no reference";
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_AO_TYPE, 0);
        for (int id : boxes)
            EXPECT_FALSE(Enabled(page, id)) << id;
        win::testing::Click(host, IDOK);
    }));
    EXPECT_EQ(record.Mode, "Skip");
    EXPECT_EQ(record.AOType, 0);
    EXPECT_EQ(record.Unit, "mA");
}

class MathPage : public ChannelPages {
protected:
    void SetUp() override
    {
        ChannelPages::SetUp();
        channel = driver.GetChannelMax();
    }
    CSmartDaqRangeInfo& Record() { return At(channel); }
    int channel = 0;
};

TEST_F(MathPage, LimitsBeyondEightDigitsBecomeTheLargestWithoutDecimals)
{
    struct Case {
        const char* typed;
        const char* decimals;
        const char* shown;
        const char* decimalsAfter;
    };
    for (const Case& c : { Case { "123456789", "2", "99999999", "0" }, Case { "-200000000", "1", "-99999999", "0" },
             Case { "12.5", "2", "12.50", "2" } }) {
        SCOPED_TRACE(c.typed);
        Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            win::testing::SetText(page, IDC_SMARTDAQ_CALC_DECIMALS, c.decimals);
            zmotest::TypeAndLeave(host, page, IDC_SMARTDAQ_CALC_MAX, c.typed, IDC_SMARTDAQ_CALC_UNIT);
            EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_CALC_MAX), c.shown);
            EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_CALC_DECIMALS), c.decimalsAfter);
            win::testing::Click(host, IDCANCEL);
        });
    }
}

TEST_F(MathPage, DecimalsStayWithinMinusOneAndFive)
{
    for (const auto& [typed, shown] : { std::pair { "7", "5" }, { "-5", "0" }, { "-1", "-1" }, { "3", "3" } }) {
        SCOPED_TRACE(typed);
        Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            zmotest::TypeAndLeave(host, page, IDC_SMARTDAQ_CALC_DECIMALS, typed, IDC_SMARTDAQ_CALC_UNIT);
            EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_CALC_DECIMALS), shown);
            win::testing::Click(host, IDCANCEL);
        });
    }
}

TEST_F(MathPage, AlarmValueStaysWithinTheTypedSpan)
{
    Record().AlarmType[0] = 1;
    Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        win::testing::SetText(page, IDC_SMARTDAQ_CALC_DECIMALS, "1");
        win::testing::SetText(page, IDC_SMARTDAQ_CALC_MAX, "50");
        win::testing::SetText(page, IDC_SMARTDAQ_CALC_MIN, "-5");
        zmotest::TypeAndLeave(host, page, IDC_SMARTDAQ_ALARM_VALUE, "80", IDC_SMARTDAQ_CALC_UNIT);
        EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_ALARM_VALUE), "50.0");
        zmotest::TypeAndLeave(host, page, IDC_SMARTDAQ_ALARM_VALUE, "-9", IDC_SMARTDAQ_CALC_UNIT);
        EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_ALARM_VALUE), "-5.0");
        win::testing::Click(host, IDCANCEL);
    });
}

TEST_F(MathPage, AnUnchangedStoreGivesTheSameRecordWithoutScaling)
{
    host.relays = { "0601", "0602" };
    Record().RangeFlp = 1;
    Record().RangeMax = 1000;
    Record().RangeMin = -5;
    Record().Scale = 0;
    Record().Unit = "kW";
    Record().AlarmType[1] = 2;
    Record().AlarmValue[1] = 250;
    Record().AlarmRelayNo[1] = "0602";
    Record().AlarmHist[1] = 7;
    const CSmartDaqRangeInfo before = Record();
    std::string shown;
    ASSERT_EQ(IDOK, Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        shown = win::testing::GetText(page, IDC_SMARTDAQ_CALC_MAX) + " "
            + win::testing::GetText(page, IDC_SMARTDAQ_CALC_DECIMALS) + " "
            + Selected(page, IDC_SMARTDAQ_ALARM_RELAY + 1);
        EXPECT_EQ(Entries(page, IDC_SMARTDAQ_ALARM_RELAY), (DacPagesStrings { "なし", "0601", "0602" }));
        EXPECT_FALSE(Enabled(page, IDC_SMARTDAQ_ALARM_VALUE)) << "level 1 off";
        EXPECT_TRUE(Enabled(page, IDC_SMARTDAQ_ALARM_VALUE + 1));
        win::testing::Click(host, IDOK);
    }));
    EXPECT_EQ(shown, "100.0 1 0602");
    EXPECT_TRUE(Record().IsEqualFull(before));
}

TEST_F(MathPage, ARelayNotInTheListShowsNoneAndIsCleared)
{
    host.relays = { "0601" };
    Record().AlarmType[0] = 1;
    Record().AlarmRelayNo[0] = "0999";
    std::string shown;
    ASSERT_EQ(IDOK, Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        shown = Selected(page, IDC_SMARTDAQ_ALARM_RELAY);
        win::testing::SetText(page, IDC_SMARTDAQ_CALC_UNIT, "k'W;");
        win::testing::Click(host, IDOK);
    }));
    EXPECT_EQ(shown, "なし");
    EXPECT_EQ(Record().AlarmRelayNo[0], "");
    EXPECT_EQ(Record().Unit, "kW") << "what would break the command line is dropped";
}

class PageTransfer : public MathPage {
protected:
    void SetUp() override
    {
        MathPage::SetUp();
        {
            std::lock_guard<std::mutex> guard(simulator->UnitLock());
            simulator->Unit().Config().Channels.push_back({ 'N', "A001", "", 4 });
        }
        driver.SetCalcEnable(1);
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        driver.Close();
        channel = driver.GetChannelMax();
        MathChannelTable math;
        driver.GetMathTable(math);
        math.ChNum = 10;
        math.Entries[0].Mode = 1;
        math.Entries[0].Formula = "0101*2";
        driver.SetCalcEnable(1);
        driver.SetMathTable(math);
        driver.SetTagSync(1);
        Mark();
    }
    // The host's name and tag boxes after the script.
    DacPagesStrings HostTexts(int channel, const std::function<void(ChannelPageHost&, win::CWnd&)>& script)
    {
        DacPagesStrings texts;
        Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            script(host, page);
            texts = { win::testing::GetText(host, kHostTitle), win::testing::GetText(host, kHostTag) };
            win::testing::Click(host, IDCANCEL);
        });
        return texts;
    }
};

TEST_F(PageTransfer, SendAsksForTheAdministratorAndReceiveNever)
{
    host.admin = false;
    At(kFirstDo).Range = "Manual";
    const CSmartDaqRangeInfo before = At(kFirstDo);
    const int connections = simulator->Connections();
    HostTexts(kFirstDo, [](ChannelPageHost&, win::CWnd& page) { win::testing::Click(page, IDC_SMARTDAQ_PAGE_SEND); });
    EXPECT_EQ(host.adminChecks, 1);
    EXPECT_EQ(simulator->Connections(), connections) << "a refused send talks to nobody";
    EXPECT_TRUE(At(kFirstDo).IsEqualFull(before)) << "nor stores the page";
    HostTexts(
        kFirstDo, [](ChannelPageHost&, win::CWnd& page) { win::testing::Click(page, IDC_SMARTDAQ_PAGE_RECEIVE); });
    EXPECT_EQ(host.adminChecks, 1);
    EXPECT_EQ(simulator->Connections(), connections + 1);
}

// A unit that keeps the channel's name and tag: what the page hands over and gives back.
class TagUnit : public CSmartDaq {
public:
    bool Open() override { return true; }
    void Close() override { }
    bool SendRangeInfo(int channel) override
    {
        sent.push_back(GetRangeInfo(channel)->Title + "/" + GetRangeInfo(channel)->TagNo);
        return true;
    }
    bool ReceiveRangeInfo(int channel) override
    {
        GetRangeInfo(channel)->Title = "Unit";
        GetRangeInfo(channel)->TagNo = "U-1";
        return true;
    }
    DacPagesStrings sent;
};

// A unit that refuses the send with a code and no text.
class RefusingUnit : public TagUnit {
public:
    bool SendRangeInfo(int) override
    {
        ErrorCode = -3;
        return false;
    }
    std::string GetErrorText() override { return std::string(); }
};

TEST_F(PageTransfer, AFailureWithoutTextShowsNothingAfterTheLineBreak)
{
    RefusingUnit unit;
    ChannelPageHost dialog(unit, unit.GetChannelMax());
    dialog.Run([&](ChannelPageHost& shown, CChannelSetChildDialog& page) {
        win::testing::Click(page, IDC_SMARTDAQ_PAGE_SEND);
        win::testing::Click(shown, IDCANCEL);
    });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "送信に失敗しました。Error(-3)\n");
}

TEST_F(PageTransfer, TheMathPageSendsTheHostsNameAndTagAndShowsTheUnitsInTheHost)
{
    for (int sync : { 1, 0 }) {
        SCOPED_TRACE(sync);
        TagUnit unit;
        unit.SetTagSync(sync);
        const int math = unit.GetChannelMax();
        DacPagesStrings texts;
        ChannelPageHost dialog(unit, math);
        dialog.Run([&](ChannelPageHost& shown, CChannelSetChildDialog& page) {
            win::testing::SetText(shown, kHostTitle, "Pump");
            win::testing::SetText(shown, kHostTag, "P-1");
            win::testing::Click(page, IDC_SMARTDAQ_PAGE_SEND);
            win::testing::Click(page, IDC_SMARTDAQ_PAGE_RECEIVE);
            texts = { win::testing::GetText(shown, kHostTitle), win::testing::GetText(shown, kHostTag) };
            win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(unit.sent, (DacPagesStrings { sync ? "Pump/P-1" : "/" }));
        EXPECT_EQ(texts, sync ? (DacPagesStrings { "Unit", "U-1" }) : (DacPagesStrings { "Pump", "P-1" }));
    }
}

TEST_F(PageTransfer, OutputPagesLeaveTheHostsNameAndTagAlone)
{
    for (int channel : { kFirstDo, kFirstAo }) {
        SCOPED_TRACE(channel);
        At(channel).Title = "unit";
        const DacPagesStrings texts = HostTexts(channel, [](ChannelPageHost& host, win::CWnd& page) {
            win::testing::SetText(host, kHostTitle, "typed");
            win::testing::Click(page, IDC_SMARTDAQ_PAGE_SEND);
            win::testing::Click(page, IDC_SMARTDAQ_PAGE_RECEIVE);
        });
        EXPECT_EQ(texts, (DacPagesStrings { "typed", "" }));
        EXPECT_NE(At(channel).Title, "typed");
    }
}

TEST_F(PageTransfer, ASendSendsExactlyTheChannelsLines)
{
    HostTexts(kFirstDo, [](ChannelPageHost&, win::CWnd& page) { win::testing::Click(page, IDC_SMARTDAQ_PAGE_SEND); });
    EXPECT_TRUE(win::testing::MessageBoxes().empty()) << driver.GetErrorText();
    const DacPagesStrings lines = Sent("SRange");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("SRangeDO,0601,Alarm,0,1,", 0), 0u) << lines[0];
}

TEST_F(PageTransfer, FailuresShowTheCodeAndTheTextBetweenLineBreaks)
{
    simulator->ReplyNext("SRangeDO", "E1,1:0\r\n");
    HostTexts(kFirstDo, [](ChannelPageHost&, win::CWnd& page) { win::testing::Click(page, IDC_SMARTDAQ_PAGE_SEND); });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    const auto& sent = win::testing::MessageBoxes()[0];
    EXPECT_EQ(sent.caption, "エラー");
    EXPECT_EQ(sent.type & MB_ICONMASK, UINT(MB_ICONERROR));
    EXPECT_EQ(sent.text,
        FormatText(
            "送信に失敗しました。Error(%d)\n\n%s\n", driver.CheckConfiguration(), driver.GetErrorText().c_str()));
    EXPECT_FALSE(driver.GetErrorText().empty());
}

TEST_F(PageTransfer, AFailedReceiveStillReloadsThePageFromTheRecord)
{
    simulator->ReplyNext("SRangeDO", "E1,1:0\r\n");
    std::string shown;
    Host(kFirstDo, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        At(kFirstDo).DOP9 = "Reset";
        win::testing::Click(page, IDC_SMARTDAQ_PAGE_RECEIVE);
        shown = Selected(page, IDC_SMARTDAQ_DO_ACK);
        win::testing::Click(host, IDCANCEL);
    });
    EXPECT_EQ(shown, "Reset");
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text.rfind("受信に失敗しました。Error(", 0), 0u);
}

TEST_F(PageTransfer, AnUnreachableUnitIsReported)
{
    simulator->Stop();
    HostTexts(
        kFirstDo, [](ChannelPageHost&, win::CWnd& page) { win::testing::Click(page, IDC_SMARTDAQ_PAGE_RECEIVE); });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "SMARTDACに接続出来ません");
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "エラー");
}

TEST_F(PageTransfer, TheButtonsAreDisabledWhenOpenedDuringAMeasurement)
{
    for (int channel : { kFirstDo, kFirstAo, this->channel, 0 }) {
        host.measuring = true;
        Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            EXPECT_FALSE(Enabled(page, IDC_SMARTDAQ_PAGE_SEND));
            EXPECT_FALSE(Enabled(page, IDC_SMARTDAQ_PAGE_RECEIVE));
            win::testing::Click(host, IDCANCEL);
        });
    }
}

class RangePage : public ChannelPages {
protected:
    std::string Shown(int channel, int id)
    {
        std::string text;
        Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            auto* box = dynamic_cast<win::CComboBox*>(page.GetDlgItem(id));
            text = box != nullptr ? Selected(page, id) : win::testing::GetText(page, id);
            win::testing::Click(host, IDCANCEL);
        });
        return text;
    }
    INT_PTR Ok(int channel, const std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>& script)
    {
        return Host(channel, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            script(host, page);
            win::testing::Click(host, IDOK);
        });
    }
};

TEST_F(RangePage, MeasuringChannelsOfOtherModulesTakeTheRangePage)
{
    At(0).ModuleType = 7;
    At(0).LoggerChannel = 108;
    UINT shown = 0;
    Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        shown = page.GetTemplate().id;
        win::testing::Click(host, IDCANCEL);
    });
    EXPECT_EQ(shown, IDD_SMARTDAQ_RANGE_PAGE);
}

TEST_F(RangePage, KindsAndRangesAreMatchedByTheirWholeText)
{
    At(0).Mode = "Bogus";
    EXPECT_EQ(Shown(0, IDC_SMARTDAQ_RANGE_KIND), "Skip");
    ASSERT_EQ(IDOK, Ok(0, [](ChannelPageHost&, CChannelSetChildDialog&) {}));
    EXPECT_EQ(At(0).Mode, "Skip") << "the first allowed kind is stored";
    At(1).Mode = "RTD";
    At(1).Range = "Cu10G";
    EXPECT_EQ(Shown(1, IDC_SMARTDAQ_RANGE_RANGE), "Cu10G");
}

TEST_F(RangePage, MovingAverageOneIsOffAndStoredAsZero)
{
    At(0).AverageNum = 1;
    EXPECT_EQ(Shown(0, IDC_SMARTDAQ_RANGE_AVERAGE), "OFF");
    ASSERT_EQ(IDOK, Ok(0, [](ChannelPageHost&, CChannelSetChildDialog&) {}));
    EXPECT_EQ(At(0).AverageNum, 0);
    At(0).AverageNum = 60;
    EXPECT_EQ(Shown(0, IDC_SMARTDAQ_RANGE_AVERAGE), " 60");
}

TEST_F(RangePage, BiasIsStoredInUnitsOfTheLastDecimal)
{
    ASSERT_EQ(IDOK, Ok(kFirstTc, [](ChannelPageHost&, CChannelSetChildDialog& page) {
        win::testing::SetText(page, IDC_SMARTDAQ_RANGE_BIAS, "0.3");
    }));
    EXPECT_EQ(At(kFirstTc).Bias, 3);
    EXPECT_EQ(Shown(kFirstTc, IDC_SMARTDAQ_RANGE_BIAS), "0.3");
}

TEST_F(RangePage, ComputationsStoreTheirScaleAndReference)
{
    ASSERT_EQ(IDOK, Ok(0, [](ChannelPageHost&, CChannelSetChildDialog& page) {
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_RANGE_COMPUTATION, 1);
    }));
    EXPECT_EQ(At(0).Scale, 1);
    EXPECT_EQ(At(0).DeltaChannel, 1) << "no reference selected";
    ASSERT_EQ(IDOK, Ok(0, [](ChannelPageHost&, CChannelSetChildDialog& page) {
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_RANGE_COMPUTATION, 3);
        win::testing::SetText(page, IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, "1");
        win::testing::SetText(page, IDC_SMARTDAQ_RANGE_SCALE_MAX, "50.5");
        win::testing::SetText(page, IDC_SMARTDAQ_RANGE_SCALE_MIN, "-2");
        win::testing::SetText(page, IDC_SMARTDAQ_RANGE_UNIT, "m3/h");
    }));
    EXPECT_EQ(At(0).Scale, 3);
    EXPECT_EQ(At(0).Unit, "m3/h");
    EXPECT_EQ(At(0).ScalePoint, 1);
    EXPECT_EQ(At(0).ScaleMax, 505);
    EXPECT_EQ(At(0).ScaleMin, -20);
    EXPECT_EQ(At(0).DeltaChannel, 0);
    ASSERT_EQ(IDOK, Ok(0, [](ChannelPageHost&, CChannelSetChildDialog& page) {
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_RANGE_COMPUTATION, 6);
    }));
    EXPECT_EQ(At(0).Scale, 6);
    EXPECT_EQ(Shown(0, IDC_SMARTDAQ_RANGE_COMPUTATION), "LOGリニア入力");
}

TEST_F(RangePage, LinearScalingOnZeroLimitsProposesTwoDecimals)
{
    At(0).ScaleMax = 0;
    At(0).ScaleMin = 0;
    Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_RANGE_COMPUTATION, 2);
        EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_RANGE_SCALE_DECIMALS), "2");
        EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_RANGE_SCALE_MAX), "9999.99");
        EXPECT_EQ(win::testing::GetText(page, IDC_SMARTDAQ_RANGE_SCALE_MIN), "-9999.99");
        win::testing::Click(host, IDCANCEL);
    });
}

TEST_F(RangePage, BoxesAreCorrectedWhenTheyLoseTheFocus)
{
    struct Case {
        int box;
        const char* typed;
        const char* shown;
    };
    At(0).Scale = 2;
    At(0).ScalePoint = 1;
    At(0).ScaleMax = 1000;
    At(0).ScaleMin = 0;
    At(0).AlarmType[0] = 1;
    for (const Case& c :
        { Case { IDC_SMARTDAQ_RANGE_MAX, "5", "2.0000" }, Case { IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, "9", "5" },
            Case { IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, "-3", "0" },
            Case { IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, "-1", "-1" },
            Case { IDC_SMARTDAQ_ALARM_HYSTERESIS, "500", "100.0" },
            Case { IDC_SMARTDAQ_ALARM_HYSTERESIS, "-1", "0.0" } }) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        Host(0, [&](ChannelPageHost& host, CChannelSetChildDialog& page) {
            zmotest::TypeAndLeave(host, page, c.box, c.typed, IDC_SMARTDAQ_RANGE_BIAS);
            shown = win::testing::GetText(page, c.box);
            win::testing::Click(host, IDCANCEL);
        });
        EXPECT_EQ(shown, c.shown);
    }
}

// An OK without edits stores the channel as it was, scale values included:
// they are what the page proposes when scaling is chosen again.
TEST_F(RangePage, AnUnchangedStoreKeepsTheScaleOfAChannelWithoutScaling)
{
    struct Case {
        const char* name;
        int channel;
        int scale;
        int scalePoint;
        int scaleMin;
        int scaleMax;
    };
    for (const Case& c : { Case { "default of its module", 0, 0, -1, 0, 0 },
             Case { "thermocouple with a kept scale", kFirstTc, 0, 1, 0, 1000 },
             Case { "difference computation", kFirstTc + 1, 1, 2, -500, 2500 } }) {
        SCOPED_TRACE(c.name);
        CSmartDaqRangeInfo& record = At(c.channel);
        record.Scale = c.scale;
        if (c.scalePoint >= 0) {
            record.ScalePoint = c.scalePoint;
            record.ScaleMin = c.scaleMin;
            record.ScaleMax = c.scaleMax;
        }
        if (c.scale == 1)
            record.DeltaChannel = At(0).LoggerChannel;
        // An unscaled channel shows its range's unit.
        record.Unit = driver.GetRangeUnit(record.Mode, record.Range);
        record.AlarmType[0] = 1;
        record.SetAlarmValue(0, 50);
        const CSmartDaqRangeInfo before = record;
        ASSERT_EQ(IDOK, Ok(c.channel, [](ChannelPageHost&, CChannelSetChildDialog&) {}));
        EXPECT_EQ(At(c.channel).ScalePoint, before.ScalePoint);
        EXPECT_EQ(At(c.channel).ScaleMin, before.ScaleMin);
        EXPECT_EQ(At(c.channel).ScaleMax, before.ScaleMax);
        EXPECT_TRUE(At(c.channel).IsEqualFull(before));
    }
}

TEST_F(RangePage, RelaysAreStoredByTheirLastFourCharacters)
{
    const std::string entry = FormatText("%02d", driver.GetEntryNo());
    host.relays = { entry + "0601", entry + "0602" };
    At(0).AlarmType[0] = 1;
    At(0).AlarmType[1] = 1;
    At(0).AlarmRelayNo[1] = "0602";
    ASSERT_EQ(IDOK, Ok(0, [&](ChannelPageHost&, CChannelSetChildDialog& page) {
        EXPECT_EQ(Selected(page, IDC_SMARTDAQ_ALARM_RELAY + 1), entry + "0602") << "found behind the driver's number";
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_ALARM_RELAY, 1);
        win::testing::ChooseComboItem(page, IDC_SMARTDAQ_ALARM_RELAY + 1, 0);
    }));
    EXPECT_EQ(At(0).AlarmRelayNo[0], "0601");
    EXPECT_EQ(At(0).AlarmRelayNo[1], "");
}

} // namespace
} // namespace zmotest
