#include "WtTestHost.h"

#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/CWtSeriesSetDlg.h"
#include "drivers/wt/WtUnitDialogRules.h"
#include "support/DialogControls.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::Choose;
using dialogtest::ComboOf;
using dialogtest::IsEnabled;
using dialogtest::IsVisible;
using dialogtest::Selected;
using R = WtElementRow;

constexpr int kOldModels = 0x100;

class DialogHost : public wttest::WtTestHost {
public:
    CV4Logger* CreateLogger(int kind) override
    {
        createdKinds.push_back(kind);
        return new CWtSeries();
    }
    bool IsMeasuring() override { return measuring; }
    int ShortestInterval() override { return shortest; }

    std::vector<int> createdKinds;
    bool measuring = false;
    int shortest = 10;
};

int Id(R row, int element)
{
    return CWtSeriesSetDlg::ElementControlId(row, element);
}

class WtUnitDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        host.options = CDriverHost::kSingleInstrument;
        driver.SetEquipment("WT1800");
        driver.SetNumOfElement(3);
        driver.SetNumOfItem(4);
    }
    // The settings dialog as the instrument list opens it, made the active window.
    bool Show(const std::function<void(win::CDialog&)>& script, int index = 1)
    {
        return dialogtest::ShowSettingsScripted(driver, index, script);
    }

    DialogHost host;
    CWtSeries driver;
};

TEST_F(WtUnitDialog, EveryWayOfClosingStoresTheWorkingCopy)
{
    for (const auto& [way, close] : dialogtest::ClosingWays()) {
        SCOPED_TRACE(way);
        driver.SetScalingVtRatio(0, "1");
        driver.SetClearIntegrator(false);
        driver.SetCrestFactor("3", false);
        host.createdKinds.clear();
        std::string ratioWhileOpen;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            SetText(dialog, Id(R::VtRatio, 0), "2.5");
            SetCheck(dialog, IDC_WT_SET_CLEAR_INTEGRATOR, true);
            Choose(dialog, IDC_WT_SET_CREST_FACTOR, "6");
            ratioWhileOpen = driver.GetScalingVtRatio(0);
            EXPECT_EQ("3", driver.GetCrestFactor(false)) << "the list handlers write the copy only";
            close(dialog);
        }));
        EXPECT_EQ("1", ratioWhileOpen);
        EXPECT_EQ("2.5", driver.GetScalingVtRatio(0));
        EXPECT_TRUE(driver.GetClearIntegrator());
        EXPECT_EQ("6", driver.GetCrestFactor(false));
        EXPECT_EQ(4, driver.GetNumOfItem()) << "the item count shown is the one stored";
        EXPECT_EQ(std::vector<int> { 12 }, host.createdKinds) << "the copy comes from the driver factory";
    }
}

TEST_F(WtUnitDialog, TheFirstUnitNeedsChannels)
{
    driver.SetEquipment("WT210");
    driver.SetNumOfElement(1);
    driver.SetNumOfItem(0);
    bool openAfterWarning = false;
    EXPECT_FALSE(Show(
        [&](win::CDialog& dialog) {
            SetText(dialog, Id(R::VtRatio, 0), "9");
            AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            openAfterWarning = dialog.IsWindowVisible() != FALSE;
            dialog.EndDialog(IDCANCEL);
        },
        0));
    EXPECT_TRUE(openAfterWarning);
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("１台目の機器には、入力チャネルが必要です", MessageBoxes()[0].text);
    EXPECT_EQ("警告", MessageBoxes()[0].caption);
    EXPECT_EQ(UINT(MB_ICONWARNING), MessageBoxes()[0].type & MB_ICONWARNING);
    EXPECT_NE("9", driver.GetScalingVtRatio(0)) << "the driver is untouched";

    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        SetText(dialog, Id(R::VtRatio, 0), "9");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1u, MessageBoxes().size()) << "the second unit closes without a word";
    EXPECT_EQ("9", driver.GetScalingVtRatio(0));
}

// Scopes per row (element model, voltage range, current range, scaling switch,
// VT, CT, power coefficient, line filter, frequency filter, voltage mode,
// current mode, integration current mode): '-' none, '1' the first element,
// 'c' elements up to the count, 's' the first and third for two elements.
struct EnablingCase {
    const char* Model;
    const char* Scopes;
    bool FunctionButton;
    bool ItemCount;
};

const EnablingCase kEnabling[] = {
    { "WT110", "-1111111111-", true, false },
    { "WT130", "-111sss1111-", true, false },
    { "WT210", "-1111111111-", true, false },
    { "WT230", "-111sss1111-", true, false },
    { "WT310", "-1111111111-", false, true },
    { "WT330", "-111sss1111-", false, true },
    { "WT500", "-cccccccc--1", false, true },
    { "WT1600", "ccccccccc--c", false, true },
    { "WT1800", "ccccccccc--c", false, true },
    { "WT3000", "ccccccccccc-", false, true },
    { "WT9999", "------------", false, false },
};

bool Expected(char scope, int element, int count)
{
    switch (scope) {
    case '1':
        return element == 0;
    case 'c':
        return element < count;
    case 's':
        return count == 2 ? element == 0 || element == 2 : element < count;
    default:
        return false;
    }
}

TEST_F(WtUnitDialog, EachModelAndElementCountEnablesItsTableOfControls)
{
    host.options |= kOldModels;
    for (const EnablingCase& c : kEnabling) {
        SCOPED_TRACE(c.Model);
        driver.SetEquipment(c.Model);
        driver.SetNumOfElement(1);
        int counts = 0;
        Show([&](win::CDialog& dialog) {
            win::CComboBox& choices = ComboOf(dialog, IDC_WT_SET_ELEMENT_COUNT);
            for (int item = 0; item < choices.GetCount(); ++item) {
                ChooseComboItem(dialog, IDC_WT_SET_ELEMENT_COUNT, item);
                const int count = std::atoi(choices.GetLBText(item).c_str());
                SCOPED_TRACE(count);
                ++counts;
                for (int row = 0; row < WtUnitDialogRule::kRows; ++row) {
                    for (int element = 0; element < CWtSeriesSetDlg::kElements; ++element)
                        EXPECT_EQ(Expected(c.Scopes[row], element, count),
                            IsEnabled(dialog, Id(static_cast<R>(row), element)))
                            << "row " << row << " element " << element + 1;
                }
                EXPECT_EQ(c.FunctionButton, IsEnabled(dialog, IDC_WT_SET_FUNCTION));
                EXPECT_EQ(c.ItemCount, IsEnabled(dialog, IDC_WT_SET_ITEM_COUNT));
            }
            Click(dialog, IDOK);
        });
        EXPECT_EQ(std::string(c.Model) == "WT9999", counts == 0);
    }
}

TEST_F(WtUnitDialog, TwoElementsOfAWt230ScaleTheFirstAndThird)
{
    driver.SetEquipment("WT230");
    driver.SetNumOfElement(2);
    std::vector<bool> ratios;
    Show([&](win::CDialog& dialog) {
        for (int element = 0; element < CWtSeriesSetDlg::kElements; ++element)
            ratios.push_back(IsEnabled(dialog, Id(R::VtRatio, element)) && IsEnabled(dialog, Id(R::CtRatio, element))
                && IsEnabled(dialog, Id(R::SfRatio, element)));
        EXPECT_FALSE(IsEnabled(dialog, Id(R::ScalingSwitch, 2)));
        Click(dialog, IDOK);
    });
    EXPECT_EQ((std::vector<bool> { true, false, true, false, false, false }), ratios);
}

TEST_F(WtUnitDialog, TheSmallestModelsFixTheCrestFactorAndHaveNoLineFilter)
{
    host.options |= kOldModels;
    driver.SetEquipment("WT130");
    driver.SetNumOfElement(2);
    driver.SetCrestFactor("6", false);
    Show([](win::CDialog& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, IDC_WT_SET_CREST_FACTOR));
        EXPECT_FALSE(IsEnabled(dialog, Id(R::LineFilter, 0)));
        EXPECT_TRUE(IsEnabled(dialog, Id(R::FreqFilter, 0)));
        Click(dialog, IDOK);
    });
    EXPECT_EQ("3", driver.GetCrestFactor(false));
}

TEST_F(WtUnitDialog, TheItemCountStaysWithinTheModelsItemsAsTyped)
{
    const struct {
        const char* Typed;
        int Stored;
    } cases[] = { { "999", 255 }, { "-3", 0 }, { "12", 12 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        std::string shown;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            dialog.GetDlgItem(IDC_WT_SET_ITEM_COUNT)->SetFocus();
            SetText(dialog, IDC_WT_SET_ITEM_COUNT, c.Typed);
            dialog.GetDlgItem(Id(R::VtRatio, 0))->SetFocus();
            shown = GetText(dialog, IDC_WT_SET_ITEM_COUNT);
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.Typed, shown);
        EXPECT_EQ(c.Stored, driver.GetNumOfItem());
        EXPECT_EQ(c.Stored, driver.GetChannelMax());
    }
}

TEST_F(WtUnitDialog, A500HzLineFilterHoldsTheFrequencyFilterOn)
{
    driver.SetEquipment("WT500");
    driver.SetNumOfElement(3);
    std::string afterLine;
    std::string afterOff;
    std::string line;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        Choose(dialog, Id(R::LineFilter, 1), "500Hz");
        afterLine = Selected(dialog, Id(R::FreqFilter, 1));
        Choose(dialog, Id(R::FreqFilter, 1), "OFF");
        afterOff = Selected(dialog, Id(R::FreqFilter, 1));
        line = Selected(dialog, Id(R::LineFilter, 1));
        Choose(dialog, Id(R::FreqFilter, 0), "ON");
        Choose(dialog, Id(R::FreqFilter, 0), "OFF");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("ON", afterLine);
    EXPECT_EQ("ON", afterOff);
    EXPECT_EQ("500Hz", line);
    EXPECT_EQ("500.0E+00", driver.GetLineFilter(1, false));
    EXPECT_EQ("1", driver.GetFreqFilter(1, false));
    EXPECT_EQ("0", driver.GetFreqFilter(0, false)) << "another element's filter is free";
}

TEST_F(WtUnitDialog, SingleModeModelsMeasureVoltageAndCurrentAlike)
{
    const struct {
        const char* Model;
        bool Together;
    } cases[] = { { "WT310", true }, { "WT230", true }, { "WT3000", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Model);
        driver.SetEquipment(c.Model);
        driver.SetNumOfElement(c.Together ? 2 : 1);
        driver.SetVoltMode(0, "RMS", false);
        driver.SetCurrMode(0, "RMS", false);
        std::string current;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            Choose(dialog, Id(R::VoltMode, 0), "DC");
            current = Selected(dialog, Id(R::CurrMode, 0));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.Together ? "DC" : "RMS", current);
        EXPECT_EQ("DC", driver.GetVoltMode(0, false));
        EXPECT_EQ(c.Together ? "DC" : "RMS", driver.GetCurrMode(0, false));
    }
}

TEST_F(WtUnitDialog, ANewModelStartsEveryListAfreshAndKeepsACommonUpdateRate)
{
    const struct {
        const char* Rate;
        const char* Shown;
        const char* Stored;
    } cases[] = { { "500.0E-03", "500MS", "0.50E+00" }, { "50.0E-03", "100MS", "0.10E+00" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rate);
        driver.SetEquipment("WT1800");
        driver.SetNumOfElement(3);
        driver.SetCrestFactor("6", false);
        driver.SetUpdateRate(c.Rate, false);
        for (int element = 0; element < 3; ++element) {
            driver.SetElementModel(element, "5A", false);
            driver.SetIntegCurrMode(element, "DC", false);
        }
        bool optionsBefore = false;
        bool optionsAfter = true;
        std::string rate;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            optionsBefore = IsVisible(dialog, IDC_WT_SET_MOTOR) && IsVisible(dialog, IDC_WT_SET_HARMONICS);
            Choose(dialog, IDC_WT_SET_MODEL, "WT500");
            optionsAfter = IsVisible(dialog, IDC_WT_SET_MOTOR) || IsVisible(dialog, IDC_WT_SET_HARMONICS);
            for (int id : { IDC_WT_SET_ELEMENT_COUNT, IDC_WT_SET_CREST_FACTOR, IDC_WT_SET_WIRING })
                EXPECT_EQ(0, ComboOf(dialog, id).GetCurSel()) << id;
            for (R row : { R::VoltageRange, R::CurrentRange, R::LineFilter, R::FreqFilter, R::IntegCurrMode }) {
                for (int element = 0; element < CWtSeriesSetDlg::kElements; ++element)
                    EXPECT_EQ(0, ComboOf(dialog, Id(row, element)).GetCurSel()) << int(row) << " " << element;
            }
            rate = Selected(dialog, IDC_WT_SET_UPDATE_RATE);
            Click(dialog, IDOK);
        }));
        EXPECT_TRUE(optionsBefore);
        EXPECT_FALSE(optionsAfter);
        EXPECT_EQ(c.Shown, rate);
        EXPECT_EQ("WT500", driver.GetEquipment());
        EXPECT_EQ(1, driver.GetNumOfElement());
        EXPECT_EQ("3", driver.GetCrestFactor(false));
        EXPECT_EQ("RMS", driver.GetIntegCurrMode(0, false));
        EXPECT_EQ(c.Stored, driver.GetUpdateRate(false));
    }
}

TEST_F(WtUnitDialog, TheIntervalListOffersWhatTheProgramAllows)
{
    const struct {
        int Shortest;
        int Interval;
        int Entries;
        const char* Shown;
        int Stored;
    } cases[] = {
        { 10, 1000, 10, "1s", 1000 },
        { 10, 1500, 10, "<none>", 1500 },
        { 500, 100, 8, "<none>", 100 },
        { 500, 60000, 8, "60s", 60000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Interval);
        host.shortest = c.Shortest;
        driver.SetInterval(c.Interval);
        int entries = 0;
        std::string shown;
        int data = 0;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            entries = ComboOf(dialog, IDC_WT_SET_INTERVAL).GetCount();
            shown = Selected(dialog, IDC_WT_SET_INTERVAL);
            data = static_cast<int>(ComboOf(dialog, IDC_WT_SET_INTERVAL).GetItemData(0));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.Entries, entries);
        EXPECT_EQ(c.Shown, shown);
        EXPECT_EQ(c.Shortest <= 100 ? 100 : c.Shortest, data);
        EXPECT_EQ(c.Stored, driver.GetMinimumInterval());
    }
    host.shortest = 10;
    driver.SetInterval(1000);
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        Choose(dialog, IDC_WT_SET_INTERVAL, "200ms");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(200, driver.GetMinimumInterval());
}

TEST_F(WtUnitDialog, AMeasurementKeepsTheMeterOperationsDisabled)
{
    for (bool measuring : { false, true }) {
        host.measuring = measuring;
        Show([&](win::CDialog& dialog) {
            EXPECT_EQ(!measuring, IsEnabled(dialog, IDC_WT_SET_SEND));
            EXPECT_EQ(!measuring, IsEnabled(dialog, IDC_WT_SET_READ));
            Choose(dialog, IDC_WT_SET_MODEL, "WT500");
            EXPECT_EQ(!measuring, IsEnabled(dialog, IDC_WT_SET_READ)) << "after a model change too";
            EXPECT_TRUE(IsEnabled(dialog, IDOK));
            Click(dialog, IDOK);
        });
    }
}

TEST_F(WtUnitDialog, EachInterfaceEnablesItsOwnAddressFields)
{
    const struct {
        int Radio;
        int CommType;
        bool Ip, Usb, Gpib, Com;
    } interfaces[] = {
        { IDC_WT_SET_USB, 0, false, true, false, false },
        { IDC_WT_SET_ETHERNET, 1, true, false, false, false },
        { IDC_WT_SET_GPIB, 2, false, false, true, false },
        { IDC_WT_SET_RS232C, 3, false, false, false, true },
    };
    auto expectFields = [](win::CDialog& dialog, const auto& row) {
        EXPECT_EQ(row.Ip, IsEnabled(dialog, IDC_WT_SET_IP_ADDRESS));
        EXPECT_EQ(row.Usb, IsEnabled(dialog, IDC_WT_SET_USB_SERIAL));
        EXPECT_EQ(row.Gpib, IsEnabled(dialog, IDC_WT_SET_GPIB_ADDRESS));
        EXPECT_EQ(row.Gpib, IsEnabled(dialog, IDC_WT_SET_BOARD_NO));
        EXPECT_EQ(row.Gpib, IsVisible(dialog, IDC_WT_SET_GPIB_NOTE));
        EXPECT_EQ(row.Com, IsEnabled(dialog, IDC_WT_SET_COM_PORT));
        EXPECT_TRUE(IsEnabled(dialog, IDC_WT_SET_ACCOUNT));
        EXPECT_TRUE(IsEnabled(dialog, IDC_WT_SET_PORT_SETTINGS));
    };
    for (const auto& opened : interfaces) {
        SCOPED_TRACE(opened.CommType);
        driver.SetCommType(opened.CommType);
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            for (const auto& row : interfaces)
                EXPECT_EQ(row.Radio == opened.Radio, dialog.IsDlgButtonChecked(row.Radio) == BST_CHECKED);
            expectFields(dialog, opened);
            for (const auto& row : interfaces) {
                Click(dialog, row.Radio);
                SCOPED_TRACE(row.CommType);
                expectFields(dialog, row);
            }
            Click(dialog, IDC_WT_SET_GPIB);
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(2, driver.GetCommType());
    }
}

TEST_F(WtUnitDialog, TheConnectionFieldsReachTheDriverOnClosing)
{
    driver.SetCommType(1);
    driver.SetIPAddress("10.0.1");
    driver.SetGpibAddress(4);
    driver.SetComPort(2);
    driver.SetUsbSerial("91K000001");
    driver.SetLoggerID("7");
    driver.SetGpibBoardNo(3);
    int fields = -1;
    std::string board;
    bool idShown = true;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        BYTE a = 0, b = 0, c = 0, d = 0;
        fields = dynamic_cast<win::CIPAddressCtrl&>(*dialog.GetDlgItem(IDC_WT_SET_IP_ADDRESS)).GetAddress(a, b, c, d);
        EXPECT_EQ("4", GetText(dialog, IDC_WT_SET_GPIB_ADDRESS));
        EXPECT_EQ("2", GetText(dialog, IDC_WT_SET_COM_PORT));
        EXPECT_EQ("91K000001", GetText(dialog, IDC_WT_SET_USB_SERIAL));
        board = GetText(dialog, IDC_WT_SET_BOARD_NO);
        idShown = IsVisible(dialog, IDC_WT_SET_LOGGER_ID);
        Click(dialog, IDC_WT_SET_RS232C);
        SetText(dialog, IDC_WT_SET_COM_PORT, "7");
        SetCheck(dialog, IDC_WT_SET_DETACH, true);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, fields) << "a three-part address shows nothing";
    EXPECT_EQ("3", board);
    EXPECT_FALSE(idShown);
    EXPECT_EQ("0.0.0.0", driver.CV4Logger::GetConnectionText());
    EXPECT_EQ(3, driver.GetCommType());
    EXPECT_EQ(7, driver.GetComPort());
    EXPECT_EQ(4, driver.GetGpibAddress());
    EXPECT_EQ("91K000001", driver.GetUsbSerial());
    EXPECT_FALSE(driver.IsEnabled());
    EXPECT_EQ("7", driver.GetLoggerID());
    EXPECT_EQ(3, driver.GetGpibBoardNo());

    driver.SetIPAddress("192.168.0.5");
    driver.SetCommType(1);
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        EXPECT_EQ(UINT(BST_CHECKED), dialog.IsDlgButtonChecked(IDC_WT_SET_DETACH));
        SetCheck(dialog, IDC_WT_SET_DETACH, false);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("192.168.0.5", driver.CV4Logger::GetConnectionText());
    EXPECT_TRUE(driver.IsEnabled());
}

TEST_F(WtUnitDialog, AStoredOnTicksTheScalingSwitch)
{
    const struct {
        const char* Stored;
        bool Ticked;
        const char* Closed;
    } cases[] = { { "ON", true, "1" }, { "on", true, "1" }, { "1", true, "1" }, { "0", false, "0" },
        { "OFF", false, "0" }, { "", false, "0" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        driver.SetScalingFlag(0, c.Stored, false);
        UINT ticked = BST_INDETERMINATE;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            ticked = dialog.IsDlgButtonChecked(Id(R::ScalingSwitch, 0));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.Ticked ? UINT(BST_CHECKED) : UINT(BST_UNCHECKED), ticked);
        EXPECT_EQ(c.Closed, driver.GetScalingFlag(0, false));
    }
}

TEST_F(WtUnitDialog, AModelTheListLacksIsKeptUntilTheUserPicksOne)
{
    driver.SetEquipment("WT110");
    driver.SetNumOfElement(1);
    driver.SetNumOfItem(2);
    std::string listed;
    std::vector<std::string> frequencyFilters;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        listed = Selected(dialog, IDC_WT_SET_MODEL);
        EXPECT_FALSE(IsEnabled(dialog, IDC_WT_SET_CREST_FACTOR)) << "the other lists follow the stored model";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("WT210", listed);
    EXPECT_EQ("WT110", driver.GetEquipment());

    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        Choose(dialog, IDC_WT_SET_MODEL, "WT230");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("WT230", driver.GetEquipment());

    host.options |= kOldModels;
    driver.SetEquipment("WT110");
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        listed = Selected(dialog, IDC_WT_SET_MODEL);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("WT110", listed);
    EXPECT_EQ("WT110", driver.GetEquipment());
}

} // namespace
