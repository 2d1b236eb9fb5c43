#include "app/services/CChannelSetListDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/ListDialogPlacement.h"
#include "app/services/CChannelListServices.h"
#include "app/shared/CChannelServices.h"
#include "app/services/CChannelSetDlg.h"
#include "app/services/CChannelTitleListDlg.h"
#include "app/services/CVexa95App.h"
#include "core/DrawUtility.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/ResizerMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/frame/CMenu.h"
#include "win/io/FileSystem.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WinMessages.h"
#include "win/painting/CFont.h"
#include "win/system/Clipboard.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kWarning = "警告";
constexpr int kGridFontHeight = 14;
constexpr char kCtrlC = 3;
constexpr char kCtrlV = 22;

struct MenuEntry {
    UINT id;
    const char* text;
};
// Menu 514, the grid's context menu.
const MenuEntry kGridMenu[] = { { ID_CHANNEL_LIST_COPY, "ｺﾋﾟｰ" }, { ID_CHANNEL_LIST_PASTE, "貼り付け" } };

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
    constexpr int x = 414;
    constexpr int w = 60;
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
    return win::GetKeyState(VK_SHIFT) < 0;
}

bool IsStoredCalculationType(int type)
{
    return type == 0 || type == 4 || type == 5 || type == 6;
}

// The type a calculation channel keeps when it takes another channel's settings.
int CopiedCalculationType(int type)
{
    switch (type) {
    case 36:
        return 6;
    case 30:
        return 0;
    case 35:
        return 5;
    case 34:
        return 4;
    default:
        return IsStoredCalculationType(type) ? type : 4;
    }
}

} // namespace

CChannelSetListDlg::CChannelSetListDlg(CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent)
    : CDialog(ChannelListTemplate(), parent)
    , m_condition(condition)
    , m_loggers(loggers)
{
    if (CVexa95App* app = GetMeasurementApp()) {
        app->GetChannelListHeader(m_titles);
        m_columnKeys = app->ChannelListServices().GetColumnIds();
    }
}

CChannelSetListDlg::~CChannelSetListDlg() = default;

void CChannelSetListDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_CHANNEL_LIST_GRID, m_grid);
    win::DDX_Control(pDX, IDC_CHANNEL_LIST_SEARCH, m_search);
}

BOOL CChannelSetListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpResizer();
    m_grid.SetExtendedStyle(m_grid.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_grid.SetListFont(GridFont());
    for (int i = 0; i < m_loggers->GetCount(); ++i)
        m_loggers->GetLogger(i)->SetOwnerList(m_loggers);
    ShowControls();
    LoadExpressions();
    if (CVexa95App* app = GetMeasurementApp())
        app->LoadChannelListWidths(m_grid);
    LoadPlacement();
    RefillRows();
    return TRUE;
}

void CChannelSetListDlg::SetUpResizer()
{
    m_resize.Attach(this);
    m_resize.AddControl(IDC_CHANNEL_LIST_GRID, 0, 0, 1, 1, false);
    for (int id : { IDOK, IDCANCEL, IDC_CHANNEL_LIST_EDIT, IDC_CHANNEL_LIST_RECEIVE, IDC_CHANNEL_LIST_SEND,
             IDC_CHANNEL_LIST_EXPRESSIONS, IDC_CHANNEL_LIST_BALANCE, IDC_CHANNEL_LIST_STRAIN_RESET,
             IDC_CHANNEL_LIST_UNUSED_2017, IDC_CHANNEL_LIST_UNUSED_2004, IDC_CHANNEL_LIST_UNUSED_2019,
             IDC_CHANNEL_LIST_IMPORT, IDC_CHANNEL_LIST_EXPORT })
        m_resize.AddControl(id, 1, 0, 0, 0, false);
}

void CChannelSetListDlg::ShowControls()
{
    bool strain = false;
    for (int i = 0; i < m_loggers->GetCount(); ++i)
        strain = strain || m_loggers->GetLogger(i)->HasBalanceModules();
    for (int id : { IDC_CHANNEL_LIST_BALANCE, IDC_CHANNEL_LIST_STRAIN_RESET })
        GetDlgItem(id)->ShowWindow(strain ? SW_SHOW : SW_HIDE);
    if (IsConditionInUse()) {
        for (int id : { IDC_CHANNEL_LIST_RECEIVE, IDC_CHANNEL_LIST_SEND })
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    if (!HasCalculationChannels())
        GetDlgItem(IDC_CHANNEL_LIST_EXPRESSIONS)->ShowWindow(SW_HIDE);
}

BOOL CChannelSetListDlg::HasCalculationChannels() const
{
    return m_condition->GetChannelCount(CConditionInfoAll::kCalculationChannels) > 0 ? TRUE : FALSE;
}

int CChannelSetListDlg::MeasuredCount() const
{
    return m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
}

int CChannelSetListDlg::ColumnOf(int key) const
{
    return CChannelServices::FindChannelListColumn(m_columnKeys, key);
}

BOOL CChannelSetListDlg::IsConditionInUse() const
{
    const CVexa95App* app = GetMeasurementApp();
    return app != nullptr ? app->IsConditionInUse() : FALSE;
}

void CChannelSetListDlg::RefreshRow(int row, BOOL)
{
    if (CVexa95App* app = GetMeasurementApp())
        app->GetChannelListRow(*m_condition, *m_loggers, m_grid, row);
}

void CChannelSetListDlg::RefillRows()
{
    const int top = m_grid.GetTopIndex();
    const int selected = std::max(m_grid.GetFirstSelectedItem(), 0);
    m_grid.DeleteAllItems();
    const int measured = MeasuredCount();
    const int total = m_condition->GetChannelCount(0);
    for (int channel = 0; channel < total; ++channel) {
        CDispChannelInfo* record = m_condition->GetChannel(channel);
        if (channel >= measured && record != nullptr && !IsStoredCalculationType(record->DataType))
            record->DataType = 4;
        RefreshRow(channel, FALSE);
    }
    m_grid.ScrollToRow(top);
    if (selected < m_grid.GetItemCount()) {
        m_grid.EnsureVisible(selected);
        m_grid.SelectItem(selected);
    }
}

void CChannelSetListDlg::LoadExpressions()
{
    m_expressions.clear();
    for (int i = 0; i < m_condition->GetFormulaCount(); ++i)
        m_expressions += m_condition->GetFormula(i) + "\r\n";
}

void CChannelSetListDlg::StoreExpressions()
{
    if (!HasCalculationChannels())
        return;
    m_condition->ClearFormulas();
    std::vector<std::string> lines;
    SplitFields(m_expressions, "\n", lines);
    for (const std::string& line : lines) {
        std::string text = line;
        while (!text.empty() && std::strchr(" \t\r\n", text.back()) != nullptr)
            text.pop_back();
        m_condition->AddFormula(text);
    }
}

void CChannelSetListDlg::EditExpressions()
{
    if (CVexa95App* app = GetMeasurementApp())
        app->EditConstants(m_condition, &m_expressions);
}

void CChannelSetListDlg::OnOK()
{
    if (IsConditionInUse()) {
        EndDialog(IDOK);
        return;
    }
    if (!CheckUniqueTags())
        return;
    StoreExpressions();
    for (int channel = 0; channel < MeasuredCount(); ++channel) {
        int logger = -1;
        int loggerChannel = 0;
        m_loggers->FindChannel(channel, logger, loggerChannel);
        if (CV4Logger* driver = logger >= 0 ? m_loggers->GetLogger(logger) : nullptr)
            m_condition->GetChannel(channel)->DataType = driver->GetChannelKind(loggerChannel);
    }
    EndDialog(IDOK);
}

BOOL CChannelSetListDlg::CheckUniqueTags()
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
                kWarning, MB_OK | MB_ICONWARNING);
            return FALSE;
        }
    }
    return TRUE;
}

void CChannelSetListDlg::NumberMeasuredChannels()
{
    for (int channel = 0; channel < MeasuredCount(); ++channel) {
        CDispChannelInfo* record = m_condition->GetChannel(channel);
        if (record != nullptr)
            m_loggers->FindChannel(channel, record->LoggerNo, record->LoggerChannelNo);
    }
}

void CChannelSetListDlg::EditSelectedChannels()
{
    std::vector<int> rows;
    if (m_grid.GetSelectedItems(rows) == 0)
        return;
    const int focused = m_grid.GetFocusedItem();
    const int edited = ShiftHeld() && focused >= 0 ? focused : rows.front();
    NumberMeasuredChannels();
    if (rows.size() > 1 && !CheckSameKind(rows))
        return;
    CVexa95App* app = GetMeasurementApp();
    CDispChannelInfo* record = m_condition->GetChannel(edited);
    if (app == nullptr || record == nullptr)
        return;
    const bool measured = edited < MeasuredCount();
    m_loggers->GetRelayChoices(measured ? record->LoggerNo : -1, app->RelayChoices());
    CChannelSetDlg* dialog = app->CreateChannelSetDialog(edited, m_condition, m_loggers, nullptr);
    const INT_PTR result = dialog != nullptr ? dialog->DoModal() : IDCANCEL;
    app->DeleteObject(dialog);
    if (result == IDOK) {
        CopyEditedChannel(edited, rows);
        for (int row : rows)
            RefreshRow(row, TRUE);
        app->RefreshChannelListRows(*m_condition, *m_loggers, m_grid, rows.front());
    }
    m_grid.SetFocus();
}

BOOL CChannelSetListDlg::CheckSameKind(const std::vector<int>& rows)
{
    // The kind is the channel's place: a record's ChannelType is not kept up to date by the set.
    const bool measured = rows.front() < MeasuredCount();
    const CDispChannelInfo* first = m_condition->GetChannel(rows.front());
    for (int row : rows) {
        if (first == nullptr || m_condition->GetChannel(row) == nullptr || (row < MeasuredCount()) != measured) {
            ShowMessageBox(
                this, "計測チャネルと演算チャネルは、同時に設定できません。", kWarning, MB_OK | MB_ICONWARNING);
            return FALSE;
        }
    }
    if (!measured)
        return TRUE;
    auto rangeOf = [this](const CDispChannelInfo& channel) -> const CRangeInfo* {
        CV4Logger* driver = m_loggers->GetLogger(channel.LoggerNo);
        return driver != nullptr ? driver->GetRangeInfo(channel.LoggerChannelNo) : nullptr;
    };
    const CRangeInfo* firstRange = rangeOf(*first);
    for (int row : rows) {
        const CRangeInfo* range = rangeOf(*m_condition->GetChannel(row));
        const bool same = firstRange != nullptr && range != nullptr && range->LoggerType == firstRange->LoggerType
            && range->ModuleType == firstRange->ModuleType;
        if (!same) {
            ShowMessageBox(this,
                FormatText("モジュールタイプの異なるチャネルは、同時に設定できません。\nCHNo.%d, CHNo.%d",
                    rows.front() + 1, row + 1),
                kWarning, MB_OK | MB_ICONWARNING);
            return FALSE;
        }
    }
    return TRUE;
}

void CChannelSetListDlg::CopyEditedChannel(int edited, const std::vector<int>& rows)
{
    const CDispChannelInfo* source = m_condition->GetChannel(edited);
    const bool measured = edited < MeasuredCount();
    CV4Logger* sourceDriver = measured ? m_loggers->GetLogger(source->LoggerNo) : nullptr;
    const CRangeInfo* sourceRange
        = sourceDriver != nullptr ? sourceDriver->GetRangeInfo(source->LoggerChannelNo) : nullptr;
    for (int row : rows) {
        CDispChannelInfo* target = m_condition->GetChannel(row);
        if (row == edited || target == nullptr)
            continue;
        const CDispChannelInfo own = *target;
        target->CopyFrom(*source);
        target->Title = own.Title;
        target->TagNo = own.TagNo;
        target->ChannelNoName = own.ChannelNoName;
        target->SequenceChannelNo = own.SequenceChannelNo;
        target->ChannelType = own.ChannelType;
        target->LoggerNo = own.LoggerNo;
        target->LoggerChannelNo = own.LoggerChannelNo;
        if (!measured) {
            target->DataType = CopiedCalculationType(target->DataType);
        } else if (CV4Logger* driver = m_loggers->GetLogger(target->LoggerNo); driver != nullptr && sourceRange) {
            driver->SetRangeInfo(target->LoggerChannelNo, *sourceRange);
        }
    }
}

void CChannelSetListDlg::SearchFromTop()
{
    CVexa95App* app = GetMeasurementApp();
    const int found = app != nullptr ? app->FindChannelByName(m_search.GetWindowText(), 0, m_condition) : -1;
    if (found >= 0)
        ShowHit(found, kSearchRowsAbove);
}

// Backwards the direction goes apart from the start, so that rows 0 and 1 search backwards too.
void CChannelSetListDlg::SearchAgain(bool backward)
{
    CVexa95App* app = GetMeasurementApp();
    if (app == nullptr)
        return;
    const std::string text = m_search.GetWindowText();
    const int selected = m_grid.GetFirstSelectedItem();
    const int found = backward ? app->ChannelServices().FindChannelBackward(text, selected - 1, m_condition)
                               : app->FindChannelByName(text, selected + 1, m_condition);
    if (found >= 0)
        ShowHit(found, 0);
}

void CChannelSetListDlg::ShowHit(int row, int rowsAbove)
{
    m_grid.SetItemSelected(-1, FALSE);
    m_grid.SelectItem(row);
    m_grid.ScrollToRow(std::max(row - rowsAbove, 0));
}

void CChannelSetListDlg::InsertOrRemoveChannel(bool insert)
{
    const int row = std::max(m_grid.GetFirstSelectedItem(), 0);
    if (insert)
        m_condition->InsertBlankChannel(row);
    else
        m_condition->RemoveChannel(row);
    RefillRows();
}

void CChannelSetListDlg::ShowContextMenu(int x, int y)
{
    win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
    win::CMenu menu;
    menu.CreatePopupMenu();
    const bool hasText = win::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    for (const MenuEntry& entry : kGridMenu) {
        const bool greyed = entry.id == ID_CHANNEL_LIST_PASTE && !hasText;
        menu.AppendMenu(MF_STRING | (greyed ? MF_GRAYED : 0), entry.id, entry.text);
    }
    if (win::FileExists(CChannelTitleListDlg::TitleFilePath()))
        menu.AppendMenu(MF_STRING, ID_CHANNEL_LIST_TITLES, "名称一覧");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
    menu.DestroyMenu();
}

void CChannelSetListDlg::LoadPlacement()
{
    if (CVexa95App* app = GetMeasurementApp())
        LoadListDialogPlacement(app->Profile(), kPlacementSection, *this, m_grid);
}

void CChannelSetListDlg::SavePlacement()
{
    CVexa95App* app = GetMeasurementApp();
    if (app != nullptr && GetSafeHwnd() != nullptr)
        SaveListDialogPlacement(app->Profile(), kPlacementSection, *this, m_grid);
}

BOOL CChannelSetListDlg::PreTranslateMessage(win::MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F3 && m_search.GetSafeHwnd() != nullptr
        && msg->hwnd == m_search.GetSafeHwnd()) {
        SearchAgain(ShiftHeld());
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

BOOL CChannelSetListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_CHANNEL_LIST_SEARCH) {
        if (code == EN_CHANGE)
            SearchFromTop();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_CHANNEL_LIST_EDIT:
        EditSelectedChannels();
        return TRUE;
    case IDC_CHANNEL_LIST_RECEIVE:
        ReceiveFromInstruments();
        return TRUE;
    case IDC_CHANNEL_LIST_SEND:
        SendToInstruments();
        return TRUE;
    case IDC_CHANNEL_LIST_EXPRESSIONS:
        EditExpressions();
        return TRUE;
    case IDC_CHANNEL_LIST_BALANCE:
    case IDC_CHANNEL_LIST_STRAIN_RESET:
        RunStrainCommand(id == IDC_CHANNEL_LIST_BALANCE);
        return TRUE;
    case IDC_CHANNEL_LIST_IMPORT:
        ImportRows();
        return TRUE;
    case IDC_CHANNEL_LIST_EXPORT:
        ExportRows();
        return TRUE;
    case ID_CHANNEL_LIST_COPY:
        CopyRows();
        return TRUE;
    case ID_CHANNEL_LIST_PASTE:
        PasteRows();
        return TRUE;
    case ID_CHANNEL_LIST_TITLES:
        ApplyTitleList();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CChannelSetListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_DESTROY:
        SavePlacement();
        break;
    case WM_LBUTTONDBLCLK:
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_CHANNEL_LIST_EDIT, BN_CLICKED), 0);
        return 0;
    case WM_CONTEXTMENU: {
        POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        if (point.x == -1 && point.y == -1)
            win::GetCursorPos(&point);
        ShowContextMenu(point.x, point.y);
        return 0;
    }
    case WM_CHAR:
        if (wParam == WPARAM(kCtrlC))
            CopyRows();
        else if (wParam == WPARAM(kCtrlV))
            PasteRows();
        return 0;
    case WM_KEYDOWN:
        if ((wParam == VK_INSERT || wParam == VK_DELETE) && win::GetKeyState(VK_CONTROL) < 0)
            InsertOrRemoveChannel(wParam == VK_INSERT);
        return 0;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
