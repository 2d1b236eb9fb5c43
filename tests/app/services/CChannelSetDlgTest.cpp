#include "app/services/CChannelSetDlg.h"

#include "app/services/CCalcChnSetDlg.h"
#include "app/services/CVexa95App.h"
#include "app/services/ChannelDriverFixture.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/EditorMessages.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using channel_fixture::ChannelCondition;
using channel_fixture::kTestPageEdit;
using channel_fixture::ScriptedDriver;

const char* const kReservedTag = "数値のみ又は「＠1～n」「CH1～n」のタグは指定できません。";
const char* const kDuplicateTag = "既に、同名の TagNo が存在します。";

class ChannelSetDialog : public testing::Test {
protected:
    void SetUp() override { win::testing::Reset(); }

    INT_PTR Run(ChannelCondition& condition, int channel, const std::function<void(CChannelSetDlg&)>& script)
    {
        CChannelSetDlg dialog(channel, &condition.set, &condition.loggers);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) { script(static_cast<CChannelSetDlg&>(shown)); });
        return dialog.DoModal();
    }

    // OK with a tag typed; what the message boxes said.
    INT_PTR OkWithTag(ChannelCondition& condition, int channel, const std::string& tag)
    {
        return Run(condition, channel, [&](CChannelSetDlg& shown) {
            win::testing::SetText(shown, IDC_CHANNEL_SET_TAG, tag);
            win::testing::Click(shown, IDOK);
            if (shown.GetSafeHwnd() != nullptr && !win::testing::MessageBoxes().empty())
                win::testing::Click(shown, IDCANCEL);
        });
    }

    CVexa95App app;
};

TEST_F(ChannelSetDialog, TagsThatNameChannelsAreRefusedWithTheFocusOnTheTag)
{
    for (const char* tag : { "12", "ch3", "CH", "@", "@7", "Ch12" }) {
        SCOPED_TRACE(tag);
        win::testing::Reset();
        ChannelCondition condition({ 4 }, 0);
        condition.Channel(1).TagNo = "OLD";
        bool focusOnTag = false;
        const INT_PTR result = Run(condition, 1, [&](CChannelSetDlg& shown) {
            ASSERT_TRUE(win::testing::ActivateWindow(shown));
            win::testing::SetText(shown, IDC_CHANNEL_SET_TAG, tag);
            win::testing::Click(shown, IDOK);
            focusOnTag = win::CWnd::GetFocus() == shown.GetDlgItem(IDC_CHANNEL_SET_TAG);
            EXPECT_NE(shown.GetSafeHwnd(), nullptr) << "stays open";
            win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
        EXPECT_EQ(win::testing::MessageBoxes()[0].text, kReservedTag);
        EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "警告");
        EXPECT_EQ(win::testing::MessageBoxes()[0].type & MB_ICONMASK, MB_ICONWARNING);
        EXPECT_TRUE(focusOnTag);
        EXPECT_EQ(condition.Channel(1).TagNo, "OLD");
        EXPECT_EQ(condition.drivers[0]->stored, 0) << "refused before the page is stored";
    }
}

TEST_F(ChannelSetDialog, OtherTagsAreAcceptedAndTrailingBlanksDropped)
{
    for (const char* tag : { "CH1A", "1a", "@x", "TC-01", "" }) {
        SCOPED_TRACE(tag);
        win::testing::Reset();
        ChannelCondition condition({ 4 }, 0);
        EXPECT_EQ(OkWithTag(condition, 2, std::string(tag) + "  "), IDOK);
        EXPECT_TRUE(win::testing::MessageBoxes().empty());
        EXPECT_EQ(condition.Channel(2).TagNo, tag);
    }
}

TEST_F(ChannelSetDialog, TagUniquenessIsCaseSensitiveAndIgnoresEmptyTags)
{
    struct Case {
        const char* other;
        const char* typed;
        bool refused;
    };
    for (const Case& c : { Case { "TC1", "tc1", false }, Case { "TC1", "TC1", true }, Case { "", "", false } }) {
        SCOPED_TRACE(c.typed);
        win::testing::Reset();
        ChannelCondition condition({ 3 }, 2);
        condition.Channel(4).TagNo = c.other; // a calculation channel counts as well
        const INT_PTR result = OkWithTag(condition, 0, c.typed);
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        ASSERT_EQ(win::testing::MessageBoxes().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(win::testing::MessageBoxes()[0].text, kDuplicateTag);
        }
    }
}

TEST_F(ChannelSetDialog, CaptionsLabelTheInstrumentChannelOrTheCalculationNumber)
{
    ChannelCondition condition({ 30, 30 }, 3);
    std::string measured;
    std::string calculation;
    Run(condition, 31, [&](CChannelSetDlg& shown) {
        measured = shown.GetWindowText();
        win::testing::Click(shown, IDCANCEL);
    });
    Run(condition, 60, [&](CChannelSetDlg& shown) {
        calculation = shown.GetWindowText();
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(measured, "チャネル設定 ChNo.32 [1" + condition.drivers[1]->GetChannelLabel(1) + "]");
    EXPECT_EQ(calculation, "チャネル設定 ChNo.61 [CH1]");
}

TEST_F(ChannelSetDialog, OkTakesTheDriversSettingsForTheFirstFourLevels)
{
    for (bool scaled : { false, true }) {
        SCOPED_TRACE(scaled);
        ChannelCondition condition({ 3 }, 0);
        ScriptedDriver::Channel& channel = condition.drivers[0]->At(1);
        CDispChannelInfo& record = condition.Channel(1);
        for (int level = 0; level < 8; ++level) {
            record.AlarmKind[level] = 9;
            record.AlarmValue[level] = 77;
            record.AlarmRelayNo[level] = "keep";
        }
        // The page sets the channel's range (and scaling) anew.
        ASSERT_EQ(Run(condition, 1,
                      [&](CChannelSetDlg& shown) {
                          channel = { 4, scaled, -5, 5, 2, 0, 500, -3, "kPa", {} };
                          for (int level = 0; level < 4; ++level)
                              channel.alarms[level] = { level % 2 + 1, 1.5 * level, 0.25,
                                  "R0" + std::to_string(level), RGB(level, 2, 3) };
                          win::testing::SetText(shown, IDC_CHANNEL_SET_TITLE, "Pressure");
                          win::testing::Click(shown, IDOK);
                      }),
            IDOK);
        EXPECT_EQ(record.Title, "Pressure");
        EXPECT_EQ(record.DataType, 4);
        EXPECT_EQ(record.Min, scaled ? 0 : -5);
        EXPECT_EQ(record.Max, scaled ? 500 : 5);
        EXPECT_EQ(record.GetFloatingPoint(), scaled ? -1 : 2) << "decimals below -1 become -1";
        EXPECT_EQ(record.DispUnit, "kPa");
        EXPECT_EQ(record.LoggerMin, -5);
        EXPECT_EQ(record.LoggerMax, 5);
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(record.AlarmKind[level], level % 2 + 1);
            EXPECT_EQ(record.AlarmValue[level], 1.5 * level);
            EXPECT_EQ(record.AlarmHist[level], 0.25);
            EXPECT_EQ(record.AlarmRelayNo[level], "R0" + std::to_string(level));
            EXPECT_EQ(record.AlarmColor[level], RGB(level, 2, 3));
        }
        for (int level = 4; level < 8; ++level) {
            EXPECT_EQ(record.AlarmKind[level], 9);
            EXPECT_EQ(record.AlarmValue[level], 77);
            EXPECT_EQ(record.AlarmRelayNo[level], "keep");
        }
        EXPECT_EQ(condition.drivers[0]->stored, 1);
        EXPECT_EQ(condition.drivers[0]->destroyed, 1);
    }
}

// A channel whose range and scaling stay as they were keeps the display span the user gave it, whatever else
// the dialog changed; the driver's other settings still come in.
TEST_F(ChannelSetDialog, OkKeepsTheDisplaySpanWhileTheRangeAndScalingStay)
{
    for (bool scaled : { false, true }) {
        SCOPED_TRACE(scaled);
        ChannelCondition condition({ 3 }, 0);
        ScriptedDriver::Channel& channel = condition.drivers[0]->At(1);
        channel = { 4, scaled, -200, 1370, 1, 0, 500, 1, "degC", {} };
        CDispChannelInfo& record = condition.Channel(1);
        record.Min = 0;
        record.Max = 100;
        ASSERT_EQ(Run(condition, 1,
                      [&](CChannelSetDlg& shown) {
                          channel.unit = "K";
                          win::testing::SetText(shown, IDC_CHANNEL_SET_TITLE, "Renamed");
                          win::testing::Click(shown, IDOK);
                      }),
            IDOK);
        EXPECT_EQ(record.Title, "Renamed");
        EXPECT_EQ(record.Min, 0);
        EXPECT_EQ(record.Max, 100);
        EXPECT_EQ(record.DispUnit, "K");
        EXPECT_EQ(record.LoggerMin, -200);
        EXPECT_EQ(record.LoggerMax, 1370);
    }
}

TEST_F(ChannelSetDialog, TheHostEndsTenPixelsBelowACentredPageAtSeventy)
{
    for (int height : { 40, 150 }) {
        SCOPED_TRACE(height);
        ChannelCondition condition({ 2 }, 0, height);
        Run(condition, 0, [&](CChannelSetDlg& shown) {
            win::CWnd& page = condition.drivers[0]->page;
            ASSERT_TRUE(page.IsWindowVisible());
            RECT host;
            RECT pageWindow;
            RECT hostClient;
            RECT pageClient;
            shown.GetWindowRect(&host);
            page.GetWindowRect(&pageWindow);
            shown.GetClientRect(&hostClient);
            page.GetClientRect(&pageClient);
            EXPECT_EQ(host.bottom - pageWindow.bottom, 10);
            RECT placed = pageWindow;
            shown.ScreenToClient(&placed);
            EXPECT_EQ(placed.top, 70);
            EXPECT_EQ(placed.left, (hostClient.right - pageClient.right) / 2);
            const win::Image image = win::testing::RenderWindow(shown);
            EXPECT_EQ(image.Height(), hostClient.bottom);
            EXPECT_GE(image.Height(), placed.bottom) << "the whole page is on the rendered dialog";
            win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(condition.drivers[0]->cancelled, 1);
        EXPECT_EQ(condition.drivers[0]->destroyed, 1);
    }
}

TEST_F(ChannelSetDialog, ThePageFollowsTheTagEditInTheTabOrder)
{
    ChannelCondition condition({ 2 }, 0);
    Run(condition, 0, [&](CChannelSetDlg& shown) {
        ASSERT_TRUE(win::testing::ActivateWindow(shown));
        shown.GetDlgItem(IDC_CHANNEL_SET_TAG)->SetFocus();
        shown.SendMessage(WM_NEXTDLGCTL, 0, 0);
        EXPECT_EQ(win::CWnd::GetFocus(), condition.drivers[0]->page.GetDlgItem(kTestPageEdit));
        win::testing::Click(shown, IDCANCEL);
    });
}

TEST_F(ChannelSetDialog, WhileTheConditionIsInUseNothingIsSaved)
{
    ChannelCondition condition({ 2 }, 0);
    app.SetConditionInUse(TRUE);
    bool okEnabled = true;
    Run(condition, 0, [&](CChannelSetDlg& shown) {
        okEnabled = shown.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        win::testing::SetText(shown, IDC_CHANNEL_SET_TITLE, "changed");
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_NE(shown.GetSafeHwnd(), nullptr);
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(okEnabled);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "測定中は、設定データを保存できません");
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "警告");
    EXPECT_EQ(condition.Channel(0).Title, "");
    EXPECT_EQ(condition.drivers[0]->stored, 0);
}

TEST_F(ChannelSetDialog, WithoutAPageTheDialogCancelsAtOnce)
{
    ChannelCondition condition({ 2 }, 0);
    condition.drivers[0]->hasPage = false;
    bool scripted = false;
    EXPECT_EQ(Run(condition, 1, [&](CChannelSetDlg&) { scripted = true; }), IDCANCEL);
    EXPECT_FALSE(scripted);
    win::testing::Reset();
}

TEST_F(ChannelSetDialog, ARefusedPageKeepsTheDialogOpenAndTheRecord)
{
    ChannelCondition condition({ 2 }, 0);
    condition.drivers[0]->storeResult = false;
    condition.Channel(0).Title = "before";
    EXPECT_EQ(Run(condition, 0,
                  [&](CChannelSetDlg& shown) {
                      win::testing::SetText(shown, IDC_CHANNEL_SET_TITLE, "after");
                      win::testing::Click(shown, IDOK);
                      EXPECT_NE(shown.GetSafeHwnd(), nullptr);
                      EXPECT_TRUE(condition.drivers[0]->page.IsWindowVisible());
                      win::testing::Click(shown, IDCANCEL);
                  }),
        IDCANCEL);
    EXPECT_EQ(condition.Channel(0).Title, "before");
    EXPECT_EQ(condition.drivers[0]->destroyed, 1) << "once, by the cancel";
}

TEST_F(ChannelSetDialog, PagesReadAndSetTheTitleAndTagThroughTheHostMessages)
{
    ChannelCondition condition({ 2 }, 0);
    condition.Channel(0).Title = "Flow";
    condition.Channel(0).TagNo = "F1";
    Run(condition, 0, [&](CChannelSetDlg& shown) {
        char buffer[8];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(shown.SendMessage(WM_CHANNEL_GET_TITLE, 4, reinterpret_cast<LPARAM>(buffer)), 0);
        EXPECT_EQ(std::string(buffer, 5), "Flowx") << "a full buffer gets no terminator";
        EXPECT_EQ(shown.SendMessage(WM_CHANNEL_GET_TAG, 8, reinterpret_cast<LPARAM>(buffer)), 0);
        EXPECT_STREQ(buffer, "F1");
        shown.SendMessage(WM_CHANNEL_SET_TITLE, 0, reinterpret_cast<LPARAM>("Read"));
        shown.SendMessage(WM_CHANNEL_SET_TAG, 0, reinterpret_cast<LPARAM>("R1"));
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(condition.Channel(0).Title, "Read");
    EXPECT_EQ(condition.Channel(0).TagNo, "R1");
}

TEST_F(ChannelSetDialog, ACalculationChannelIsEditedOnTheCalculationPage)
{
    ChannelCondition condition({ 2 }, 2);
    CDispChannelInfo& record = condition.Channel(3);
    record.DispUnit = "m";
    ASSERT_EQ(Run(condition, 3,
                  [&](CChannelSetDlg& shown) {
                      ASSERT_NE(dynamic_cast<CCalcChnSetDlg*>(shown.GetPage()), nullptr);
                      win::testing::SetText(*shown.GetPage(), IDC_CALC_UNIT, "km");
                      win::testing::SetText(shown, IDC_CHANNEL_SET_TAG, "DIST");
                      win::testing::Click(shown, IDOK);
                  }),
        IDOK);
    EXPECT_EQ(record.DispUnit, "km");
    EXPECT_EQ(record.TagNo, "DIST");
}

} // namespace
