#pragma once
// The data files of one folder for the file selection dialogs: the folder's
// catalogue, refreshed on a worker thread behind a wait notice while the
// dialog keeps pumping its messages, turned into list rows that sort by any
// column, and the facts the dialogs take from the rows a user selected.

#include "acquisition/files/CZmdTbl2Data.h"
#include "app/shared/CFileSelectV4Data.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CListCtrlEx;

namespace win {
class CWnd;
}

class CFileSelectCatalogue {
public:
    // A refresh that ends sooner never shows its notice.
    static constexpr DWORD kNoticeDelay = 1000;
    static constexpr DWORD kPumpInterval = 5;

    CFileSelectCatalogue() = default;
    // The rows point into the entries.
    CFileSelectCatalogue(const CFileSelectCatalogue&) = delete;
    CFileSelectCatalogue& operator=(const CFileSelectCatalogue&) = delete;

    // Returns once the worker has finished; pump runs every kPumpInterval
    // milliseconds meanwhile. The rows come sorted by their start column.
    void Build(const std::string& folder, win::CWnd* owner, const std::function<void()>& pump);
    void Clear();
    // The same column again reverses the rows; another sorts them by its texts.
    void SortByColumn(int column, BOOL descending);

    // One list item per row with all its texts; returns the row count.
    int FillList(CListCtrlEx& list) const;
    const std::vector<CFileSelectV4Data>& Rows() const { return m_rows; }
    const CZmdTbl2Data& EntryOf(int row) const { return *m_rows[static_cast<std::size_t>(row)].Entry; }
    // Of the given rows, the first whose file starts earliest, or ends latest; -1 for none.
    int FindEarliestRow(const std::vector<std::int32_t>& rows) const;
    int FindLatestRow(const std::vector<std::int32_t>& rows) const;
    // The rows' paths in the order their files start.
    std::vector<std::string> PathsByStart(const std::vector<std::int32_t>& rows) const;

    // The typed folder without the separators it ends with.
    static std::string WithoutTrailingSeparators(const std::string& typed);
    // The folder the user browses to, starting at the typed path or, when that
    // does not exist, at the current folder; empty when the user cancels.
    static std::string BrowseFolder(win::CWnd& owner, const std::string& typed, const std::string& current);

private:
    void Refresh(const std::string& folder);

    std::vector<CZmdTbl2Data> m_entries;
    std::vector<CFileSelectV4Data> m_rows;
    std::int32_t m_sortColumn = -1;
    std::atomic<std::int32_t> m_started { 0 };
    std::atomic<std::int32_t> m_busy { 0 };
};
