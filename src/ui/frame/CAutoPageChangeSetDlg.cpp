#include "ui/frame/CAutoPageChangeSetDlg.h"

#include "core/TextUtility.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr int kRuleTop = 98;
constexpr int kRuleHeight = 64;
constexpr const char* kRuleLabels[CAutoPageChangeSetDlg::kRules] = { "（１）", "（２）", "（３）" };

int RuleFirstChannelId(int rule)
{
    return IDC_APC_RULE_FIRST_CHANNEL + 3 * rule;
}

int RuleEndChannelId(int rule)
{
    return IDC_APC_RULE_END_CHANNEL + 3 * rule;
}

int RulePageId(int rule)
{
    return IDC_APC_RULE_PAGE + 3 * rule;
}

void AddRuleControls(std::vector<win::DialogItem>& items, int rule)
{
    const int top = kRuleTop + rule * kRuleHeight;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL;
    items.push_back({ IDC_APC_RULE_ENABLE + rule, ControlKind::CheckBox, kRuleLabels[rule], Units(14, top, 40, 10) });
    items.push_back({ 0, ControlKind::Static, "監視先頭チャネル", Units(60, top + 2, 70, 8) });
    items.push_back({ RuleFirstChannelId(rule), ControlKind::ComboBox, "", Units(135, top, 190, 150), list });
    items.push_back({ 0, ControlKind::Static, "監視終了チャネル", Units(60, top + 20, 70, 8) });
    items.push_back({ RuleEndChannelId(rule), ControlKind::ComboBox, "", Units(135, top + 18, 190, 150), list });
    items.push_back({ 0, ControlKind::Static, "表示ページ", Units(60, top + 38, 70, 8) });
    items.push_back({ RulePageId(rule), ControlKind::ComboBox, "", Units(135, top + 36, 190, 120), list });
}

win::DialogTemplate AutoPageChangeTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_AUTO_PAGE_CHANGE_SET;
    dialog.caption = "自動画面切替設定";
    dialog.cx = 391;
    dialog.cy = 305;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL;
    dialog.items = {
        { IDC_APC_AUTO_ENABLE, ControlKind::CheckBox, "自動画面切替を行う", Units(7, 7, 120, 10) },
        { 0, ControlKind::Static, "先頭ページ", Units(20, 24, 60, 8) },
        { IDC_APC_FIRST_PAGE, ControlKind::ComboBox, "", Units(85, 22, 190, 120), list },
        { 0, ControlKind::Static, "終了ページ", Units(20, 42, 60, 8) },
        { IDC_APC_END_PAGE, ControlKind::ComboBox, "", Units(85, 40, 190, 120), list },
        { 0, ControlKind::Static, "表示時間", Units(20, 60, 60, 8) },
        { IDC_APC_DISP_TIME, ControlKind::Edit, "", Units(85, 58, 40, 12), ES_RIGHT | ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "秒", Units(129, 60, 12, 8) },
        { IDC_APC_ALARM_ENABLE, ControlKind::CheckBox, "警報時に切替を行う", Units(7, 82, 120, 10) },
    };
    for (int rule = 0; rule < CAutoPageChangeSetDlg::kRules; ++rule)
        AddRuleControls(dialog.items, rule);
    dialog.items.push_back({ IDOK, ControlKind::PushButton, "OK", Units(334, 7, 50, 14), BS_DEFPUSHBUTTON });
    dialog.items.push_back({ IDCANCEL, ControlKind::PushButton, "キャンセル", Units(334, 24, 50, 14) });
    return dialog;
}

} // namespace

CAutoPageChangeSetDlg::CAutoPageChangeSetDlg(
    const CConditionInfoAll* condition, const AUTO_PAGE_CHANGE& settings, win::CWnd* parent)
    : CDialog(AutoPageChangeTemplate(), parent)
    , m_condition(condition)
    , m_settings(settings)
{
}

void CAutoPageChangeSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_APC_FIRST_PAGE, m_firstPageList);
    win::DDX_Control(pDX, IDC_APC_END_PAGE, m_endPageList);
    win::DDX_Check(pDX, IDC_APC_AUTO_ENABLE, m_autoChange);
    win::DDX_CBIndex(pDX, IDC_APC_FIRST_PAGE, m_firstPage);
    win::DDX_CBIndex(pDX, IDC_APC_END_PAGE, m_endPage);
    win::DDX_Text(pDX, IDC_APC_DISP_TIME, m_displayTime);
    win::DDX_Check(pDX, IDC_APC_ALARM_ENABLE, m_alarmChange);
    for (int rule = 0; rule < kRules; ++rule) {
        win::DDX_Control(pDX, RuleFirstChannelId(rule), m_ruleFirstChannelLists[rule]);
        win::DDX_Control(pDX, RuleEndChannelId(rule), m_ruleEndChannelLists[rule]);
        win::DDX_Control(pDX, RulePageId(rule), m_rulePageLists[rule]);
        win::DDX_Check(pDX, IDC_APC_RULE_ENABLE + rule, m_ruleOn[rule]);
        win::DDX_CBIndex(pDX, RuleFirstChannelId(rule), m_ruleFirstChannel[rule]);
        win::DDX_CBIndex(pDX, RuleEndChannelId(rule), m_ruleEndChannel[rule]);
        win::DDX_CBIndex(pDX, RulePageId(rule), m_rulePage[rule]);
    }
}

BOOL CAutoPageChangeSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillPageLists();
    FillChannelLists();
    TakeSettings();
    UpdateData(FALSE);
    ApplyEnabling();
    return TRUE;
}

// List item i is page i of the current layout.
void CAutoPageChangeSetDlg::FillPageLists()
{
    CFrameHost* app = GetFrameHost();
    const CGraphLayout* layout = app != nullptr ? app->GetCurrentLayout() : nullptr;
    const int count = layout != nullptr ? layout->GetPageCount() : 0;
    for (int page = 0; page < count; ++page) {
        const std::string title = layout->GetPageTitle(page);
        const std::string text = FormatText("%2d. ", page + 1) + (title.empty() ? "ﾍﾟｰｼﾞ" : title);
        m_firstPageList.AddString(text);
        m_endPageList.AddString(text);
        for (win::CComboBox& list : m_rulePageLists)
            list.AddString(text);
    }
}

// Computed channels follow the measured ones, so list item i is channel i.
void CAutoPageChangeSetDlg::FillChannelLists()
{
    CDisplayObjectHost* app = GetDisplayObjectHost();
    if (app == nullptr)
        return;
    for (int rule = 0; rule < kRules; ++rule) {
        app->FillChannelCombo(m_condition, &m_ruleFirstChannelLists[rule], false);
        app->FillChannelCombo(m_condition, &m_ruleEndChannelLists[rule], false);
    }
}

void CAutoPageChangeSetDlg::TakeSettings()
{
    const AUTO_PAGE_CHANGE& s = m_settings;
    m_firstPage = s.APCAutoFirstPage;
    m_endPage = s.APCAutoEndPage;
    m_autoChange = s.APCAutoChangeEnable;
    m_displayTime = s.APCAutoDispTime;
    m_alarmChange = s.APCAlarmChangeEnable;
    m_ruleOn = { s.APCAlarm1Enable, s.APCAlarm2Enable, s.APCAlarm3Enable };
    m_ruleFirstChannel = { s.APCAlarmFirstChn_1, s.APCAlarmFirstChn_2, s.APCAlarmFirstChn_3 };
    m_ruleEndChannel = { s.APCAlarmEndChn_1, s.APCAlarmEndChn_2, s.APCAlarmEndChn_3 };
    m_rulePage = { s.APCAlarmDispPage_1, s.APCAlarmDispPage_2, s.APCAlarmDispPage_3 };
}

void CAutoPageChangeSetDlg::StoreSettings()
{
    AUTO_PAGE_CHANGE& s = m_settings;
    s.APCAutoFirstPage = m_firstPage;
    s.APCAutoEndPage = m_endPage;
    s.APCAutoChangeEnable = m_autoChange;
    s.APCAutoDispTime = m_displayTime;
    s.APCAlarmChangeEnable = m_alarmChange;
    s.APCAlarm1Enable = m_ruleOn[0];
    s.APCAlarm2Enable = m_ruleOn[1];
    s.APCAlarm3Enable = m_ruleOn[2];
    s.APCAlarmFirstChn_1 = m_ruleFirstChannel[0];
    s.APCAlarmFirstChn_2 = m_ruleFirstChannel[1];
    s.APCAlarmFirstChn_3 = m_ruleFirstChannel[2];
    s.APCAlarmEndChn_1 = m_ruleEndChannel[0];
    s.APCAlarmEndChn_2 = m_ruleEndChannel[1];
    s.APCAlarmEndChn_3 = m_ruleEndChannel[2];
    s.APCAlarmDispPage_1 = m_rulePage[0];
    s.APCAlarmDispPage_2 = m_rulePage[1];
    s.APCAlarmDispPage_3 = m_rulePage[2];
}

BOOL CAutoPageChangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const bool box = id == IDC_APC_AUTO_ENABLE || id == IDC_APC_ALARM_ENABLE
        || (id >= IDC_APC_RULE_ENABLE && id < IDC_APC_RULE_ENABLE + kRules);
    if (box && HIWORD(wParam) == BN_CLICKED) {
        ApplyEnabling();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The states come from the boxes themselves, so a display time still being
// typed is neither read nor refused by a click. The alarm switch leaves the
// rule lists to their own boxes.
void CAutoPageChangeSetDlg::ApplyEnabling()
{
    const BOOL timed = IsDlgButtonChecked(IDC_APC_AUTO_ENABLE) == BST_CHECKED ? TRUE : FALSE;
    for (const int id : { IDC_APC_FIRST_PAGE, IDC_APC_END_PAGE, IDC_APC_DISP_TIME })
        EnableControl(id, timed);
    for (int rule = 0; rule < kRules; ++rule) {
        const BOOL on = IsDlgButtonChecked(IDC_APC_RULE_ENABLE + rule) == BST_CHECKED ? TRUE : FALSE;
        for (const int id : { RuleFirstChannelId(rule), RuleEndChannelId(rule), RulePageId(rule) })
            EnableControl(id, on);
    }
}

void CAutoPageChangeSetDlg::EnableControl(int id, BOOL enable)
{
    if (win::CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// Any integer is taken as display time, and the ranges are not checked.
void CAutoPageChangeSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    StoreSettings();
    EndDialog(IDOK);
}
