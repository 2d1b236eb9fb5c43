#pragma once
// The math constants and math channels of a unit as two editable lists, the
// checks of a typed cell, and the send, receive and OK flow of a unit table.
// A driver family gives the row count, the template and its four table
// operations.

#include "drivers/common/CUnitTableDlg.h"
#include "drivers/common/CalcChannelTable.h"
#include "ui/controls/CListCtrlEdit.h"

#include <string>

constexpr int IDC_CALC_CONSTANT_LIST = 3970;
constexpr int IDC_CALC_FORMULA_LIST = 3971;
constexpr int IDC_CALC_SEND = CUnitTableDlg::kSendButton;
constexpr int IDC_CALC_RECEIVE = CUnitTableDlg::kReceiveButton;

class CCalcTableDlg : public CUnitTableDlg {
public:
    enum ConstantColumn { kConstantNumber, kConstantValue };
    enum FormulaColumn { kFormulaNumber, kMode, kFormula, kDecimals, kMin, kMax, kUnit };

    void DoDataExchange(win::CDataExchange* pDX) override;

    CListCtrlEdit& ConstantList() { return m_constants; }
    CListCtrlEdit& FormulaList() { return m_formulas; }
    const CalcChannelTable& Table() const { return m_table; }

protected:
    // The template's caption is "演算設定"; its width follows the formula column.
    static win::DialogTemplate CalcTemplate(UINT id, int width, int height, const char* fontName = "ＭＳ Ｐゴシック");

    CCalcTableDlg(const win::DialogTemplate& dialogTemplate, int rows, int formulaWidth, win::CWnd* parent);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PrepareControls() override;
    void ShowTable() override;
    void StoreTable() override;

    virtual void GetDriverTable(CalcChannelTable& table) = 0;
    virtual void SetDriverTable(const CalcChannelTable& table) = 0;

private:
    void FillLists();
    void ReadLists();
    void CheckCell(win::HWND list, int row, int column);
    void CheckConstant(int row);
    void CheckMode(int row);

    int m_rows;
    int m_formulaWidth;
    CalcChannelTable m_table;
    CListCtrlEdit m_constants;
    CListCtrlEdit m_formulas;
};
