#include "Mx100UnitFixture.h"

#include "drivers/mx100/CMx100AoListDlg.h"
#include "drivers/mx100/CMx100AoSetDlg.h"
#include "drivers/mx100/CMx100DoSetDlg.h"
#include "drivers/mx100/CMx100DoSetListDlg.h"
#include "drivers/mx100/CMx100PwmListDlg.h"
#include "drivers/mx100/CMx100PwmSetDlg.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/DialogDriverHost.h"
#include "support/OutputDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace mx100test;
using dialogtest::BoxTexts;
using dialogtest::Choose;
using dialogtest::Chosen;
using dialogtest::EditSelected;
using dialogtest::IsEnabled;
using dialogtest::RowTexts;
using dialogtest::SelectedRows;
using dialogtest::SelectRows;
using win::testing::Click;
using win::testing::GetText;
using win::testing::SetText;
using OutputListsTexts = std::vector<std::string>;
using ListScript = std::function<void(win::CDialog&, CListCtrlEx&)>;
using DetailScript = std::function<void(win::CDialog&)>;

// A DO module in slot 0 (channels 01 to 10), an AO module in slot 1 (11 to
// 18) and a PWM module in slot 2 (21 to 28), on the unit and in the driver.
class Mx100OutputLists : public SimulatedDriver {
protected:
    void SetUp() override
    {
        SimulatedDriver::SetUp();
        win::testing::Reset();
        const std::vector<int> codes { Mx100Models::kDoModule, Mx100Models::kAoModule, Mx100Models::kPwmModule };
        WithUnit([&](zmosim::Mx100SimUnit& unit) {
            for (std::size_t s = 0; s < codes.size(); ++s)
                unit.SetSlot(static_cast<int>(s), codes[s], CMx100::GetModuleChannelCount(codes[s]));
        });
        for (std::size_t s = 0; s < codes.size(); ++s)
            m_driver.SetModuleType(static_cast<int>(s), codes[s]);
        m_driver.SetEntryNo(1);
        for (int n = 11; n <= 28; ++n)
            SetOutput(n, n < 20 ? CMx100AoPwmInfo::kAoManual : CMx100AoPwmInfo::kPwmManual);
    }
    void SetOutput(int n, int type, int reference = 1)
    {
        CMx100AoPwmInfo info;
        info.Init(type);
        info.Type = type;
        info.RefChannel = reference;
        m_driver.SetAoPwmInfo(n, info);
    }
    template <class Dialog> INT_PTR Run(int listId, const ListScript& script)
    {
        Dialog dialog(&m_driver);
        return dialogtest::RunScripted<win::CDialog>(dialog, [&](win::CDialog& shown) {
            script(shown, dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(listId)));
        });
    }
    INT_PTR RunDo(const ListScript& script) { return Run<CMx100DoSetListDlg>(COutputListBase::kDoList, script); }
    INT_PTR RunAo(const ListScript& script) { return Run<CMx100AoListDlg>(COutputListBase::kAoList, script); }
    INT_PTR RunPwm(const ListScript& script) { return Run<CMx100PwmListDlg>(COutputListBase::kAoList, script); }
    template <class Dialog> static OutputListsTexts Detail(CMx100AoPwmInfo& record, const DetailScript& script)
    {
        return dialogtest::ConfirmDetail<Dialog>(record, script);
    }

    zmotest::DialogDriverHost m_host;
};

static CMx100DoInfo DoOf(int type, int deenergize, int hold)
{
    CMx100DoInfo info;
    info.Type = type;
    info.Deenergize = deenergize;
    info.Hold = hold;
    return info;
}

static std::vector<int> Fields(const CMx100DoInfo& info)
{
    return { info.Type, info.Deenergize, info.Hold };
}

// DO lists.

TEST_F(Mx100OutputLists, DoRowsNeverChangeTheirRecordsAndSelectedRowsTakeTheFirstOnesSettings)
{
    m_driver.SetDoInfo(1, DoOf(CMx100DoInfo::kManual, 0, 0));
    m_driver.SetDoInfo(2, DoOf(0x44, 1, 1));
    m_driver.SetDoInfo(3, DoOf(CMx100DoInfo::kError, 1, 1));
    ASSERT_EQ(IDOK, RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
        ASSERT_EQ(10, list.GetItemCount());
        EXPECT_EQ(4, list.GetColumnCount());
        EXPECT_EQ((OutputListsTexts { "01", "マニュアル", "励磁", "非保持" }), RowTexts(list, 0)) << "the stored hold";
        EXPECT_EQ("???", list.GetItemText(1, 1));
        EXPECT_EQ(nullptr, dialog.GetDlgItem(COutputListBase::kSendButton));
        SelectRows(list, { 2, 4, 7 });
        EditSelected(dialog, COutputListBase::kDoSetting, [](win::CDialog& detail) {
            EXPECT_EQ("エラー出力", Chosen(detail, IDC_MX100_DO_TYPE)) << "the first selected row's record";
            Choose(detail, IDC_MX100_DO_HOLD, "非保持");
            Click(detail, IDOK);
        });
        EXPECT_EQ((std::vector<int> { 2, 4, 7 }), SelectedRows(list));
        EXPECT_EQ((OutputListsTexts { "08", "エラー出力", "非励磁", "非保持" }), RowTexts(list, 7));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<int> { CMx100DoInfo::kManual, 0, 0 }), Fields(m_driver.GetDoInfo(1)));
    for (int n : { 3, 5, 8 })
        EXPECT_EQ((std::vector<int> { CMx100DoInfo::kError, 1, 0 }), Fields(m_driver.GetDoInfo(n))) << n;
}

TEST_F(Mx100OutputLists, CancelWritesBackTheDoRecordsFoundAtOpening)
{
    m_driver.SetDoInfo(1, DoOf(CMx100DoInfo::kFail, 0, 0));
    EXPECT_EQ(IDCANCEL, RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
        SelectRows(list, { 0 });
        EditSelected(dialog, COutputListBase::kDoSetting, [](win::CDialog& detail) {
            Choose(detail, IDC_MX100_DO_TYPE, "アラーム");
            Click(detail, IDOK);
        });
        EXPECT_EQ("アラーム", list.GetItemText(0, 1));
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(CMx100DoInfo::kFail, m_driver.GetDoInfo(1).Type);
}

TEST_F(Mx100OutputLists, TheDoTypeDecidesWhichSettingsCanBeChanged)
{
    CMx100DoInfo record = DoOf(CMx100DoInfo::kManual, 1, 1);
    CMx100DoSetDlg detail(record);
    EXPECT_EQ(IDOK, dialogtest::RunScripted<win::CDialog>(detail, [](win::CDialog& shown) {
        EXPECT_EQ("保持", Chosen(shown, IDC_MX100_DO_HOLD)) << "a manual output keeps its hold";
        EXPECT_TRUE(IsEnabled(shown, IDC_MX100_DO_DEENERGIZE));
        EXPECT_FALSE(IsEnabled(shown, IDC_MX100_DO_HOLD));
        Choose(shown, IDC_MX100_DO_TYPE, "フェイル出力");
        EXPECT_FALSE(IsEnabled(shown, IDC_MX100_DO_DEENERGIZE));
        EXPECT_FALSE(IsEnabled(shown, IDC_MX100_DO_HOLD));
        Choose(shown, IDC_MX100_DO_TYPE, "エラー出力");
        EXPECT_EQ("非励磁", Chosen(shown, IDC_MX100_DO_DEENERGIZE));
        EXPECT_EQ("非保持", Chosen(shown, IDC_MX100_DO_HOLD));
        EXPECT_TRUE(IsEnabled(shown, IDC_MX100_DO_DEENERGIZE));
        EXPECT_TRUE(IsEnabled(shown, IDC_MX100_DO_HOLD));
        dialogtest::ComboOf(shown, IDC_MX100_DO_HOLD).SetCurSel(-1);
        Click(shown, IDOK);
        EXPECT_EQ(OutputListsTexts { "保持の取得に失敗しました。" }, BoxTexts());
        Choose(shown, IDC_MX100_DO_HOLD, "保持");
        Click(shown, IDOK);
    }));
    EXPECT_EQ((std::vector<int> { CMx100DoInfo::kError, 1, 1 }), Fields(record));

    CMx100DoInfo unknown = DoOf(0x44, 1, 1);
    CMx100DoSetDlg opened(unknown);
    dialogtest::RunScripted<win::CDialog>(opened, [](win::CDialog& shown) {
        EXPECT_EQ((OutputListsTexts { "アラーム", "励磁", "非保持" }),
            (OutputListsTexts { Chosen(shown, IDC_MX100_DO_TYPE), Chosen(shown, IDC_MX100_DO_DEENERGIZE),
                Chosen(shown, IDC_MX100_DO_HOLD) }));
        Click(shown, IDCANCEL);
    });
}

// AO lists.

TEST_F(Mx100OutputLists, ASkipAoRecordOpensWithNoTypeAndOkWaitsForOne)
{
    CMx100AoPwmInfo record;
    record.Init(CMx100AoPwmInfo::kNone);
    win::testing::Reset();
    CMx100AoSetDlg detail(record);
    EXPECT_EQ(IDOK, dialogtest::RunScripted<win::CDialog>(detail, [](win::CDialog& shown) {
        EXPECT_EQ("", Chosen(shown, CAoPwmDetailDlg::kType));
        for (int id : { CAoPwmDetailDlg::kReference, CAoPwmDetailDlg::kRange, CAoPwmDetailDlg::kSpanMax,
                 CAoPwmDetailDlg::kSpanMin, CAoPwmDetailDlg::kPreset, CAoPwmDetailDlg::kPowerMode,
                 CAoPwmDetailDlg::kErrorMode })
            EXPECT_FALSE(IsEnabled(shown, id)) << id;
        Click(shown, IDOK);
        EXPECT_EQ(OutputListsTexts { "出力方法の取得に失敗しました。" }, BoxTexts());
        Choose(shown, CAoPwmDetailDlg::kType, "任意出力");
        EXPECT_TRUE(IsEnabled(shown, CAoPwmDetailDlg::kRange));
        EXPECT_FALSE(IsEnabled(shown, CAoPwmDetailDlg::kReference));
        Choose(shown, CAoPwmDetailDlg::kRange, "電流 20mA");
        EXPECT_EQ("20.000", GetText(shown, CAoPwmDetailDlg::kSpanMax));
        EXPECT_EQ("0.000", GetText(shown, CAoPwmDetailDlg::kSpanMin));
        Click(shown, IDOK);
    }));
    EXPECT_EQ(CMx100AoPwmInfo::kAoManual, record.Type);
    EXPECT_EQ(1, record.Range);
    EXPECT_EQ(20000, record.Max);
    EXPECT_EQ(0, record.Min);
}

TEST_F(Mx100OutputLists, AoReferencesAreMeasuringChannelsOneToSixty)
{
    struct Case {
        const char* type;
        const char* reference;
        OutputListsTexts boxes;
        int stored;
    };
    const Case cases[] = {
        { "任意出力", "0", {}, 1 },
        { "任意出力", "61", {}, 1 },
        { "任意出力", "", {}, 1 },
        { "任意出力", "A5", {}, 1 },
        { "伝送出力", "61", { "参照チャネルが範囲外です。001～060" }, 0 },
        { "伝送出力", "A5", { "参照チャネルが範囲外です。001～060" }, 0 },
        { "伝送出力", "", {}, 1 },
        { "伝送出力", "60", {}, 60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.reference + "'");
        CMx100AoPwmInfo record;
        record.Init(CMx100AoPwmInfo::kAoManual);
        record.RefChannel = 9;
        EXPECT_EQ(c.boxes, Detail<CMx100AoSetDlg>(record, [&](win::CDialog& shown) {
            EXPECT_EQ("", GetText(shown, CAoPwmDetailDlg::kReference)) << "empty for an arbitrary output";
            Choose(shown, CAoPwmDetailDlg::kType, "伝送出力");
            SetText(shown, CAoPwmDetailDlg::kReference, c.reference);
            Choose(shown, CAoPwmDetailDlg::kType, c.type);
        }));
        EXPECT_EQ(c.boxes.empty() ? c.stored : 9, record.RefChannel);
    }
}

TEST_F(Mx100OutputLists, AoRowsShowTheTwoDigitReferenceOfTransmissionOutputs)
{
    SetOutput(11, CMx100AoPwmInfo::kAoTransmit, 7);
    SetOutput(12, CMx100AoPwmInfo::kNone);
    RunAo([&](win::CDialog& dialog, CListCtrlEx& list) {
        ASSERT_EQ(8, list.GetItemCount());
        EXPECT_EQ((OutputListsTexts {
                      "11", "伝送出力", "07", "電圧", "-10.000", "10.000", "0.000", "前回値保持", "前回値保持" }),
            RowTexts(list, 0));
        EXPECT_EQ("SKIP", list.GetItemText(1, 1));
        EXPECT_EQ("--", list.GetItemText(1, 2));
        EXPECT_EQ("--", list.GetItemText(2, 2));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(Mx100OutputLists, AnAoSendThenReceiveThroughTheUnitShowsTheSameRows)
{
    OutputListsTexts before;
    OutputListsTexts after;
    RunAo([&](win::CDialog& dialog, CListCtrlEx& list) {
        SelectRows(list, { 0, 3 });
        EditSelected(dialog, COutputListBase::kAoSetting, [](win::CDialog& detail) {
            Choose(detail, CAoPwmDetailDlg::kType, "伝送出力");
            SetText(detail, CAoPwmDetailDlg::kReference, "5");
            Choose(detail, CAoPwmDetailDlg::kRange, "電流 20mA");
            SetText(detail, CAoPwmDetailDlg::kSpanMin, "4");
            Click(detail, IDOK);
        });
        EXPECT_EQ((std::vector<int> { 0 }), SelectedRows(list));
        Click(dialog, COutputListBase::kSendButton);
        EXPECT_EQ(OutputListsTexts {}, BoxTexts());
        before = RowTexts(list, 3);
        SetOutput(14, CMx100AoPwmInfo::kNone);
        Click(dialog, COutputListBase::kReceiveButton);
        after = RowTexts(list, 3);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(
        (OutputListsTexts { "14", "伝送出力", "05", "電流", "4.000", "20.000", "0.000", "前回値保持", "前回値保持" }),
        before);
    EXPECT_EQ(before, after);
    EXPECT_EQ(1, m_host.adminChecks);
    EXPECT_FALSE(m_driver.IsConnected());
}

TEST_F(Mx100OutputLists, AoUnitButtonsRefuseADetachedUnitAndStayDisabledWhileMeasuring)
{
    m_driver.SetEnabled(false);
    RunAo([&](win::CDialog& dialog, CListCtrlEx&) {
        Click(dialog, COutputListBase::kSendButton);
        Click(dialog, COutputListBase::kReceiveButton);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(OutputListsTexts(2, "\"この測定器を一時的に切り離す\"のチェックを外してください。"), BoxTexts());
    EXPECT_TRUE(m_sim.Calls().empty());

    m_host.measuring = true;
    RunAo([&](win::CDialog& dialog, CListCtrlEx&) {
        EXPECT_FALSE(IsEnabled(dialog, COutputListBase::kSendButton));
        EXPECT_FALSE(IsEnabled(dialog, COutputListBase::kReceiveButton));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(Mx100OutputLists, AnUnreachableUnitIsToldWithItsAddressAndKeepsTheDriversRecords)
{
    m_driver.SetIPAddress("127.0.0.2");
    const CMx100AoPwmInfo before = m_driver.GetAoPwmInfo(11);
    RunAo([&](win::CDialog& dialog, CListCtrlEx& list) {
        SelectRows(list, { 0 });
        EditSelected(dialog, COutputListBase::kAoSetting, [](win::CDialog& detail) {
            Choose(detail, CAoPwmDetailDlg::kRange, "電流 20mA");
            Click(detail, IDOK);
        });
        Click(dialog, COutputListBase::kSendButton);
        EXPECT_EQ(before.Range, m_driver.GetAoPwmInfo(11).Range) << "records go in once the line is open";
        Click(dialog, COutputListBase::kReceiveButton);
        EXPECT_EQ("電流", list.GetItemText(0, 3)) << "the rows stay";
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(OutputListsTexts(2, "接続に失敗しました。127.0.0.2\n"), BoxTexts());
    EXPECT_FALSE(m_driver.IsConnected());
}

// PWM lists.

TEST_F(Mx100OutputLists, PwmRowsShowAReferenceForEveryTypeAndTheListHasNoUnitButtons)
{
    SetOutput(22, CMx100AoPwmInfo::kNone, 3);
    RunPwm([&](win::CDialog& dialog, CListCtrlEx& list) {
        ASSERT_EQ(8, list.GetItemCount());
        EXPECT_EQ((OutputListsTexts {
                      "21", "任意出力", "01", "1ms", "0.000", "100.000", "1", "0.000", "前回値保持", "前回値保持" }),
            RowTexts(list, 0));
        EXPECT_EQ("03", list.GetItemText(1, 2));
        EXPECT_EQ(nullptr, dialog.GetDlgItem(COutputListBase::kSendButton));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(Mx100OutputLists, PwmOkChecksTheCycleAndWaitsForAType)
{
    struct Case {
        const char* type;
        const char* cycle;
        OutputListsTexts boxes;
    };
    const Case cases[] = {
        { "任意出力", "30001", { "パルス周期が範囲外です。1～30000" } },
        { "任意出力", "0", { "パルス周期が範囲外です。1～30000" } },
        { "任意出力", "30000", {} },
        { "伝送出力", "1", {} },
        { nullptr, "1", { "出力方法の取得に失敗しました。" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycle);
        CMx100AoPwmInfo record;
        record.Init(CMx100AoPwmInfo::kNone);
        EXPECT_EQ(c.boxes, Detail<CMx100PwmSetDlg>(record, [&](win::CDialog& shown) {
            EXPECT_EQ("01", GetText(shown, CAoPwmDetailDlg::kReference));
            if (c.type != nullptr) {
                Choose(shown, CAoPwmDetailDlg::kType, c.type);
                Choose(shown, CAoPwmDetailDlg::kRange, "1ms");
            }
            SetText(shown, CAoPwmDetailDlg::kPulse, c.cycle);
        }));
        if (c.boxes.empty()) {
            EXPECT_EQ(std::atoi(c.cycle), record.Hz);
        }
    }
}

} // namespace
