// The instrument build's condition dialog as a new user meets it: the list of
// instruments with an add button for every family of the build's table, each
// added unit of its own family, and its edit button opening that family's own
// settings dialog.

#include "app/measure/CZmoApp.h"

#include "acquisition/engine/CAllLogger.h"
#include "app/services/CLoggerDlg.h"
#include "app/services/CLoggerSetDlg.h"
#include "core/PathUtility.h"
#include "drivers/mx100/Mx100Api.h"
#include "support/Mx100TestLibraries.h"
#include "win/kernel/Keyboard.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(InstrumentList, EveryFamilyIsAddedFromTheListAndItsEditOpensItsOwnSettingsDialog)
{
    win::testing::Reset();
    CZmoApp app(CZmoApp::Acquisition::Instruments);
    // Start-up binds the MX100 libraries, without which its dialog cannot search for units.
    zmotest::PlaceMx100Libraries();
    ASSERT_TRUE(Mx100StartupHook().Load());
    const std::map<int, std::string> captions = { { 18, "SMARTDAC+設定" }, { 6, "DARWIN設定" }, { 9, "MX100設定" },
        { 10, "MW100設定" }, { 12, "WT 設定" }, { 13, "DXシリーズ設定" }, { 11, "Melsec設定" }, { 16, "測定機器設定" } };
    std::vector<int> offered;
    std::vector<int> added;
    std::map<int, std::string> opened;
    // A new condition as the condition list makes it: no instrument yet.
    CConditionInfoAll fresh;
    fresh.SetFolder(GetProgramFolder());
    fresh.EnsureCondition();
    fresh.GetCondition()->Title = "New";
    fresh.GetCondition()->Interval = 1000;
    fresh.GetCondition()->SaveInterval = 1000;
    fresh.GetCondition()->RecorderType.clear();
    fresh.GetCondition()->RecorderChannelMax.clear();
    fresh.GetCondition()->RecorderMax = 0;
    fresh.SetChannelCounts(0, 0);
    ASSERT_TRUE(fresh.Save("New", nullptr));
    CLoggerSetDlg dialog("New");
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        auto& list = static_cast<CLoggerSetDlg&>(shown);
        auto& instruments = dynamic_cast<win::CListBox&>(*list.GetDlgItem(IDC_LOGGER_LIST));
        for (int row = 0; row < static_cast<int>(list.DeviceTypes().size()); ++row) {
            const int kind = list.DeviceTypes()[static_cast<std::size_t>(row)].Kind;
            offered.push_back(kind);
            EXPECT_TRUE(list.GetDlgItem(CLoggerSetDlg::AddButtonId(row))->IsWindowVisible()) << kind;
            const int before = list.Loggers().GetCount();
            win::testing::Click(list, CLoggerSetDlg::AddButtonId(row));
            const int count = list.Loggers().GetCount();
            EXPECT_EQ(before + 1, count) << kind;
            if (count != before + 1)
                continue;
            added.push_back(list.Loggers().GetLoggerKind(count - 1));
            instruments.SetCurSel(count - 1);
            win::testing::ScriptNextDialog([&opened, kind](win::CDialog& settings) {
                opened[kind] = settings.GetWindowText();
                win::testing::PressKey(settings, VK_ESCAPE);
            });
            win::testing::Click(list, IDC_LOGGER_EDIT);
        }
        win::testing::Click(list, IDCANCEL);
    });
    dialog.DoModal();
    Mx100StartupHook().Free();

    std::vector<int> families = offered;
    std::sort(families.begin(), families.end());
    EXPECT_EQ((std::vector<int> { 6, 9, 10, 11, 12, 13, 16, 18 }), families);
    EXPECT_EQ(offered, added) << "each button adds a unit of its own family";
    EXPECT_EQ(captions, opened);
}

} // namespace
