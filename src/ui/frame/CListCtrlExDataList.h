#pragma once
// The list of the data list: an owner-data report list (LVS_OWNERDATA) whose
// row r is the record top record + r of the data store; nothing is stored
// in it, the text of each cell is asked for when the cell is drawn. A value
// in alarm is drawn red on a row that is not selected.

#include "ui/controls/CListCtrlEx.h"
#include "win/kernel/CommandMessages.h"

#include <string>
#include <vector>

class CListCtrlExDataList : public CListCtrlEx {
public:
    static constexpr COLORREF kAlarmColor = RGB(255, 0, 0);
    static constexpr int kTextInsetLeft = 3;
    static constexpr int kTextInsetRight = 2;

    void SetChannels(const std::vector<int>& channels) { m_channels = channels; }
    void SetFirstValueColumn(int column) { m_firstValueColumn = column; }
    void SetTimeType(int type) { m_timeType = type; }
    void SetTopRecord(INT64 record) { m_topRecord = record; }
    INT64 GetTopRecord() const { return m_topRecord; }

    // The text of a cell of the row, as it is drawn.
    std::string GetCellText(int row, int column) const;
    void DrawItem(win::DRAWITEMSTRUCT* item) override;

private:
    void ReportRow(int row);
    void DrawCell(win::CDC& dc, int row, int column, RECT cell, bool selected, bool alarm);
    // Which value columns of the row show a value in alarm.
    std::vector<bool> AlarmColumns(int row) const;

    std::vector<int> m_channels;
    int m_firstValueColumn = 0;
    int m_timeType = 0;
    INT64 m_topRecord = 0;
    int m_lastReported = -1;
};
