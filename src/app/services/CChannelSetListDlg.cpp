#include "app/services/CChannelSetListDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CChannelListServices.h"
#include "app/services/CChannelSetDlg.h"
#include "app/services/CChannelTitleListDlg.h"
#include "app/services/CVexa95App.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "win/frame/CMenu.h"
#include "win/io/FileSystem.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/system/Clipboard.h"

#include <algorithm>

namespace {

const char* const kListDlgWarning = "警告";
constexpr char kCtrlV = 22;

struct MenuEntry {
    UINT id;
    const char* text;
};
// Menu 514, the grid's context menu.
const MenuEntry kGridMenu[] = { { ID_CHANNEL_LIST_COPY, "ｺﾋﾟｰ" }, { ID_CHANNEL_LIST_PASTE, "貼り付け" } };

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
    : CChannelSetListDlgBase(condition, kPlacementSection, parent)
    , m_loggers(loggers)
{
    if (CVexa95App* app = GetMeasurementApp()) {
        app->GetChannelListHeader(m_titles);
        m_columnKeys = app->ChannelListServices().GetColumnIds();
    }
}

CChannelSetListDlg::~CChannelSetListDlg() = default;

BOOL CChannelSetListDlg::OnInitDialog()
{
    CChannelSetListDlgBase::OnInitDialog();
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
    for (int channel = MeasuredCount(); channel < m_condition->GetChannelCount(0); ++channel) {
        CDispChannelInfo* record = m_condition->GetChannel(channel);
        if (record != nullptr && !IsStoredCalculationType(record->DataType))
            record->DataType = 4;
    }
    CChannelSetListDlgBase::RefillRows();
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
    const int edited = EditedRow(rows);
    NumberMeasuredChannels();
    if (rows.size() > 1 && !CheckSameKind(rows))
        return;
    CVexa95App* app = GetMeasurementApp();
    CDispChannelInfo* record = m_condition->GetChannel(edited);
    if (app == nullptr || record == nullptr)
        return;
    const bool measured = edited < MeasuredCount();
    m_loggers->GetRelayChoices(measured ? record->LoggerNo : -1, app->RelayChoices());
    CChannelSetDlg* dialog = app->CreateChannelSetDialog(edited, m_condition, m_loggers, this);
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
                this, "計測チャネルと演算チャネルは、同時に設定できません。", kListDlgWarning, MB_OK | MB_ICONWARNING);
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
                kListDlgWarning, MB_OK | MB_ICONWARNING);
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
        CopyKeepingOwnIdentity(*source, *target);
        if (!measured) {
            target->DataType = CopiedCalculationType(target->DataType);
        } else if (CV4Logger* driver = m_loggers->GetLogger(target->LoggerNo); driver != nullptr && sourceRange) {
            driver->SetRangeInfo(target->LoggerChannelNo, *sourceRange);
        }
    }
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

BOOL CChannelSetListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CChannelSetListDlgBase::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_CHANNEL_LIST_RECEIVE:
        ReceiveFromInstruments();
        return TRUE;
    case IDC_CHANNEL_LIST_SEND:
        SendToInstruments();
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
    case ID_CHANNEL_LIST_PASTE:
        PasteRows();
        return TRUE;
    case ID_CHANNEL_LIST_TITLES:
        ApplyTitleList();
        return TRUE;
    default:
        return CChannelSetListDlgBase::OnCommand(wParam, lParam);
    }
}

LRESULT CChannelSetListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CONTEXTMENU: {
        POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        if (point.x == -1 && point.y == -1)
            win::GetCursorPos(&point);
        ShowContextMenu(point.x, point.y);
        return 0;
    }
    case WM_CHAR:
        if (wParam != WPARAM(kCtrlV))
            break;
        PasteRows();
        return 0;
    case WM_KEYDOWN:
        if ((wParam == VK_INSERT || wParam == VK_DELETE) && win::GetKeyState(VK_CONTROL) < 0)
            InsertOrRemoveChannel(wParam == VK_INSERT);
        return 0;
    default:
        break;
    }
    return CChannelSetListDlgBase::WindowProc(message, wParam, lParam);
}
