#pragma once
// The data list: a modeless window that shows the records the data store
// holds in memory as a table, one row per record with its time columns and
// one value column per chosen channel. It copies the selected rows to the
// clipboard and writes them to a CSV file; it does not follow new records
// until "更新" is pressed.

#include "ui/controls/CWndResize.h"
#include "ui/frame/CListCtrlExDataList.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CDataListHost;

constexpr UINT IDD_DATA_LIST = 621;
constexpr int IDC_DATA_LIST_DATE_TIME = 3190;
constexpr int IDC_DATA_LIST_ELAPSED = 3191;
constexpr int IDC_DATA_LIST_LIST = 3192;
constexpr int IDC_DATA_LIST_REFRESH = 3193;
constexpr int IDC_DATA_LIST_CSV = 3202;
constexpr int IDC_DATA_LIST_CHANNEL_NO = 4516;
constexpr int IDC_DATA_LIST_CHANNEL_NAME = 4517;
constexpr int IDC_DATA_LIST_TAG_NO = 4518;
constexpr UINT ID_DATA_LIST_COPY = 32852;
constexpr UINT ID_DATA_LIST_PASTE = 32853;

class CDataListDlg : public win::CDialog {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\DataListDlg";
    static constexpr int kValueColumnWidth = 60;

    // The viewer's records never grow, so it offers no "更新".
    struct ViewerForm { };

    explicit CDataListDlg(win::CWnd* parent = nullptr);
    explicit CDataListDlg(ViewerForm, win::CWnd* parent = nullptr);

    // Makes the modeless window for the channels (indices of the condition
    // set) with the records from selectionStart to selectionEnd selected.
    virtual BOOL Create(const std::vector<int>& channels, INT64 selectionStart, INT64 selectionEnd, win::CWnd* parent);
    virtual void RestoreLayout();
    virtual void SaveLayout();

    void FillList();
    // "更新": the newest records, the last one selected.
    void Refresh();
    void CopySelection();
    void WriteCsv();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    CListCtrlExDataList& GetList() { return m_list; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    INT64 ComputeTopRecord() const;
    int HeldRows() const;
    std::string ChannelHeading(int channel) const;
    std::string TagOf(int channel) const;
    void SelectOpeningRows();
    void ShowContextMenu(LPARAM point);
    // The texts of the columns from 1 of a selected row or of the headings.
    std::string JoinRow(int row, const char* separator) const;
    std::string HeadingLine() const;
    std::string TagLine() const;
    BOOL ChooseCsvFile(std::string& path);
    void CloseWindow();

    CListCtrlExDataList m_list;
    int m_timeType = 0;
    int m_columnType = 0;
    std::vector<int> m_channels;
    INT64 m_selectionStart = 0;
    INT64 m_selectionEnd = 0;
    int m_firstValueColumn = 0;
    INT64 m_topRecord = 0;
    CWndResize m_resize;
    bool m_viewerForm = false;
};
