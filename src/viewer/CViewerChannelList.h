#pragma once
// The channel list of a loaded file: the display description only (number,
// name, tag, display range and unit), with its column widths kept under the
// viewer's own profile section.

#include <string>
#include <vector>

class CConditionInfoAll;
class CListCtrlEx;
class CRegistryProfile;

class CViewerChannelList {
public:
    static constexpr char kWidthSection[] = "ChannelListHeaderWidth_Viewer";

    struct Column {
        std::string Title;
        int Id = 0;
    };

    // The columns in list order; the list's own copy is replaced by them.
    void GetChannelListHeader(std::vector<Column>& columns);
    const std::vector<Column>& GetColumns() const { return m_columns; }
    // Inserts the columns with their stored widths and a last filler column.
    void LoadChannelListWidths(CListCtrlEx& list, CRegistryProfile& profile);
    void GetChannelListRow(const CConditionInfoAll& set, CListCtrlEx& list, int row) const;

private:
    std::vector<Column> m_columns;
};
