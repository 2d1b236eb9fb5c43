#include "WtDialogTestSupport.h"
#include "WtUnitFixture.h"

#include "drivers/wt/CWt1600MotorSetDlg.h"
#include "drivers/wt/CWt1800MotorSetDlg.h"
#include "drivers/wt/CWt200ChannelsSetDlg.h"
#include "drivers/wt/CWtSeriesAccountSetDlg.h"
#include "drivers/wt/CWtSeriesComSetDlg.h"
#include "drivers/wt/CWt1800HarmSetDlg.h"
#include "drivers/wt/CWtSeriesSetDlg.h"
#include "drivers/wt/WtUnitDialogRules.h"
#include "support/ChannelPageHost.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::ComboOf;
using wttest::Focused;
using wttest::LastMessage;
using wttest::WhenOpened;
using SetDlgMeterLines = std::vector<std::string>;

// The unit dialog as the instrument list's edit button opens it, on a simulated WT1800.
class UnitDialogOnMeter : public wttest::WtUnitTest {
protected:
    void SetUp() override
    {
        WtUnitTest::SetUp();
        Reset();
        // The dialog's address control holds no port: the library takes it from the environment.
        const std::string address = simulator.Address();
        setenv("ZMO_TMCTL_PORT", address.substr(address.find(':') + 1).c_str(), 1);
        driver->SetIPAddress("127.0.0.1");
        Model("WT1803-21");
        driver->SetEquipment("WT1800");
        driver->SetNumOfElement(3);
        driver->SetNumOfItem(4);
    }
    void Model(const char* field)
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        simulator.Meter().Config().modelField = field;
    }
    bool Show(const std::function<void(win::CDialog&)>& script)
    {
        ScriptNextDialog([&](win::CDialog& shown) {
            EXPECT_TRUE(ActivateWindow(shown));
            script(shown);
        });
        return driver->ShowSettingsDialog(1, 0);
    }
    SetDlgMeterLines ReceivedSince(std::size_t mark)
    {
        const SetDlgMeterLines all = simulator.Received();
        return SetDlgMeterLines(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }
};

bool Holds(const SetDlgMeterLines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(UnitDialogOnMeter, SendWithTheUnitDetachedNamesTheDetachAndConnectsNothing)
{
    const std::size_t mark = simulator.Received().size();
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        SetCheck(dialog, IDC_WT_SET_DETACH, true);
        Click(dialog, IDC_WT_SET_SEND);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(1u, MessageBoxes().size()) << LastMessage();
    EXPECT_EQ("一時的に切り離すを OFF にしてください。", MessageBoxes()[0].text);
    EXPECT_EQ("エラー", MessageBoxes()[0].caption);
    EXPECT_EQ(MB_ICONERROR, MessageBoxes()[0].type & MB_ICONMASK);
    EXPECT_EQ(SetDlgMeterLines {}, ReceivedSince(mark));
}

TEST_F(UnitDialogOnMeter, SendWhileIntegratingResetsOnlyOnYesAndKeepsTheClearSwitch)
{
    struct Case {
        bool clearBefore;
        int answer;
        bool reset;
    };
    const Case cases[] = { { false, IDNO, false }, { true, IDNO, false }, { false, IDYES, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clearBefore) + " " + std::to_string(c.answer));
        Reset();
        Preset({ ":INTEG:STAR" });
        driver->SetClearIntegrator(c.clearBefore);
        const std::size_t mark = simulator.Received().size();
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            AnswerNextMessageBox(c.answer);
            Click(dialog, IDC_WT_SET_SEND);
            Click(dialog, IDOK);
        }));
        ASSERT_EQ(1u, MessageBoxes().size()) << LastMessage();
        EXPECT_EQ("積算中の為に設定できない項目があります。(測定ﾚﾝｼﾞ等)\n全てを設定するには積算をクリアする必要があります。\n"
                  "積算をクリアしますか？\n\n[はい]積算をクリアして設定する\n[いいえ]積算中でも設定可能な項目のみ設定する\n",
            MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(MB_YESNO | MB_ICONWARNING, MessageBoxes()[0].type);
        const SetDlgMeterLines sent = ReceivedSince(mark);
        EXPECT_EQ(c.reset, Holds(sent, ":INTEG:RES"));
        EXPECT_TRUE(Holds(sent, ":NUM:NUM 4")) << "the item count was sent";
        EXPECT_EQ(c.clearBefore, driver->GetClearIntegrator());
    }
}

TEST_F(UnitDialogOnMeter, ReadingAMeterOfAnotherModelMakesTheListsFollowIt)
{
    Model("WT1802E-5A1-50A1");
    driver->SetEquipment("WT500");
    driver->SetNumOfElement(1);
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        Click(dialog, IDC_WT_SET_READ);
        EXPECT_EQ("WT1800", zmotest::Selected(dialog, IDC_WT_SET_MODEL));
        EXPECT_EQ("2", zmotest::Selected(dialog, IDC_WT_SET_ELEMENT_COUNT));
        EXPECT_EQ("50A",
            zmotest::Selected(dialog, CWtSeriesSetDlg::ElementControlId(WtElementRow::ElementModel, 1)));
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
    EXPECT_EQ("WT1800", driver->GetEquipment());
    EXPECT_EQ(2, driver->GetNumOfElement());
}

TEST_F(UnitDialogOnMeter, NoModelConnectsNothingAndARefusedConnectionGivesTheLibrarysText)
{
    const std::size_t mark = simulator.Received().size();
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        ComboOf(dialog, IDC_WT_SET_MODEL).SetCurSel(-1);
        Click(dialog, IDC_WT_SET_READ);
        EXPECT_TRUE(Focused(dialog, IDC_WT_SET_MODEL));
        Click(dialog, IDC_WT_SET_SEND);
        EXPECT_EQ(SetDlgMeterLines {}, ReceivedSince(mark));
        ChooseComboItem(dialog, IDC_WT_SET_MODEL, ComboOf(dialog, IDC_WT_SET_MODEL).FindStringExact(-1, "WT1800"));
        simulator.Stop();
        Click(dialog, IDC_WT_SET_READ);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(3u, MessageBoxes().size()) << LastMessage();
    for (int box : { 0, 1 }) {
        EXPECT_EQ("機種を選択してください。", MessageBoxes()[box].text);
        EXPECT_EQ("エラー", MessageBoxes()[box].caption);
        EXPECT_EQ(MB_ICONERROR, MessageBoxes()[box].type & MB_ICONMASK);
    }
    const std::string& refused = MessageBoxes()[2].text;
    EXPECT_EQ(0u, refused.rfind("接続に失敗しました。Error(-1)\n\n", 0)) << refused;
    EXPECT_GT(refused.size(), std::string("接続に失敗しました。Error(-1)\n\n\n").size()) << "the library's text";
    EXPECT_EQ('\n', refused.back());
}

TEST_F(UnitDialogOnMeter, EachSubDialogEditsTheWorkingCopyAndTheDriverTakesItOnClosing)
{
    driver->Context().ComBaudRate = 0;
    driver->SetEtherUserName("");
    std::vector<std::string> captions;
    const auto keep = [&](win::CDialog& shown) { captions.push_back(shown.GetWindowText()); };
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        WhenOpened([&](win::CDialog& port) {
            keep(port);
            ChooseComboItem(port, IDC_WT_COM_BAUD_RATE, 4);
            Click(port, IDOK);
        });
        Click(dialog, IDC_WT_SET_PORT_SETTINGS);
        WhenOpened([&](win::CDialog& account) {
            keep(account);
            SetText(account, IDC_WT_ACCOUNT_USER, "meter");
            Click(account, IDOK);
        });
        Click(dialog, IDC_WT_SET_ACCOUNT);
        WhenOpened([&](win::CDialog& motor) {
            keep(motor);
            EXPECT_NE(nullptr, dynamic_cast<CWt1800MotorSetDlg*>(&motor));
            SetText(motor, IDC_WT_MOTOR_POLE, "6");
            Click(motor, IDOK);
        });
        Click(dialog, IDC_WT_SET_MOTOR);
        WhenOpened([&](win::CDialog& harmonics) {
            keep(harmonics);
            ChooseComboItem(harmonics, IDC_WT_HARM_H1_OMAX, 29);
            Click(harmonics, IDOK);
        });
        Click(dialog, IDC_WT_SET_HARMONICS);
        EXPECT_EQ(0, driver->GetComBaudRate());
        EXPECT_EQ("", driver->GetEtherUserName());
        EXPECT_EQ(CWt1800MotorInfo().Pole, driver->GetMotorInfo().Pole);
        EXPECT_EQ(100, driver->GetHarmInfo().H1Omax);
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
    EXPECT_EQ((SetDlgMeterLines { "ポート設定", "アカウント設定", "モータ設定", "高調波設定" }), captions);
    EXPECT_EQ(4, driver->GetComBaudRate());
    EXPECT_EQ("meter", driver->GetEtherUserName());
    EXPECT_EQ(6, driver->GetMotorInfo().Pole);
    EXPECT_EQ(30, driver->GetHarmInfo().H1Omax);
}

TEST_F(UnitDialogOnMeter, TheMotorButtonOfAWt1600OpensItsOwnDialog)
{
    driver->SetEquipment("WT1600");
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        WhenOpened([&](win::CDialog& motor) {
            EXPECT_NE(nullptr, dynamic_cast<CWt1600MotorSetDlg*>(&motor));
            SetText(motor, IDC_WT_MOTOR_POLE, "12");
            Click(motor, IDOK);
        });
        Click(dialog, IDC_WT_SET_MOTOR);
        EXPECT_EQ(1, driver->GetMtrPole());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(12, driver->GetMtrPole());
}

TEST_F(UnitDialogOnMeter, TheFunctionMatrixShowsItsItemCountUnlessCancelled)
{
    driver->SetEquipment("WT230");
    driver->SetNumOfElement(3);
    for (int closing : { IDCANCEL, IDOK }) {
        SCOPED_TRACE(closing);
        driver->SetNumOfItem(4);
        std::string before;
        std::string after;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            SetText(dialog, IDC_WT_SET_ITEM_COUNT, "2");
            before = GetText(dialog, IDC_WT_SET_ITEM_COUNT);
            WhenOpened([&](win::CDialog& matrix) {
                EXPECT_NE(nullptr, dynamic_cast<CWt200ChannelsSetDlg*>(&matrix));
                Click(matrix, closing);
            });
            Click(dialog, IDC_WT_SET_FUNCTION);
            after = GetText(dialog, IDC_WT_SET_ITEM_COUNT);
            EXPECT_EQ(4, driver->GetNumOfItem()) << "the matrix changes the working copy only";
            Click(dialog, IDCANCEL);
        }));
        if (closing == IDCANCEL)
            EXPECT_EQ(before, after);
        else
            EXPECT_EQ(std::to_string(driver->GetNumOfItem()), after);
    }
}

} // namespace
