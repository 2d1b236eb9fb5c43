#include "viewer/CViewerChannelSetListDlg.h"

#include "model/CConditionInfoAll.h"
#include "model/ChannelListText.h"
#include "viewer/CAfterChannelSetDlg.h"
#include "viewer/CViewerApp.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr char kMinimumTitle[] = "表示最小";
constexpr char kMaximumTitle[] = "表示最大";
constexpr char kUnitTitle[] = "単位";

CViewerApp* ViewerApp()
{
    return dynamic_cast<CViewerApp*>(GetApp());
}

} // namespace

CViewerChannelSetListDlg::CViewerChannelSetListDlg(CConditionInfoAll* condition, win::CWnd* parent)
    : CChannelSetListDlgBase(condition, kPlacementSection, parent)
{
    CViewerApp* app = ViewerApp();
    if (app == nullptr)
        return;
    std::vector<CViewerChannelList::Column> columns;
    app->GetChannelListHeader(columns);
    for (const CViewerChannelList::Column& column : columns) {
        m_titles.push_back(column.Title);
        m_columnKeys.push_back(column.Id);
    }
}

CViewerChannelSetListDlg::~CViewerChannelSetListDlg() = default;

BOOL CViewerChannelSetListDlg::OnInitDialog()
{
    CChannelSetListDlgBase::OnInitDialog();
    CViewerApp* app = ViewerApp();
    if (app != nullptr)
        SetWindowText(GetWindowText() + " " + app->GetDataFilePath());
    ShowControls();
    LoadExpressions();
    if (app != nullptr)
        app->LoadChannelListWidths(m_grid);
    RefillRows();
    LoadPlacement();
    return TRUE;
}

void CViewerChannelSetListDlg::ShowControls()
{
    GetDlgItem(IDOK)->SetWindowText("OK");
    GetDlgItem(IDCANCEL)->ShowWindow(SW_SHOW);
    HideControls({ IDC_CHANNEL_LIST_IMPORT, IDC_CHANNEL_LIST_EXPORT, IDC_CHANNEL_LIST_RECEIVE, IDC_CHANNEL_LIST_SEND,
        IDC_CHANNEL_LIST_UNUSED_2017, IDC_CHANNEL_LIST_UNUSED_2004 });
    if (!HasCalculationChannels())
        HideControls({ IDC_CHANNEL_LIST_EXPRESSIONS });
}

void CViewerChannelSetListDlg::RefreshRow(int row, BOOL)
{
    if (CViewerApp* app = ViewerApp())
        app->GetChannelListRow(*m_condition, m_grid, row);
}

const std::string* CViewerChannelSetListDlg::FieldOf(
    const char* title, int firstColumn, const std::vector<std::string>& texts) const
{
    const auto found = std::find(m_titles.begin(), m_titles.end(), title);
    const int position = static_cast<int>(found - m_titles.begin()) - firstColumn;
    if (found == m_titles.end() || position < 0 || position >= static_cast<int>(texts.size()))
        return nullptr;
    return &texts[static_cast<std::size_t>(position)];
}

BOOL CViewerChannelSetListDlg::ApplyRowEdit(int channel, int firstColumn, const std::vector<std::string>& texts)
{
    CDispChannelInfo* record = m_condition->GetChannel(channel);
    if (record == nullptr)
        return FALSE;
    if (const std::string* minimum = FieldOf(kMinimumTitle, firstColumn, texts)) {
        record->Min = std::strtod(minimum->c_str(), nullptr);
        record->SetDecimals(channel_list_text::DecimalsOfField(*minimum));
    }
    if (const std::string* maximum = FieldOf(kMaximumTitle, firstColumn, texts))
        record->Max = std::strtod(maximum->c_str(), nullptr);
    if (const std::string* unit = FieldOf(kUnitTitle, firstColumn, texts))
        record->DispUnit = *unit;
    return TRUE;
}

void CViewerChannelSetListDlg::EditSelectedChannels()
{
    std::vector<int> rows;
    if (m_grid.GetSelectedItems(rows) == 0)
        return;
    const int edited = EditedRow(rows);
    CAfterChannelSetDlg dialog(edited, m_condition, this);
    const bool accepted = dialog.DoModal() == IDOK;
    const CDispChannelInfo* source = m_condition->GetChannel(edited);
    if (accepted && source != nullptr) {
        for (int row : rows) {
            CDispChannelInfo* target = m_condition->GetChannel(row);
            if (row == edited || target == nullptr)
                continue;
            const int dataType = target->DataType;
            CopyKeepingOwnIdentity(*source, *target);
            target->DataType = dataType;
        }
        for (int row : rows)
            RefreshRow(row, TRUE);
    }
    m_grid.SetFocus();
}

void CViewerChannelSetListDlg::OnOK()
{
    // The layout is kept when the window goes.
    if (CheckUniqueTags())
        EndDialog(IDOK);
}
