/*
 * Routes the commands of a unit dialog to the derived class: period lists to TakePeriods, slot
 * buttons to SelectModule and other clicks to OnButton. The measuring state is read once at
 * opening and switches this routing off, leaving the base class's handling. OK and Cancel both end
 * in Close, which the derived class supplies.
 */
#include "drivers/common/CUnitSettingsDlg.h"

#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/common/UnitDialogLayout.h"
#include "ui/controls/PictureButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

CUnitSettingsDlg::CUnitSettingsDlg(const win::DialogTemplate& form, UINT pictureBitmap, win::CWnd* parent)
    : CDialog(form, parent)
    , m_picture(std::make_unique<PictureButton>(pictureBitmap))
{
    for (const win::DialogItem& item : form.items) {
        // Items with id 0 cannot be looked up individually, and OK is left out so that the dialog
        // can still be closed when the rest is locked.
        if (item.id != 0 && item.id != IDOK)
            m_lockedIds.push_back(item.id);
    }
}

// Defined here, where PictureButton is a complete type, as the unique_ptr needs for deleting it.
CUnitSettingsDlg::~CUnitSettingsDlg() = default;

void CUnitSettingsDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, UnitDialogLayout::kPictureId, *m_picture);
}

BOOL CUnitSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_measuring = IsDriverHostMeasuring();
    return TRUE;
}

void CUnitSettingsDlg::OnOK()
{
    Close();
}

void CUnitSettingsDlg::OnCancel()
{
    Close();
}

// Usable only once the dialog's controls exist; periods count from 0.
win::CComboBox& CUnitSettingsDlg::PeriodList(int period)
{
    return *static_cast<win::CComboBox*>(GetDlgItem(UnitDialogLayout::PeriodListId(period)));
}

void CUnitSettingsDlg::SelectPeriod(int period, int milliseconds)
{
    win::CComboBox& list = PeriodList(period);
    int found = -1;
    // Stops at the first match. With item data 100, 200 and 500, a period of 500 selects row 2,
    // while 300 leaves -1, which clears the selection.
    for (int item = 0; item < list.GetCount() && found < 0; ++item) {
        if (static_cast<int>(list.GetItemData(item)) == milliseconds)
            found = item;
    }
    list.SetCurSel(found);
}

int CUnitSettingsDlg::SelectedPeriod(int period, int rowWithout)
{
    const int item = PeriodList(period).GetCurSel();
    // The fallback is a row index, not a duration: its item data is returned.
    return static_cast<int>(PeriodList(period).GetItemData(item < 0 ? rowWithout : item));
}

bool CUnitSettingsDlg::IsUnitReachable()
{
    // The controls are taken first so that the enabled check sees what the user has just entered.
    TakeNetworkSettings();
    if (IsCopyEnabled())
        return true;
    win::MessageBox(GetSafeHwnd(), UnitDialogLayout::kDetachedWarning, "警告", MB_OK | MB_ICONWARNING);
    return false;
}

void CUnitSettingsDlg::ShowError(const std::string& text)
{
    win::MessageBox(GetSafeHwnd(), text, "エラー", MB_OK | MB_ICONERROR);
}

// A running measurement reads the unit's driver: nothing but closing is offered.
void CUnitSettingsDlg::DisableAllButClosing()
{
    for (int id : m_lockedIds) {
        if (win::CWnd* control = GetDlgItem(id))
            control->EnableWindow(FALSE);
    }
}

BOOL CUnitSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // OK still works here because the base class handles it.
    if (m_measuring)
        return CDialog::OnCommand(wParam, lParam);
    const int firstList = UnitDialogLayout::PeriodListId(0);
    // The test relies on the period lists having consecutive ids, as the slot test below does for
    // its buttons.
    if (code == CBN_SELCHANGE && id >= firstList && id < firstList + UnitDialogLayout::kPeriods) {
        TakePeriods(true);
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    const int firstSlot = UnitDialogLayout::SlotButtonId(0);
    if (id >= firstSlot && id < firstSlot + UnitDialogLayout::kSlots) {
        SelectModule(id - firstSlot);
        return TRUE;
    }
    // OK and Cancel clicks pass through OnButton too, so it must return false for them to reach
    // the base class.
    return OnButton(id) ? TRUE : CDialog::OnCommand(wParam, lParam);
}
