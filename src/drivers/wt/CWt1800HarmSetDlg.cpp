#include "drivers/wt/CWt1800HarmSetDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::DialogItem;
using win::Units;
using H = CWt1800HarmInfo;

constexpr char kHarmonicsOff[] = "高調波測定機能対応がOFFとなっています。\n";
constexpr char kQueryFailed[] = "積算状態取得に失敗しました。Error(%d)\n";
constexpr char kResetFailed[] = "積算クリアに失敗しました。Error(%d)\n";
constexpr char kSendFailed[] = "設定送信に失敗しました。Error(%d)\n";
constexpr char kClearQuestion[]
    = "積算中の為に設定できません。\n設定するには積算をクリアする必要があります。\n積算をクリアしますか？\n";
constexpr int kExternalClock = 12;
constexpr int kHighestOrder = 500;
constexpr int kElements = 6;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

// A list bound to an integer field of the record, in the order they are stored.
struct HarmList {
    int Id;
    int H::*Field;
    const char* Warning;
    // Only with two groups.
    bool Dual;
};

const HarmList kLists[] = {
    { IDC_WT_HARM_GROUP_E1, &H::GrpE1, "エレメント1の取得に失敗しました。", true },
    { IDC_WT_HARM_GROUP_E1 + 1, &H::GrpE2, "エレメント2の取得に失敗しました。", true },
    { IDC_WT_HARM_GROUP_E1 + 2, &H::GrpE3, "エレメント3の取得に失敗しました。", true },
    { IDC_WT_HARM_GROUP_E1 + 3, &H::GrpE4, "エレメント4の取得に失敗しました。", true },
    { IDC_WT_HARM_GROUP_E1 + 4, &H::GrpE5, "エレメント5の取得に失敗しました。", true },
    { IDC_WT_HARM_GROUP_E1 + 5, &H::GrpE6, "エレメント6の取得に失敗しました。", true },
    { IDC_WT_HARM_H1_PLL, &H::H1Pll, "Hrm1グループ：PLLソースの取得に失敗しました。", false },
    { IDC_WT_HARM_H1_OMIN, &H::H1Omin, "Hrm1グループ：最少次数の取得に失敗しました。", false },
    { IDC_WT_HARM_H1_OMAX, &H::H1Omax, "Hrm1グループ：最大次数の取得に失敗しました。", false },
    { IDC_WT_HARM_H1_THD, &H::H1Thd, "Hrm1グループ：THDの演算式の取得に失敗しました。", false },
    { IDC_WT_HARM_H2_PLL, &H::H2Pll, "Hrm2グループ：PLLソースの取得に失敗しました。", true },
    { IDC_WT_HARM_H2_OMIN, &H::H2Omin, "Hrm2グループ：最少次数の取得に失敗しました。", true },
    { IDC_WT_HARM_H2_OMAX, &H::H2Omax, "Hrm2グループ：最大次数の取得に失敗しました。", true },
    { IDC_WT_HARM_H2_THD, &H::H2Thd, "Hrm2グループ：THDの演算式の取得に失敗しました。", true },
};

DialogItem Label(const char* text, int x, int y, int cx)
{
    return { 0, ControlKind::Static, text, Units(x, y, cx, 8) };
}

DialogItem List(int id, int x, int y, int cx)
{
    return { id, ControlKind::ComboBox, "", Units(x, y, cx, 70), kList };
}

void AddGroupLabels(std::vector<DialogItem>& items, int x)
{
    int y = 120;
    for (const char* text : { "PLLソース", "最少次数", "最大次数", "THDの演算式" }) {
        items.push_back(Label(text, x, y, 45));
        y += 15;
    }
}

win::DialogTemplate HarmonicsTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_WT1800_HARMONICS;
    dialog.caption = "高調波設定";
    dialog.cx = 341;
    dialog.cy = 205;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    std::vector<DialogItem>& items = dialog.items;
    items = {
        { IDC_WT_HARM_ENABLE, ControlKind::CheckBox, "高調波機能対応", Units(10, 10, 72, 10) },
        Label("オプション", 85, 11, 43),
        List(IDC_WT_HARM_OPTION, 139, 10, 105),
        { 0, ControlKind::GroupBox, "グループ設定", Units(10, 30, 220, 70) },
    };
    for (int element = 0; element < kElements; ++element) {
        const bool left = element < 3;
        const int y = 45 + 15 * (element % 3);
        items.push_back(Label("", left ? 16 : 122, y, 44));
        items.back().text = FormatText("エレメント%d", element + 1);
        items.push_back(List(IDC_WT_HARM_GROUP_E1 + element, left ? 65 : 170, y, 45));
    }
    items.push_back({ 0, ControlKind::GroupBox, "Hrm1 設定", Units(10, 105, 135, 85) });
    AddGroupLabels(items, 20);
    items.push_back(List(IDC_WT_HARM_H1_PLL, 75, 120, 45));
    items.push_back(List(IDC_WT_HARM_H1_OMIN, 75, 135, 35));
    items.push_back(List(IDC_WT_HARM_H1_OMAX, 75, 150, 35));
    items.push_back(List(IDC_WT_HARM_H1_THD, 75, 165, 60));
    items.push_back({ 0, ControlKind::GroupBox, "Hrm2 設定", Units(150, 105, 135, 85) });
    AddGroupLabels(items, 160);
    items.push_back(List(IDC_WT_HARM_H2_PLL, 215, 120, 45));
    items.push_back(List(IDC_WT_HARM_H2_OMIN, 215, 135, 35));
    items.push_back(List(IDC_WT_HARM_H2_OMAX, 215, 150, 35));
    items.push_back(List(IDC_WT_HARM_H2_THD, 215, 165, 60));
    items.push_back({ IDC_WT_HARM_SEND, ControlKind::PushButton, "送信", Units(284, 55, 50, 14) });
    items.push_back({ IDC_WT_HARM_RECEIVE, ControlKind::PushButton, "受信", Units(284, 70, 50, 14) });
    items.push_back({ IDOK, ControlKind::PushButton, "OK", Units(284, 10, 50, 14), BS_DEFPUSHBUTTON });
    items.push_back({ IDCANCEL, ControlKind::PushButton, "キャンセル", Units(284, 27, 50, 14) });
    return dialog;
}

void AddItem(win::CComboBox& combo, const std::string& text, int data)
{
    combo.SetItemData(combo.AddString(text), static_cast<DWORD_PTR>(data));
}

} // namespace

CWt1800HarmSetDlg::CWt1800HarmSetDlg(CWtSeries& driver, win::CWnd* parent)
    : CWtWorkingCopyDlg(HarmonicsTemplate(), driver, parent)
{
}

CWt1800HarmSetDlg::~CWt1800HarmSetDlg() = default;

void CWt1800HarmSetDlg::FillList(int id, int first, int last)
{
    win::CComboBox& combo = Combo(id);
    combo.ResetContent();
    for (int value = first; value <= last; ++value)
        AddItem(combo, FormatText("%d", value), value);
}

void CWt1800HarmSetDlg::FillLists()
{
    CWtWorkingCopyDlg::FillLists();
    win::CComboBox& option = Combo(IDC_WT_HARM_OPTION);
    option.ResetContent();
    AddItem(option, "/G5:高調波測定", 0);
    AddItem(option, "/G6:２系統同時測定", 1);
    for (int element = 0; element < kElements; ++element) {
        win::CComboBox& group = Combo(IDC_WT_HARM_GROUP_E1 + element);
        group.ResetContent();
        AddItem(group, "Hrm1", 1);
        AddItem(group, "Hrm2", 2);
    }
    for (int pllId : { IDC_WT_HARM_H1_PLL, IDC_WT_HARM_H2_PLL }) {
        win::CComboBox& pll = Combo(pllId);
        pll.ResetContent();
        AddWtElementInputs(pll, Copy().GetNumOfElement());
        AddItem(pll, "Ext Clk", kExternalClock);
    }
    for (int id : { IDC_WT_HARM_H1_OMIN, IDC_WT_HARM_H2_OMIN })
        FillList(id, 0, 1);
    for (int id : { IDC_WT_HARM_H1_OMAX, IDC_WT_HARM_H2_OMAX })
        FillList(id, 1, kHighestOrder);
    for (int thdId : { IDC_WT_HARM_H1_THD, IDC_WT_HARM_H2_THD }) {
        win::CComboBox& thd = Combo(thdId);
        thd.ResetContent();
        AddItem(thd, "1/トータル", 0);
        AddItem(thd, "1/基本波", 1);
    }
}

void CWt1800HarmSetDlg::ShowSettings()
{
    static const H reset;
    const H& harmonics = Copy().GetHarmInfo();
    CheckDlgButton(IDC_WT_HARM_ENABLE, harmonics.Enable ? BST_CHECKED : BST_UNCHECKED);
    SelectComboByDataOr(&Combo(IDC_WT_HARM_OPTION), harmonics.Dual ? 1 : 0, reset.Dual ? 1 : 0);
    OnOptionChanged();
    for (const HarmList& list : kLists) {
        SelectComboByDataOr(&Combo(list.Id), static_cast<DWORD_PTR>(harmonics.*list.Field),
            static_cast<DWORD_PTR>(reset.*list.Field));
    }
}

void CWt1800HarmSetDlg::OnOptionChanged()
{
    DWORD_PTR dual = 0;
    if (GetComboSelectedData(&Combo(IDC_WT_HARM_OPTION), &dual) < 0)
        return;
    for (const HarmList& list : kLists) {
        if (list.Dual)
            GetDlgItem(list.Id)->EnableWindow(dual == 1);
    }
}

void CWt1800HarmSetDlg::StoreEnable()
{
    Copy().GetHarmInfo().Enable = IsDlgButtonChecked(IDC_WT_HARM_ENABLE) == BST_CHECKED;
}

bool CWt1800HarmSetDlg::StoreSettings()
{
    H& harmonics = Copy().GetHarmInfo();
    StoreEnable();
    DWORD_PTR data = 0;
    if (GetComboSelectedData(&Combo(IDC_WT_HARM_OPTION), &data) < 0) {
        ShowWtWarning(*this, IDC_WT_HARM_OPTION, "オプションの取得に失敗しました。");
        return false;
    }
    harmonics.Dual = data == 1;
    for (const HarmList& list : kLists) {
        if (GetComboSelectedData(&Combo(list.Id), &data) < 0) {
            ShowWtWarning(*this, list.Id, list.Warning);
            return false;
        }
        harmonics.*list.Field = static_cast<int>(data);
    }
    return true;
}

void CWt1800HarmSetDlg::OnOK()
{
    if (!StoreSettings())
        return;
    Target().GetHarmInfo() = Copy().GetHarmInfo();
    EndDialog(IDOK);
}

void CWt1800HarmSetDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CWt1800HarmSetDlg::CheckEnabled()
{
    if (Copy().GetHarmInfo().Enable)
        return true;
    GotoDlgCtrl(GetDlgItem(IDC_WT_HARM_ENABLE));
    ShowWtError(*this, kHarmonicsOff);
    return false;
}

std::string CWt1800HarmSetDlg::SendToMeter(bool& declined)
{
    bool integrating = true;
    if (!Copy().GetIntegratorBusy(integrating))
        return WtFailureText(kQueryFailed, Copy());
    if (integrating) {
        const int answer = win::MessageBox(
            GetSafeHwnd(), kClearQuestion, "確認", MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (answer != IDOK) {
            declined = true;
            return {};
        }
        if (!Copy().IntegratorResetWt1800())
            return WtFailureText(kResetFailed, Copy());
    }
    if (!Copy().SendHarmonicsSettings())
        return WtFailureText(kSendFailed, Copy());
    return {};
}

void CWt1800HarmSetDlg::OnSend()
{
    if (!StoreSettings() || !CheckEnabled())
        return;
    bool declined = false;
    std::string failure;
    const bool sent = RunOnWtConnection(Copy(), [&](std::string& text) {
        text = SendToMeter(declined);
        return text.empty();
    }, failure);
    if (!sent && !declined)
        ShowWtError(*this, failure);
}

void CWt1800HarmSetDlg::OnReceive()
{
    StoreEnable();
    if (!CheckEnabled())
        return;
    std::string failure;
    const bool received = RunOnWtConnection(Copy(), [&](std::string& text) {
        if (Copy().ReadHarmonicsSettings())
            return true;
        text = Copy().GetErrorText();
        return false;
    }, failure);
    if (received)
        ShowSettings();
    else
        ShowWtError(*this, failure);
}

BOOL CWt1800HarmSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_WT_HARM_SEND) {
        OnSend();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_WT_HARM_RECEIVE) {
        OnReceive();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_WT_HARM_OPTION) {
        OnOptionChanged();
        return TRUE;
    }
    return CWtWorkingCopyDlg::OnCommand(wParam, lParam);
}
