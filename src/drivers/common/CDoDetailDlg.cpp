/*
 * Builds a DO settings dialog from a list of field descriptions and edits a private copy of the
 * record through it. Each description ties a combo box to a member of Fields by a member pointer,
 * so the same loops lay out, fill, show and read back whatever fields a family gives. A selection
 * change updates the copy at once, and OK reads the lists again before StoreIntoTarget passes the
 * result on.
 */
#include "drivers/common/CDoDetailDlg.h"

#include "core/ControlUtility.h"
#include "core/MessageBoxes.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr DWORD kDoDetailDlgList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr int kDoDetailDlgRowHeight = 16;

win::DialogTemplate DoDetailDlgDetailTemplate(
    UINT id, int width, int height, const std::vector<CDoDetailDlg::ComboField>& combos)
{
    win::DialogTemplate t;
    t.id = id;
    t.caption = "DO 詳細設定";
    t.cx = width;
    t.cy = height;
    t.fontName = "ＭＳ ゴシック";
    const int buttonLeft = width - 57;
    // The lists start at 55 and end 9 units short of the buttons: at a width of 200 the buttons
    // start at 143 and the lists are 79 wide, ending at 134.
    const int comboWidth = buttonLeft - 7 - 57;
    int top = 7;
    for (const CDoDetailDlg::ComboField& combo : combos) {
        t.items.push_back({ 0, ControlKind::Static, combo.label, Units(7, top + 2, 45, 8) });
        // The height of 80 includes the dropped-down list, not just the closed box, so rows can
        // still follow every 16 units.
        t.items.push_back({ combo.id, ControlKind::ComboBox, "", Units(55, top, comboWidth, 80), kDoDetailDlgList });
        top += kDoDetailDlgRowHeight;
    }
    t.items.push_back({ IDOK, ControlKind::PushButton, "OK", Units(buttonLeft, 7, 50, 14), BS_DEFPUSHBUTTON });
    t.items.push_back({ IDCANCEL, ControlKind::PushButton, "キャンセル", Units(buttonLeft, 24, 50, 14) });
    return t;
}

win::CComboBox* DoDetailDlgComboIn(win::CDialog& dialog, int id)
{
    return dynamic_cast<win::CComboBox*>(dialog.GetDlgItem(id));
}

} // namespace

// The base class is initialised before the members, so the template is built from combos before
// the vector is moved into m_combos.
CDoDetailDlg::CDoDetailDlg(
    UINT id, int width, int height, const Fields& record, std::vector<ComboField> combos, win::CWnd* parent)
    : CDialog(DoDetailDlgDetailTemplate(id, width, height, combos), parent)
    , m_record(record)
    , m_combos(std::move(combos))
{
}

BOOL CDoDetailDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const ComboField& combo : m_combos) {
        win::CComboBox* box = DoDetailDlgComboIn(*this, combo.id);
        box->ResetContent();
        for (const Choice& choice : combo.choices)
            box->SetItemData(box->AddString(choice.text), static_cast<DWORD_PTR>(choice.value));
    }
    // A record of an unknown type is replaced as a whole, not just in its type. The list of combos
    // must not be empty, since the first one supplies the fallback type.
    if (!IsKnownType(m_record.Type))
        m_record = DefaultsOf(m_combos.front().fallback);
    ShowRecord();
    UpdateControlStates();
    return TRUE;
}

void CDoDetailDlg::ShowRecord()
{
    // Only the lists change here, not m_record. Where a list shows its fallback instead of the
    // record's value, the copy catches up when OnOK reads the lists.
    for (const ComboField& combo : m_combos)
        SelectComboByDataOr(DoDetailDlgComboIn(*this, combo.id), static_cast<DWORD_PTR>(m_record.*combo.field),
            static_cast<DWORD_PTR>(combo.fallback));
}

void CDoDetailDlg::Enable(int id, bool enable)
{
    GetDlgItem(id)->EnableWindow(enable ? TRUE : FALSE);
}

const CDoDetailDlg::ComboField* CDoDetailDlg::FieldOf(int id) const
{
    for (const ComboField& combo : m_combos) {
        if (combo.id == id)
            return &combo;
    }
    return nullptr;
}

BOOL CDoDetailDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const ComboField* combo = HIWORD(wParam) == CBN_SELCHANGE ? FieldOf(LOWORD(wParam)) : nullptr;
    if (combo == nullptr)
        return CDialog::OnCommand(wParam, lParam);
    DWORD_PTR value = 0;
    if (GetComboSelectedData(DoDetailDlgComboIn(*this, combo->id), &value) < 0)
        return TRUE;
    // The arrow binds tighter than the member-pointer operator, so this writes the member of
    // m_record that combo->field points to. It has to come before OnTypeChanged, which takes the
    // new type from m_record.
    m_record.*combo->field = static_cast<int>(value);
    if (combo->id == kTypeCombo)
        OnTypeChanged();
    else
        OnFieldChanged(combo->id);
    return TRUE;
}

void CDoDetailDlg::OnTypeChanged()
{
    // The values chosen for the other fields are dropped with the old type. ShowRecord does not
    // lead back here, because a selection made by code sends no CBN_SELCHANGE.
    m_record = DefaultsOf(m_record.Type);
    ShowRecord();
    UpdateControlStates();
}

void CDoDetailDlg::OnOK()
{
    for (const ComboField& combo : m_combos) {
        DWORD_PTR value = 0;
        // The first list without a selection ends the loop. Fields before it are already in
        // m_record, but the target is untouched because StoreIntoTarget runs only after the whole
        // loop.
        if (GetComboSelectedData(DoDetailDlgComboIn(*this, combo.id), &value) < 0) {
            ShowMessageBox(this, combo.failure, "警告", MB_OK | MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(combo.id));
            return;
        }
        m_record.*combo.field = static_cast<int>(value);
    }
    StoreIntoTarget();
    EndDialog(IDOK);
}
