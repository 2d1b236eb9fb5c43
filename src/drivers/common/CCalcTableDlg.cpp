/*
 * Edits a unit's math constants and math channels in two lists that work on one table in memory.
 * ShowTable has the driver family fill m_table and writes it to the lists; StoreTable reads the
 * lists back over the same m_table and hands it to the family, so a show has to come before a
 * store. In between, a WM_LISTEDIT_VALIDATE message has a typed cell corrected in the list itself,
 * while m_table keeps its old values until the next store.
 */
#include "drivers/common/CCalcTableDlg.h"

#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/CalcChannelRows.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

using win::ControlKind;
using win::Units;

constexpr int kCentred = 2;
// Column kind and alignment share one integer, so a single argument makes a column both read-only
// and centred.
constexpr int kReadOnlyCentred = CListCtrlEdit::kReadOnlyColumn | kCentred;
constexpr int kChoiceCentred = CListCtrlEdit::kChoiceColumn | kCentred;
constexpr int kChoice = CListCtrlEdit::kChoiceColumn;
constexpr int kHeadingWidth = 0;
constexpr int kListFontHeight = 14;
constexpr DWORD kListStyle = LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
constexpr int kConstantListWidth = 90;

// A "+" anywhere passes; any other character but digits, points and minus signs does not.
bool IsConstantText(const std::string& text)
{
    // Only the characters are checked, not their order: "1-2" passes, while "1e3" fails on the
    // "e". An empty text passes as well, because all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
    });
}

// A leading number other than zero, or the word ON in any case, counts as on: "1", "2" and "on"
// do, while "0", "Off" and "abc" do not.
bool IsOnText(const std::string& text)
{
    std::string upper = text;
    // The character goes in as unsigned char because toupper is undefined for a negative value,
    // which a byte of Japanese text can be.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return std::atoi(text.c_str()) != 0 || upper == "ON";
}

// "0.00" is not unset, so a lower limit that CheckMode filled in counts as entered the next time.
bool IsUnsetLimit(const std::string& text)
{
    return text.empty() || text == "0";
}

} // namespace

win::DialogTemplate CCalcTableDlg::CalcTemplate(UINT id, int width, int height, const char* fontName)
{
    const int listTop = 19;
    // The 28 units below the lists hold a gap of 7, the buttons of 14 and a margin of 7. At a
    // height of 200 the lists end at 19 + 153 = 172 and the buttons start at 179.
    const int listHeight = height - listTop - 28;
    const int buttonTop = height - 21;
    const int formulaLeft = 7 + kConstantListWidth + 7;
    win::DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = "演算設定";
    dialog.fontName = fontName;
    dialog.pointSize = 9;
    dialog.cx = width;
    dialog.cy = height;
    dialog.items = {
        { 0, ControlKind::Static, "演算定数", Units(7, 7, 60, 8) },
        { 0, ControlKind::Static, "演算式", Units(formulaLeft, 7, 60, 8) },
        { IDC_CALC_CONSTANT_LIST, ControlKind::ListCtrl, "", Units(7, listTop, kConstantListWidth, listHeight),
            kListStyle },
        { IDC_CALC_FORMULA_LIST, ControlKind::ListCtrl, "",
            Units(formulaLeft, listTop, width - formulaLeft - 7, listHeight), kListStyle },
        { IDC_CALC_SEND, ControlKind::PushButton, "設定送信", Units(7, buttonTop, 60, 14) },
        { IDC_CALC_RECEIVE, ControlKind::PushButton, "設定受信", Units(74, buttonTop, 60, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(width - 124, buttonTop, 55, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(width - 62, buttonTop, 55, 14) },
    };
    return dialog;
}

// The row count is limited to the table's channels because FillLists and ReadLists index the
// table's arrays with each row unchecked.
CCalcTableDlg::CCalcTableDlg(const win::DialogTemplate& dialogTemplate, int rows, int formulaWidth, win::CWnd* parent)
    : CUnitTableDlg(dialogTemplate, parent)
    , m_rows(std::clamp(rows, 0, CalcChannelTable::kChannels))
    , m_formulaWidth(formulaWidth)
{
}

void CCalcTableDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_CALC_CONSTANT_LIST, m_constants);
    win::DDX_Control(pDX, IDC_CALC_FORMULA_LIST, m_formulas);
}

void CCalcTableDlg::PrepareControls()
{
    LOGFONT font = DefaultFixedPitchFont(kListFontHeight, FW_NORMAL);
    win::SetFaceName(font, DriverListFontFace());
    m_constants.SetListFont(font);
    m_formulas.SetListFont(font);

    // The enum value given here is the one that cell reads, cell writes and CheckCell use later,
    // so the enums and these calls have to change together.
    m_constants.AddColumn("番号", kHeadingWidth, kConstantNumber, -1, kReadOnlyCentred);
    m_constants.AddColumn("定数値", kHeadingWidth, kConstantValue, -1, 0);

    m_formulas.AddColumn("番号", kHeadingWidth, kFormulaNumber, -1, kReadOnlyCentred);
    m_formulas.AddColumn("動作", kHeadingWidth, kMode, -1, kChoiceCentred);
    m_formulas.AddColumn("演算式", m_formulaWidth, kFormula, -1, 0);
    m_formulas.AddColumn("小数点", kHeadingWidth, kDecimals, -1, kChoice);
    m_formulas.AddColumn("下限値", kHeadingWidth, kMin, -1, 0);
    m_formulas.AddColumn("上限値", kHeadingWidth, kMax, -1, 0);
    m_formulas.AddColumn("  単位  ", kHeadingWidth, kUnit, -1, 0);
    m_formulas.SetComboItems(kMode, { "Off", "On" });
    // CheckMode writes "2" into this column, so that text has to stay among the choices.
    m_formulas.SetComboItems(kDecimals, { "0", "1", "2", "3", "4" });

    for (CListCtrlEdit* list : { &m_constants, &m_formulas }) {
        list->CreateCellEditors();
        list->EnableContextMenu();
    }
}

void CCalcTableDlg::ShowTable()
{
    GetDriverTable(m_table);
    FillLists();
}

void CCalcTableDlg::StoreTable()
{
    // The lists are read over the table fetched by ShowTable, so the family gets back a complete
    // table even when it shows fewer rows than the table has.
    ReadLists();
    SetDriverTable(m_table);
}

void CCalcTableDlg::FillLists()
{
    m_constants.DeleteAllItems();
    m_formulas.DeleteAllItems();
    for (int row = 0; row < m_rows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        m_constants.SetCellText(row, kConstantNumber, FormatText("K%02d", row + 1));
        m_constants.SetCellText(row, kConstantValue, m_table.Constants[index]);
        ShowCalcChannelRow(m_formulas, row, m_table.Records[index]);
    }
}

// Rows past the lists keep what the table held.
void CCalcTableDlg::ReadLists()
{
    for (int row = 0; row < m_rows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        m_table.Constants[index] = m_constants.GetItemText(row, kConstantValue);
        m_table.Records[index] = ReadCalcChannelRow(m_formulas, row);
    }
}

// The edit stands after the correction: the lists are always answered 0.
LRESULT CCalcTableDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LISTEDIT_VALIDATE)
        return CUnitTableDlg::WindowProc(message, wParam, lParam);
    // The message carries the list's window handle in wParam, the row in the low word of lParam
    // and the column in the high word.
    CheckCell(reinterpret_cast<win::HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

void CCalcTableDlg::CheckCell(win::HWND list, int row, int column)
{
    // Any edit in the constant list rechecks the value cell of its row; in the formula list only
    // the mode column is checked.
    if (list == m_constants.GetSafeHwnd())
        CheckConstant(row);
    else if (list == m_formulas.GetSafeHwnd() && column == kMode)
        CheckMode(row);
}

void CCalcTableDlg::CheckConstant(int row)
{
    if (!IsConstantText(m_constants.GetItemText(row, kConstantValue)))
        m_constants.SetCellText(row, kConstantValue, "");
}

// A new channel that is switched on gets a span the unit accepts.
void CCalcTableDlg::CheckMode(int row)
{
    const std::string text = m_formulas.GetItemText(row, kMode);
    if (text.empty())
        return;
    const bool on = IsOnText(text);
    m_formulas.SetCellText(row, kMode, on ? "On" : "Off");
    // Both limits must be unset before the defaults go in. With "0" and "50" the row keeps its
    // span, since only the lower one counts as unset.
    if (!on || !IsUnsetLimit(m_formulas.GetItemText(row, kMin)) || !IsUnsetLimit(m_formulas.GetItemText(row, kMax)))
        return;
    // The limits are written with two decimals to agree with the decimals cell set here.
    m_formulas.SetCellText(row, kDecimals, "2");
    m_formulas.SetCellText(row, kMin, "0.00");
    m_formulas.SetCellText(row, kMax, "100.00");
}
