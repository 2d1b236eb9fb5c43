#include "ui/frame/CListCtrlExDataList.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "ui/frame/CDataListHost.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"

std::string CListCtrlExDataList::GetCellText(int row, int column) const
{
    CDataListHost* host = GetDataListHost();
    return host != nullptr
        ? host->GetDataListCellText(column, m_timeType, m_topRecord + row, m_firstValueColumn, m_channels)
        : std::string();
}

void CListCtrlExDataList::DrawItem(win::DRAWITEMSTRUCT* item)
{
    win::CDC& dc = *item->pDC;
    const int row = static_cast<int>(item->itemID);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (GetSelectedCount() == 0 && GetNextItem(-1, LVNI_FOCUSED) == row)
        selected = true;
    if (selected || (item->itemState & ODS_FOCUS))
        ReportRow(row);
    RECT client;
    GetClientRect(&client);
    const std::vector<bool> alarms = selected ? std::vector<bool>() : AlarmColumns(row);
    dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.GetTextColor();
    RECT cell = item->rcItem;
    for (int column = 0; column < GetColumnCount(); ++column) {
        cell.right = cell.left + GetColumnWidth(column);
        const std::size_t value = static_cast<std::size_t>(column - m_firstValueColumn);
        const bool alarm = column >= m_firstValueColumn && value < alarms.size() && alarms[value];
        if (cell.right >= client.left && cell.left <= client.right)
            DrawCell(dc, row, column, cell, selected, alarm);
        cell.left = cell.right;
    }
    if (item->itemState & ODS_FOCUS) {
        RECT focus = item->rcItem;
        dc.DrawFocusRect(&focus);
    }
    dc.SetTextColor(oldText);
}

void CListCtrlExDataList::ReportRow(int row)
{
    if (row == m_lastReported)
        return;
    m_lastReported = row;
    if (win::CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, (GetDlgCtrlID() & 0xFFFF) | (1u << 16), LPARAM(GetSafeHwnd()));
}

std::vector<bool> CListCtrlExDataList::AlarmColumns(int row) const
{
    CDataListHost* host = GetDataListHost();
    CDataMem* store = host != nullptr ? host->GetDataStore() : nullptr;
    std::vector<bool> alarms(m_channels.size(), false);
    if (store == nullptr)
        return alarms;
    const INT64 record = m_topRecord + row;
    CGetBuffer scan = store->GetTemplate();
    if (!store->ReadRecord(record, scan))
        return alarms;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        const double value = store->GetValue(record, m_channels[i]);
        alarms[i] = host->IsRecordedValueInAlarm(m_channels[i], value, &scan) != FALSE;
    }
    return alarms;
}

void CListCtrlExDataList::DrawCell(win::CDC& dc, int row, int column, RECT cell, bool selected, bool alarm)
{
    dc.FillRect(&cell, selected ? &m_highlightBrush : &m_windowBrush);
    const COLORREF text = selected ? win::GetSysColor(COLOR_HIGHLIGHTTEXT) : alarm ? kAlarmColor : RGB(0, 0, 0);
    dc.SetTextColor(text);
    cell.left += kTextInsetLeft;
    cell.right -= kTextInsetRight;
    int format = GetColumnFormat(column);
    if (format < 0) {
        win::LVCOLUMN description;
        description.mask = LVCF_FMT;
        GetColumn(column, &description);
        format = description.fmt;
    }
    dc.DrawText(GetCellText(row, column), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | TextAlignment(format));
}
