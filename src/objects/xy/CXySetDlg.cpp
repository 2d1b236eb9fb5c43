#include "objects/xy/CXySetDlg.h"

#include "core/CZmColorDialog.h"
#include "core/FontChoice.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/CXyObject.h"
#include "objects/xy/XyDrawingState.h"
#include "objects/xy/XyScaleDivision.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <cstdlib>

using xy_drawing::InViewer;

namespace {

using win::ControlKind;
using win::Units;

constexpr int kItemFlagCount = 9;
constexpr int kItemLengthCount = 6;
constexpr int kItemFlagIds[kItemFlagCount] = { IDC_XY_SET_ITEM_SCALE_NO, IDC_XY_SET_ITEM_CH_NO, IDC_XY_SET_ITEM_NAME,
    IDC_XY_SET_ITEM_TAG, IDC_XY_SET_ITEM_DATA, IDC_XY_SET_ITEM_UNIT, IDC_XY_SET_ITEM_SPAN, IDC_XY_SET_ITEM_TIME,
    IDC_XY_SET_ITEM_POINT };
constexpr int kItemLengthIds[kItemLengthCount] = { IDC_XY_SET_ITEM_SCALE_NO_LEN, IDC_XY_SET_ITEM_CH_NO_LEN,
    IDC_XY_SET_ITEM_NAME_LEN, IDC_XY_SET_ITEM_TAG_LEN, IDC_XY_SET_ITEM_DATA_LEN, IDC_XY_SET_ITEM_UNIT_LEN };
constexpr int XyGraphSettings::*kItemFlags[kItemFlagCount] = { &XyGraphSettings::ItemScNoFlag,
    &XyGraphSettings::ItemChNoFlag, &XyGraphSettings::ItemNameFlag, &XyGraphSettings::ItemTagFlag,
    &XyGraphSettings::ItemDataFlag, &XyGraphSettings::ItemUnitFlag, &XyGraphSettings::ItemSpanFlag,
    &XyGraphSettings::ItemTimFlag, &XyGraphSettings::ItemPntFlag };
constexpr int XyGraphSettings::*kItemLengths[kItemLengthCount] = { &XyGraphSettings::ItemScNoLen,
    &XyGraphSettings::ItemChNoLen, &XyGraphSettings::ItemNameLen, &XyGraphSettings::ItemTagLen,
    &XyGraphSettings::ItemDataLen, &XyGraphSettings::ItemUnitLen };

win::DialogTemplate XySetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_XY_SET;
    dialog.caption = "ＸＹグラフ設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 470;
    dialog.cy = 380;
    dialog.items = {
        { 0, ControlKind::Static, "登録可能チャネル一覧", Units(7, 7, 120, 8) },
        { 0, ControlKind::Static, "検索", Units(7, 19, 20, 8) },
        { IDC_XY_SET_CHANNEL_SEARCH, ControlKind::Edit, "", Units(30, 17, 107, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_CHANNELS, ControlKind::ListBox, "", Units(7, 32, 130, 150),
            LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_BORDER },
        { IDC_XY_SET_ADD, ControlKind::PushButton, "選択\r\n>>", Units(142, 70, 36, 24) },
        { IDC_XY_SET_REMOVE, ControlKind::PushButton, "解除\r\n<<", Units(142, 100, 36, 24) },
        { 0, ControlKind::Static, "表示チャネル一覧", Units(183, 7, 120, 8) },
        { 0, ControlKind::Static, "検索", Units(183, 19, 20, 8) },
        { IDC_XY_SET_SHOWN_SEARCH, ControlKind::Edit, "", Units(206, 17, 107, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_SHOWN, ControlKind::ListCtrl, "", Units(183, 32, 220, 150),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER },
        { IDC_XY_SET_SCALE, ControlKind::PushButton, "スケール設定", Units(408, 32, 55, 14) },
        { IDC_XY_SET_DEFAULT_RANGE, ControlKind::PushButton, "デフォルト", Units(408, 50, 55, 14) },
        { IDC_XY_SET_BASE_DEFAULT, ControlKind::PushButton, "前回値色\r\nデフォルト", Units(408, 68, 55, 22) },
        { IDC_XY_SET_UP, ControlKind::PushButton, "上へ移動", Units(408, 150, 55, 14) },
        { IDC_XY_SET_DOWN, ControlKind::PushButton, "下へ移動", Units(408, 168, 55, 14) },

        { 0, ControlKind::GroupBox, "Ｘ軸スケール", Units(7, 188, 220, 84) },
        { IDC_XY_SET_X_CHANNEL, ControlKind::ComboBox, "", Units(14, 200, 200, 120), CBS_DROPDOWNLIST | WS_VSCROLL },
        { 0, ControlKind::Static, "範囲", Units(14, 219, 20, 8) },
        { IDC_XY_SET_X_LOWER, ControlKind::Edit, "", Units(36, 217, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "～", Units(100, 219, 10, 8) },
        { IDC_XY_SET_X_UPPER, ControlKind::Edit, "", Units(112, 217, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "目盛", Units(14, 236, 20, 8) },
        { IDC_XY_SET_X_AUTO, ControlKind::RadioButton, "自動", Units(36, 235, 30, 10), WS_GROUP },
        { IDC_XY_SET_X_FIXED, ControlKind::RadioButton, "任意", Units(68, 235, 30, 10) },
        { 0, ControlKind::Static, "刻み", Units(100, 236, 20, 8), WS_GROUP },
        { IDC_XY_SET_X_STEP, ControlKind::Edit, "", Units(122, 234, 50, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_X_FONT, ControlKind::PushButton, "ﾌｫﾝﾄ", Units(14, 252, 40, 14) },
        { IDC_XY_SET_X_FACE, ControlKind::Edit, "", Units(58, 253, 80, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_XY_SET_X_SIZE, ControlKind::Edit, "", Units(142, 253, 24, 12), ES_READONLY },
        { IDC_XY_SET_X_COLOR, ControlKind::OwnerDrawButton, "", Units(170, 252, 40, 14) },

        { 0, ControlKind::GroupBox, "Ｙ軸スケール", Units(233, 188, 230, 84) },
        { IDC_XY_SET_Y_PERCENT, ControlKind::RadioButton, "％表示", Units(240, 201, 50, 10), WS_GROUP },
        { IDC_XY_SET_Y_VALUE, ControlKind::RadioButton, "工学値表示", Units(292, 201, 60, 10) },
        { IDC_XY_SET_Y_SELECTED, ControlKind::RadioButton, "選択表示", Units(354, 201, 55, 10) },
        { IDC_XY_SET_IGNORE_UNIT, ControlKind::CheckBox, "単位統合", Units(240, 217, 60, 10), WS_GROUP },
        { IDC_XY_SET_Y_FONT, ControlKind::PushButton, "ﾌｫﾝﾄ", Units(240, 252, 40, 14) },
        { IDC_XY_SET_Y_FACE, ControlKind::Edit, "", Units(284, 253, 80, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_XY_SET_Y_SIZE, ControlKind::Edit, "", Units(368, 253, 24, 12), ES_READONLY },
        { IDC_XY_SET_Y_COLOR, ControlKind::OwnerDrawButton, "", Units(396, 252, 40, 14) },

        { 0, ControlKind::GroupBox, "表示項目", Units(7, 276, 300, 98) },
        { IDC_XY_SET_ITEM_SCALE_NO, ControlKind::CheckBox, "スケール番号", Units(14, 289, 60, 10) },
        { IDC_XY_SET_ITEM_SCALE_NO_LEN, ControlKind::Edit, "", Units(76, 288, 20, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_ITEM_CH_NO, ControlKind::CheckBox, "チャネル番号", Units(104, 289, 60, 10) },
        { IDC_XY_SET_ITEM_CH_NO_LEN, ControlKind::Edit, "", Units(166, 288, 20, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_ITEM_NAME, ControlKind::CheckBox, "チャネル名称", Units(194, 289, 60, 10) },
        { IDC_XY_SET_ITEM_NAME_LEN, ControlKind::Edit, "", Units(256, 288, 20, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_ITEM_TAG, ControlKind::CheckBox, "タグ名称", Units(14, 305, 60, 10) },
        { IDC_XY_SET_ITEM_TAG_LEN, ControlKind::Edit, "", Units(76, 304, 20, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_ITEM_DATA, ControlKind::CheckBox, "デジタル値", Units(104, 305, 60, 10) },
        { IDC_XY_SET_ITEM_DATA_LEN, ControlKind::Edit, "", Units(166, 304, 20, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_ITEM_UNIT, ControlKind::CheckBox, "チャネル単位", Units(194, 305, 60, 10) },
        { IDC_XY_SET_ITEM_UNIT_LEN, ControlKind::Edit, "", Units(256, 304, 20, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "文字数", Units(280, 297, 24, 8) },
        { IDC_XY_SET_ITEM_SPAN, ControlKind::CheckBox, "スケール範囲", Units(14, 321, 60, 10) },
        { IDC_XY_SET_ITEM_TIME, ControlKind::CheckBox, "時間表示", Units(80, 321, 50, 10) },
        { IDC_XY_SET_ITEM_POINT, ControlKind::CheckBox, "ポイント表示", Units(136, 321, 60, 10) },
        { 0, ControlKind::Static, "デジタル値色", Units(200, 322, 50, 8) },
        { IDC_XY_SET_ITEM_DATA_COLOR, ControlKind::OwnerDrawButton, "", Units(252, 320, 40, 14) },
        { IDC_XY_SET_ITEM_FONT, ControlKind::PushButton, "ﾌｫﾝﾄ", Units(14, 340, 40, 14) },
        { IDC_XY_SET_ITEM_FACE, ControlKind::Edit, "", Units(58, 341, 80, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_XY_SET_ITEM_SIZE, ControlKind::Edit, "", Units(142, 341, 24, 12), ES_READONLY },
        { IDC_XY_SET_ITEM_COLOR, ControlKind::OwnerDrawButton, "", Units(170, 340, 40, 14) },

        { IDC_XY_SET_NO_BOUNDARY, ControlKind::CheckBox, "境界線なし", Units(314, 278, 70, 10) },
        { IDC_XY_SET_ELAPSED, ControlKind::CheckBox, "経過時間表示", Units(314, 292, 70, 10) },
        { IDC_XY_SET_POINTS, ControlKind::CheckBox, "点表示", Units(314, 306, 40, 10) },
        { IDC_XY_SET_POINT_SIZE, ControlKind::Edit, "", Units(356, 305, 24, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_BASE_DISP, ControlKind::CheckBox, "前回値表示", Units(388, 278, 70, 10) },
        { IDC_XY_SET_REDRAW_LABEL, ControlKind::Static, "設定変更時の\r\n最大描画ﾎﾟｲﾝﾄ数", Units(314, 322, 70, 18) },
        { IDC_XY_SET_REDRAW_POINTS, ControlKind::Edit, "", Units(388, 324, 50, 12), ES_AUTOHSCROLL },
        { IDC_XY_SET_DETAIL, ControlKind::PushButton, "詳細設定", Units(388, 292, 70, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(356, 358, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(410, 358, 50, 14) },
    };
    return dialog;
}

UINT OptionBits()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetOptionBits() : 0;
}

CConditionInfoAll* Condition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

int Decimals(int channel)
{
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr && channel >= 0 && channel < condition->GetChannelCount(0)
        ? condition->GetDecimals(channel)
        : 0;
}

double NumberIn(const std::string& text)
{
    return std::atof(text.c_str());
}

} // namespace

CXySetDlg::CXySetDlg(CXyObject& graph, win::CWnd* parent)
    : CDialog(XySetTemplate(), parent)
    , m_graph(graph)
    , m_work(MakeObjectWorkingCopy(graph))
    , m_search(m_channels, m_shown)
{
}

CXySetDlg::~CXySetDlg() = default;

void CXySetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_XY_SET_CHANNELS, m_channels);
    win::DDX_Control(pDX, IDC_XY_SET_SHOWN, m_shown);
    win::DDX_Control(pDX, IDC_XY_SET_X_CHANNEL, m_xChannels);
    win::DDX_Control(pDX, IDC_XY_SET_X_COLOR, m_xColour);
    win::DDX_Control(pDX, IDC_XY_SET_Y_COLOR, m_yColour);
    win::DDX_Control(pDX, IDC_XY_SET_ITEM_COLOR, m_itemColour);
    win::DDX_Control(pDX, IDC_XY_SET_ITEM_DATA_COLOR, m_itemDataColour);
    win::DDX_Radio(pDX, IDC_XY_SET_X_AUTO, m_xMode);
    win::DDX_Radio(pDX, IDC_XY_SET_Y_PERCENT, m_yScaleType);
    win::DDX_Check(pDX, IDC_XY_SET_IGNORE_UNIT, m_ignoreUnit);
    for (int i = 0; i < kItemFlagCount; ++i)
        win::DDX_Check(pDX, kItemFlagIds[i], m_itemFlags[i]);
    for (int i = 0; i < kItemLengthCount; ++i)
        win::DDX_Text(pDX, kItemLengthIds[i], m_itemLengths[i]);
    win::DDX_Check(pDX, IDC_XY_SET_NO_BOUNDARY, m_noBoundary);
    win::DDX_Check(pDX, IDC_XY_SET_ELAPSED, m_elapsed);
    win::DDX_Check(pDX, IDC_XY_SET_POINTS, m_points);
    win::DDX_Text(pDX, IDC_XY_SET_POINT_SIZE, m_pointSize);
    win::DDX_Text(pDX, IDC_XY_SET_REDRAW_POINTS, m_redrawPoints);
    win::DDX_Check(pDX, IDC_XY_SET_BASE_DISP, m_baseDisp);
}

BOOL CXySetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddColumns();
    FillSources();
    LoadControls();
    FillChannelList();
    ApplyPointRule();
    ApplyIgnoreUnitRule();
    if (InViewer()) {
        GetDlgItem(IDC_XY_SET_REDRAW_LABEL)->EnableWindow(FALSE);
        GetDlgItem(IDC_XY_SET_REDRAW_POINTS)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CXySetDlg::AddColumns()
{
    m_shown.AddColumn("ﾁｬﾈﾙ", 0, 0, LVCFMT_CENTER);
    m_shown.AddColumn("      名        称      ", 0, 1, LVCFMT_LEFT);
    m_shown.AddColumn(" 色 ", 0, 2, CListCtrlEx::kColorColumn);
    m_shown.AddColumn("最小値", 0, 3, LVCFMT_LEFT);
    m_shown.AddColumn("最大値", 0, 4, LVCFMT_LEFT);
    m_shown.AddColumn("タグ名", 100, 5, LVCFMT_LEFT);
}

void CXySetDlg::FillSources()
{
    m_channels.ResetContent();
    m_xChannels.ResetContent();
    if (CDisplayObjectHost* host = GetDisplayObjectHost()) {
        host->FillChannelListBox(Condition(), &m_channels, false);
        host->FillChannelCombo(Condition(), &m_xChannels, false);
    }
}

// A graph whose X channel is not in the list starts from channel 0.
void CXySetDlg::SelectXChannel()
{
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m_xChannels.GetCount(); ++i) {
            if (static_cast<int>(m_xChannels.GetItemData(i)) == m_work->XScaleChIdx) {
                m_xChannels.SetCurSel(i);
                return;
            }
        }
        m_work->SetXChannel(-1);
    }
    m_xChannels.SetCurSel(-1);
}

void CXySetDlg::LoadControls()
{
    CXyObject& work = *m_work;
    SelectXChannel();
    ShowXRange(work.XScaleChIdx, work.XScaleMin, work.XScaleMax);
    m_xMode = work.XAutoScale == 0 ? 1 : 0;
    SetDlgItemText(IDC_XY_SET_X_STEP, FormatText("%g", work.XGridWidth));
    m_yScaleType = work.YScaleType;
    m_ignoreUnit = work.YSclIgnUnit;
    m_elapsed = work.KeikaDispFlag;
    m_noBoundary = work.KyoukaiFlag;
    m_pointSize = work.PixelSize;
    m_redrawPoints = work.RedrawPntNum;
    m_baseDisp = work.BaseDisp;
    m_points = work.PixelFlag;
    for (int i = 0; i < kItemFlagCount; ++i)
        m_itemFlags[i] = work.*kItemFlags[i];
    for (int i = 0; i < kItemLengthCount; ++i)
        m_itemLengths[i] = work.*kItemLengths[i];
    if (!(OptionBits() & kBaseDispOption)) {
        GetDlgItem(IDC_XY_SET_BASE_DISP)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_XY_SET_BASE_DEFAULT)->ShowWindow(SW_HIDE);
    }
    UpdateData(FALSE);
    GetDlgItem(IDC_XY_SET_X_STEP)->EnableWindow(m_xMode == 1);
    ShowColours();
    ShowFont(work.XScaleLogFont, IDC_XY_SET_X_FACE, IDC_XY_SET_X_SIZE);
    ShowFont(work.YScaleLogFont, IDC_XY_SET_Y_FACE, IDC_XY_SET_Y_SIZE);
    ShowFont(work.ItemLogFont, IDC_XY_SET_ITEM_FACE, IDC_XY_SET_ITEM_SIZE);
}

void CXySetDlg::ShowXRange(int channel, double lower, double upper)
{
    const int decimals = Decimals(channel);
    SetDlgItemText(IDC_XY_SET_X_LOWER, FormatText("%.*f", decimals, lower));
    SetDlgItemText(IDC_XY_SET_X_UPPER, FormatText("%.*f", decimals, upper));
}

void CXySetDlg::ShowColours()
{
    m_xColour.SetColor(m_work->XScaleColor);
    m_yColour.SetColor(m_work->YScaleColor);
    m_itemColour.SetColor(m_work->ItemColor);
    m_itemDataColour.SetColor(m_work->ItemDataColor);
}

void CXySetDlg::ShowFont(const LOGFONT& font, int faceId, int sizeId)
{
    ShowFontFaceAndSize(*this, font, faceId, sizeId);
}

void CXySetDlg::ApplyIgnoreUnitRule()
{
    if (UpdateData(TRUE))
        GetDlgItem(IDC_XY_SET_IGNORE_UNIT)->EnableWindow(m_yScaleType == 1);
}

void CXySetDlg::ApplyStepRule()
{
    if (UpdateData(TRUE))
        GetDlgItem(IDC_XY_SET_X_STEP)->EnableWindow(m_xMode == 1);
}

void CXySetDlg::ApplyPointRule()
{
    GetDlgItem(IDC_XY_SET_POINT_SIZE)->EnableWindow(IsDlgButtonChecked(IDC_XY_SET_POINTS) == BST_CHECKED);
}

int CXySetDlg::SelectedXChannel() const
{
    const int item = m_xChannels.GetCurSel();
    return item >= 0 ? static_cast<int>(m_xChannels.GetItemData(item)) : -1;
}

BOOL CXySetDlg::StoreControls()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (m_work->ScaleInfos.empty()) {
        Warn("表示チャネルを登録してください");
        return FALSE;
    }
    if (!StoreXAxis())
        return FALSE;
    StoreFlags();
    return TRUE;
}

bool CXySetDlg::StoreXAxis()
{
    const int channel = SelectedXChannel();
    if (channel < 0)
        return Fail(IDC_XY_SET_X_CHANNEL, "Ｘ軸チャネルの選択取得に失敗しました。\n");
    CXyObject& work = *m_work;
    const CConditionInfoAll* condition = Condition();
    work.XScaleChIdx = channel;
    work.XScaleTagNo = condition != nullptr ? condition->GetTagOrName(channel, false) : std::string();
    work.XScaleMin = NumberIn(GetDlgItemText(IDC_XY_SET_X_LOWER));
    work.XScaleMax = NumberIn(GetDlgItemText(IDC_XY_SET_X_UPPER));
    work.XAutoScale = m_xMode == 0 ? 1 : 0;
    work.XGridWidth = NumberIn(GetDlgItemText(IDC_XY_SET_X_STEP));
    if (work.XAutoScale)
        return true;
    const int decimals = Decimals(channel);
    if (StepRoundsToZero(work.XGridWidth, decimals))
        return Fail(IDC_XY_SET_X_STEP, "任意目盛りを設定してください。");
    if (!DividesSpan(work.XScaleMin, work.XScaleMax, work.XGridWidth, decimals))
        return Fail(IDC_XY_SET_X_STEP, "任意目盛りは、時間幅を割り切れる時刻を指定してください。");
    return true;
}

void CXySetDlg::StoreFlags()
{
    CXyObject& work = *m_work;
    work.YScaleType = m_yScaleType;
    work.YSclIgnUnit = m_ignoreUnit;
    work.KeikaDispFlag = m_elapsed;
    work.KyoukaiFlag = m_noBoundary;
    work.PixelFlag = m_points;
    work.PixelSize = m_pointSize;
    work.RedrawPntNum = m_redrawPoints < 1 ? kUnsetRedrawPoints : m_redrawPoints;
    work.BaseDisp = (OptionBits() & kBaseDispOption) ? m_baseDisp : 0;
    for (int i = 0; i < kItemFlagCount; ++i)
        work.*kItemFlags[i] = m_itemFlags[i];
    for (int i = 0; i < kItemLengthCount; ++i)
        work.*kItemLengths[i] = m_itemLengths[i];
}

BOOL CXySetDlg::Fail(int focusId, const std::string& text)
{
    GotoDlgCtrl(GetDlgItem(focusId));
    Warn(text);
    return FALSE;
}

void CXySetDlg::Warn(const std::string& text)
{
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
}

void CXySetDlg::OnOK()
{
    if (!StoreControls())
        return;
    m_graph.Assign(*m_work);
    EndDialog(IDOK);
}

void CXySetDlg::ChooseColour(HColorButton& button, COLORREF& colour)
{
    CZmColorDialog dialog(colour, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    colour = dialog.GetColor();
    button.SetColor(colour);
}

void CXySetDlg::ChooseFont(LOGFONT& font, COLORREF& colour, HColorButton& button, int faceId, int sizeId)
{
    if (!ChooseFontWithColour(font, colour, this))
        return;
    button.SetColor(colour);
    ShowFont(font, faceId, sizeId);
}

BOOL CXySetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_XY_SET_CHANNEL_SEARCH && code == EN_CHANGE) {
        m_search.SearchChannels(GetDlgItemText(id), Condition());
        return TRUE;
    }
    if (id == IDC_XY_SET_SHOWN_SEARCH && code == EN_CHANGE) {
        SearchShownChannels();
        return TRUE;
    }
    if (id == IDC_XY_SET_CHANNELS && code == LBN_DBLCLK) {
        AddChannels();
        return TRUE;
    }
    if (id == IDC_XY_SET_X_CHANNEL && code == CBN_SELCHANGE) {
        const int channel = SelectedXChannel();
        const CConditionInfoAll* condition = Condition();
        if (channel >= 0 && condition != nullptr)
            ShowXRange(channel, condition->GetMin(channel), condition->GetMax(channel));
        return TRUE;
    }
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

bool CXySetDlg::OnButton(int id)
{
    CXyObject& work = *m_work;
    switch (id) {
    case IDC_XY_SET_ADD:
        AddChannels();
        return true;
    case IDC_XY_SET_REMOVE:
        RemoveChannels();
        return true;
    case IDC_XY_SET_UP:
        MoveUp();
        return true;
    case IDC_XY_SET_DOWN:
        MoveDown();
        return true;
    case IDC_XY_SET_DEFAULT_RANGE:
        ResetSelectedRanges();
        return true;
    case IDC_XY_SET_BASE_DEFAULT:
        ResetSelectedBaseLines();
        return true;
    case IDC_XY_SET_X_AUTO:
    case IDC_XY_SET_X_FIXED:
        ApplyStepRule();
        return true;
    case IDC_XY_SET_Y_PERCENT:
    case IDC_XY_SET_Y_VALUE:
    case IDC_XY_SET_Y_SELECTED:
        ApplyIgnoreUnitRule();
        return true;
    case IDC_XY_SET_POINTS:
        ApplyPointRule();
        return true;
    case IDC_XY_SET_SCALE:
        EditScales();
        return true;
    case IDC_XY_SET_DETAIL:
        EditDetails();
        return true;
    case IDC_XY_SET_X_FONT:
        ChooseFont(work.XScaleLogFont, work.XScaleColor, m_xColour, IDC_XY_SET_X_FACE, IDC_XY_SET_X_SIZE);
        return true;
    case IDC_XY_SET_Y_FONT:
        ChooseFont(work.YScaleLogFont, work.YScaleColor, m_yColour, IDC_XY_SET_Y_FACE, IDC_XY_SET_Y_SIZE);
        return true;
    case IDC_XY_SET_ITEM_FONT:
        ChooseFont(work.ItemLogFont, work.ItemColor, m_itemColour, IDC_XY_SET_ITEM_FACE, IDC_XY_SET_ITEM_SIZE);
        return true;
    case IDC_XY_SET_X_COLOR:
        ChooseColour(m_xColour, work.XScaleColor);
        return true;
    case IDC_XY_SET_Y_COLOR:
        ChooseColour(m_yColour, work.YScaleColor);
        return true;
    case IDC_XY_SET_ITEM_COLOR:
        ChooseColour(m_itemColour, work.ItemColor);
        return true;
    case IDC_XY_SET_ITEM_DATA_COLOR:
        ChooseColour(m_itemDataColour, work.ItemDataColor);
        return true;
    default:
        return false;
    }
}

BOOL CXySetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_XY_SET_SHOWN && header->code == NM_DBLCLK) {
        EditScales();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CXySetDlg::PreTranslateMessage(win::MSG* msg)
{
    if (ChannelListSearch::IsFindAgainKey(*msg, GetDlgItem(IDC_XY_SET_CHANNEL_SEARCH))
        && m_search.SearchChannelsAgain(
            GetDlgItemText(IDC_XY_SET_CHANNEL_SEARCH), win::GetKeyState(VK_SHIFT) < 0, Condition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
