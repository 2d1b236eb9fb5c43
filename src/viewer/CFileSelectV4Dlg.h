#pragma once
// The viewer's data-file selection: the data files of a folder from its
// catalogue, one or several chosen, a time range between the earliest start
// and the latest end of the chosen files, and optionally a subset of the
// channels of the earliest-starting one. The window's size and the column
// widths persist.

#include "app/shared/CFileSelectCatalogue.h"
#include "app/shared/DataFileSelection.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CWndResize.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CEdit.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr UINT IDD_FILE_SELECT_V4 = 688;
constexpr int IDC_FILE_SELECT_V4_CHANNEL_LIST = 2010;
constexpr int IDC_FILE_SELECT_V4_BROWSE = 2720;
constexpr int IDC_FILE_SELECT_V4_LIST = 2721;
constexpr int IDC_FILE_SELECT_V4_INFO_UPDATE = 2722;
constexpr int IDC_FILE_SELECT_V4_CHANNEL_LABEL = 2723;
constexpr int IDC_FILE_SELECT_V4_RESTRICT = 2724;
constexpr int IDC_FILE_SELECT_V4_FOLDER = 2725;
constexpr int IDC_FILE_SELECT_V4_RANGE_LABEL = 2726;
constexpr int IDC_FILE_SELECT_V4_RANGE_DASH = 2727;
constexpr int IDC_FILE_SELECT_V4_START = 2728;
constexpr int IDC_FILE_SELECT_V4_END = 2729;
constexpr int IDC_FILE_SELECT_V4_REFRESH = 2730;

class CFileSelectV4Dlg : public win::CDialog {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\FileSelectV4Dlg";

    explicit CFileSelectV4Dlg(win::CWnd* parent = nullptr);

    // The earliest-starting chosen file goes to path; the record gets the
    // range, the folder, the chosen files in start order (only when several)
    // and the chosen channels.
    virtual BOOL GetSelection(std::string& path, DataFileSelection& selection);
    // With every control disabled, until the worker has listed the folder.
    virtual void BuildCatalogue();
    virtual void InitControls();
    virtual void ShowFileList();
    virtual int FillList();
    // With restrict, selects the given channels that the list holds and drops
    // the others from channels; no channels selects all of them.
    virtual void SelectChannels(BOOL restrict, std::vector<int>& channels);
    virtual void UpdateRange();
    virtual int GetSelectedRows(std::vector<std::int32_t>& rows);
    // FALSE without a selection.
    virtual BOOL GetRangeRows(int& earliest, int& latest);
    virtual void SortByColumn(int column);
    virtual int FindChannelItem(int channel);
    virtual BOOL GetSelectedChannels(std::vector<int>& channels);
    // Warns of the first fault of the choice and focuses its control.
    virtual BOOL CheckSelection();
    virtual void RestoreLayout();
    virtual void SaveLayout();
    virtual void PumpMessages();
    virtual void EnableControls(BOOL enable);
    virtual BOOL OnKeyMessage(win::MSG* msg);
    // FALSE, with the current folder shown again, when the typed one does not exist.
    virtual BOOL ApplyFolderText();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

    const std::string& GetFolder() const { return m_folder; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL IsRestricted() const;
    void OnRefreshList();
    void OnBrowse();
    void ChangeFolder(const std::string& folder);
    void OnFileInfoUpdate();
    void OnColumnClick(int column);
    void OnRestrictClicked();
    void LoadChannelList(int row);
    void EmptyChannelList();
    void SelectFirstRow();
    BOOL Refuse(win::CWnd& focus, const std::string& text);
    BOOL RefuseBrokenFile(const std::string& path);
    INT64 PickerTime(const win::CDateTimeCtrl& picker) const;

    CListCtrlEx m_list;
    win::CListBox m_channelList;
    win::CEdit m_folderEdit;
    win::CDateTimeCtrl m_startPicker;
    win::CDateTimeCtrl m_endPicker;
    std::string m_folder;
    CFileSelectCatalogue m_catalogue;
    std::vector<std::int32_t> m_selectedRows;
    std::vector<int> m_channels;
    INT64 m_startTime = 0;
    INT64 m_endTime = 0;
    std::string m_chosenPath;
    int m_anchorRow = -1;
    CWndResize m_resize;
};
