/*
 * Lets the user edit one animation object through a modal dialog built from a template in code.
 * OnInitDialog copies the object's settings into the fields, the base call moves them into the
 * controls, and the rest of the set-up works on those controls. While the dialog is open,
 * OnCommand routes clicks and changes to small handlers that leave the object as it was. OnOK
 * reads the controls back through DoDataExchange, checks the range and only then writes the
 * object.
 */
#include "objects/shapes/CAnimationSetDlg.h"

#include "core/ControlUtility.h"
#include "core/FileDialog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/CAnimationObject.h"
#include "objects/shapes/PictureObjectAccess.h"
#include "objects/shapes/PicturePaths.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CFileDialog.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr UINT kOpenTitleId = 61440;
constexpr char kPatterns[] = "*.bmp;*.wmf;*.emf;*.jpg";

// What the start-up page goes without.
constexpr int kConditionControls[] = { IDC_ANIMATION_SET_CONDITION, IDC_ANIMATION_SET_CHANNEL_LABEL,
    IDC_ANIMATION_SET_RANGE_LABEL, IDC_ANIMATION_SET_TILDE, IDC_ANIMATION_SET_RANGE_TEXT, IDC_ANIMATION_SET_CHANNEL,
    IDC_ANIMATION_SET_MIN, IDC_ANIMATION_SET_MAX };
// What the display condition enables.
constexpr int kConditionInputs[] = { IDC_ANIMATION_SET_CHANNEL, IDC_ANIMATION_SET_MAX, IDC_ANIMATION_SET_MIN,
    IDC_ANIMATION_SET_AUTO_SPEED, IDC_ANIMATION_SET_ELSE_NONE };

// The order of the items fixes the tab order and the radio groups: a group runs from a button with
// WS_GROUP to the next item that has it. The speed buttons form one group, the resize buttons the
// next, and the condition check box closes that one. DDX_Radio counts within a group, so a moved
// item or a dropped WS_GROUP changes the stored numbers.
win::DialogTemplate AnimationSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_ANIMATION_SET;
    dialog.caption = "アニメーション 設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 320;
    dialog.cy = 250;
    for (int i = 0; i < CAnimationSetDlg::kPictureCount; ++i) {
        // Rows are 17 units apart: y is 7 for the first file and 75 for the fifth, whose button
        // ends at 88, above the speed row at 95. A sixth row would start at 92 and run into it.
        const int y = 7 + i * 17;
        dialog.items.push_back({ 0, ControlKind::Static, FormatText("ファイル %d", i + 1), Units(7, y + 2, 40, 8) });
        dialog.items.push_back(
            { IDC_ANIMATION_SET_FILE1 + i, ControlKind::Edit, "", Units(50, y, 214, 12), ES_AUTOHSCROLL });
        dialog.items.push_back({ IDC_ANIMATION_SET_BROWSE1 + i, ControlKind::PushButton, "参照", Units(268, y, 45, 13) });
    }
    dialog.items.push_back({ 0, ControlKind::Static, "スピード", Units(7, 95, 40, 8) });
    for (int i = 0; i < CAnimationSetDlg::kPictureCount; ++i)
        dialog.items.push_back({ IDC_ANIMATION_SET_SPEED1 + i, ControlKind::RadioButton, FormatText("%d", i + 1),
            Units(50 + i * 26, 95, 24, 10), i == 0 ? DWORD(WS_GROUP) : 0 });
    const win::DialogItem rest[] = {
        { IDC_ANIMATION_SET_STRETCH, ControlKind::RadioButton, "サイズ可変", Units(7, 111, 60, 10), WS_GROUP },
        { IDC_ANIMATION_SET_KEEP_ASPECT, ControlKind::RadioButton, "縦横比固定", Units(72, 111, 60, 10) },
        { IDC_ANIMATION_SET_PICTURE_SIZE, ControlKind::RadioButton, "サイズ固定", Units(137, 111, 60, 10) },
        { IDC_ANIMATION_SET_GROUP, ControlKind::GroupBox, "", Units(7, 126, 306, 80) },
        { IDC_ANIMATION_SET_CONDITION, ControlKind::CheckBox, "表示条件設定", Units(14, 136, 70, 10), WS_GROUP },
        { IDC_ANIMATION_SET_CHANNEL_LABEL, ControlKind::Static, "データチャネル", Units(14, 152, 50, 8) },
        { IDC_ANIMATION_SET_CHANNEL, ControlKind::ComboBox, "", Units(68, 150, 238, 150),
            CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDC_ANIMATION_SET_RANGE_LABEL, ControlKind::Static, "表示範囲", Units(14, 170, 50, 8) },
        { IDC_ANIMATION_SET_MIN, ControlKind::Edit, "", Units(68, 168, 60, 12), ES_AUTOHSCROLL },
        { IDC_ANIMATION_SET_TILDE, ControlKind::Static, "～", Units(132, 170, 10, 8) },
        { IDC_ANIMATION_SET_MAX, ControlKind::Edit, "", Units(144, 168, 60, 12), ES_AUTOHSCROLL },
        { IDC_ANIMATION_SET_RANGE_TEXT, ControlKind::Static, "の間アニメーション表示", Units(208, 170, 98, 8) },
        { IDC_ANIMATION_SET_AUTO_SPEED, ControlKind::CheckBox, "表示スピード自動変更", Units(14, 188, 100, 10) },
        { IDC_ANIMATION_SET_ELSE_NONE, ControlKind::CheckBox, "範囲外は非表示", Units(120, 188, 100, 10) },
        { IDC_ANIMATION_SET_BACK_PAINT, ControlKind::CheckBox, "メタファイルの背景を塗り潰す", Units(7, 212, 150, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(204, 229, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(261, 229, 52, 14) },
    };
    dialog.items.insert(dialog.items.end(), std::begin(rest), std::end(rest));
    return dialog;
}

// Builds one pair of label and patterns, each ended by a NUL. The list as a whole needs one more
// NUL, which the string's own terminator supplies through c_str(). Without a frame host the label
// is just the patterns in brackets.
std::string Filter()
{
    CFrameHost* host = GetFrameHost();
    const std::string product = host != nullptr ? host->GetProductName() : std::string();
    std::string filter = product + "(" + kPatterns + ")";
    filter += '\0';
    filter += kPatterns;
    filter += '\0';
    return filter;
}

} // namespace

CAnimationSetDlg::CAnimationSetDlg(CAnimationObject& animation, win::CWnd* parent)
    : CDialog(AnimationSetTemplate(), parent)
    , m_animation(animation)
{
}

// Runs in both directions: to the controls during set-up and back to the fields when OnOK calls
// UpdateData(TRUE). The combo box is only bound to its member here; its selection is handled in
// OnInitDialog and OnOK.
void CAnimationSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_ANIMATION_SET_CHANNEL, m_channels);
    for (int i = 0; i < kPictureCount; ++i)
        win::DDX_Text(pDX, IDC_ANIMATION_SET_FILE1 + i, m_files[static_cast<std::size_t>(i)]);
    win::DDX_Radio(pDX, IDC_ANIMATION_SET_SPEED1, m_speed);
    // Zero-based place in the group: 0 for stretch, 1 for keep aspect, 2 for picture size.
    win::DDX_Radio(pDX, IDC_ANIMATION_SET_STRETCH, m_resizeMode);
    win::DDX_Check(pDX, IDC_ANIMATION_SET_CONDITION, m_dispFlag);
    win::DDX_Text(pDX, IDC_ANIMATION_SET_MIN, m_min);
    win::DDX_Text(pDX, IDC_ANIMATION_SET_MAX, m_max);
    win::DDX_Check(pDX, IDC_ANIMATION_SET_AUTO_SPEED, m_autoSpeed);
    win::DDX_Check(pDX, IDC_ANIMATION_SET_ELSE_NONE, m_elseNone);
    win::DDX_Check(pDX, IDC_ANIMATION_SET_BACK_PAINT, m_backPaint);
}

BOOL CAnimationSetDlg::OnInitDialog()
{
    const CAnimationObject& animation = m_animation;
    m_files = animation.FileNames;
    m_min = animation.Min;
    m_max = animation.Max;
    m_speed = animation.Speed;
    m_resizeMode = animation.ResizeMode;
    m_dispFlag = animation.DispFlag;
    m_autoSpeed = animation.AutoSpeed;
    m_elseNone = animation.AutoElseNoneDisp;
    m_backPaint = animation.BackPaint;
    // Must follow the assignments above, since it sends the fields to the controls, and must
    // precede the steps below, which need m_channels bound and the edits filled.
    CDialog::OnInitDialog();
    if (shape_access::IsMakingStartupPage()) {
        for (int id : kConditionControls)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    ShowFiles();
    FillChannels();
    // Item data holds the channel number, so the saved channel is found by value, not by position.
    // If it is not listed, the first entry is taken. The saved limits stay in the edits, as
    // ShowChannelRange is not called here.
    if (SelectComboByData(&m_channels, static_cast<DWORD_PTR>(animation.Channel)) < 0)
        m_channels.SetCurSel(0);
    EnableCondition(m_dispFlag ? TRUE : FALSE);
    UpdateMetafileBox();
    return TRUE;
}

// A pasted picture keeps its file: its name shows, but cannot be changed.
void CAnimationSetDlg::ShowFiles()
{
    // Disabling the controls is only the visible half; OnOK tests the object's own names again
    // before it overwrites them.
    for (int i = 0; i < kPictureCount; ++i) {
        if (!IsPastedPictureName(m_files[static_cast<std::size_t>(i)]))
            continue;
        GetDlgItem(IDC_ANIMATION_SET_FILE1 + i)->EnableWindow(FALSE);
        GetDlgItem(IDC_ANIMATION_SET_BROWSE1 + i)->EnableWindow(FALSE);
    }
}

// Without a display host the list stays empty, GetCurSel then gives a negative index, and OnOK
// leaves the stored channel alone.
void CAnimationSetDlg::FillChannels()
{
    m_channels.ResetContent();
    if (CDisplayObjectHost* host = GetDisplayObjectHost())
        host->FillChannelCombo(picture_access::CurrentCondition(), &m_channels, false);
}

void CAnimationSetDlg::EnableCondition(BOOL enable)
{
    for (int id : kConditionInputs)
        GetDlgItem(id)->EnableWindow(enable);
}

// Ticking the box starts afresh with the first channel and its range, replacing the limits in the
// edits. Unticking only disables the inputs and keeps their values.
void CAnimationSetDlg::OnConditionClicked()
{
    const BOOL ticked = IsDlgButtonChecked(IDC_ANIMATION_SET_CONDITION) ? TRUE : FALSE;
    EnableCondition(ticked);
    if (!ticked)
        return;
    m_channels.SetCurSel(0);
    // Selecting an entry from code sends no CBN_SELCHANGE, so the range has to be filled in here.
    ShowChannelRange();
}

// Writes the channel's limits with its own number of decimals: with 2 decimals, 100 becomes
// 100.00. m_min and m_max follow only when OnOK reads the text back, so they take the rounded
// value. Without a condition or a selection the edits keep what they hold.
void CAnimationSetDlg::ShowChannelRange()
{
    const CConditionInfoAll* condition = picture_access::CurrentCondition();
    const int selected = m_channels.GetCurSel();
    if (condition == nullptr || selected < 0)
        return;
    const int channel = static_cast<int>(m_channels.GetItemData(selected));
    const int decimals = condition->GetDecimals(channel);
    SetDlgItemText(IDC_ANIMATION_SET_MAX, FormatText("%.*f", decimals, condition->GetMax(channel)));
    SetDlgItemText(IDC_ANIMATION_SET_MIN, FormatText("%.*f", decimals, condition->GetMin(channel)));
}

// Tests both the control id in the low word and the notification code in the high word, because
// edits and combo boxes send several codes. Whatever is not handled here, such as Cancel, goes to
// the base class.
BOOL CAnimationSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_ANIMATION_SET_CHANNEL && code == CBN_SELCHANGE) {
        ShowChannelRange();
        return TRUE;
    }
    if (id >= IDC_ANIMATION_SET_FILE1 && id < IDC_ANIMATION_SET_FILE1 + kPictureCount && code == EN_KILLFOCUS) {
        UpdateMetafileBox();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_ANIMATION_SET_CONDITION) {
        OnConditionClicked();
        return TRUE;
    }
    if (code == BN_CLICKED && id >= IDC_ANIMATION_SET_BROWSE1 && id < IDC_ANIMATION_SET_BROWSE1 + kPictureCount) {
        Browse(id - IDC_ANIMATION_SET_BROWSE1);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// A picture from outside the data folder is copied into it; the edit gets the name relative to the folder.
void CAnimationSetDlg::Browse(int picture)
{
    const int editId = IDC_ANIMATION_SET_FILE1 + picture;
    const std::string text = GetDlgItemText(editId);
    std::string path = text.empty() ? std::string() : GetPictureFullPath(text);
    const std::string filter = Filter();
    if (!ShowFileDialog(path, filter.c_str(), 1, kOpenTitleId, OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
            TRUE)
        || path.empty())
        return;
    SetDlgItemText(editId, KeepPictureInDataFolder(path, std::string()));
    // Text set from code sends no EN_KILLFOCUS, so the box is refreshed here.
    UpdateMetafileBox();
}

// Looks at the edits, not at m_files, so it sees names that have not been read back yet. One
// metafile is enough to enable the box. With none the tick is removed as well, so OnOK stores 0
// for the background.
void CAnimationSetDlg::UpdateMetafileBox()
{
    bool metafile = false;
    for (int i = 0; i < kPictureCount && !metafile; ++i)
        metafile = IsMetafileName(GetDlgItemText(IDC_ANIMATION_SET_FILE1 + i));
    GetDlgItem(IDC_ANIMATION_SET_BACK_PAINT)->EnableWindow(metafile ? TRUE : FALSE);
    if (!metafile)
        CheckDlgButton(IDC_ANIMATION_SET_BACK_PAINT, 0);
}

// The steps that can refuse come first, so a rejected OK leaves the object untouched and the
// dialog open.
void CAnimationSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_min >= m_max) {
        if (m_dispFlag) {
            win::MessageBox(GetSafeHwnd(), "表示範囲の設定値が不正です。", "警告", MB_OK | MB_ICONWARNING);
            return;
        }
        // With the condition off the user is not stopped; the maximum is moved above the minimum
        // instead, so 5 and 5 become 5 and 6.
        m_max = m_min + 1;
    }
    CAnimationObject& animation = m_animation;
    for (std::size_t i = 0; i < animation.FileNames.size(); ++i) {
        // Asks the object, not the edit, so a pasted name survives whatever the field holds.
        if (!IsPastedPictureName(animation.FileNames[i]))
            animation.FileNames[i] = m_files[i];
    }
    const int selected = m_channels.GetCurSel();
    if (selected >= 0)
        animation.Channel = static_cast<int>(m_channels.GetItemData(selected));
    animation.DispFlag = m_dispFlag;
    animation.Max = m_max;
    animation.Min = m_min;
    animation.ResizeMode = m_resizeMode;
    animation.Speed = m_speed;
    animation.AutoSpeed = m_autoSpeed;
    animation.AutoElseNoneDisp = m_elseNone;
    animation.BackPaint = m_backPaint;
    EndDialog(IDOK);
}
