#pragma once
// The section statistics window of a trend graph: a modeless, resizable
// window that shows, for the trend's channels, the values at two records A
// and B of the data store and statistics over the records between them, and
// writes the same table to a CSV file. Its owner hands it the channels and
// the points and shows or hides it; closing it only hides it.

#include "objects/trend/SectionStatistics.h"
#include "ui/controls/CWndResize.h"
#include "win/controls/CListCtrl.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CConditionInfoAll;
class CDataMem;

constexpr UINT IDD_TREND_SECTION = 695;
constexpr int IDC_TREND_SECTION_TIME_A = 3240;
constexpr int IDC_TREND_SECTION_TIME_B = 3241;
constexpr int IDC_TREND_SECTION_ELAPSED = 3242;
constexpr int IDC_TREND_SECTION_CSV = 3202;
constexpr int IDC_TREND_SECTION_LIST = 3192;
constexpr int IDC_TREND_SECTION_NAME = 2343;
constexpr int IDC_TREND_SECTION_TAG = 2344;

class CTrendV4SectionDlg : public win::CDialog {
public:
    static constexpr char kStateSection[] = "DialogInformation\\TrendSectionDlg";
    // Groups of UpdateList.
    static constexpr int kNameGroup = 0x1;
    static constexpr int kPointValueGroup = 0x2;
    static constexpr int kStatisticsGroup = 0x4;
    static constexpr int kAllGroups = kNameGroup | kPointValueGroup | kStatisticsGroup;

    CTrendV4SectionDlg();
    ~CTrendV4SectionDlg() override;

    // Indices of the condition set's channels, one table row each.
    virtual void SetChannels(const std::vector<int>& channels, BOOL refresh);
    // Both points not set, the statistics of every entry empty.
    virtual void ClearSection(BOOL refresh);
    // The points move; the statistics stay as last computed.
    virtual void SetPoints(INT64 pointA, INT64 pointB, BOOL refresh);
    virtual void SetSection(INT64 pointA, INT64 pointB, BOOL refresh);
    virtual void Refresh();
    virtual void UpdateTimes();
    virtual void UpdateList(int groups);
    virtual void LoadWindowState();
    virtual void SaveWindowState();
    virtual BOOL IsShown() const;
    virtual void SetShown(BOOL shown);
    // SW_HIDE disables and hides, SW_SHOW enables and shows.
    virtual void ShowWindowCmd(int command);
    // Made hidden and disabled.
    virtual BOOL Create(win::CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    win::CListCtrl& GetList() { return m_list; }
    INT64 GetPointA() const { return m_pointA; }
    INT64 GetPointB() const { return m_pointB; }
    const SectionStatistics& GetStatistics() const { return m_statistics; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InsertColumns();
    int TextColumnWidth(const std::string& text) const;
    int FirstValueColumn() const;
    void ToggleNameColumn();
    void ToggleTagColumn();
    int ListColumnOf(int slot) const;
    int SavedWidth(int slot) const;
    void SetSavedWidth(int slot, int width);
    void FillColumn(int column, bool tags);
    void FillNames(int row, int channel);
    void FillCells(int row, int firstColumn, const std::vector<std::string>& texts);
    std::vector<std::string> PointValueTexts(int channel) const;
    std::vector<std::string> StatisticTexts(int entry, int channel) const;
    std::vector<std::string> TimeTexts() const;
    std::vector<std::string> CsvRow(int entry) const;
    void WriteCsv();
    BOOL ChooseCsvPath(std::string& path);
    void CloseWindow();

    std::vector<int> m_channels;
    INT64 m_pointA = 0;
    INT64 m_pointB = 0;
    SectionStatistics m_statistics;
    BOOL m_shown = FALSE;
    bool m_nameColumn = false;
    bool m_tagColumn = false;
    // Widths of the name and tag columns while they are not shown.
    int m_nameWidth = 0;
    int m_tagWidth = 0;
    win::CListCtrl m_list;
    CWndResize m_resize;
};
