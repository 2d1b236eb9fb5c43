#pragma once
// The word-writing panel's settings dialog: its 20 register rows in an
// editable list, the font and the colour of the row names. It edits the
// object itself and changes it only on OK.

#include "objects/shapes/WordWriteEntry.h"
#include "ui/controls/CListCtrlEdit.h"
#include "win/dialogs/CDialog.h"

#include <vector>

class CWordWriteObject;

constexpr UINT IDD_WORD_WRITE_SET = 705;
constexpr int IDC_WORD_WRITE_LIST = 3544;
constexpr int IDC_WORD_WRITE_FONT = 2226;
constexpr int IDC_WORD_WRITE_FONT_FACE = 2224;
constexpr int IDC_WORD_WRITE_FONT_SIZE = 2225;
constexpr int IDC_WORD_WRITE_ALIGNMENT_LABEL = 2222;
constexpr int IDC_WORD_WRITE_ALIGNMENT = 2223;
constexpr int IDC_WORD_WRITE_LOGGER_LABEL = 3543;
constexpr int IDC_WORD_WRITE_LOGGER = 3541;

class CWordWriteObjectSetDlg : public win::CDialog {
public:
    enum Column { kNumber, kName, kDevice, kType, kInMin, kInMax, kOutMin, kOutMax, kValue };

    explicit CWordWriteObjectSetDlg(CWordWriteObject& object, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    CListCtrlEdit& List() { return m_list; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void AddColumns();
    void FillRows();
    void ShowRow(int row, const WordWriteEntry& entry);
    void ShowFont();
    void ChooseFont();
    // Rewrites the cell the user has just edited into its stored form.
    void TidyCell(int row, int column);
    std::vector<WordWriteEntry> ReadRows() const;
    // The first row with a name and a device whose limits cannot be mapped is reported; false then.
    bool CheckLimits(const std::vector<WordWriteEntry>& rows);

    CWordWriteObject& m_object;
    CListCtrlEdit m_list;
    LOGFONT m_font;
    COLORREF m_textColour;
};
