/*
 * Shows the channels of one condition set as rows of a grid in a resizable dialog, where a row
 * number is also the channel index. RefillRows rebuilds the grid from the set, and copying and
 * searching work on its rows. Searches and placement go through the application object and do
 * nothing without it. Expression texts live in m_expressions: LoadExpressions fills it,
 * EditExpressions has it edited and StoreExpressions writes it back, in that order. Commands enter
 * through OnCommand, other messages through WindowProc, and F3 is caught earlier in
 * PreTranslateMessage.
 */
#include "app/shared/CChannelSetListDlgBase.h"

#include "app/ListDialogPlacement.h"
#include "app/shared/CChannelServices.h"
#include "app/shared/CVexa95AppBase.h"
#include "core/DrawUtility.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ChannelListText.h"
#include "model/FormulaText.h"
#include "ui/controls/ResizerMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/system/Clipboard.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kGridFontHeight = 14;
constexpr char kCtrlC = 3;

win::DialogTemplate ChannelListTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_CHANNEL_SET_LIST;
    dialog.caption = "チャネル一覧";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 481;
    dialog.cy = 280;
    dialog.resizable = true;
    // The buttons share one column: 414 + 60 leaves 7 units to the right edge at 481, the same
    // margin as left of the grid. The grid and the lowest button both end at 273, 7 above the
    // bottom.
    constexpr int x = 414;
    constexpr int w = 60;
    // LVS_SHOWSELALWAYS keeps the selected row visible while the focus is in the search box.
    // BS_DEFPUSHBUTTON makes Enter press the edit button and not IDOK.
    dialog.items = {
        { IDC_CHANNEL_LIST_SEARCH_LABEL, ControlKind::Static, "検索", Units(7, 7, 20, 10) },
        { IDC_CHANNEL_LIST_SEARCH, ControlKind::Edit, "", Units(30, 5, 100, 12), ES_AUTOHSCROLL },
        { IDC_CHANNEL_LIST_GRID, ControlKind::ListCtrl, "", Units(7, 21, 400, 252),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS },
        { IDC_CHANNEL_LIST_EDIT, ControlKind::PushButton, "設　定", Units(x, 21, w, 14), BS_DEFPUSHBUTTON },
        { IDC_CHANNEL_LIST_RECEIVE, ControlKind::PushButton, "受信", Units(x, 38, w, 14) },
        { IDC_CHANNEL_LIST_SEND, ControlKind::PushButton, "送信", Units(x, 55, w, 14) },
        { IDC_CHANNEL_LIST_EXPRESSIONS, ControlKind::PushButton, "演算式設定", Units(x, 72, w, 14) },
        { IDC_CHANNEL_LIST_BALANCE, ControlKind::PushButton, "歪み初期バランス", Units(x, 89, w, 14), 0, 0, true },
        { IDC_CHANNEL_LIST_STRAIN_RESET, ControlKind::PushButton, "歪みリセット", Units(x, 106, w, 14), 0, 0, true },
        { IDC_CHANNEL_LIST_UNUSED_2017, ControlKind::PushButton, "", Units(x, 123, w, 14), 0, 0, true },
        { IDC_CHANNEL_LIST_UNUSED_2004, ControlKind::PushButton, "", Units(x, 140, w, 14), 0, 0, true },
        { IDC_CHANNEL_LIST_UNUSED_2019, ControlKind::PushButton, "", Units(x, 157, w, 14), 0, 0, true },
        { IDC_CHANNEL_LIST_IMPORT, ControlKind::PushButton, "設定インポート", Units(x, 184, w, 14) },
        { IDC_CHANNEL_LIST_EXPORT, ControlKind::PushButton, "設定エクスポート", Units(x, 201, w, 14) },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(x, 242, w, 14), 0, 0, true },
        { IDOK, ControlKind::PushButton, "閉じる", Units(x, 259, w, 14) },
    };
    return dialog;
}

LOGFONT GridFont()
{
    LOGFONT font;
    font.lfHeight = kGridFontHeight;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    win::SetFaceName(font, GetDefaultFontFace());
    return font;
}

bool ShiftHeld()
{
    // The high bit of the key state means held, which makes the value negative.
    return win::GetKeyState(VK_SHIFT) < 0;
}

} // namespace

// The set is not copied and is used without a null check, so condition has to stay valid for as
// long as the dialog uses it.
CChannelSetListDlgBase::CChannelSetListDlgBase(
    CConditionInfoAll* condition, const char* placementSection, win::CWnd* parent)
    : CDialog(ChannelListTemplate(), parent)
    , m_condition(condition)
    , m_placementSection(placementSection)
{
}

CChannelSetListDlgBase::~CChannelSetListDlgBase() = default;

void CChannelSetListDlgBase::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_CHANNEL_LIST_GRID, m_grid);
    win::DDX_Control(pDX, IDC_CHANNEL_LIST_SEARCH, m_search);
}

BOOL CChannelSetListDlgBase::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds m_grid, so the grid can be set up only after
    // it.
    CDialog::OnInitDialog();
    SetUpResizer();
    m_grid.SetExtendedStyle(m_grid.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_grid.SetListFont(GridFont());
    return TRUE;
}

void CChannelSetListDlgBase::SetUpResizer()
{
    m_resize.Attach(this);
    // The grid grows with the dialog in both directions, while the buttons only follow the right
    // edge. The search label and box are not registered with the resizer.
    m_resize.AddControl(IDC_CHANNEL_LIST_GRID, 0, 0, 1, 1, false);
    for (int id : { IDOK, IDCANCEL, IDC_CHANNEL_LIST_EDIT, IDC_CHANNEL_LIST_RECEIVE, IDC_CHANNEL_LIST_SEND,
             IDC_CHANNEL_LIST_EXPRESSIONS, IDC_CHANNEL_LIST_BALANCE, IDC_CHANNEL_LIST_STRAIN_RESET,
             IDC_CHANNEL_LIST_UNUSED_2017, IDC_CHANNEL_LIST_UNUSED_2004, IDC_CHANNEL_LIST_UNUSED_2019,
             IDC_CHANNEL_LIST_IMPORT, IDC_CHANNEL_LIST_EXPORT })
        m_resize.AddControl(id, 1, 0, 0, 0, false);
}

void CChannelSetListDlgBase::HideControls(std::initializer_list<int> ids)
{
    // The result of GetDlgItem is used unchecked, so the ids must be controls of this dialog.
    for (int id : ids)
        GetDlgItem(id)->ShowWindow(SW_HIDE);
}

BOOL CChannelSetListDlgBase::HasCalculationChannels() const
{
    return m_condition->GetChannelCount(CConditionInfoAll::kCalculationChannels) > 0 ? TRUE : FALSE;
}

int CChannelSetListDlgBase::MeasuredCount() const
{
    return m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
}

int CChannelSetListDlgBase::ColumnOf(int key) const
{
    return CChannelServices::FindChannelListColumn(m_columnKeys, key);
}

void CChannelSetListDlgBase::RefillRows()
{
    // Deleting the rows loses the scroll position and the selection, so both are read first. No
    // selection counts as row 0, and of several selected rows only the first is restored.
    const int top = m_grid.GetTopIndex();
    const int selected = std::max(m_grid.GetFirstSelectedItem(), 0);
    m_grid.DeleteAllItems();
    // Filling in ascending order keeps row number and channel index equal.
    for (int channel = 0; channel < m_condition->GetChannelCount(0); ++channel)
        RefreshRow(channel, FALSE);
    // Scrolling back first means that EnsureVisible moves the view only if the selected row is
    // outside it. If the set has shrunk to 10 channels, a former row 12 is not selected again.
    m_grid.ScrollToRow(top);
    if (selected < m_grid.GetItemCount()) {
        m_grid.EnsureVisible(selected);
        m_grid.SelectItem(selected);
    }
}

void CChannelSetListDlgBase::LoadExpressions()
{
    m_expressions = GetFormulaText(*m_condition);
}

void CChannelSetListDlgBase::StoreExpressions()
{
    if (HasCalculationChannels())
        SetFormulaText(*m_condition, m_expressions);
}

void CChannelSetListDlgBase::EditExpressions()
{
    if (CVexa95AppBase* app = GetApp())
        app->EditConstants(m_condition, &m_expressions);
}

// Compares each text with those after it and stops at the first equal pair, so a call shows at
// most one warning. Empty texts are skipped, and letter case counts, unlike in the name search.
// The message counts from 1: indexes 2 and 5 appear as ChNo.3 and ChNo.6.
BOOL CChannelSetListDlgBase::CheckUniqueTags()
{
    const int total = m_condition->GetChannelCount(0);
    std::vector<std::string> tags(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i)
        tags[static_cast<std::size_t>(i)] = m_condition->GetTagOrName(i, false);
    for (int i = 0; i < total; ++i) {
        const std::string& tag = tags[static_cast<std::size_t>(i)];
        if (tag.empty())
            continue;
        for (int j = i + 1; j < total; ++j) {
            if (tags[static_cast<std::size_t>(j)] != tag)
                continue;
            ShowMessageBox(this,
                FormatText(
                    "同名の TagNo が存在します。\n\nChNo.%d[%s] ChNo.%d[%s]\n", i + 1, tag.c_str(), j + 1, tag.c_str()),
                "警告", MB_OK | MB_ICONWARNING);
            return FALSE;
        }
    }
    return TRUE;
}

// Copies everything, then puts back the fields that tell which channel the target is. They have to
// be saved before CopyFrom overwrites them, and a new identifying field needs a line here too.
void CChannelSetListDlgBase::CopyKeepingOwnIdentity(const CDispChannelInfo& source, CDispChannelInfo& target)
{
    const CDispChannelInfo own = target;
    target.CopyFrom(source);
    target.Title = own.Title;
    target.TagNo = own.TagNo;
    target.ChannelNoName = own.ChannelNoName;
    target.SequenceChannelNo = own.SequenceChannelNo;
    target.ChannelType = own.ChannelType;
    target.LoggerNo = own.LoggerNo;
    target.LoggerChannelNo = own.LoggerChannelNo;
}

// rows must not be empty, as front() is taken unchecked. With Shift held the focused row, if there
// is one, takes the place of the first.
int CChannelSetListDlgBase::EditedRow(const std::vector<int>& rows) const
{
    const int focused = m_grid.GetFocusedItem();
    return ShiftHeld() && focused >= 0 ? focused : rows.front();
}

int CChannelSetListDlgBase::DecimalsText(int row) const
{
    const CDispChannelInfo* record = m_condition->GetChannel(row);
    return record != nullptr ? record->GetDecimals() : 0;
}

void CChannelSetListDlgBase::CopyRows()
{
    std::vector<int> rows;
    if (m_grid.GetSelectedItems(rows) == 0)
        return;
    // Both the grid's column count and m_titles limit the columns, so the smaller number is used.
    const int columns = std::min(m_grid.GetColumnCount(), static_cast<int>(m_titles.size()));
    const bool decimals = ColumnOf(kDecimalsColumnKey) >= 0;
    std::string text;
    for (int row : rows) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                text += '\t';
            text += channel_list_text::CellText(m_grid.GetItemText(row, column));
        }
        if (decimals)
            text += FormatText("%d", DecimalsText(row));
        text += "\r\n";
    }
    if (win::OpenClipboard()) {
        // The old content is dropped before the new text is set, and the clipboard is closed
        // whether or not there was text, as other programs cannot open it until then.
        win::EmptyClipboard();
        if (!text.empty())
            win::SetClipboardData(CF_TEXT, text);
        win::CloseClipboard();
    }
    // After a single row the selection steps down one, so repeated copying walks through the list;
    // the last row stays selected. This happens even if the clipboard could not be opened.
    if (rows.size() == 1 && rows.front() + 1 < m_grid.GetItemCount()) {
        m_grid.SetItemSelected(-1, FALSE);
        m_grid.SelectItem(rows.front() + 1);
    }
}

void CChannelSetListDlgBase::SearchFromTop()
{
    CVexa95AppBase* app = GetApp();
    const int found = app != nullptr ? app->FindChannelByName(m_search.GetWindowText(), 0, m_condition) : -1;
    // Without a hit the selection and the scroll position stay as they are.
    if (found >= 0)
        ShowHit(found, kSearchRowsAbove);
}

// Backwards the direction goes apart from the start, so that rows 0 and 1 search backwards too.
void CChannelSetListDlgBase::SearchAgain(bool backward)
{
    CVexa95AppBase* app = GetApp();
    if (app == nullptr)
        return;
    const std::string text = m_search.GetWindowText();
    const int selected = m_grid.GetFirstSelectedItem();
    // Starting one row beside the selection keeps the current hit from being found again. From row
    // 1 the backward search gets 0 and looks at channel 0 only; from row 0 it gets -1 and finds
    // nothing.
    const int found = backward ? app->ChannelServices().FindChannelBackward(text, selected - 1, m_condition)
                               : app->FindChannelByName(text, selected + 1, m_condition);
    if (found >= 0)
        ShowHit(found, 0);
}

void CChannelSetListDlgBase::ShowHit(int row, int rowsAbove)
{
    // Index -1 addresses all rows, so the hit ends up as the only selected one.
    m_grid.SetItemSelected(-1, FALSE);
    m_grid.SelectItem(row);
    // With 3 rows above, a hit on row 10 would scroll to row 7 and one on row 1 to row 0.
    m_grid.ScrollToRow(std::max(row - rowsAbove, 0));
}

void CChannelSetListDlgBase::LoadPlacement()
{
    if (CVexa95AppBase* app = GetApp())
        LoadListDialogPlacement(app->Profile(), m_placementSection, *this, m_grid);
}

void CChannelSetListDlgBase::SavePlacement()
{
    CVexa95AppBase* app = GetApp();
    if (app != nullptr && GetSafeHwnd() != nullptr)
        SaveListDialogPlacement(app->Profile(), m_placementSection, *this, m_grid);
}

BOOL CChannelSetListDlgBase::PreTranslateMessage(win::MSG* msg)
{
    // The key is taken before the edit control sees it. The null check keeps an unbound search box
    // from equalling a message that has no window.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F3 && m_search.GetSafeHwnd() != nullptr
        && msg->hwnd == m_search.GetSafeHwnd()) {
        SearchAgain(ShiftHeld());
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

BOOL CChannelSetListDlgBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_CHANNEL_LIST_SEARCH) {
        // Other notifications of the search box end here without action.
        if (code == EN_CHANGE)
            SearchFromTop();
        return TRUE;
    }
    // BN_CLICKED is 0, the code a menu command carries too, so ID_CHANNEL_LIST_COPY passes this
    // check when chosen from a menu.
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_CHANNEL_LIST_EDIT:
        EditSelectedChannels();
        return TRUE;
    case IDC_CHANNEL_LIST_EXPRESSIONS:
        EditExpressions();
        return TRUE;
    case ID_CHANNEL_LIST_COPY:
        CopyRows();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CChannelSetListDlgBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The resizer sees each message first, and one it reports as handled goes no further.
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    switch (message) {
    // Child windows are destroyed after their parent gets this message, so the grid can still be
    // read for the placement.
    case WM_DESTROY:
        SavePlacement();
        break;
    case WM_LBUTTONDBLCLK:
        // Posted, not called, so that editing starts through OnCommand after the double-click has
        // been dealt with.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_CHANNEL_LIST_EDIT, BN_CLICKED), 0);
        return 0;
    case WM_CHAR:
        // Ctrl+C arrives as character 3. Other characters are swallowed here and do not reach the
        // base class.
        if (wParam == WPARAM(kCtrlC))
            CopyRows();
        return 0;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
