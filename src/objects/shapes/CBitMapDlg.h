#pragma once
// The picture object's settings: the picture file, the resize mode, the
// transparent colour and the list of display conditions, all on a working
// copy of the object that OK assigns back. A picture chosen outside the data
// folder is copied into its "Clip" folder on OK.

#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/HColorButton.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <vector>

class CBitMapObject;
struct BitmapLevelInfo;

constexpr UINT IDD_BITMAP_SET = 605;
constexpr int IDC_BITMAP_SET_ADD = 2003;
constexpr int IDC_BITMAP_SET_DELETE = 2004;
constexpr int IDC_BITMAP_SET_FILE = 2057;
constexpr int IDC_BITMAP_SET_UP = 2152;
constexpr int IDC_BITMAP_SET_DOWN = 2153;
constexpr int IDC_BITMAP_SET_CHANGE = 2214;
constexpr int IDC_BITMAP_SET_TRANSPARENT = 2229;
constexpr int IDC_BITMAP_SET_LIST = 2440;
constexpr int IDC_BITMAP_SET_TRANS_COLOR = 2591;
constexpr int IDC_BITMAP_SET_STRETCH = 2660;
constexpr int IDC_BITMAP_SET_KEEP_ASPECT = 2661;
constexpr int IDC_BITMAP_SET_PICTURE_SIZE = 2662;
constexpr int IDC_BITMAP_SET_CONDITIONS = 2663;
constexpr int IDC_BITMAP_SET_GROUP = 2664;
constexpr int IDC_BITMAP_SET_BROWSE = 2720;

class CBitMapDlg : public win::CDialog {
public:
    static constexpr std::size_t kMaxRows = 16;

    // Throws std::bad_alloc when the factory makes no picture object for the type name.
    explicit CBitMapDlg(CBitMapObject& picture, win::CWnd* parent = nullptr);
    ~CBitMapDlg() override;

    CBitMapObject& WorkingCopy() { return *m_copy; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void AddColumns();
    void HideConditions();
    void FillList();
    void SetRow(const BitmapLevelInfo& row, int index);
    void EnableConditions();
    bool OnButton(int id);
    void Browse();
    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void RefillSelecting(const std::vector<int>& rows, int shown);
    bool EditRow(BitmapLevelInfo& row);
    std::vector<int> SelectedRows() const;
    bool TakeFile();
    void Fail(const std::string& text);

    CBitMapObject& m_picture;
    std::unique_ptr<CBitMapObject> m_copy;
    CListCtrlEx m_list;
    HColorButton m_transColour;
    int m_resizeMode = 0;
    int m_transEnable = 0;
    int m_dispFlag = 0;
    std::string m_file;
};
