#include "app/shared/CFileSelectCatalogue.h"

#include "acquisition/files/CZmdTbl2Proc.h"
#include "acquisition/files/CZmdTbl2PtrSort.h"
#include "app/shared/CFileListServices.h"
#include "app/shared/CFileSelectV4Sort.h"
#include "app/shared/CVexa95AppBase.h"
#include "core/CModeressDlg.h"
#include "core/OperationLog.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CSelectFolderDialog.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <thread>

namespace {

constexpr UINT kBrowseFlags = 0x250;
constexpr std::size_t kFolderTextLimit = 260;
constexpr int kChosenPathSize = 259;
constexpr int kFullPathKind = 1;

void PumpUntilCleared(const std::atomic<std::int32_t>& flag, std::int32_t clearedValue,
    const std::function<void()>& pump)
{
    while (flag != clearedValue) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(CFileSelectCatalogue::kPumpInterval));
    }
}

} // namespace

// The worker owns the entry and row lists until it clears the busy flag.
void CFileSelectCatalogue::Build(const std::string& folder, win::CWnd* owner, const std::function<void()>& pump)
{
    CModeressDlg notice;
    notice.SetShowDelay(kNoticeDelay);
    notice.Open("データファイルテーブル更新", "データファイル一覧を作成中です。お待ちください...", FALSE, owner);
    m_started = 0;
    m_busy = 0;
    std::thread worker([this, folder] { Refresh(folder); });
    PumpUntilCleared(m_started, 1, pump);
    PumpUntilCleared(m_busy, 0, pump);
    worker.join();
    notice.DestroyWindow();
}

void CFileSelectCatalogue::Refresh(const std::string& folder)
{
    m_busy = 1;
    m_started = 1;
    CVexa95AppBase* app = GetApp();
    CZmdTbl2Proc* processor = app != nullptr ? app->GetCatalogueProcessor() : nullptr;
    if (processor != nullptr) {
        const std::string cataloguePath = folder + "/" + processor->GetCatalogueFileName();
        processor->UpdateCatalogue(folder, m_entries, cataloguePath, TRUE);
    } else {
        WriteLog("データファイル一覧を作成できません\n");
    }
    int sortColumn = m_sortColumn;
    CFileListServices::GetFileListRow(m_entries, m_rows, &sortColumn);
    m_sortColumn = sortColumn;
    m_busy = 0;
}

void CFileSelectCatalogue::Clear()
{
    m_rows.clear();
    m_entries.clear();
}

void CFileSelectCatalogue::SortByColumn(int column, BOOL descending)
{
    if (column == m_sortColumn)
        std::reverse(m_rows.begin(), m_rows.end());
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), CFileSelectV4Sort(column, descending));
    m_sortColumn = column;
}

int CFileSelectCatalogue::FillList(CListCtrlEx& list) const
{
    list.DeleteAllItems();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const std::vector<std::string>& cells = m_rows[row].Cells;
        for (std::size_t column = 0; column < cells.size(); ++column)
            list.SetCellText(static_cast<int>(row), static_cast<int>(column), cells[column]);
    }
    return static_cast<int>(m_rows.size());
}

int CFileSelectCatalogue::FindEarliestRow(const std::vector<std::int32_t>& rows) const
{
    int earliest = -1;
    for (std::int32_t row : rows) {
        if (earliest < 0 || EntryOf(row).FirstTime < EntryOf(earliest).FirstTime)
            earliest = row;
    }
    return earliest;
}

int CFileSelectCatalogue::FindLatestRow(const std::vector<std::int32_t>& rows) const
{
    int latest = -1;
    for (std::int32_t row : rows) {
        if (latest < 0 || EntryOf(row).LastTime > EntryOf(latest).LastTime)
            latest = row;
    }
    return latest;
}

std::vector<std::string> CFileSelectCatalogue::PathsByStart(const std::vector<std::int32_t>& rows) const
{
    std::vector<const CZmdTbl2Data*> chosen;
    chosen.reserve(rows.size());
    for (std::int32_t row : rows)
        chosen.push_back(&EntryOf(row));
    std::stable_sort(chosen.begin(), chosen.end(), CZmdTbl2PtrSort(CZmdTbl2Sort::kFirstTime, FALSE));
    std::vector<std::string> paths;
    paths.reserve(chosen.size());
    for (const CZmdTbl2Data* entry : chosen)
        paths.push_back(entry->FilePath);
    return paths;
}

// Separators are made "/" first, so that a trail byte 0x5C is never taken for one.
std::string CFileSelectCatalogue::WithoutTrailingSeparators(const std::string& typed)
{
    std::string path = win::ToSlashes(typed);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string CFileSelectCatalogue::BrowseFolder(win::CWnd& owner, const std::string& typed, const std::string& current)
{
    std::string start = win::TruncateBytes(typed, kFolderTextLimit);
    if (!win::FileExists(start) && !win::FolderExists(start))
        start = current;
    CSelectFolderDialog chooser(owner.GetSafeHwnd(), kBrowseFlags, nullptr, 0);
    if (chooser.BrowseFrom(start.c_str()) != 1)
        return std::string();
    char chosen[kChosenPathSize + 1] = {};
    if (chooser.GetSelection(chosen, kChosenPathSize, kFullPathKind) == 0)
        return std::string();
    return WithoutTrailingSeparators(chosen);
}
