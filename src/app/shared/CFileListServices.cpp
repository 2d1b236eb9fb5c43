#include "app/shared/CFileListServices.h"

#include "acquisition/files/CZmdTbl2Data.h"
#include "app/shared/CFileSelectV4Sort.h"
#include "core/TextUtility.h"
#include "ui/controls/CListCtrlEx.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int kRemarksWidth = 300;

std::string LocalTimeText(INT64 seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    return FormatText("%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

void CFileListServices::GetFileListHeader(CListCtrlEx& list)
{
    list.AddColumn("ファイル名", list.GetTextColumnWidth("XXXXXXXXXXXXXXXX"), 0);
    list.AddColumn("開始日時", list.GetTextColumnWidth("XXXX/XX/XX XX:XX:XX"), 1);
    list.AddColumn("計測条件", list.GetTextColumnWidth("XXXXXXXXXXXXXXXXXXXX"), 2);
    list.AddColumn("サイズ", list.GetTextColumnWidth("XXXX.X KB"), 3, LVCFMT_RIGHT);
    list.AddColumn("備考", kRemarksWidth, 4);
}

void CFileListServices::GetFileListRow(
    const std::vector<CZmdTbl2Data>& entries, std::vector<CFileSelectV4Data>& rows, int* sortColumn)
{
    rows.clear();
    rows.reserve(entries.size());
    for (const CZmdTbl2Data& entry : entries) {
        CFileSelectV4Data row;
        row.Cells = { entry.GetTitleText(), LocalTimeText(entry.GetStartTime()), entry.Condition, entry.GetSizeKBText(),
            entry.Comment };
        row.Entry = &entry;
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), CFileSelectV4Sort(kStartTimeColumn, TRUE));
    if (sortColumn)
        *sortColumn = kStartTimeColumn;
}
