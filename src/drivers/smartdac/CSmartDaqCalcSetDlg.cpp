#include "drivers/smartdac/CSmartDaqCalcSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacChannelGrid.h"
#include "win/controls/CGridCtrl.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum Column { kNumber, kMode, kFormula, kDecimals, kMin, kMax, kUnit, kColumns };
const char* const kTitles[kColumns] = { "番号", "動作", "演算式", "小数点", "下限値", "上限値", "単位" };
const int kWidths[kColumns] = { 40, 50, 370, 50, 60, 60, 60 };
const char* const kConstantTitles[] = { "番号", "定数値" };
const int kConstantWidths[] = { 40, 60 };
constexpr int kHighestDecimals = 4;

win::DialogTemplate CalcTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_SMARTDAQ_CALC_SET;
    dialog.caption = "演算設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { 0, win::ControlKind::Static, "K値", win::Cell(0, 0) },
        { 0, win::ControlKind::Static, "演算式", win::Cell(0, 1, 1, 4) },
        { IDC_SMARTDAQ_CONSTANT_GRID, win::ControlKind::Grid, "", win::Cell(1, 0) },
        { IDC_SMARTDAQ_MATH_GRID, win::ControlKind::Grid, "", win::Cell(1, 1, 1, 4) },
        { IDC_SMARTDAQ_CALC_SEND, win::ControlKind::PushButton, "設定送信", win::Cell(2, 1) },
        { IDC_SMARTDAQ_CALC_RECEIVE, win::ControlKind::PushButton, "設定受信", win::Cell(2, 2) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(2, 3), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(2, 4) },
    };
    return dialog;
}

int Channels(const MathChannelTable& table)
{
    return std::clamp(table.ChNum, 0, MathChannelTable::kEntries);
}

} // namespace

CSmartDaqCalcSetDlg::CSmartDaqCalcSetDlg(CSmartDaq& driver, win::CWnd* parent)
    : CUnitTableDlg(CalcTemplate(), parent)
    , m_driver(driver)
    , m_table(std::make_unique<MathChannelTable>())
{
}

CSmartDaqCalcSetDlg::~CSmartDaqCalcSetDlg() = default;

win::CGridCtrl& CSmartDaqCalcSetDlg::Grid(int id)
{
    return *static_cast<win::CGridCtrl*>(GetDlgItem(id));
}

void CSmartDaqCalcSetDlg::FillConstants()
{
    win::CGridCtrl& grid = Grid(IDC_SMARTDAQ_CONSTANT_GRID);
    SmartDacChannelGrid::SetUp(grid, MathChannelTable::kConstants + 1, kConstantTitles, kConstantWidths, 2);
    for (int n = 0; n < MathChannelTable::kConstants; ++n) {
        grid.SetItemText(n + 1, 0, FormatText("K%03d", n + 1));
        grid.SetItemFormat(n + 1, 0, DT_CENTER);
        grid.SetItemText(n + 1, 1, m_table->Constants[n]);
        grid.SetItemFormat(n + 1, 1, DT_RIGHT);
    }
}

void CSmartDaqCalcSetDlg::FillChannels()
{
    win::CGridCtrl& grid = Grid(IDC_SMARTDAQ_MATH_GRID);
    const int channels = Channels(*m_table);
    SmartDacChannelGrid::SetUp(grid, channels + 1, kTitles, kWidths, kColumns);
    for (int e = 0; e < channels; ++e) {
        const MathChannelEntry& entry = m_table->Entries[e];
        const int row = e + 1;
        grid.SetItemText(row, kNumber, FormatText("A%03d", row));
        grid.SetItemText(row, kMode, entry.Mode != 0 ? "On" : "Off");
        grid.SetItemChoices(row, kMode, { "Off", "On" });
        grid.SetItemText(row, kFormula, entry.Formula);
        grid.SetItemText(row, kDecimals, FormatText("%d", entry.Flp));
        grid.SetItemChoices(row, kDecimals, { "0", "1", "2", "3", "4" });
        grid.SetItemText(row, kMin, SmartDacChannelGrid::LimitText(entry.Min, entry.Flp));
        grid.SetItemText(row, kMax, SmartDacChannelGrid::LimitText(entry.Max, entry.Flp));
        grid.SetItemText(row, kUnit, entry.Unit);
        grid.SetItemFormat(row, kMode, DT_CENTER);
        grid.SetItemFormat(row, kFormula, DT_LEFT);
        grid.SetItemFormat(row, kDecimals, DT_CENTER);
        grid.SetItemFormat(row, kMin, DT_RIGHT);
        grid.SetItemFormat(row, kMax, DT_RIGHT);
        grid.SetItemFormat(row, kUnit, DT_LEFT);
    }
}

void CSmartDaqCalcSetDlg::ReadGrids()
{
    win::CGridCtrl& constants = Grid(IDC_SMARTDAQ_CONSTANT_GRID);
    for (int n = 0; n < MathChannelTable::kConstants; ++n)
        m_table->Constants[n] = constants.GetItemText(n + 1, 1);
    win::CGridCtrl& grid = Grid(IDC_SMARTDAQ_MATH_GRID);
    const int channels = std::min(Channels(*m_table), grid.GetRowCount() - 1);
    for (int e = 0; e < channels; ++e) {
        MathChannelEntry& entry = m_table->Entries[e];
        const int row = e + 1;
        entry.Mode = grid.GetItemText(row, kMode) == "On" ? 1 : 0;
        entry.Formula = grid.GetItemText(row, kFormula);
        entry.Flp = std::atoi(grid.GetItemText(row, kDecimals).c_str());
        entry.Min = std::atof(grid.GetItemText(row, kMin).c_str());
        entry.Max = std::atof(grid.GetItemText(row, kMax).c_str());
        entry.Unit = grid.GetItemText(row, kUnit);
    }
}

void CSmartDaqCalcSetDlg::ShowTable()
{
    m_driver.GetMathTable(*m_table);
    FillConstants();
    FillChannels();
}

void CSmartDaqCalcSetDlg::StoreTable()
{
    ReadGrids();
    m_driver.SetMathTable(*m_table);
}

bool CSmartDaqCalcSetDlg::SendTable()
{
    return m_driver.SendMathSettings();
}

bool CSmartDaqCalcSetDlg::ReceiveTable()
{
    return m_driver.ReadMathSettings();
}

BOOL CSmartDaqCalcSetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* info = reinterpret_cast<const win::NM_GRIDVIEW*>(lParam);
    if (info != nullptr && info->hdr.idFrom == IDC_SMARTDAQ_MATH_GRID && info->hdr.code == win::GVN_ENDLABELEDIT) {
        SmartDacChannelGrid::EndEdit(Grid(IDC_SMARTDAQ_MATH_GRID), info->iRow, info->iColumn,
            { kMode, kDecimals, kMin, kMax, kHighestDecimals });
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
