/*
 * Lays out the dialog in code, moves settings between its controls and the working copy m_work,
 * and decides when the result reaches the trend. On opening, LoadControls copies m_work into the
 * exchange members and UpdateData(FALSE) sends them to the controls. After that OnCommand passes
 * clicks to OnButton, where colour and font choices go straight into m_work, while check boxes,
 * radio buttons and typed numbers wait in the controls for StoreControls. OnOK assigns m_work to
 * m_trend only when StoreControls accepts the input.
 */
#include "objects/trend/CTrendV4SetDlg.h"

#include "core/CZmColorDialog.h"
#include "core/FontChoice.h"
#include "core/TextUtility.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

using win::ControlKind;
using win::Units;

constexpr int kItemColumns = 6;
// Column order: scale number, channel number, name, tag, data, unit. The ids are paired with
// m_itemFlags by index, and kItemLengthIds and the pointer arrays in LoadControls and StoreFlags
// follow the same order; a swap in one of them would make a check box set another column's flag.
constexpr int kItemFlagIds[kItemColumns] = { IDC_TREND_SET_ITEM_SCALE_NO, IDC_TREND_SET_ITEM_CH_NO,
    IDC_TREND_SET_ITEM_NAME, IDC_TREND_SET_ITEM_TAG, IDC_TREND_SET_ITEM_DATA, IDC_TREND_SET_ITEM_UNIT };
constexpr int kItemLengthIds[kItemColumns] = { IDC_TREND_SET_ITEM_SCALE_NO_LEN, IDC_TREND_SET_ITEM_CH_NO_LEN,
    IDC_TREND_SET_ITEM_NAME_LEN, IDC_TREND_SET_ITEM_TAG_LEN, IDC_TREND_SET_ITEM_DATA_LEN, IDC_TREND_SET_ITEM_UNIT_LEN };
// A measurement this fast shows at most this many seconds.
constexpr int kFastIntervalMs = 10;
constexpr int kFastMaxWidth = 600;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

// Item order matters as much as position: it sets the tab order and, together with WS_GROUP, which
// radio buttons belong together.
win::DialogTemplate TrendSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_TREND_SET;
    dialog.caption = "トレンドグラフ設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 470;
    dialog.cy = 370;
    // WS_GROUP on a radio button starts a group that lasts until the next item carrying it, which
    // is why the step field and the unit check box carry it too. DDX_Radio counts within that
    // group, so reordering the buttons changes the numbers that get stored. LBS_EXTENDEDSEL gives
    // the channel list the multiple selection that AddChannels reads through GetSelCount and
    // GetSelItems.
    dialog.items = {
        { 0, ControlKind::Static, "登録可能チャネル一覧", Units(7, 7, 120, 8) },
        { 0, ControlKind::Static, "検索", Units(7, 19, 20, 8) },
        { IDC_TREND_SET_CHANNEL_SEARCH, ControlKind::Edit, "", Units(30, 17, 107, 12), ES_AUTOHSCROLL },
        { IDC_TREND_SET_CHANNELS, ControlKind::ListBox, "", Units(7, 32, 130, 150),
            LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_BORDER },
        { IDC_TREND_SET_ADD, ControlKind::PushButton, "選択\r\n>>", Units(142, 70, 36, 24) },
        { IDC_TREND_SET_REMOVE, ControlKind::PushButton, "解除\r\n<<", Units(142, 100, 36, 24) },
        { 0, ControlKind::Static, "表示チャネル一覧", Units(183, 7, 120, 8) },
        { 0, ControlKind::Static, "検索", Units(183, 19, 20, 8) },
        { IDC_TREND_SET_SHOWN_SEARCH, ControlKind::Edit, "", Units(206, 17, 107, 12), ES_AUTOHSCROLL },
        { IDC_TREND_SET_SHOWN, ControlKind::ListCtrl, "", Units(183, 32, 220, 150),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER },
        { IDC_TREND_SET_SCALE, ControlKind::PushButton, "スケール設定", Units(408, 32, 55, 14) },
        { IDC_TREND_SET_DEFAULT_RANGE, ControlKind::PushButton, "デフォルト", Units(408, 50, 55, 14) },
        { IDC_TREND_SET_BASE_DEFAULT, ControlKind::PushButton, "前回値色\r\nデフォルト", Units(408, 68, 55, 22) },
        { IDC_TREND_SET_UP, ControlKind::PushButton, "上へ移動", Units(408, 150, 55, 14) },
        { IDC_TREND_SET_DOWN, ControlKind::PushButton, "下へ移動", Units(408, 168, 55, 14) },

        { 0, ControlKind::GroupBox, "時間軸", Units(7, 188, 220, 80) },
        { 0, ControlKind::Static, "時間幅", Units(14, 202, 30, 8) },
        { IDC_TREND_SET_HOURS, ControlKind::Edit, "", Units(46, 200, 24, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "時", Units(72, 202, 10, 8) },
        { IDC_TREND_SET_MINUTES, ControlKind::Edit, "", Units(84, 200, 24, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "分", Units(110, 202, 10, 8) },
        { IDC_TREND_SET_SECONDS, ControlKind::Edit, "", Units(122, 200, 24, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "秒", Units(148, 202, 10, 8) },
        { IDC_TREND_SET_SEC_NONE, ControlKind::CheckBox, "秒なし", Units(162, 201, 55, 10) },
        { 0, ControlKind::Static, "目盛", Units(14, 218, 20, 8) },
        { IDC_TREND_SET_TICK_AUTO, ControlKind::RadioButton, "自動", Units(36, 217, 30, 10), WS_GROUP },
        { IDC_TREND_SET_TICK_FIXED, ControlKind::RadioButton, "任意", Units(68, 217, 30, 10) },
        { IDC_TREND_SET_TICK_STEP, ControlKind::Edit, "", Units(100, 216, 30, 12), ES_AUTOHSCROLL | WS_GROUP },
        { 0, ControlKind::Static, "秒刻み", Units(132, 218, 28, 8) },
        { IDC_TREND_SET_COLON_NONE, ControlKind::CheckBox, "数値形式", Units(162, 217, 55, 10) },
        { IDC_TREND_SET_X_FONT, ControlKind::PushButton, "フォント", Units(14, 234, 40, 14) },
        { IDC_TREND_SET_X_FACE, ControlKind::Edit, "", Units(58, 235, 80, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_TREND_SET_X_SIZE, ControlKind::Edit, "", Units(142, 235, 24, 12), ES_READONLY },
        { IDC_TREND_SET_X_COLOR, ControlKind::OwnerDrawButton, "", Units(170, 234, 40, 14) },

        { 0, ControlKind::GroupBox, "Y軸", Units(233, 188, 230, 80) },
        { IDC_TREND_SET_Y_PERCENT, ControlKind::RadioButton, "％表示", Units(240, 201, 50, 10), WS_GROUP },
        { IDC_TREND_SET_Y_VALUE, ControlKind::RadioButton, "工学値表示", Units(292, 201, 60, 10) },
        { IDC_TREND_SET_Y_SELECTED, ControlKind::RadioButton, "選択表示", Units(354, 201, 55, 10) },
        { IDC_TREND_SET_IGNORE_UNIT, ControlKind::CheckBox, "単位統合", Units(240, 217, 60, 10), WS_GROUP },
        { IDC_TREND_SET_Y_FONT, ControlKind::PushButton, "フォント", Units(240, 234, 40, 14) },
        { IDC_TREND_SET_Y_FACE, ControlKind::Edit, "", Units(284, 235, 80, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_TREND_SET_Y_SIZE, ControlKind::Edit, "", Units(368, 235, 24, 12), ES_READONLY },
        { IDC_TREND_SET_Y_COLOR, ControlKind::OwnerDrawButton, "", Units(396, 234, 40, 14) },

        { 0, ControlKind::GroupBox, "項目表示", Units(7, 272, 300, 92) },
        { IDC_TREND_SET_ITEM_SCALE_NO, ControlKind::CheckBox, "スケール番号", Units(14, 285, 60, 10) },
        { IDC_TREND_SET_ITEM_SCALE_NO_LEN, ControlKind::Edit, "", Units(76, 284, 20, 12), ES_AUTOHSCROLL },
        { IDC_TREND_SET_ITEM_CH_NO, ControlKind::CheckBox, "チャネル番号", Units(104, 285, 60, 10) },
        { IDC_TREND_SET_ITEM_CH_NO_LEN, ControlKind::Edit, "", Units(166, 284, 20, 12), ES_AUTOHSCROLL },
        { IDC_TREND_SET_ITEM_NAME, ControlKind::CheckBox, "チャネル名称", Units(194, 285, 60, 10) },
        { IDC_TREND_SET_ITEM_NAME_LEN, ControlKind::Edit, "", Units(256, 284, 20, 12), ES_AUTOHSCROLL },
        { IDC_TREND_SET_ITEM_TAG, ControlKind::CheckBox, "タグ名称", Units(14, 301, 60, 10) },
        { IDC_TREND_SET_ITEM_TAG_LEN, ControlKind::Edit, "", Units(76, 300, 20, 12), ES_AUTOHSCROLL },
        { IDC_TREND_SET_ITEM_DATA, ControlKind::CheckBox, "デジタル値", Units(104, 301, 60, 10) },
        { IDC_TREND_SET_ITEM_DATA_LEN, ControlKind::Edit, "", Units(166, 300, 20, 12), ES_AUTOHSCROLL },
        { IDC_TREND_SET_ITEM_UNIT, ControlKind::CheckBox, "チャネル単位", Units(194, 301, 60, 10) },
        { IDC_TREND_SET_ITEM_UNIT_LEN, ControlKind::Edit, "", Units(256, 300, 20, 12), ES_AUTOHSCROLL },
        { IDC_TREND_SET_ITEM_TIME, ControlKind::CheckBox, "時間表示", Units(14, 317, 50, 10) },
        { IDC_TREND_SET_ITEM_POINT, ControlKind::CheckBox, "ポイント表示", Units(70, 317, 60, 10) },
        { IDC_TREND_SET_ITEM_SPAN, ControlKind::CheckBox, "スケール範囲", Units(136, 317, 60, 10) },
        { 0, ControlKind::Static, "デジタル値色", Units(200, 318, 50, 8) },
        { IDC_TREND_SET_ITEM_DATA_COLOR, ControlKind::OwnerDrawButton, "", Units(252, 316, 40, 14) },
        { IDC_TREND_SET_ITEM_FONT, ControlKind::PushButton, "フォント", Units(14, 334, 40, 14) },
        { IDC_TREND_SET_ITEM_FACE, ControlKind::Edit, "", Units(58, 335, 80, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_TREND_SET_ITEM_SIZE, ControlKind::Edit, "", Units(142, 335, 24, 12), ES_READONLY },
        { IDC_TREND_SET_ITEM_COLOR, ControlKind::OwnerDrawButton, "", Units(170, 334, 40, 14) },

        { IDC_TREND_SET_NO_BOUNDARY, ControlKind::CheckBox, "境界線なし", Units(314, 276, 70, 10) },
        { IDC_TREND_SET_ELAPSED, ControlKind::CheckBox, "経過時間表示", Units(314, 290, 70, 10) },
        { IDC_TREND_SET_MESSAGES, ControlKind::CheckBox, "メッセージ表示", Units(314, 304, 70, 10) },
        { IDC_TREND_SET_SYNC, ControlKind::CheckBox, "同期表示", Units(314, 318, 70, 10) },
        { IDC_TREND_SET_BASE_DISP, ControlKind::CheckBox, "前回値表示", Units(388, 276, 70, 10) },
        { IDC_TREND_SET_DETAIL, ControlKind::PushButton, "詳細設定", Units(388, 300, 70, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(356, 350, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(410, 350, 50, 14) },
    };
    return dialog;
}

// Without a host the bits are 0, so the previous-value display counts as switched off.
UINT OptionBits()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetOptionBits() : 0;
}

// The leading integer of a typed text, as a C reader takes it: other text is 0.
int LeadingInteger(const std::string& text)
{
    // strtoll stops at the first character that does not fit a number and saturates on overflow;
    // the clamp then brings the value into int range. "12abc" gives 12, an empty text 0, "-5"
    // stays negative and 99999999999 becomes INT_MAX.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

// m_work is a separate object, so edits do not touch m_trend before OnOK. The two lists have no
// windows yet when m_search takes them; DoDataExchange attaches those later.
CTrendV4SetDlg::CTrendV4SetDlg(CTrendV4Object& trend, win::CWnd* parent)
    : CDialog(TrendSetTemplate(), parent)
    , m_trend(trend)
    , m_work(MakeObjectWorkingCopy(trend))
    , m_search(m_channels, m_shown)
{
}

// Defined here because unique_ptr needs the complete CTrendV4Object to delete it, and the header
// only forward-declares that type.
CTrendV4SetDlg::~CTrendV4SetDlg() = default;

// UpdateData(TRUE) reads the controls into the members through this, UpdateData(FALSE) writes them
// out. The hour, minute, second and tick step fields are not exchanged; LoadControls and
// CheckTimeAxis handle their text directly, so blank or odd text there counts as 0 and gets this
// dialog's own message.
void CTrendV4SetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_TREND_SET_CHANNELS, m_channels);
    win::DDX_Control(pDX, IDC_TREND_SET_SHOWN, m_shown);
    win::DDX_Control(pDX, IDC_TREND_SET_X_COLOR, m_xColour);
    win::DDX_Control(pDX, IDC_TREND_SET_Y_COLOR, m_yColour);
    win::DDX_Control(pDX, IDC_TREND_SET_ITEM_COLOR, m_itemColour);
    win::DDX_Control(pDX, IDC_TREND_SET_ITEM_DATA_COLOR, m_itemDataColour);
    win::DDX_Radio(pDX, IDC_TREND_SET_TICK_AUTO, m_tickMode);
    win::DDX_Check(pDX, IDC_TREND_SET_SEC_NONE, m_secNoDisp);
    win::DDX_Check(pDX, IDC_TREND_SET_COLON_NONE, m_colonNone);
    // The index follows the template order: 0 percent, 1 engineering value, 2 selected. The same
    // number is stored as YScaleType.
    win::DDX_Radio(pDX, IDC_TREND_SET_Y_PERCENT, m_yScaleType);
    win::DDX_Check(pDX, IDC_TREND_SET_IGNORE_UNIT, m_ignoreUnit);
    for (int i = 0; i < kItemColumns; ++i) {
        win::DDX_Check(pDX, kItemFlagIds[i], m_itemFlags[i]);
        win::DDX_Text(pDX, kItemLengthIds[i], m_itemLengths[i]);
    }
    win::DDX_Check(pDX, IDC_TREND_SET_ITEM_TIME, m_itemTime);
    win::DDX_Check(pDX, IDC_TREND_SET_ITEM_POINT, m_itemPoint);
    win::DDX_Check(pDX, IDC_TREND_SET_ITEM_SPAN, m_itemSpan);
    win::DDX_Check(pDX, IDC_TREND_SET_NO_BOUNDARY, m_noBoundary);
    win::DDX_Check(pDX, IDC_TREND_SET_ELAPSED, m_elapsed);
    win::DDX_Check(pDX, IDC_TREND_SET_MESSAGES, m_messages);
    win::DDX_Check(pDX, IDC_TREND_SET_SYNC, m_sync);
    win::DDX_Check(pDX, IDC_TREND_SET_BASE_DISP, m_baseDisp);
}

// The base call comes first because later steps use the list and button members that
// DoDataExchange attaches. LoadControls has to run before the two Apply rules: they begin with
// UpdateData(TRUE) and would overwrite the members with the state of controls not yet filled. The
// tick rule needs no call, as LoadControls sets the step field's state itself.
BOOL CTrendV4SetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Only the viewer has display points to follow.
    if (!CTrendV4Object::InViewer())
        GetDlgItem(IDC_TREND_SET_SYNC)->ShowWindow(SW_HIDE);
    AddColumns();
    FillChannelList();
    LoadControls();
    FillShownList();
    ApplyIgnoreUnitRule();
    ApplyColonRule();
    return TRUE;
}

// Positions 0 to 5 have to match the ShownColumn enum, which FillShownList uses to address the
// cells.
void CTrendV4SetDlg::AddColumns()
{
    m_shown.AddColumn("ﾁｬﾈﾙ", 0, 0, LVCFMT_CENTER);
    m_shown.AddColumn("      名        称      ", 0, 1, LVCFMT_LEFT);
    m_shown.AddColumn(" 色 ", 0, 2, CListCtrlEx::kColorColumn);
    m_shown.AddColumn("最小値", 0, 3, LVCFMT_LEFT);
    m_shown.AddColumn("最大値", 0, 4, LVCFMT_LEFT);
    m_shown.AddColumn("タグ名", 80, 5, LVCFMT_LEFT);
}

// Clears first so that a repeated call does not list channels twice. Without a host the list stays
// empty and there is nothing to add.
void CTrendV4SetDlg::FillChannelList()
{
    m_channels.ResetContent();
    if (CDisplayObjectHost* host = GetDisplayObjectHost())
        host->FillChannelListBox(trend_condition::CurrentCondition(), &m_channels, false);
}

// Sets the members, pushes them out with one UpdateData(FALSE), then updates what the exchange
// does not cover: the step field's state, the colours and the font texts. Choices still waiting in
// the controls are lost, so they have to be stored before this runs again.
void CTrendV4SetDlg::LoadControls()
{
    const CTrendV4Object& work = *m_work;
    // The flag and the radio index run opposite ways: a non-zero XAutoScale selects button 0, zero
    // selects button 1. CheckTimeAxis turns it back.
    m_tickMode = work.XAutoScale != 0 ? 0 : 1;
    SetDlgItemText(IDC_TREND_SET_TICK_STEP, FormatText("%d", work.XGridWidth));
    const int width = work.XTimeWidth;
    // A width below one second counts as unset and is shown as 0 hours, 10 minutes, 0 seconds.
    const bool unset = width < 1;
    SetDlgItemText(IDC_TREND_SET_HOURS, unset ? "0" : FormatText("%d", width / kSecondsPerHour));
    // Minutes are taken modulo 60 so that full hours are not counted twice. 5025 seconds shows as
    // 1 hour, 83 % 60 = 23 minutes and 45 seconds, which CheckTimeAxis adds back as 3600 + 1380 +
    // 45.
    SetDlgItemText(IDC_TREND_SET_MINUTES, unset ? "10" : FormatText("%d", width / kSecondsPerMinute % 60));
    SetDlgItemText(IDC_TREND_SET_SECONDS, unset ? "0" : FormatText("%d", width % kSecondsPerMinute));
    m_secNoDisp = work.XSecNoDisp;
    m_colonNone = work.XColonNone;
    m_yScaleType = work.YScaleType;
    m_ignoreUnit = work.YSclIgnUnit;
    m_elapsed = work.KeikaDispFlag;
    m_noBoundary = work.KyoukaiFlag;
    m_sync = work.RealDouki;
    m_messages = work.MsgDisp;
    m_baseDisp = work.BaseDisp;
    const int* flags[kItemColumns] = { &work.ItemScNoFlag, &work.ItemChNoFlag, &work.ItemNameFlag, &work.ItemTagFlag,
        &work.ItemDataFlag, &work.ItemUnitFlag };
    const int* lengths[kItemColumns] = { &work.ItemScNoLen, &work.ItemChNoLen, &work.ItemNameLen, &work.ItemTagLen,
        &work.ItemDataLen, &work.ItemUnitLen };
    for (int i = 0; i < kItemColumns; ++i) {
        m_itemFlags[i] = *flags[i];
        m_itemLengths[i] = *lengths[i];
    }
    m_itemTime = work.ItemTimFlag;
    m_itemPoint = work.ItemPntFlag;
    m_itemSpan = work.ItemSpanFlag;
    // The hidden check box still takes part in the exchange, but StoreFlags stores 0 whatever it
    // holds.
    if (!(OptionBits() & kBaseDispOption)) {
        GetDlgItem(IDC_TREND_SET_BASE_DISP)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_TREND_SET_BASE_DEFAULT)->ShowWindow(SW_HIDE);
    }
    // A member assigned after this would not reach its control, and the next UpdateData(TRUE)
    // would overwrite it.
    UpdateData(FALSE);
    GetDlgItem(IDC_TREND_SET_TICK_STEP)->EnableWindow(m_tickMode == 1);
    ShowColours();
    ShowFontText(work.XScaleLogFont, IDC_TREND_SET_X_FACE, IDC_TREND_SET_X_SIZE);
    ShowFontText(work.YScaleLogFont, IDC_TREND_SET_Y_FACE, IDC_TREND_SET_Y_SIZE);
    ShowFontText(work.ItemLogFont, IDC_TREND_SET_ITEM_FACE, IDC_TREND_SET_ITEM_SIZE);
}

// Colours have no exchange member. The buttons only display what m_work holds, so they need this
// call when a colour there changes by another way than ChooseColour or ChooseFont.
void CTrendV4SetDlg::ShowColours()
{
    m_xColour.SetColor(m_work->XScaleColor);
    m_yColour.SetColor(m_work->YScaleColor);
    m_itemColour.SetColor(m_work->ItemColor);
    m_itemDataColour.SetColor(m_work->ItemDataColor);
}

void CTrendV4SetDlg::ShowFontText(const LOGFONT& font, int faceId, int sizeId)
{
    ShowFontFaceAndSize(*this, font, faceId, sizeId);
}

// The unit check box is usable only with index 1, engineering values. Disabling it leaves its tick
// in place, and StoreFlags still stores that. If the exchange fails, the enabled state stays as it
// was.
void CTrendV4SetDlg::ApplyIgnoreUnitRule()
{
    if (UpdateData(TRUE))
        GetDlgItem(IDC_TREND_SET_IGNORE_UNIT)->EnableWindow(m_yScaleType == 1);
}

// The numeric time format can be chosen only while elapsed time is shown. Until UpdateData(TRUE)
// runs, m_elapsed still holds the state from before the click.
void CTrendV4SetDlg::ApplyColonRule()
{
    if (UpdateData(TRUE))
        GetDlgItem(IDC_TREND_SET_COLON_NONE)->EnableWindow(m_elapsed != 0);
}

// A typed step stays in the disabled field, so switching back to the fixed mode brings it back.
void CTrendV4SetDlg::ApplyTickRule()
{
    if (UpdateData(TRUE))
        GetDlgItem(IDC_TREND_SET_TICK_STEP)->EnableWindow(m_tickMode == 1);
}

// UpdateData comes first because CheckTimeAxis reads m_tickMode, and StoreFlags last so that the
// flags change only after the input has passed. The channel list is not gathered here, since
// adding, removing and moving have already changed ScaleInfos. On false the caller has to keep the
// dialog open.
bool CTrendV4SetDlg::StoreControls()
{
    if (!UpdateData(TRUE))
        return false;
    if (m_work->ScaleInfos.empty()) {
        Warn("表示チャネルを登録してください");
        return false;
    }
    if (!CheckTimeAxis())
        return false;
    StoreFlags();
    return true;
}

// A width beyond the int range is refused like an empty one.
bool CTrendV4SetDlg::CheckTimeAxis()
{
    // Summed in long long, because INT_MAX hours times 3600 would overflow an int. Only the sum is
    // checked: 0 hours, 90 minutes, 0 seconds is accepted as 5400, while 596524 hours, or
    // 2147486400 seconds, exceeds INT_MAX and is refused.
    const long long width
        = kSecondsPerHour * static_cast<long long>(LeadingInteger(GetDlgItemText(IDC_TREND_SET_HOURS)))
        + kSecondsPerMinute * static_cast<long long>(LeadingInteger(GetDlgItemText(IDC_TREND_SET_MINUTES)))
        + LeadingInteger(GetDlgItemText(IDC_TREND_SET_SECONDS));
    if (width < 1 || width > INT_MAX)
        return Fail(IDC_TREND_SET_HOURS, "時間幅を設定してください。");
    // The range check above makes the cast lossless. The value stays in m_work even if a later
    // check refuses the input; m_trend is untouched, as OnOK assigns only after success.
    m_work->XTimeWidth = static_cast<int>(width);
    // The limit is inclusive and does not apply in the viewer. At a 10 ms interval 600 seconds
    // passes and 601 fails; at 11 ms there is no such limit.
    if (!CTrendV4Object::InViewer() && trend_condition::ScanInterval() <= kFastIntervalMs && width > kFastMaxWidth)
        return Fail(IDC_TREND_SET_MINUTES, "10ms 計測の場合、最大時間幅は10分です。");
    m_work->XAutoScale = m_tickMode == 0 ? 1 : 0;
    // Stored in automatic mode too, where the return below skips the checks, so the step can then
    // be 0 or negative.
    m_work->XGridWidth = LeadingInteger(GetDlgItemText(IDC_TREND_SET_TICK_STEP));
    if (m_work->XAutoScale)
        return true;
    // A negative step would give the time axis a negative number of divisions.
    if (m_work->XGridWidth <= 0)
        return Fail(IDC_TREND_SET_TICK_STEP, "任意目盛りを設定してください。");
    // The check above keeps the divisor from being 0. The width must be a whole number of steps:
    // 600 with 60 leaves 0 and passes, 600 with 70 leaves 40 and is refused, and a step of 900
    // leaves 600 and is refused too.
    if (m_work->XTimeWidth % m_work->XGridWidth != 0)
        return Fail(IDC_TREND_SET_TICK_STEP, "任意目盛りは、時間幅を割り切れる時刻を指定してください。");
    return true;
}

// A new flag has to be added here, in LoadControls and in DoDataExchange. Colours and fonts are
// absent because their buttons write to m_work directly.
void CTrendV4SetDlg::StoreFlags()
{
    CTrendV4Object& work = *m_work;
    work.XSecNoDisp = m_secNoDisp;
    work.XColonNone = m_colonNone;
    work.YScaleType = m_yScaleType;
    work.YSclIgnUnit = m_ignoreUnit;
    work.KeikaDispFlag = m_elapsed;
    work.KyoukaiFlag = m_noBoundary;
    work.RealDouki = m_sync;
    work.MsgDisp = m_messages;
    int* flags[kItemColumns] = { &work.ItemScNoFlag, &work.ItemChNoFlag, &work.ItemNameFlag, &work.ItemTagFlag,
        &work.ItemDataFlag, &work.ItemUnitFlag };
    int* lengths[kItemColumns] = { &work.ItemScNoLen, &work.ItemChNoLen, &work.ItemNameLen, &work.ItemTagLen,
        &work.ItemDataLen, &work.ItemUnitLen };
    for (int i = 0; i < kItemColumns; ++i) {
        *flags[i] = m_itemFlags[i];
        *lengths[i] = m_itemLengths[i];
    }
    work.ItemTimFlag = m_itemTime;
    work.ItemPntFlag = m_itemPoint;
    work.ItemSpanFlag = m_itemSpan;
    // Without the option, saving here switches the display off even for a trend that came with it
    // on.
    work.BaseDisp = (OptionBits() & kBaseDispOption) ? m_baseDisp : 0;
}

// Always returns false, so a check can report and refuse in one return statement.
bool CTrendV4SetDlg::Fail(int focusId, const std::string& text)
{
    GotoDlgCtrl(GetDlgItem(focusId));
    Warn(text);
    return false;
}

void CTrendV4SetDlg::Warn(const std::string& text)
{
    win::MessageBox(GetSafeHwnd(), text, "警告", MB_OK | MB_ICONWARNING);
}

// CDialog::OnOK is not called: StoreControls has already done the exchange, and EndDialog closes
// the window. The assignment comes first so that a caller who gets IDOK finds the trend updated. A
// refusal leaves the dialog open with the typed text.
void CTrendV4SetDlg::OnOK()
{
    if (!StoreControls())
        return;
    m_trend.Assign(*m_work);
    EndDialog(IDOK);
}

// colour refers to a field of m_work, so an accepted choice is stored at once; cancelling leaves
// both the field and the button alone.
void CTrendV4SetDlg::ChooseColour(HColorButton& button, COLORREF& colour)
{
    CZmColorDialog dialog(colour, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    colour = dialog.GetColor();
    button.SetColor(colour);
}

// The font's colour is the matching colour button's.
void CTrendV4SetDlg::ChooseFont(LOGFONT& font, COLORREF& colour, HColorButton& button, int faceId, int sizeId)
{
    if (!ChooseFontWithColour(font, colour, this))
        return;
    button.SetColor(colour);
    ShowFontText(font, faceId, sizeId);
}

// The low word is the control id, the high word the notification code. Only events needing an
// immediate reaction are handled here; a click that OnButton does not know, such as OK or Cancel,
// goes on to CDialog.
BOOL CTrendV4SetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_TREND_SET_CHANNEL_SEARCH && code == EN_CHANGE) {
        m_search.SearchChannels(GetDlgItemText(id), trend_condition::CurrentCondition());
        return TRUE;
    }
    if (id == IDC_TREND_SET_SHOWN_SEARCH && code == EN_CHANGE) {
        SearchShownChannels();
        return TRUE;
    }
    if (id == IDC_TREND_SET_CHANNELS && code == LBN_DBLCLK) {
        AddChannels();
        return TRUE;
    }
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Returns false for an id without an action. Check boxes such as the message display have no case
// because UpdateData(TRUE) picks up their state later.
bool CTrendV4SetDlg::OnButton(int id)
{
    switch (id) {
    case IDC_TREND_SET_ADD:
        AddChannels();
        return true;
    case IDC_TREND_SET_REMOVE:
        RemoveChannels();
        return true;
    case IDC_TREND_SET_UP:
        MoveUp();
        return true;
    case IDC_TREND_SET_DOWN:
        MoveDown();
        return true;
    case IDC_TREND_SET_DEFAULT_RANGE:
        ResetSelectedRanges();
        return true;
    case IDC_TREND_SET_BASE_DEFAULT:
        ResetSelectedBaseLines();
        return true;
    case IDC_TREND_SET_TICK_AUTO:
    case IDC_TREND_SET_TICK_FIXED:
        ApplyTickRule();
        return true;
    case IDC_TREND_SET_Y_PERCENT:
    case IDC_TREND_SET_Y_VALUE:
    case IDC_TREND_SET_Y_SELECTED:
        ApplyIgnoreUnitRule();
        return true;
    case IDC_TREND_SET_ELAPSED:
        ApplyColonRule();
        return true;
    case IDC_TREND_SET_SCALE:
        EditScales();
        return true;
    case IDC_TREND_SET_DETAIL:
        EditDetails();
        return true;
    // The font choice also edits XScaleColor, the colour behind the X colour button, so the two
    // buttons share one value. The Y-axis and item fonts work the same way.
    case IDC_TREND_SET_X_FONT:
        ChooseFont(m_work->XScaleLogFont, m_work->XScaleColor, m_xColour, IDC_TREND_SET_X_FACE, IDC_TREND_SET_X_SIZE);
        return true;
    case IDC_TREND_SET_Y_FONT:
        ChooseFont(m_work->YScaleLogFont, m_work->YScaleColor, m_yColour, IDC_TREND_SET_Y_FACE, IDC_TREND_SET_Y_SIZE);
        return true;
    case IDC_TREND_SET_ITEM_FONT:
        ChooseFont(
            m_work->ItemLogFont, m_work->ItemColor, m_itemColour, IDC_TREND_SET_ITEM_FACE, IDC_TREND_SET_ITEM_SIZE);
        return true;
    case IDC_TREND_SET_X_COLOR:
        ChooseColour(m_xColour, m_work->XScaleColor);
        return true;
    case IDC_TREND_SET_Y_COLOR:
        ChooseColour(m_yColour, m_work->YScaleColor);
        return true;
    case IDC_TREND_SET_ITEM_COLOR:
        ChooseColour(m_itemColour, m_work->ItemColor);
        return true;
    case IDC_TREND_SET_ITEM_DATA_COLOR:
        ChooseColour(m_itemDataColour, m_work->ItemDataColor);
        return true;
    default:
        return false;
    }
}

// A double-click in the shown list does the same as the scale button. Id and code are both
// compared because other controls and events arrive here too.
BOOL CTrendV4SetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_TREND_SET_SHOWN && header->code == NM_DBLCLK) {
        EditScales();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// Sees keys before the dialog handles them. The search runs only if the key test passes, and the
// message is swallowed only if SearchChannelsAgain returns true. GetKeyState is negative while
// Shift is held, because its top bit is then set.
BOOL CTrendV4SetDlg::PreTranslateMessage(win::MSG* msg)
{
    if (ChannelListSearch::IsFindAgainKey(*msg, GetDlgItem(IDC_TREND_SET_CHANNEL_SEARCH))
        && m_search.SearchChannelsAgain(GetDlgItemText(IDC_TREND_SET_CHANNEL_SEARCH),
            win::GetKeyState(VK_SHIFT) < 0, trend_condition::CurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
