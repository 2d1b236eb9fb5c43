/*
 * Runs the serial port dialog and the account dialog with scripts that play the user. A script
 * works while the dialog is open: it reads or changes controls and finishes by clicking OK or
 * Cancel; the test then compares the end code and the values held by the driver. Both dialogs load
 * the driver's values on opening and write them back only on OK. The port settings travel as small
 * integer codes, the account as two plain texts.
 */
#include "WtDialogTestSupport.h"

#include "drivers/wt/CWtSeriesAccountSetDlg.h"
#include "drivers/wt/CWtSeriesComSetDlg.h"
#include "support/ChannelPageHost.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::SelectedData;
using wttest::Focused;
using wttest::ItemData;
using wttest::LastMessage;
using WtSeriesComSetDlgLines = std::vector<std::string>;
using Codes = std::array<int, 3>;

class LineDialogs : public ::testing::Test {
protected:
    // The tests count message boxes from zero, so nothing recorded by an earlier test may remain.
    void SetUp() override { Reset(); }
    INT_PTR OpenPort(const std::function<void(win::CDialog&)>& script)
    {
        // A new dialog is built for each call while the driver stays, so values seen on reopening
        // must have come through the driver.
        CWtSeriesComSetDlg dialog(driver);
        return dialogtest::RunScripted<win::CDialog>(dialog, script);
    }
    INT_PTR OpenAccount(const std::function<void(win::CDialog&)>& script)
    {
        CWtSeriesAccountSetDlg dialog(driver);
        return dialogtest::RunScripted<win::CDialog>(dialog, script);
    }
    void SetCodes(const Codes& codes)
    {
        driver.SetComBaudRate(codes[0]);
        driver.SetComFormat(codes[1]);
        driver.SetComHandshake(codes[2]);
    }
    Codes StoredCodes() const { return { driver.GetComBaudRate(), driver.GetComFormat(), driver.GetComHandshake() }; }

    wttest::WtTestHost host;
    CWtSeries driver;
};

TEST_F(LineDialogs, ThePortListsHoldTheLibrarysNamesWithTheirCodes)
{
    OpenPort([](win::CDialog& dialog) {
        EXPECT_EQ((WtSeriesComSetDlgLines { "1200", "2400", "4800", "9600", "19200", "38400", "57600" }),
            zmotest::Entries(dialog, IDC_WT_COM_BAUD_RATE));
        // The item data equals the position, so the driver stores 3 for 9600, not the rate itself.
        // Reordering a list would change the meaning of stored codes.
        EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 4, 5, 6 }), ItemData(dialog, IDC_WT_COM_BAUD_RATE));
        EXPECT_EQ((WtSeriesComSetDlgLines {
                      "8Bit,NoParity,  1StopBit", "7Bit,EvenParity,1StopBit", "7Bit,OddParity, 1StopBit" }),
            zmotest::Entries(dialog, IDC_WT_COM_FORMAT));
        EXPECT_EQ(
            (WtSeriesComSetDlgLines { "NO-NO", "XON-XON", "CTS-RTS" }), zmotest::Entries(dialog, IDC_WT_COM_HANDSHAKE));
        EXPECT_EQ((std::vector<int> { 0, 1, 2 }), ItemData(dialog, IDC_WT_COM_HANDSHAKE));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(LineDialogs, ThePortDialogSelectsByCodeFallsBackToTheFirstItemAndStoresOnlyOnOk)
{
    SetCodes({ 3, 1, 2 });
    // Changes all three lists before Cancel, so a dialog that stored a choice at once would be
    // caught.
    EXPECT_EQ(IDCANCEL, OpenPort([](win::CDialog& dialog) {
        EXPECT_EQ("9600", zmotest::Selected(dialog, IDC_WT_COM_BAUD_RATE));
        EXPECT_EQ("7Bit,EvenParity,1StopBit", zmotest::Selected(dialog, IDC_WT_COM_FORMAT));
        EXPECT_EQ("CTS-RTS", zmotest::Selected(dialog, IDC_WT_COM_HANDSHAKE));
        ChooseComboItem(dialog, IDC_WT_COM_BAUD_RATE, 6);
        ChooseComboItem(dialog, IDC_WT_COM_FORMAT, 0);
        ChooseComboItem(dialog, IDC_WT_COM_HANDSHAKE, 0);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ((Codes { 3, 1, 2 }), StoredCodes());

    // None of these codes has an item: rates end at 6, formats and handshakes at 2. The dialog
    // shows the first item instead, and OK then overwrites the odd codes with 0.
    SetCodes({ 9, -1, 3 });
    EXPECT_EQ(IDOK, OpenPort([](win::CDialog& dialog) {
        EXPECT_EQ("1200", zmotest::Selected(dialog, IDC_WT_COM_BAUD_RATE));
        EXPECT_EQ(0, SelectedData(dialog, IDC_WT_COM_FORMAT));
        EXPECT_EQ(0, SelectedData(dialog, IDC_WT_COM_HANDSHAKE));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((Codes { 0, 0, 0 }), StoredCodes());

    for (int baud = 0; baud <= 6; ++baud) {
        // Covers the seven rates with varying partners, for example 4, 1, 2 for baud 4. Format and
        // handshake always differ, so swapping the two on load or store would be noticed.
        const Codes codes { baud, baud % 3, (baud + 1) % 3 };
        SetCodes(codes);
        EXPECT_EQ(IDOK, OpenPort([](win::CDialog& dialog) { Click(dialog, IDOK); }));
        EXPECT_EQ(codes, StoredCodes());
    }
}

TEST_F(LineDialogs, TheAccountDialogMasksThePasswordAndTakesEmptyTexts)
{
    driver.SetEtherUserName("user1");
    driver.SetEtherPassword("secret,with,commas");
    EXPECT_EQ(IDOK, OpenAccount([](win::CDialog& dialog) {
        EXPECT_EQ("user1", GetText(dialog, IDC_WT_ACCOUNT_USER));
        EXPECT_EQ("secret,with,commas", GetText(dialog, IDC_WT_ACCOUNT_PASSWORD));
        // The style hides the characters on screen only; reading the control still returns the
        // real text, as checked just above.
        EXPECT_NE(0u, dialog.GetDlgItem(IDC_WT_ACCOUNT_PASSWORD)->GetStyle() & ES_PASSWORD);
        EXPECT_EQ(0u, dialog.GetDlgItem(IDC_WT_ACCOUNT_USER)->GetStyle() & ES_PASSWORD);
        // Empty texts are legal and are stored without a message, which is also how an account is
        // removed.
        SetText(dialog, IDC_WT_ACCOUNT_USER, "");
        SetText(dialog, IDC_WT_ACCOUNT_PASSWORD, "");
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
    EXPECT_EQ("", driver.GetEtherUserName());
    EXPECT_EQ("", driver.GetEtherPassword());

    EXPECT_EQ(IDCANCEL, OpenAccount([](win::CDialog& dialog) {
        SetText(dialog, IDC_WT_ACCOUNT_USER, "x");
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ("", driver.GetEtherUserName());
}

TEST_F(LineDialogs, AUserNameWithACommaIsRefusedAndAPasswordWithOneTaken)
{
    bool stayedOpen = false;
    bool focused = false;
    EXPECT_EQ(IDOK, OpenAccount([&](win::CDialog& dialog) {
        SetText(dialog, IDC_WT_ACCOUNT_USER, "a,b");
        SetText(dialog, IDC_WT_ACCOUNT_PASSWORD, "p,q");
        // The answer has to be queued before the click, because the message box opens and must be
        // answered while Click is still running.
        AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        // Both flags are taken here because the second OK closes the dialog, after which
        // visibility and focus can no longer be read.
        stayedOpen = dialog.IsWindowVisible() != FALSE;
        focused = Focused(dialog, IDC_WT_ACCOUNT_USER);
        SetText(dialog, IDC_WT_ACCOUNT_USER, "ab");
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focused);
    // One box in total: the user name was refused once and the password with its comma passed. The
    // opening trace joins address, user and password with commas, password last, so a comma in the
    // user name would shift the fields after it.
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("警告", MessageBoxes()[0].caption);
    EXPECT_EQ(MB_ICONWARNING, MessageBoxes()[0].type & MB_ICONMASK);
    EXPECT_EQ("ab", driver.GetEtherUserName());
    EXPECT_EQ("p,q", driver.GetEtherPassword());
}

} // namespace
