#pragma once
// The channel lists of the setting dialogs: their columns (title, column id
// and alignment), the column widths kept in the profile, the texts of one
// channel's row, and the rows to write again after one channel changed.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CAllLogger;
class CConditionInfoAll;
class CListCtrlEx;
class CRegistryProfile;

class CChannelListServices {
public:
    static constexpr const char* kWidthSection = "ChannelListHeaderWidth_Measure";
    static constexpr int kAlarmColumnLevels = 4;
    static constexpr int kDecimalsColumn = 28;

    // The titles in column order; the titles and ids of this column set are kept.
    void GetChannelListHeader(std::vector<std::string>& titles);
    const std::vector<std::string>& GetColumnTitles() const { return m_titles; }
    // The column ids in column order, for the lookup of a column by its id.
    const std::vector<int>& GetColumnIds() const { return m_ids; }

    // Inserts the columns with their stored widths and a last filler column.
    void LoadChannelListWidths(CListCtrlEx& list, CRegistryProfile& profile);
    void GetChannelListRow(const CConditionInfoAll& set, const CAllLogger& loggers, CListCtrlEx& list, int row) const;

    // After a channel of an instrument whose channel count follows its
    // settings changed: the set's channels follow the new count, and every
    // row is written again when the count changed.
    void RefreshChannelListRows(CConditionInfoAll& set, CAllLogger& loggers, CListCtrlEx& list, int row) const;
    // The measurement build's rule instead: after a change of an "AC" channel
    // every later instrument row is written again, else none.
    void RefreshRowsAfterAcChannel(
        const CConditionInfoAll& set, const CAllLogger& loggers, CListCtrlEx& list, int row) const;

private:
    void WriteInstrumentCells(
        const CConditionInfoAll& set, const CAllLogger& loggers, CListCtrlEx& list, int row) const;
    void WriteCalculationCells(const CConditionInfoAll& set, CListCtrlEx& list, int row) const;

    std::vector<std::string> m_titles;
    std::vector<int> m_ids;
};
