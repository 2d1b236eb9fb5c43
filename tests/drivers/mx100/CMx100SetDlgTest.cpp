#include "Mx100UnitFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "drivers/common/CListChoiceDlg.h"
#include "drivers/common/UnitDialogLayout.h"
#include "drivers/common/UnitDialogPicture.h"
#include "drivers/mx100/CMx100AoListDlg.h"
#include "drivers/mx100/CMx100DoSetListDlg.h"
#include "drivers/mx100/CMx100PwmListDlg.h"
#include "drivers/mx100/CMx100SetDlg.h"
#include "drivers/mx100/Mx100Images.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace mx100test;
using namespace win::testing;
using dialogtest::IsEnabled;
using dialogtest::IsVisible;
using dialogtest::Selected;
using UnitDialogLayout::PeriodListId;
using UnitDialogLayout::SlotButtonId;
using UnitDialogLayout::SlotPeriodId;
using SetDlgDialog = win::CDialog;
using SetDlgTexts = std::vector<std::string>;

class Mx100UnitDialog : public SimulatedDriver {
protected:
    void SetUp() override
    {
        SimulatedDriver::SetUp();
        Reset();
        options = CAllLogger::GetBuildOptions();
        CAllLogger::SetBuildOptions(0);
    }
    void TearDown() override
    {
        CAllLogger::SetBuildOptions(options);
        SimulatedDriver::TearDown();
    }
    bool Show(const std::function<void(SetDlgDialog&)>& script, int index = 1)
    {
        return dialogtest::ShowSettingsScripted(m_driver, index, script);
    }
    static SetDlgTexts Periods(SetDlgDialog& dialog)
    {
        return { Selected(dialog, PeriodListId(0)), Selected(dialog, PeriodListId(1)),
            Selected(dialog, PeriodListId(2)) };
    }
    static int Count(const std::string& text)
    {
        return static_cast<int>(std::count_if(MessageBoxes().begin(), MessageBoxes().end(),
            [&](const MessageBoxRecord& box) { return box.text == text; }));
    }
    void SetPeriods(int p1, int p2, int p3)
    {
        m_driver.Context().SelInterval = { p1, p2, p3 };
    }

    zmotest::DialogDriverHost m_host;
    UINT options = 0;
};

TEST_F(Mx100UnitDialog, ASecondPeriodNoLongerThanTheFirstIsRefusedOnClosing)
{
    for (const char* chosen : { "500ms", "1s" }) {
        SCOPED_TRACE(chosen);
        Reset();
        EXPECT_FALSE(Show([&](SetDlgDialog& dialog) {
            EXPECT_EQ((SetDlgTexts { "1s", "2s", "5s" }), Periods(dialog));
            dialogtest::Choose(dialog, PeriodListId(1), chosen);
            EXPECT_EQ((SetDlgTexts { "1s", "1s", "5s" }), Periods(dialog));
            Click(dialog, IDOK);
            EXPECT_EQ(1, Count(UnitDialogLayout::kPeriodOrderWarning));
            dialog.EndDialog(IDCANCEL);
        }));
    }
}

TEST_F(Mx100UnitDialog, OpeningMovesALaterPeriodPastTheEarlierOne)
{
    struct Case {
        int p1, p2, p3;
        SetDlgTexts shown;
    };
    const Case cases[] = { { 1000, 1000, 5000, { "1s", "2s", "5s" } },
        { 60000, 60000, 0, { "60s", "1s", "2s" } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1);
        SetPeriods(c.p1, c.p2, c.p3);
        SetDlgTexts shown;
        Show([&](SetDlgDialog& dialog) {
            shown = Periods(dialog);
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(c.shown, shown);
    }
}

TEST_F(Mx100UnitDialog, WideModulesFillTheirSlotsAndCountTheirChannels)
{
    struct Case {
        int code;
        int slots;
        const char* first;
        const char* continued;
        const char* total;
    };
    const Case cases[] = {
        { Mx100Models::kCanDouble, 2, "CAN\n10ch\nMX118-\nCAN-M20", "CAN\n10ch\nMX118-\nCAN----", "20" },
        { Mx100Models::kVtd, 3, "30AI\n10ch\nMX110-\nVTD-L30", "30AI\n10ch\nMX110-\nVTD-L30", "30" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Reset();
        m_driver.SetModuleType(0, c.code);
        EXPECT_TRUE(Show([&](SetDlgDialog& dialog) {
            EXPECT_EQ(c.first, GetText(dialog, SlotButtonId(0)));
            EXPECT_TRUE(IsEnabled(dialog, SlotPeriodId(0, 0)));
            for (int slot = 1; slot < c.slots; ++slot) {
                EXPECT_EQ(c.continued, GetText(dialog, SlotButtonId(slot))) << slot;
                EXPECT_FALSE(IsEnabled(dialog, SlotPeriodId(slot, 0))) << slot;
            }
            EXPECT_EQ("None", GetText(dialog, SlotButtonId(c.slots)));
            EXPECT_EQ(c.total, GetText(dialog, IDC_MX100_SET_TOTAL));
            Click(dialog, SlotButtonId(1));
            EXPECT_EQ(1, Count(UnitDialogLayout::kMultiSlotWarning)) << "no selection opened";
            Click(dialog, IDOK);
        }));
        m_driver.SetModuleType(0, 0);
    }
}

TEST_F(Mx100UnitDialog, AFirstUnitWithOutputModulesOnlyWarnsAndStillStores)
{
    m_driver.SetModuleType(0, Mx100Models::kDoModule);
    EXPECT_TRUE(Show(
        [](SetDlgDialog& dialog) {
            EXPECT_TRUE(IsVisible(dialog, IDC_MX100_SET_DO));
            EXPECT_FALSE(IsVisible(dialog, IDC_MX100_SET_AO));
            SetText(dialog, IDC_MX100_SET_IP_ADDRESS, "10.0.0.7");
            Click(dialog, IDOK);
        },
        0));
    EXPECT_EQ(1, Count("１台目のMX100には、入力モジュールの登録が必要です。"));
    EXPECT_EQ("10.0.0.7", m_driver.GetConnectionText());
}

TEST_F(Mx100UnitDialog, AReportedPulseModuleHasNoRowAndOkKeepsIt)
{
    m_driver.SetModuleType(0, Mx100Models::kPulse);
    EXPECT_TRUE(Show([](SetDlgDialog& dialog) {
        EXPECT_EQ("Pulse\n10ch\nMX114-\nPLS-M10", GetText(dialog, SlotButtonId(0)));
        ScriptNextDialog([](SetDlgDialog& selection) {
            auto& list = dynamic_cast<win::CListBox&>(*selection.GetDlgItem(IDC_LIST_CHOICE));
            EXPECT_EQ(17, list.GetCount());
            EXPECT_EQ(-1, list.GetCurSel());
            Click(selection, IDOK);
        });
        Click(dialog, SlotButtonId(0));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(Mx100Models::kPulse, m_driver.GetModuleType(0));
}

TEST_F(Mx100UnitDialog, TheSingleInstrumentBuildHidesTheDetachCheckAndEnablesTheUnit)
{
    CAllLogger::SetBuildOptions(CAllLogger::kSingleLoggerOption);
    m_driver.SetEnabled(false);
    EXPECT_TRUE(Show([](SetDlgDialog& dialog) {
        EXPECT_FALSE(IsVisible(dialog, IDC_MX100_SET_DETACH));
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(m_driver.IsEnabled());
}

TEST_F(Mx100UnitDialog, TheUnitsPictureStandsBesideTheFirstSlot)
{
    EXPECT_TRUE(Show([](SetDlgDialog& dialog) {
        zmotest::ExpectUnitPicture(dialog, kMx100UnitBitmap);
        Click(dialog, IDOK);
    }));
}

TEST_F(Mx100UnitDialog, TheOutputListsOpenFromIt)
{
    m_driver.SetModuleType(0, Mx100Models::kDoModule);
    m_driver.SetModuleType(1, Mx100Models::kAoModule);
    m_driver.SetModuleType(2, Mx100Models::kPwmModule);
    m_driver.RebuildChannelTable();
    std::vector<bool> opened;
    EXPECT_TRUE(Show([&](SetDlgDialog& dialog) {
        opened = dialogtest::OpenEach(dialog,
            { { IDC_MX100_SET_DO, dialogtest::IsA<CMx100DoSetListDlg>() },
                { IDC_MX100_SET_AO, dialogtest::IsA<CMx100AoListDlg>() },
                { IDC_MX100_SET_PWM, dialogtest::IsA<CMx100PwmListDlg>() } });
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::vector<bool>(3, true), opened);
}

TEST_F(Mx100UnitDialog, EveryWayOfClosingStores)
{
    for (const dialogtest::ClosingWay& way : dialogtest::ClosingWays()) {
        SCOPED_TRACE(way.first);
        m_driver.SetIPAddress("127.0.0.1");
        EXPECT_TRUE(Show([&](SetDlgDialog& dialog) {
            SetText(dialog, IDC_MX100_SET_IP_ADDRESS, "10.1.2.3");
            SetCheck(dialog, IDC_MX100_SET_REPEAT, true);
            way.second(dialog);
        }));
        EXPECT_EQ("10.1.2.3", m_driver.GetConnectionText());
        EXPECT_EQ(1, m_driver.Context().CFInfoWriteMode);
        m_driver.Context().CFInfoWriteMode = 0;
    }
}

TEST_F(Mx100UnitDialog, ReadingTheConfigurationShowsTheUnitsModulesPeriodsAndIdentity)
{
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        unit.SetSlot(0, Mx100Models::kUniversalM10, 10, 500);
        unit.SetSlot(1, Mx100Models::kDoModule, 10);
    });
    EXPECT_TRUE(Show([](SetDlgDialog& dialog) {
        Click(dialog, IDC_MX100_SET_READ_CONFIG);
        EXPECT_EQ("ﾕﾆﾊﾞｰｻﾙ\n10ch\nMX110-\nUNV-M10", GetText(dialog, SlotButtonId(0)));
        EXPECT_EQ("DO\n10ch\nMX125-\nMKC-M10", GetText(dialog, SlotButtonId(1)));
        EXPECT_EQ("10", GetText(dialog, IDC_MX100_SET_TOTAL));
        EXPECT_TRUE(IsVisible(dialog, IDC_MX100_SET_DO));
        EXPECT_EQ("S5N912345", GetText(dialog, IDC_MX100_SET_SERIAL));
        EXPECT_EQ("00:00:64:81:23:45", GetText(dialog, IDC_MX100_SET_MAC));
        EXPECT_EQ("有り(使用可能)", GetText(dialog, IDC_MX100_SET_CARD_STATE));
        EXPECT_EQ("1024.0 MB", GetText(dialog, IDC_MX100_SET_CARD_SIZE));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(Mx100Models::kUniversalM10, m_driver.GetModuleType(0));
    EXPECT_EQ(500, m_driver.GetModuleIntervalOf(0));
    EXPECT_FALSE(m_driver.IsConnected());
}

TEST_F(Mx100UnitDialog, UnitOperationsAskTheAdministratorAndADetachedUnitOnlyWarns)
{
    for (const int id : { IDC_MX100_SET_INITIALIZE, IDC_MX100_SET_REBUILD, IDC_MX100_SET_CARD_FORMAT,
             IDC_MX100_SET_CARD_UPDATE }) {
        SCOPED_TRACE(id);
        Reset();
        m_host.admin = false;
        m_host.adminChecks = 0;
        EXPECT_TRUE(Show([&](SetDlgDialog& dialog) {
            Click(dialog, id);
            EXPECT_TRUE(MessageBoxes().empty()) << "refused, nothing happens";
            SetCheck(dialog, IDC_MX100_SET_DETACH, true);
            Click(dialog, id);
            ASSERT_EQ(1u, MessageBoxes().size());
            EXPECT_EQ(UnitDialogLayout::kDetachedWarning, MessageBoxes()[0].text);
            SetCheck(dialog, IDC_MX100_SET_DETACH, false);
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(1, m_host.adminChecks);
    }
}

TEST_F(Mx100UnitDialog, WhileMeasuringOnlyClosingWorksAndNothingIsStored)
{
    m_host.measuring = true;
    EXPECT_FALSE(Show([](SetDlgDialog& dialog) {
        for (int id : { IDC_MX100_SET_READ_CONFIG, IDC_MX100_SET_INITIALIZE, IDC_MX100_SET_REBUILD,
                 IDC_MX100_SET_CARD_FORMAT, IDC_MX100_SET_CARD_UPDATE, IDC_MX100_SET_REPEAT, IDC_MX100_SET_AO,
                 IDC_MX100_SET_SEARCH,
                 IDC_MX100_SET_IP_ADDRESS, SlotButtonId(0), PeriodListId(0), SlotPeriodId(0, 1) })
            EXPECT_FALSE(IsEnabled(dialog, id)) << id;
        EXPECT_TRUE(IsEnabled(dialog, IDOK));
        SetText(dialog, IDC_MX100_SET_IP_ADDRESS, "10.9.9.9");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("127.0.0.1", m_driver.GetConnectionText());
}

TEST(Mx100UnitDialogWithoutLibraries, NothingOpens)
{
    Mx100TestDriver driver;
    win::testing::Reset();
    bool shown = false;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        shown = true;
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(driver.ShowSettingsDialog(0, 0));
    EXPECT_FALSE(shown);
}

} // namespace
