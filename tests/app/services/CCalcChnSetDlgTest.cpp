/*
 * Tests the calculation channel page inside its real parent, the channel dialog, by reading and
 * changing controls from a script and then checking the channel record. Opening turns the record
 * into control texts and selections, and OK turns those back into the record, so values can change
 * without any edit: numbers take the shown decimals and unknown codes become a default. Cancel
 * leaves the record as it was. Tables of cases reuse one record, each setting the field it is
 * about before or during its run.
 */
#include "app/services/CCalcChnSetDlg.h"

#include "app/services/CChannelSetDlg.h"
#include "app/services/CVexa95App.h"
#include "app/services/ChannelDriverFixture.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using channel_fixture::ChannelCondition;

// The relay choices mix upper and lower case and share the beginning "r0", which the relay
// matching test depends on. They have to be in place before a page opens.
class CalcChannelPage : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        app.RelayChoices() = { "R01 relay", "r02", "DO-3" };
    }

    // Index 2 is also the channel that Run opens, so changes made here before a run show on the
    // page and results can be read here after it.
    CDispChannelInfo& Record() { return condition.Channel(2); }

    // Runs the channel dialog of the first calculation channel; the script
    // acts on the page and returns whether to press OK.
    INT_PTR Run(const std::function<bool(CCalcChnSetDlg&)>& script)
    {
        CChannelSetDlg dialog(2, &condition.set, &condition.loggers);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            // Casting to a reference throws if the dialog shows another kind of page, so a wrong
            // page fails at once instead of giving a null pointer.
            auto& page = dynamic_cast<CCalcChnSetDlg&>(*static_cast<CChannelSetDlg&>(shown).GetPage());
            win::testing::Click(shown, script(page) ? IDOK : IDCANCEL);
        });
        return dialog.DoModal();
    }

    static win::CComboBox& Combo(CCalcChnSetDlg& page, int id)
    {
        return dynamic_cast<win::CComboBox&>(*page.GetDlgItem(id));
    }

    CVexa95App app;
    ChannelCondition condition { { 2 }, 2 };
};

// The notes are the integer limits divided by ten to the power of the decimals: with 2, 255
// becomes 2.55 and -32768 becomes -327.68. They are read right after the text is set, so they must
// follow the edit without waiting for OK. "1x" counts as 1 by its leading number. A negative entry
// shows the undivided limits, and -3 is stored as -1.
TEST_F(CalcChannelPage, RangeNotesFollowTheDecimalsText)
{
    struct Case {
        const char* decimals;
        const char* oneByte;
        const char* twoByte;
        int stored;
    };
    const Case cases[] = {
        { "2", "(0.00～2.55)", "(-327.68～327.67)", 2 },
        { "-3", "(0～255)", "(-32768～32767)", -1 },
        { "0", "(0～255)", "(-32768～32767)", 0 },
        { "1x", "(0.0～25.5)", "(-3276.8～3276.7)", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimals);
        std::string oneByte;
        std::string twoByte;
        ASSERT_EQ(Run([&](CCalcChnSetDlg& page) {
            win::testing::SetText(page, IDC_CALC_DECIMALS, c.decimals);
            oneByte = win::testing::GetText(page, IDC_CALC_1BYTE_RANGE);
            twoByte = win::testing::GetText(page, IDC_CALC_2BYTE_RANGE);
            return true;
        }),
            IDOK);
        EXPECT_EQ(oneByte, c.oneByte);
        EXPECT_EQ(twoByte, c.twoByte);
        EXPECT_EQ(Record().GetFloatingPoint(), c.stored);
    }
}

// Per-level controls have consecutive ids, so adding the level to the first id finds the control.
// At one decimal 12.34 shows as "12.3" and 3.26 as "3.3", and that text is what OK stores. Kind 7
// has no item, leaves the combo box without a selection and is written back as 0.
TEST_F(CalcChannelPage, OpensWithTheRecordsTextsInItsDecimals)
{
    CDispChannelInfo& record = Record();
    record.SetDecimals(1);
    record.Max = 12.34;
    record.Min = -2;
    record.DispUnit = "℃";
    record.AlarmKind[1] = 2;
    record.AlarmValue[1] = 3.26;
    record.AlarmHist[1] = 0.5;
    record.AlarmColor[1] = RGB(9, 8, 7);
    record.AlarmKind[2] = 7;
    Run([&](CCalcChnSetDlg& page) {
        EXPECT_EQ(win::testing::GetText(page, IDC_CALC_MAX), "12.3");
        EXPECT_EQ(win::testing::GetText(page, IDC_CALC_MIN), "-2.0");
        EXPECT_EQ(win::testing::GetText(page, IDC_CALC_DECIMALS), "1");
        EXPECT_EQ(win::testing::GetText(page, IDC_CALC_UNIT), "℃");
        EXPECT_EQ(win::testing::GetText(page, IDC_CALC_1BYTE_RANGE), "(0.0～25.5)");
        EXPECT_EQ(Combo(page, IDC_CALC_ALARM_KIND + 1).GetCurSel(), 2);
        EXPECT_EQ(Combo(page, IDC_CALC_ALARM_KIND + 1).GetLBText(1), "High");
        EXPECT_EQ(win::testing::GetText(page, IDC_CALC_ALARM_VALUE + 1), "3.3");
        EXPECT_EQ(win::testing::GetText(page, IDC_CALC_ALARM_HYSTERESIS + 1), "0.5");
        EXPECT_EQ(dynamic_cast<HColorButton&>(*page.GetDlgItem(IDC_CALC_ALARM_COLOR + 1)).GetColor(), RGB(9, 8, 7));
        EXPECT_EQ(Combo(page, IDC_CALC_ALARM_KIND + 2).GetCurSel(), -1) << "kind 7 selects no item";
        EXPECT_TRUE(page.GetDlgItem(IDC_CALC_ALARM_VALUE + 2)->IsWindowEnabled()) << "no kind: enabled";
        return true;
    });
    EXPECT_EQ(record.AlarmKind[2], 0) << "no kind item stores 0";
    EXPECT_EQ(record.AlarmValue[1], 3.3) << "the edit's text is what is stored";
}

// Types 6, 0, 4 and 5 have radios of their own and come back unchanged. Types 1 and 36 have none,
// fall to the 4-byte radio and are rewritten as 4 by an OK that touched nothing.
TEST_F(CalcChannelPage, PrecisionRadiosMapTheDataType)
{
    struct Case {
        int stored;
        int radio;
        int written;
    };
    const Case cases[] = { { 6, IDC_CALC_PRECISION_1BYTE, 6 }, { 0, IDC_CALC_PRECISION_2BYTE, 0 },
        { 4, IDC_CALC_PRECISION_4BYTE, 4 }, { 5, IDC_CALC_PRECISION_8BYTE, 5 }, { 1, IDC_CALC_PRECISION_4BYTE, 4 },
        { 36, IDC_CALC_PRECISION_4BYTE, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Record().DataType = c.stored;
        UINT checked = 0;
        Run([&](CCalcChnSetDlg& page) {
            checked = page.IsDlgButtonChecked(c.radio);
            return true;
        });
        EXPECT_EQ(checked, 1u);
        EXPECT_EQ(Record().DataType, c.written);
    }
    // The last case left type 4 in the record, so the 5 can come only from this click.
    Run([&](CCalcChnSetDlg& page) {
        win::testing::Click(page, IDC_CALC_PRECISION_8BYTE);
        return true;
    });
    EXPECT_EQ(Record().DataType, 5);
}

// The edits are filled before the level is switched off, because the point is that disabling
// neither clears them nor keeps them from being stored. Level 1 has kind 2 and shows that the
// switch affects one level.
TEST_F(CalcChannelPage, OffDisablesTheLevelsControlsButTheirContentsAreWritten)
{
    CDispChannelInfo& record = Record();
    record.AlarmKind[0] = 1;
    record.AlarmKind[1] = 2;
    record.AlarmRelayNo[0] = "r02";
    Run([&](CCalcChnSetDlg& page) {
        EXPECT_TRUE(page.GetDlgItem(IDC_CALC_ALARM_RELAY)->IsWindowEnabled());
        win::testing::SetText(page, IDC_CALC_ALARM_VALUE, "42.5");
        win::testing::SetText(page, IDC_CALC_ALARM_HYSTERESIS, "abc");
        win::testing::ChooseComboItem(page, IDC_CALC_ALARM_KIND, 0);
        for (int id : { IDC_CALC_ALARM_VALUE, IDC_CALC_ALARM_HYSTERESIS, IDC_CALC_ALARM_COLOR, IDC_CALC_ALARM_RELAY })
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(page.GetDlgItem(IDC_CALC_ALARM_VALUE + 1)->IsWindowEnabled()) << "other levels keep theirs";
        return true;
    });
    EXPECT_EQ(record.AlarmKind[0], 0);
    EXPECT_EQ(record.AlarmValue[0], 42.5);
    EXPECT_EQ(record.AlarmHist[0], 0) << "no leading number reads 0";
    EXPECT_EQ(record.AlarmRelayNo[0], "r02");
}

// The stored text must be a beginning of a choice, not the other way round: "r0" fits both "R01
// relay" and "r02" and takes the first, while "R01 relay long" is longer than any choice and fits
// none. Item 0 means no relay, so the choices start at 1. An empty text selects item 0 although it
// would begin any choice. OK writes the choice's full text, and a relay that matches nothing is
// stored as empty.
TEST_F(CalcChannelPage, StoredRelaysSelectTheFirstChoiceTheyBeginWithoutCase)
{
    struct Case {
        const char* stored;
        int item;
        const char* written;
    };
    const Case cases[] = { { "r0", 1, "R01 relay" }, { "R02", 2, "r02" }, { "do-3", 3, "DO-3" }, { "X9", 0, "" },
        { "", 0, "" }, { "R01 relay long", 0, "" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Record().AlarmRelayNo[3] = c.stored;
        int item = -1;
        Run([&](CCalcChnSetDlg& page) {
            item = Combo(page, IDC_CALC_ALARM_RELAY + 3).GetCurSel();
            EXPECT_EQ(Combo(page, IDC_CALC_ALARM_RELAY + 3).GetLBText(0), "なし");
            return true;
        });
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(Record().AlarmRelayNo[3], c.written);
    }
}

TEST_F(CalcChannelPage, AChosenColourShowsAtOnceAndReachesTheRecordOnlyOnOk)
{
    // An active kind keeps the colour button enabled; with kind 0 it would be disabled.
    Record().AlarmKind[2] = 1;
    Record().AlarmColor[2] = RGB(1, 1, 1);
    // The answer must be queued before the click, which opens the colour dialog modally.
    win::testing::AnswerNextColorDialog(true, RGB(10, 20, 30));
    COLORREF shown = 0;
    Run([&](CCalcChnSetDlg& page) {
        win::testing::Click(page, IDC_CALC_ALARM_COLOR + 2);
        shown = dynamic_cast<HColorButton&>(*page.GetDlgItem(IDC_CALC_ALARM_COLOR + 2)).GetColor();
        // Checked while the page is still open: the button has the new colour, the record still
        // the old one.
        EXPECT_EQ(Record().AlarmColor[2], RGB(1, 1, 1));
        return false;
    });
    EXPECT_EQ(shown, RGB(10, 20, 30));
    ASSERT_EQ(win::testing::ColorDialogs().size(), 1u);
    EXPECT_EQ(win::testing::ColorDialogs()[0].initial, RGB(1, 1, 1));
    EXPECT_EQ(Record().AlarmColor[2], RGB(1, 1, 1)) << "cancelled";

    win::testing::AnswerNextColorDialog(true, RGB(10, 20, 30));
    Run([&](CCalcChnSetDlg& page) {
        win::testing::Click(page, IDC_CALC_ALARM_COLOR + 2);
        return true;
    });
    EXPECT_EQ(Record().AlarmColor[2], RGB(10, 20, 30));
}

// "250.5kg" reads as 250.5, and "-" holds no digits and reads as 0.
TEST_F(CalcChannelPage, ScaleAndUnitAreReadByTheirLeadingNumbers)
{
    Run([&](CCalcChnSetDlg& page) {
        win::testing::SetText(page, IDC_CALC_MAX, "250.5kg");
        win::testing::SetText(page, IDC_CALC_MIN, "-");
        win::testing::SetText(page, IDC_CALC_UNIT, "kg");
        return true;
    });
    EXPECT_EQ(Record().Max, 250.5);
    EXPECT_EQ(Record().Min, 0);
    EXPECT_EQ(Record().DispUnit, "kg");
}

} // namespace
