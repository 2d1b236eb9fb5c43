#pragma once
// The set-point panel's settings dialog: the 20 rows with their names and
// initial values, the font and colour of the labels, their background colour
// and their alignment. It edits the object itself and changes it only on OK.

#include "ui/controls/CListCtrlEdit.h"
#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

class CUTSPSetObject;

constexpr UINT IDD_UTSP_SET = 759;
constexpr int IDC_UTSP_LIST = 3544;
constexpr int IDC_UTSP_FONT = 2226;
constexpr int IDC_UTSP_FONT_FACE = 2224;
constexpr int IDC_UTSP_FONT_SIZE = 2225;
constexpr int IDC_UTSP_ALIGNMENT = 2223;
constexpr int IDC_UTSP_BACK_COLOR = 2221;

class CUTSPSetObjectSetDlg : public win::CDialog {
public:
    enum Column { kNumber, kName, kValue };

    explicit CUTSPSetObjectSetDlg(CUTSPSetObject& object, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    CListCtrlEdit& List() { return m_list; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillRows();
    void ShowFont();
    void ChooseFont();

    CUTSPSetObject& m_object;
    CListCtrlEdit m_list;
    win::CComboBox m_alignment;
    HColorButton m_backColour;
    LOGFONT m_font;
    COLORREF m_textColour;
};
