/*
 * Edits the alarm colours of a digital list: which items they apply to, and the text and
 * background colours for present and past alarms. Tables tie each control to a field of the
 * record, so loops do the transfer. Flags travel through the data exchange, while colours live in
 * the swatch buttons from OnInitDialog until OnOK reads them back. All edits gather in m_own, and
 * m_record is written only by OK.
 */
#include "objects/shapes/CDigitalListAlmSetDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

// The member pointer names the field without a particular record, so one loop can serve every
// check box in both directions.
struct FlagBox {
    int id;
    int DigitalListAlarmColors::*field;
};

// The row count must equal kFlags. More rows do not compile; fewer leave entries with id 0 and a
// null member pointer, which DoDataExchange would then use.
constexpr FlagBox kFlagBoxes[CDigitalListAlmSetDlg::kFlags] = {
    { IDC_ALARM_SET_CHANNEL_NO, &DigitalListAlarmColors::ChannelNoEnable },
    { IDC_ALARM_SET_CHANNEL_NAME, &DigitalListAlarmColors::ChannelNameEnable },
    { IDC_ALARM_SET_TAG_NO, &DigitalListAlarmColors::TagNoEnable },
    { IDC_ALARM_SET_DATA, &DigitalListAlarmColors::DataEnable },
    { IDC_ALARM_SET_UNIT, &DigitalListAlarmColors::UnitEnable },
    { IDC_ALARM_SET_NOW_DEFAULT, &DigitalListAlarmColors::ColorNormal_1 },
    { IDC_ALARM_SET_BEFORE_DEFAULT, &DigitalListAlarmColors::ColorNormal_2 },
    { IDC_ALARM_SET_NOW_STR_ENABLE, &DigitalListAlarmColors::NowAlmStrColorEnable },
    { IDC_ALARM_SET_NOW_BACK_ENABLE, &DigitalListAlarmColors::NowAlmBackColorEnable },
    { IDC_ALARM_SET_BEFORE_STR_ENABLE, &DigitalListAlarmColors::BeforAlmStrColorEnable },
    { IDC_ALARM_SET_BEFORE_BACK_ENABLE, &DigitalListAlarmColors::BeforAlmBackColorEnable },
};

struct ColourSwatch {
    int id;
    COLORREF DigitalListAlarmColors::*field;
};

// Row i belongs to m_colours[i]. Attaching, loading, clicking and saving all rely on that shared
// index, so rows may be reordered but must not be skipped.
constexpr ColourSwatch kSwatches[CDigitalListAlmSetDlg::kColours] = {
    { IDC_ALARM_SET_NOW_STR_COLOR, &DigitalListAlarmColors::NowAlmStrColor },
    { IDC_ALARM_SET_NOW_BACK_COLOR, &DigitalListAlarmColors::NowAlmBackColor },
    { IDC_ALARM_SET_BEFORE_STR_COLOR, &DigitalListAlarmColors::BeforAlmStrColor },
    { IDC_ALARM_SET_BEFORE_BACK_COLOR, &DigitalListAlarmColors::BeforAlmBackColor },
};

// The default switch and the controls it greys.
struct DefaultRule {
    int defaultId;
    // Every id here must exist in the template, because the control found for it is used without a
    // test.
    int controls[4];
};

constexpr DefaultRule kRules[] = {
    { IDC_ALARM_SET_NOW_DEFAULT,
        { IDC_ALARM_SET_NOW_STR_ENABLE, IDC_ALARM_SET_NOW_STR_COLOR, IDC_ALARM_SET_NOW_BACK_ENABLE,
            IDC_ALARM_SET_NOW_BACK_COLOR } },
    { IDC_ALARM_SET_BEFORE_DEFAULT,
        { IDC_ALARM_SET_BEFORE_STR_ENABLE, IDC_ALARM_SET_BEFORE_STR_COLOR, IDC_ALARM_SET_BEFORE_BACK_ENABLE,
            IDC_ALARM_SET_BEFORE_BACK_COLOR } },
};

// Both groups share this layout, placed relative to y. For y = 52 the default box is at 64, the
// enable boxes at 80 and the swatches at 79; being 2 units taller, the swatches are centred on
// their boxes. The frame ends at 102, which leaves 6 units before the next group at 108.
void AddAlarmGroup(win::DialogTemplate& dialog, const char* caption, int y, int defaultId, int strEnableId,
    int strColourId, int backEnableId, int backColourId)
{
    dialog.items.push_back({ 0, ControlKind::GroupBox, caption, Units(7, y, 226, 50) });
    dialog.items.push_back({ defaultId, ControlKind::CheckBox, "既定色", Units(14, y + 12, 60, 10) });
    dialog.items.push_back({ strEnableId, ControlKind::CheckBox, "文字の色", Units(14, y + 28, 50, 10) });
    dialog.items.push_back({ strColourId, ControlKind::OwnerDrawButton, "", Units(66, y + 27, 40, 12) });
    dialog.items.push_back({ backEnableId, ControlKind::CheckBox, "背景の色", Units(118, y + 28, 50, 10) });
    dialog.items.push_back({ backColourId, ControlKind::OwnerDrawButton, "", Units(170, y + 27, 40, 12) });
}

win::DialogTemplate AlarmColourTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DIGITAL_LIST_ALARM_SET;
    dialog.caption = "警報時の色設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 240;
    dialog.cy = 190;
    dialog.items = {
        { 0, ControlKind::GroupBox, "適用項目", Units(7, 7, 226, 40) },
        { IDC_ALARM_SET_CHANNEL_NO, ControlKind::CheckBox, "チャネル番号", Units(14, 19, 66, 10) },
        { IDC_ALARM_SET_CHANNEL_NAME, ControlKind::CheckBox, "チャネル名称", Units(84, 19, 66, 10) },
        { IDC_ALARM_SET_TAG_NO, ControlKind::CheckBox, "タグNo.", Units(154, 19, 66, 10) },
        { IDC_ALARM_SET_DATA, ControlKind::CheckBox, "データ表示", Units(14, 32, 66, 10) },
        { IDC_ALARM_SET_UNIT, ControlKind::CheckBox, "単位", Units(84, 32, 66, 10) },
    };
    AddAlarmGroup(dialog, "警報時の色", 52, IDC_ALARM_SET_NOW_DEFAULT, IDC_ALARM_SET_NOW_STR_ENABLE,
        IDC_ALARM_SET_NOW_STR_COLOR, IDC_ALARM_SET_NOW_BACK_ENABLE, IDC_ALARM_SET_NOW_BACK_COLOR);
    AddAlarmGroup(dialog, "過去に発生した警報の色", 108, IDC_ALARM_SET_BEFORE_DEFAULT,
        IDC_ALARM_SET_BEFORE_STR_ENABLE, IDC_ALARM_SET_BEFORE_STR_COLOR, IDC_ALARM_SET_BEFORE_BACK_ENABLE,
        IDC_ALARM_SET_BEFORE_BACK_COLOR);
    dialog.items.push_back({ IDOK, ControlKind::PushButton, "OK", Units(125, 168, 52, 14), BS_DEFPUSHBUTTON });
    dialog.items.push_back({ IDCANCEL, ControlKind::PushButton, "キャンセル", Units(181, 168, 52, 14) });
    return dialog;
}

} // namespace

CDigitalListAlmSetDlg::CDigitalListAlmSetDlg(DigitalListAlarmColors& colours, win::CWnd* parent)
    : CDialog(AlarmColourTemplate(), parent)
    , m_record(colours)
    , m_own(colours)
{
}

void CDigitalListAlmSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    for (int i = 0; i < kColours; ++i)
        win::DDX_Control(pDX, kSwatches[i].id, m_colours[i]);
    for (const FlagBox& box : kFlagBoxes)
        win::DDX_Check(pDX, box.id, m_own.*box.field);
}

BOOL CDigitalListAlmSetDlg::OnInitDialog()
{
    // Starts again from the record, so edits left by an earlier cancelled run do not return. It
    // has to precede the base call, which fills the check boxes from m_own.
    m_own = m_record;
    CDialog::OnInitDialog();
    // The swatches can take their colours only now, after the exchange in the base call has
    // attached them.
    for (int i = 0; i < kColours; ++i)
        m_colours[i].SetColor(m_own.*kSwatches[i].field);
    // Sets the initial greying, which otherwise changes only on a click.
    for (const DefaultRule& rule : kRules)
        ApplyDefaultColourRule(rule.defaultId);
    return TRUE;
}

void CDigitalListAlmSetDlg::ApplyDefaultColourRule(int defaultId)
{
    // Brings the boxes' present state into m_own first; if that fails, the greying stays as it
    // was.
    if (!UpdateData(TRUE))
        return;
    for (const DefaultRule& rule : kRules) {
        if (rule.defaultId != defaultId)
            continue;
        // A ticked default gives FALSE and greys the group's four controls; clearing it enables
        // them again. Greying does not alter their values, so OK still stores the flags and
        // colours of a greyed group.
        const BOOL own = IsDlgButtonChecked(defaultId) ? FALSE : TRUE;
        for (int id : rule.controls)
            GetDlgItem(id)->EnableWindow(own);
    }
}

BOOL CDigitalListAlmSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Only clicks are handled here. Other notifications and ids, OK and Cancel included, go on to
    // the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_ALARM_SET_NOW_DEFAULT || id == IDC_ALARM_SET_BEFORE_DEFAULT) {
            ApplyDefaultColourRule(id);
            return TRUE;
        }
        for (int i = 0; i < kColours; ++i) {
            if (kSwatches[i].id == id) {
                // The choice stays in the swatch; m_own does not see it before OnOK.
                m_colours[i].ChooseColor(this);
                return TRUE;
            }
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDigitalListAlmSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The exchange only attaches the swatches and carries no colours, so they are collected here
    // before the record is written.
    for (int i = 0; i < kColours; ++i)
        m_own.*kSwatches[i].field = m_colours[i].GetColor();
    // The record is replaced as a whole, after every step that can fail, so it never holds half an
    // edit.
    m_record = m_own;
    EndDialog(IDOK);
}
