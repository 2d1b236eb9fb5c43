/*
 * Keeps three things in step: the folder, the catalogue built from it and the list control that
 * shows the catalogue row by row. The virtual methods are the single steps of that work, called by
 * the message handlers in the private and protected parts. The chosen path and rows are plain
 * members, so they outlast the dialog window and can be read after it closes.
 */
#pragma once
// The data-file selection dialog: lists the data files of a folder from its
// catalogue, refreshed on a worker thread behind a wait notice, sortable by
// any column; the user may change the folder and pick several files.

#include "app/shared/CFileSelectCatalogue.h"
#include "app/shared/DataFileSelection.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CWndResize.h"
#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr UINT IDD_FILE_SELECT_SIMPLE = 734;
constexpr int IDC_FILE_SELECT_BROWSE = 2720;
constexpr int IDC_FILE_SELECT_LIST = 2721;
constexpr int IDC_FILE_SELECT_FOLDER = 2725;
// No control carries this id; it is a command the dialog posts to itself for the first filling of
// the list.
constexpr int IDC_FILE_SELECT_REFRESH = 2730;

class CFileSelectSimpleDlg : public win::CDialog {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\FileSelectV4SimpleDlg";

    explicit CFileSelectSimpleDlg(win::CWnd* parent = nullptr);

    virtual BOOL GetSelection(std::string& path, DataFileSelection& selection);
    virtual void UpdateFileList();
    virtual void SetupList();
    virtual void ShowFolderAndList();
    virtual int FillList();
    virtual void GetSelectedRows();
    virtual int FindEarliestRow();
    virtual void SortByColumn(int column);
    virtual BOOL ValidateSelection();
    virtual void LoadPlacement();
    virtual void SavePlacement();
    virtual void PumpMessages();
    virtual void EnableControls(BOOL enable);
    virtual BOOL HandleReturnKey(win::MSG* msg);
    virtual void ApplyTypedFolder();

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
    void OnBrowse();
    void ChangeFolder(const std::string& folder);

    CListCtrlEx m_list;
    win::CEdit m_folderEdit;
    // The folder in use, not the text being typed; the two may differ until Return or the browse
    // button applies a new one.
    std::string m_folder;
    CFileSelectCatalogue m_catalogue;
    // Row numbers in the catalogue's current order; a sort or rebuild makes them stale.
    std::vector<std::int32_t> m_selectedRows;
    // Written only when a selection passes validation.
    std::string m_chosenPath;
    CWndResize m_resize;
};
