/*
 * Shows one drop-down list per function key and stores the chosen command by its name, not by its
 * position. The template creates the lists under consecutive ids, OnInitDialog fills them and
 * selects the stored assignment, and OnOK writes all names back to the settings. Cancel leaves the
 * settings as they were.
 */
#include "app/shared/CFunctionKeySetDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/EventCommandInfo.h"
#include "app/shared/CVexa95AppBase.h"
#include "core/TextUtility.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

using win::Cell;
using win::ControlKind;

// Added first to every list, so item 0 is the fallback when no assignment fits.
constexpr char kNone[] = "なし";
constexpr char kStart[] = "計測開始";

win::DialogTemplate FunctionKeyTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_FUNCTION_KEY_SET;
    dialog.caption = "ファンクションキー割り当て";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items.push_back({ 0, ControlKind::Static, "イベント", Cell(0, 1) });
    // Key 0 is F1 in grid row 1 with id 2740; key 11 is F12 in row 12 with id 2751.
    for (int key = 0; key < CFunctionKeySetDlg::kKeyCount; ++key) {
        dialog.items.push_back({ 0, ControlKind::Static, FormatText("F%d", key + 1), Cell(key + 1, 0) });
        dialog.items.push_back(
            { IDC_FUNCTION_KEY_FIRST + key, ControlKind::ComboBox, "", Cell(key + 1, 1), CBS_DROPDOWNLIST });
    }
    dialog.items.push_back(
        { IDOK, ControlKind::PushButton, "OK", Cell(CFunctionKeySetDlg::kKeyCount + 1, 0), BS_DEFPUSHBUTTON });
    dialog.items.push_back(
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(CFunctionKeySetDlg::kKeyCount + 1, 1) });
    return dialog;
}

// The cast relies on the template having created a combo box under this id.
win::CComboBox* KeyList(win::CDialog& dialog, int key)
{
    return static_cast<win::CComboBox*>(dialog.GetDlgItem(IDC_FUNCTION_KEY_FIRST + key));
}

} // namespace

CFunctionKeySetDlg::CFunctionKeySetDlg(win::CWnd* parent)
    : CDialog(FunctionKeyTemplate(), parent)
{
}

CFunctionKeySetDlg::CFunctionKeySetDlg(ViewerForm, win::CWnd* parent)
    : CFunctionKeySetDlg(parent)
{
    // Set once the other constructor is done; OnInitDialog reads it later, when the lists are
    // filled.
    m_viewerForm = true;
}

// A name no longer in the table shows as none.
BOOL CFunctionKeySetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CVexa95AppBase& app = *GetApp();
    for (int key = 0; key < kKeyCount; ++key) {
        win::CComboBox* list = KeyList(*this, key);
        list->AddString(kNone);
        if (!m_viewerForm)
            list->AddString(kStart);
        // One shared bit is enough to drop a row: bits 0x80 are refused, bits 0x04 pass.
        for (const EventCommandInfo& entry : app.EventCommandsA())
            if ((entry.ParameterBits & kParameterBits) == 0)
                list->AddString(entry.Name);
        list->SetCurSel(FindAssigned(*list, app.Settings().FunctionKeyEvents[key]));
    }
    return TRUE;
}

int CFunctionKeySetDlg::FindAssigned(const win::CComboBox& list, const std::string& assigned) const
{
    if (assigned.empty())
        return 0;
    // FindString gives a negative number when nothing matches, and max turns that into item 0.
    if (m_viewerForm)
        return std::max(list.FindString(0, assigned), 0);
    // Here the whole name must match, so a name that merely begins alike is not taken.
    for (int item = 0; item < list.GetCount(); ++item)
        if (list.GetLBText(item) == assigned)
            return item;
    return 0;
}

void CFunctionKeySetDlg::OnOK()
{
    CEnvironmentSettings& settings = GetApp()->Settings();
    for (int key = 0; key < kKeyCount; ++key) {
        win::CComboBox* list = KeyList(*this, key);
        const int selected = list->GetCurSel();
        // Choosing none stores its visible text, not an empty string; the next opening finds it
        // again as item 0.
        settings.FunctionKeyEvents[key] = selected >= 0 ? list->GetLBText(selected) : std::string(kNone);
    }
    EndDialog(IDOK);
}
