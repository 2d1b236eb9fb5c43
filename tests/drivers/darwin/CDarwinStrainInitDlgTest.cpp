#include "DarwinTestDriver.h"
#include "ReceivedLines.h"

#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinStrainInitDlg.h"
#include "drivers/darwin/DarwinContext.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/DialogControls.h"
#include "support/SteppedClock.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::ComboOf;
using zmotest::Beginning;
using zmotest::DarwinTestDriver;

std::vector<std::string> Items(win::CDialog& dialog, int id)
{
    std::vector<std::string> items;
    win::CComboBox& combo = ComboOf(dialog, id);
    for (int item = 0; item < combo.GetCount(); ++item)
        items.push_back(combo.GetLBText(item));
    return items;
}

// A universal module 001-010 and, when asked, a strain module 101-110.
class DarwinStrainDialog : public ::testing::Test {
protected:
    DarwinStrainDialog()
    {
        Reset();
        simulator.StartTcp();
        simulator.StartCommandPort();
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
        driver->SetModuleType(0, 1);
    }
    void AddStrainModule()
    {
        driver->SetModuleType(6, 4);
        for (int channel = 10; channel < driver->GetChannelMax(); ++channel)
            driver->SetChannelTitle(channel, FormatText("Gauge%d", channel - 9));
    }
    INT_PTR Run(const std::function<void(CDarwinStrainInitDlg&)>& script)
    {
        CDarwinStrainInitDlg dialog(*driver);
        return dialogtest::RunScripted(dialog, script);
    }

    zmotest::SteppedClock clock { 1000 };
    zmotest::DarwinTestHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_F(DarwinStrainDialog, WithoutStrainChannelsTheBoxesAreEmptyAndRunDoesNothing)
{
    bool openAfterRun = false;
    EXPECT_EQ(IDCANCEL, Run([&](CDarwinStrainInitDlg& dialog) {
        EXPECT_EQ(0, ComboOf(dialog, IDC_DARWIN_STRAIN_FIRST).GetCount());
        EXPECT_EQ(0, ComboOf(dialog, IDC_DARWIN_STRAIN_LAST).GetCount());
        EXPECT_EQ(
            (std::vector<std::string> { "初期バランスの実行", "初期化の実行" }), Items(dialog, IDC_DARWIN_STRAIN_KIND));
        Click(dialog, IDOK);
        openAfterRun = dialog.IsWindowVisible() != FALSE;
        Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(openAfterRun);
    EXPECT_TRUE(Beginning(simulator.Received(), "BL").empty());
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DarwinStrainDialog, TheStrainChannelsAreOfferedAndTheChosenRangeIsBalanced)
{
    AddStrainModule();
    EXPECT_EQ(IDOK, Run([&](CDarwinStrainInitDlg& dialog) {
        const std::vector<std::string> items = Items(dialog, IDC_DARWIN_STRAIN_FIRST);
        ASSERT_EQ(10u, items.size());
        EXPECT_EQ("101:Gauge1", items.front());
        EXPECT_EQ("110:Gauge10", items.back());
        EXPECT_EQ(items, Items(dialog, IDC_DARWIN_STRAIN_LAST));
        EXPECT_EQ(0, ComboOf(dialog, IDC_DARWIN_STRAIN_FIRST).GetCurSel());
        EXPECT_EQ(9, ComboOf(dialog, IDC_DARWIN_STRAIN_LAST).GetCurSel());
        EXPECT_EQ(0, ComboOf(dialog, IDC_DARWIN_STRAIN_KIND).GetCurSel());
        Click(dialog, IDOK);
    }));
    ASSERT_TRUE(simulator.WaitForLine("UD0"));
    EXPECT_EQ((std::vector<std::string> { "BL101, 110, EXEC" }), Beginning(simulator.Received(), "BL"));

    EXPECT_EQ(IDOK, Run([&](CDarwinStrainInitDlg& dialog) {
        ChooseComboItem(dialog, IDC_DARWIN_STRAIN_FIRST, 2);
        ChooseComboItem(dialog, IDC_DARWIN_STRAIN_LAST, 4);
        ChooseComboItem(dialog, IDC_DARWIN_STRAIN_KIND, 1);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(
        (std::vector<std::string> { "BL101, 110, EXEC", "BL103, 105, INIT" }), Beginning(simulator.Received(), "BL"));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DarwinStrainDialog, FailuresShowTheirMessageAndTheDialogStays)
{
    AddStrainModule();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        { "a channel not balanced", [&] { simulator.Unit().unbalanced = { 104 }; },
            { "初期バランスの実行に失敗しました" } },
        { "the setting-refused port",
            [&] {
                driver->SetPort(simulator.CommandPort().Port());
                driver->Context().PortCmdMode = 1;
            },
            { "ポート34151では操作できません", "DARWINと接続できません" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Reset();
        test.arrange();
        bool openAfterRun = false;
        EXPECT_EQ(IDCANCEL, Run([&](CDarwinStrainInitDlg& dialog) {
            for (std::size_t box = 0; box < test.boxes.size(); ++box)
                AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            openAfterRun = dialog.IsWindowVisible() != FALSE;
            Click(dialog, IDCANCEL);
        }));
        EXPECT_TRUE(openAfterRun);
        std::vector<std::string> shown;
        for (const MessageBoxRecord& box : MessageBoxes())
            shown.push_back(box.text);
        EXPECT_EQ(test.boxes, shown);
    }
    EXPECT_TRUE(simulator.CommandPort().Received().empty());
}

} // namespace
