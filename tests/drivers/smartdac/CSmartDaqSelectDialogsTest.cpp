/*
 * Drives the module selection and serial line dialogs by script and checks what they show and what
 * they store. ScriptNextDialog must be called before DoModal, which does not return until the
 * script has closed the dialog. The script records list positions or clicks while the dialog is
 * open, and the results are checked afterwards. List positions and stored codes are different
 * numberings in both dialogs.
 */
#include "drivers/smartdac/CSmartDaqCommSetDlg.h"
#include "drivers/smartdac/CSmartDaqModuleSelDlg.h"
#include "drivers/common/CommSettings.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace zmotest {
namespace {

using namespace win::testing;

// The cast relies on the id belonging to a list box; a negative result means that nothing is
// selected.
int Selected(win::CDialog& dialog, int id)
{
    return static_cast<win::CListBox*>(dialog.GetDlgItem(id))->GetCurSel();
}

int ComboSelected(win::CDialog& dialog, int id)
{
    return static_cast<win::CComboBox*>(dialog.GetDlgItem(id))->GetCurSel();
}

TEST(SmartDaqModuleSelection, OpensOnTheCurrentCodeAndNeedsASelection)
{
    CSmartDaqModuleSelDlg expansion(3, 8);
    // -2 is neither a list position nor the -1 for no selection, so a script that did not run is
    // noticed.
    int shown = -2;
    ScriptNextDialog([&](win::CDialog& dialog) {
        shown = Selected(dialog, IDC_SMARTDAQ_MODULE_LIST);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, expansion.DoModal());
    // Module code 8 stands at position 10, so the list is not in code order and a position must
    // never be used as a code.
    EXPECT_EQ(10, shown) << "the expansion module is the last item";
    EXPECT_EQ(8, expansion.GetModuleType());

    // Code 11 has no item in the list, so the dialog opens without a selection.
    CSmartDaqModuleSelDlg unknown(3, 11);
    bool stayed = false;
    ScriptNextDialog([&](win::CDialog& dialog) {
        shown = Selected(dialog, IDC_SMARTDAQ_MODULE_LIST);
        Click(dialog, IDOK);
        // Read inside the script, because after DoModal the window is gone in any case.
        stayed = dialog.IsWindowVisible() != FALSE;
        ChooseListItem(dialog, IDC_SMARTDAQ_MODULE_LIST, 8);
        // Sends the notification a list box gives its parent on a double click. This both takes
        // the selection, position 8 for code 9, and closes the dialog as OK does.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SMARTDAQ_MODULE_LIST, LBN_DBLCLK), 0);
    });
    EXPECT_EQ(IDOK, unknown.DoModal());
    EXPECT_LT(shown, 0);
    EXPECT_TRUE(stayed) << "OK without a selection keeps the dialog open";
    EXPECT_EQ(9, unknown.GetModuleType()) << "a double click chooses the pulse module";
}

TEST(SmartDacSerialLine, UnlistedRateOpensOnTheFirstAndOkStoresIt)
{
    CommSettings settings;
    // 300 is not among the offered rates. The dialog shows the first one, 1200, and OK stores that
    // even though the user did not touch the field.
    settings.Rs232cBaudRate = 300;
    settings.Rs232cParity = 1;
    settings.Rs232cStopBits = 1;
    settings.Rs232cDataLength = 7;
    settings.Rs232cPotrNo = 4;
    CSmartDaqCommSetDlg dialog(settings);
    int parity = -1;
    int stopBits = -1;
    ScriptNextDialog([&](win::CDialog& shown) {
        EXPECT_EQ("1200", GetText(shown, IDC_SMARTDAQ_BAUD_RATE));
        parity = ComboSelected(shown, IDC_SMARTDAQ_PARITY);
        stopBits = ComboSelected(shown, IDC_SMARTDAQ_STOP_BITS);
        // The parity positions are not the stored codes either: code 1 is shown at position 2, and
        // choosing position 1 stores code 2.
        ChooseComboItem(shown, IDC_SMARTDAQ_PARITY, 1);
        Click(shown, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(2, parity) << "parity 1 is odd";
    EXPECT_EQ(1, stopBits);
    EXPECT_EQ(1200, settings.Rs232cBaudRate);
    EXPECT_EQ(2, settings.Rs232cParity) << "even";
    EXPECT_EQ(1, settings.Rs232cStopBits);
    EXPECT_EQ(7, settings.Rs232cDataLength);
    EXPECT_EQ(4, settings.Rs232cPotrNo) << "only the four fields change";
}

TEST(SmartDacSerialLine, CancelChangesNothing)
{
    CommSettings settings;
    settings.Rs232cBaudRate = 300;
    CSmartDaqCommSetDlg dialog(settings);
    ScriptNextDialog([&](win::CDialog& shown) {
        ChooseComboItem(shown, IDC_SMARTDAQ_BAUD_RATE, 3);
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // The dialog works on the caller's settings, so the choice made in the list must not be
    // written before OK.
    EXPECT_EQ(300, settings.Rs232cBaudRate);
}

} // namespace
} // namespace zmotest
