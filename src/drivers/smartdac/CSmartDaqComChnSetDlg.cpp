#include "drivers/smartdac/CSmartDaqComChnSetDlg.h"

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

enum ComChnSetDlgColumn { kComNumber, kComMode, kComDecimals, kComMin, kComMax, kComUnit, kComColumns };
const char* const kComChnSetDlgTitles[kComColumns] = { "番号", "動作", "小数点", "下限値", "上限値", "単位" };
const int kComChnSetDlgWidths[kComColumns] = { 40, 50, 50, 70, 70, 70 };
constexpr int kComChnSetDlgHighestDecimals = 5;
constexpr int kHeaderHeight = 24;

win::DialogTemplate ComTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_SMARTDAQ_COM_CHANNELS;
    dialog.caption = "通信チャネル設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { IDC_SMARTDAQ_COM_GRID, win::ControlKind::Grid, "", win::Cell(0, 0, 1, 4) },
        { IDC_SMARTDAQ_COM_SEND, win::ControlKind::PushButton, "設定送信", win::Cell(1, 0) },
        { IDC_SMARTDAQ_COM_RECEIVE, win::ControlKind::PushButton, "設定受信", win::Cell(1, 1) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(1, 2), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(1, 3) },
    };
    return dialog;
}

int ComChnSetDlgChannels(const ComChannelTable& table)
{
    return std::clamp(table.ChNum, 0, ComChannelTable::kEntries);
}

} // namespace

CSmartDaqComChnSetDlg::CSmartDaqComChnSetDlg(CSmartDaq& driver, win::CWnd* parent)
    : CUnitTableDlg(ComTemplate(), parent)
    , m_driver(driver)
    , m_table(std::make_unique<ComChannelTable>())
{
}

CSmartDaqComChnSetDlg::~CSmartDaqComChnSetDlg() = default;

win::CGridCtrl& CSmartDaqComChnSetDlg::Grid()
{
    return *static_cast<win::CGridCtrl*>(GetDlgItem(IDC_SMARTDAQ_COM_GRID));
}

void CSmartDaqComChnSetDlg::FillGrid()
{
    win::CGridCtrl& grid = Grid();
    const int channels = ComChnSetDlgChannels(*m_table);
    SmartDacChannelGrid::SetUp(grid, channels + 1, kComChnSetDlgTitles, kComChnSetDlgWidths, kComColumns);
    grid.SetRowHeight(0, kHeaderHeight);
    for (int e = 0; e < channels; ++e) {
        const ComChannelEntry& entry = m_table->Entries[e];
        const int row = e + 1;
        grid.SetItemText(row, kComNumber, FormatText("C%03d", row));
        grid.SetItemText(row, kComMode, entry.Mode != 0 ? "On" : "Off");
        grid.SetItemChoices(row, kComMode, { "Off", "On" });
        grid.SetItemText(row, kComDecimals, FormatText("%d", entry.Flp));
        grid.SetItemChoices(row, kComDecimals, { "0", "1", "2", "3", "4", "5" });
        grid.SetItemText(row, kComMin, SmartDacChannelGrid::LimitText(entry.Min, entry.Flp));
        grid.SetItemText(row, kComMax, SmartDacChannelGrid::LimitText(entry.Max, entry.Flp));
        grid.SetItemText(row, kComUnit, entry.Unit);
        for (int column : { kComNumber, kComMode, kComDecimals })
            grid.SetItemFormat(row, column, DT_CENTER);
        grid.SetItemFormat(row, kComMin, DT_RIGHT);
        grid.SetItemFormat(row, kComMax, DT_RIGHT);
        grid.SetItemFormat(row, kComUnit, DT_LEFT);
    }
}

void CSmartDaqComChnSetDlg::ReadGrid()
{
    win::CGridCtrl& grid = Grid();
    const int channels = std::min(ComChnSetDlgChannels(*m_table), grid.GetRowCount() - 1);
    for (int e = 0; e < channels; ++e) {
        ComChannelEntry& entry = m_table->Entries[e];
        const int row = e + 1;
        entry.Mode = grid.GetItemText(row, kComMode) == "On" ? 1 : 0;
        entry.Flp = std::atoi(grid.GetItemText(row, kComDecimals).c_str());
        entry.Min = std::atof(grid.GetItemText(row, kComMin).c_str());
        entry.Max = std::atof(grid.GetItemText(row, kComMax).c_str());
        entry.Unit = grid.GetItemText(row, kComUnit);
    }
}

void CSmartDaqComChnSetDlg::ShowTable()
{
    m_driver.GetComTable(*m_table);
    FillGrid();
}

void CSmartDaqComChnSetDlg::StoreTable()
{
    ReadGrid();
    m_driver.SetComTable(*m_table);
}

bool CSmartDaqComChnSetDlg::SendTable()
{
    return m_driver.SendComSettings();
}

bool CSmartDaqComChnSetDlg::ReceiveTable()
{
    return m_driver.ReadComSettings();
}

BOOL CSmartDaqComChnSetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* info = reinterpret_cast<const win::NM_GRIDVIEW*>(lParam);
    if (info != nullptr && info->hdr.idFrom == IDC_SMARTDAQ_COM_GRID && info->hdr.code == win::GVN_ENDLABELEDIT) {
        SmartDacChannelGrid::EndEdit(Grid(), info->iRow, info->iColumn,
            { kComMode, kComDecimals, kComMin, kComMax, kComChnSetDlgHighestDecimals });
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
