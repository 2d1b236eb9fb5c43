/*
 * Runs a small modal dialog that edits the X channel, range and grid step of a graph on a copy
 * made in the constructor. OnInitDialog fills the channel combo and LoadControls moves the copy's
 * values into the controls. While the dialog is open, OnCommand changes only the controls; the
 * copy is written when OnOK calls StoreControls. The dialog closes with IDOK only if that
 * succeeds, after which the caller reads the copy or takes it over.
 */
#include "objects/xy/CXyXScaleSetDlg.h"

#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/CXyObject.h"
#include "objects/xy/XyScaleDivision.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <cstdlib>

namespace {

win::DialogTemplate XScaleTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_XY_XSCALE_SET;
    dialog.caption = "X軸スケール設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 220;
    dialog.cy = 104;
    // Captions have ID 0 because no code addresses them. WS_GROUP on the automatic button opens
    // the radio group and WS_GROUP on the caption after the second button ends it, so the two
    // buttons exclude each other and nothing else joins them.
    dialog.items = {
        { 0, ControlKind::Static, "チャネル", Units(7, 9, 36, 8) },
        { IDC_XY_XSCALE_CHANNEL, ControlKind::ComboBox, "", Units(46, 7, 167, 120),
            CBS_DROPDOWNLIST | WS_VSCROLL },
        { 0, ControlKind::Static, "範囲", Units(7, 29, 36, 8) },
        { IDC_XY_XSCALE_LOWER, ControlKind::Edit, "", Units(46, 27, 70, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "～", Units(120, 29, 10, 8) },
        { IDC_XY_XSCALE_UPPER, ControlKind::Edit, "", Units(134, 27, 70, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "目盛", Units(7, 49, 36, 8) },
        { IDC_XY_XSCALE_AUTO, ControlKind::RadioButton, "自動", Units(46, 48, 36, 10), WS_GROUP },
        { IDC_XY_XSCALE_FIXED, ControlKind::RadioButton, "任意", Units(84, 48, 36, 10) },
        { 0, ControlKind::Static, "刻み", Units(124, 49, 20, 8), WS_GROUP },
        { IDC_XY_XSCALE_STEP, ControlKind::Edit, "", Units(146, 47, 58, 12), ES_AUTOHSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(103, 80, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(161, 80, 52, 14) },
    };
    return dialog;
}

CConditionInfoAll* XScaleSetDlgCondition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

int XScaleSetDlgDecimals(int channel)
{
    // A channel of -1 or one outside the condition gives 0 decimals instead of being looked up.
    const CConditionInfoAll* condition = XScaleSetDlgCondition();
    return condition != nullptr && channel >= 0 && channel < condition->GetChannelCount(0)
        ? condition->GetDecimals(channel)
        : 0;
}

double XScaleSetDlgNumberIn(const std::string& text)
{
    // atof stops at the first character that does not fit: "12abc" gives 12, and an empty field
    // gives 0.
    return std::atof(text.c_str());
}

} // namespace

CXyXScaleSetDlg::CXyXScaleSetDlg(CXyObject& object, win::CWnd* parent)
    : CDialog(XScaleTemplate(), parent)
    , m_work(MakeObjectWorkingCopy(object))
{
}

// Defaulted here because CXyObject is complete in this file, as unique_ptr needs for deleting the
// copy.
CXyXScaleSetDlg::~CXyXScaleSetDlg() = default;

CXyObject* CXyXScaleSetDlg::GetWorkingCopy()
{
    return m_work.get();
}

std::unique_ptr<CXyObject> CXyXScaleSetDlg::TakeWorkingCopy()
{
    // Leaves m_work null. After this GetWorkingCopy returns null, and LoadControls and
    // StoreControls, which dereference the copy, must not be called.
    return std::move(m_work);
}

void CXyXScaleSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_XY_XSCALE_CHANNEL, m_channels);
}

BOOL CXyXScaleSetDlg::OnInitDialog()
{
    // Comes first because the base class runs the data exchange that attaches m_channels to its
    // combo box; filling the combo needs that attachment.
    CDialog::OnInitDialog();
    m_channels.ResetContent();
    if (CDisplayObjectHost* host = GetDisplayObjectHost())
        host->FillChannelCombo(XScaleSetDlgCondition(), &m_channels, false);
    LoadControls();
    return TRUE;
}

// A graph whose X channel left the condition starts from the first channel.
void CXyXScaleSetDlg::LoadControls()
{
    CXyObject& work = *m_work;
    int selected = -1;
    // Matches on item data, which holds the channel index, and ends at the first hit because
    // selected is then no longer negative.
    for (int i = 0; i < m_channels.GetCount() && selected < 0; ++i)
        if (static_cast<int>(m_channels.GetItemData(i)) == work.XScaleChIdx)
            selected = i;
    if (selected < 0 && m_channels.GetCount() > 0) {
        selected = 0;
        work.XScaleChIdx = static_cast<int>(m_channels.GetItemData(0));
        const CConditionInfoAll* condition = XScaleSetDlgCondition();
        // The tag is stored along with the index, so both always have to be changed together.
        work.XScaleTagNo = condition != nullptr ? condition->GetTagOrName(work.XScaleChIdx, false) : std::string();
    }
    // With an empty combo this passes -1, which selects nothing; SelectedChannel then returns -1
    // and StoreControls refuses.
    m_channels.SetCurSel(selected);
    ShowRange(work.XScaleChIdx, work.XScaleMin, work.XScaleMax);
    CheckDlgButton(IDC_XY_XSCALE_AUTO, work.XAutoScale ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_XY_XSCALE_FIXED, work.XAutoScale ? BST_UNCHECKED : BST_CHECKED);
    SetDlgItemText(IDC_XY_XSCALE_STEP, FormatText("%g", work.XGridWidth));
    // Reads the radio buttons, so it has to follow the two CheckDlgButton calls.
    ApplyDivisionsMode();
}

int CXyXScaleSetDlg::SelectedChannel() const
{
    const int index = m_channels.GetCurSel();
    return index >= 0 ? static_cast<int>(m_channels.GetItemData(index)) : -1;
}

// Uses the channel's own decimals: an upper limit of 12.5 appears as 12.50 for a channel with two.
void CXyXScaleSetDlg::ShowRange(int channel, double lower, double upper)
{
    const int decimals = XScaleSetDlgDecimals(channel);
    SetDlgItemText(IDC_XY_XSCALE_LOWER, FormatText("%.*f", decimals, lower));
    SetDlgItemText(IDC_XY_XSCALE_UPPER, FormatText("%.*f", decimals, upper));
}

void CXyXScaleSetDlg::ApplyDivisionsMode()
{
    // The step counts only for fixed divisions, so its field is disabled while the automatic
    // button is checked.
    GetDlgItem(IDC_XY_XSCALE_STEP)->EnableWindow(IsDlgButtonChecked(IDC_XY_XSCALE_AUTO) != BST_CHECKED);
}

BOOL CXyXScaleSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Picking another channel replaces both limits with that channel's minimum and maximum,
    // dropping what was typed. The working copy is not touched, so Cancel needs no undo.
    if (id == IDC_XY_XSCALE_CHANNEL && HIWORD(wParam) == CBN_SELCHANGE) {
        const int channel = SelectedChannel();
        const CConditionInfoAll* condition = XScaleSetDlgCondition();
        if (channel >= 0 && condition != nullptr)
            ShowRange(channel, condition->GetMin(channel), condition->GetMax(channel));
        return TRUE;
    }
    if ((id == IDC_XY_XSCALE_AUTO || id == IDC_XY_XSCALE_FIXED) && HIWORD(wParam) == BN_CLICKED) {
        ApplyDivisionsMode();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CXyXScaleSetDlg::StoreControls()
{
    const int channel = SelectedChannel();
    // Checked before anything is written, so this refusal leaves the copy unchanged.
    if (channel < 0)
        return Refuse(IDC_XY_XSCALE_CHANNEL, "Ｘ軸チャネルの選択取得に失敗しました。\n");
    CXyObject& work = *m_work;
    const CConditionInfoAll* condition = XScaleSetDlgCondition();
    work.XScaleChIdx = channel;
    work.XScaleTagNo = condition != nullptr ? condition->GetTagOrName(channel, false) : std::string();
    // Values are stored before the step is checked. A refusal below therefore leaves them in the
    // copy, but the dialog stays open and the next OK overwrites them.
    work.XScaleMin = XScaleSetDlgNumberIn(GetDlgItemText(IDC_XY_XSCALE_LOWER));
    work.XScaleMax = XScaleSetDlgNumberIn(GetDlgItemText(IDC_XY_XSCALE_UPPER));
    work.XAutoScale = IsDlgButtonChecked(IDC_XY_XSCALE_AUTO) == BST_CHECKED ? 1 : 0;
    work.XGridWidth = XScaleSetDlgNumberIn(GetDlgItemText(IDC_XY_XSCALE_STEP));
    // Automatic divisions do not use the typed step, so the checks below are skipped.
    if (work.XAutoScale)
        return TRUE;
    const int decimals = XScaleSetDlgDecimals(channel);
    // Tested before the division check so that a step of 0 is not used as a divisor. With one
    // decimal, a step of 0.04 would be shown as 0.0.
    if (StepRoundsToZero(work.XGridWidth, decimals))
        return Refuse(IDC_XY_XSCALE_STEP, "任意目盛りを設定してください。");
    // The range must hold a whole number of steps: from 0 to 100, 25 fits four times, while 30
    // leaves a remainder of 10.
    if (!DividesSpan(work.XScaleMin, work.XScaleMax, work.XGridWidth, decimals))
        return Refuse(IDC_XY_XSCALE_STEP, "任意目盛りは、時間幅を割り切れる時刻を指定してください。");
    return TRUE;
}

// Puts the focus on the field to correct, warns, and returns FALSE so that StoreControls can pass
// the result straight on.
BOOL CXyXScaleSetDlg::Refuse(int focusId, const char* text)
{
    GotoDlgCtrl(GetDlgItem(focusId));
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
    return FALSE;
}

void CXyXScaleSetDlg::OnOK()
{
    // Without the EndDialog call the dialog stays open, so the user can correct the refused field.
    if (StoreControls())
        EndDialog(IDOK);
}
