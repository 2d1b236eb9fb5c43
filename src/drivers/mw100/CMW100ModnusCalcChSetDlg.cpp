/*
 * Edits a unit's calculation channels together with the channel range that Modbus data are
 * assigned to. OnInitDialog copies both settings from the driver's context, the list and the combo
 * boxes work on these copies, and only OnOK writes them back, so leaving the dialog another way
 * changes nothing in the driver. Combo box selections are stored as plain indexes, which makes the
 * order of the entries part of the stored format.
 */
#include "drivers/mw100/CMW100ModnusCalcChSetDlg.h"

#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/CalcChannelRows.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100ModbusAssignment.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>

namespace {

using win::ControlKind;
using win::Units;

constexpr int kChannels = CMw100MathSettings::kChannels;
constexpr DWORD kModnusCalcChSetDlgList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kModnusCalcChSetDlgReport = LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
constexpr int kModnusCalcChSetDlgCentred = 2;
constexpr int kModnusCalcChSetDlgHeadingWidth = 0;
constexpr int kModnusCalcChSetDlgFormulaWidth = 240;
constexpr int kModnusCalcChSetDlgListFontHeight = 14;

win::DialogTemplate CalcChannelTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MW100_MODBUS_CALC;
    dialog.caption = "Modbus演算チャネル割当て設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 480;
    dialog.cy = 300;
    dialog.items = {
        { IDC_MODBUS_CALC_LIST, ControlKind::ListCtrl, "", Units(7, 7, 370, 286), kModnusCalcChSetDlgReport },
        { 0, ControlKind::Static, "Modbus割り当て\n先頭チャネル", Units(385, 7, 88, 18) },
        { IDC_MODBUS_CALC_TOP, ControlKind::ComboBox, "", Units(385, 27, 60, 120), kModnusCalcChSetDlgList },
        { 0, ControlKind::Static, "MW100サーバー\n先頭チャネル", Units(385, 47, 88, 18), 0, 0, true },
        { IDC_MODBUS_CALC_FIRST, ControlKind::ComboBox, "", Units(385, 67, 60, 120), kModnusCalcChSetDlgList, 0, true },
        { 0, ControlKind::Static, "MW100サーバー\n最終チャネル", Units(385, 87, 88, 18), 0, 0, true },
        { IDC_MODBUS_CALC_LAST, ControlKind::ComboBox, "", Units(385, 107, 60, 120), kModnusCalcChSetDlgList, 0, true },
        { IDC_MODBUS_CALC_ASSIGN, ControlKind::PushButton, "自動割当て", Units(385, 240, 88, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(385, 260, 88, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(385, 279, 88, 14) },
    };
    return dialog;
}

} // namespace

CMW100ModnusCalcChSetDlg::CMW100ModnusCalcChSetDlg(CMw100& driver, CAllLogger* devices, win::CWnd* parent)
    : CDialog(CalcChannelTemplate(), parent)
    , m_driver(driver)
    , m_devices(devices)
{
}

void CMW100ModnusCalcChSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MODBUS_CALC_LIST, m_list);
}

BOOL CMW100ModnusCalcChSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_modbus = m_driver.Context().ModbusSettings;
    m_math = m_driver.Context().MathSettings;
    // The combo boxes have to be filled before the Select calls below, since an index can only be
    // selected once its entry exists.
    PrepareList();
    FillCombos();
    FillList();
    Select(IDC_MODBUS_CALC_TOP, m_modbus.TopCalcChannel);
    Select(IDC_MODBUS_CALC_FIRST, m_modbus.AssignFirstChannel);
    Select(IDC_MODBUS_CALC_LAST, m_modbus.AssignLastChannel);
    if (m_devices == nullptr)
        GetDlgItem(IDC_MODBUS_CALC_ASSIGN)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CMW100ModnusCalcChSetDlg::PrepareList()
{
    LOGFONT font = DefaultFixedPitchFont(kModnusCalcChSetDlgListFontHeight, FW_NORMAL);
    win::SetFaceName(font, DriverListFontFace());
    m_list.SetListFont(font);
    m_list.AddColumn("番号", kModnusCalcChSetDlgHeadingWidth, kNumber, -1,
        CListCtrlEdit::kReadOnlyColumn | kModnusCalcChSetDlgCentred);
    m_list.AddColumn(
        "動作", kModnusCalcChSetDlgHeadingWidth, kMode, -1, CListCtrlEdit::kChoiceColumn | kModnusCalcChSetDlgCentred);
    m_list.AddColumn("  演算式  ", kModnusCalcChSetDlgFormulaWidth, kFormula, -1, 0);
    m_list.AddColumn("小数点", kModnusCalcChSetDlgHeadingWidth, kDecimals, -1, CListCtrlEdit::kChoiceColumn);
    m_list.AddColumn("下限値 ", kModnusCalcChSetDlgHeadingWidth, kMin, -1, 0);
    m_list.AddColumn("上限値 ", kModnusCalcChSetDlgHeadingWidth, kMax, -1, 0);
    m_list.AddColumn("単位", kModnusCalcChSetDlgHeadingWidth, kUnit, -1, 0);
    m_list.SetComboItems(kMode, { "Off", "On" });
    m_list.SetComboItems(kDecimals, { "0", "1", "2", "3", "4" });
    m_list.CreateCellEditors();
    m_list.EnableContextMenu();
}

// The two assignment lists begin with a blank entry: no channel assigned.
void CMW100ModnusCalcChSetDlg::FillCombos()
{
    for (int id : { IDC_MODBUS_CALC_TOP, IDC_MODBUS_CALC_FIRST, IDC_MODBUS_CALC_LAST }) {
        auto& box = *static_cast<win::CComboBox*>(GetDlgItem(id));
        box.ResetContent();
        // The blank shifts the numbering. For the top channel, index 0 is A001; in the two
        // assignment boxes index 0 is the blank and index 1 is A001, so there the index equals the
        // channel number.
        if (id != IDC_MODBUS_CALC_TOP)
            box.AddString("  ");
        for (int channel = 1; channel <= kChannels; ++channel)
            box.AddString(FormatText("A%03d", channel));
    }
}

void CMW100ModnusCalcChSetDlg::FillList()
{
    m_list.DeleteAllItems();
    for (int row = 0; row < kChannels; ++row) {
        ShowCalcChannelRow(m_list, row, m_math.Channels[static_cast<std::size_t>(row)]);
    }
}

// Replaces every channel record in m_math with what the list shows, so m_math must be shown again
// with FillList after it is changed elsewhere.
void CMW100ModnusCalcChSetDlg::TakeList()
{
    for (int row = 0; row < kChannels; ++row) {
        const CalcChannelRecord shown = ReadCalcChannelRow(m_list, row);
        // Off rows are stored empty.
        m_math.Channels[static_cast<std::size_t>(row)]
            = shown.Mode != 0 ? shown : CalcChannelRecord { 0, std::string(), 0, 0.0, 0.0, std::string() };
    }
}

void CMW100ModnusCalcChSetDlg::OnOK()
{
    TakeList();
    // A box without a selection reports -1. Raised to 0 it means A001 for the top channel and the
    // blank entry for the other two.
    m_modbus.TopCalcChannel = std::max(Selected(IDC_MODBUS_CALC_TOP), 0);
    m_modbus.AssignFirstChannel = std::max(Selected(IDC_MODBUS_CALC_FIRST), 0);
    m_modbus.AssignLastChannel = std::max(Selected(IDC_MODBUS_CALC_LAST), 0);
    // Both settings must be stored before the dialog returns IDOK, because CMW100ModbusSetDlg then
    // reloads its working copy from this context.
    m_driver.Context().ModbusSettings = m_modbus;
    m_driver.SetMathSettings(m_math);
    EndDialog(IDOK);
}

BOOL CMW100ModnusCalcChSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_MODBUS_CALC_ASSIGN) {
        AssignAutomatically();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The list's edits are taken first, so the channels before the start keep them.
void CMW100ModnusCalcChSetDlg::AssignAutomatically()
{
    if (m_devices == nullptr)
        return;
    TakeList();
    // Counted from zero: with A201 chosen as the top channel, start is 200.
    const int start = std::max(Selected(IDC_MODBUS_CALC_TOP), 0);
    const int next = Mw100ModbusAssignment::AssignCalcChannels(m_math, start, *m_devices);
    // The blank entry makes up for the zero-based start: 200 + 1 selects A201. The returned value
    // goes in without an addition, so 210 selects A210, the channel at index 209.
    Select(IDC_MODBUS_CALC_FIRST, start + 1);
    Select(IDC_MODBUS_CALC_LAST, next);
    // The list must show the new channels before OK is pressed, because OnOK reads every row again
    // and would otherwise put the old ones back.
    FillList();
}

void CMW100ModnusCalcChSetDlg::Select(int id, int index)
{
    static_cast<win::CComboBox*>(GetDlgItem(id))->SetCurSel(index);
}

// Gives -1 when nothing is selected; the callers raise that to 0 before they use it.
int CMW100ModnusCalcChSetDlg::Selected(int id) const
{
    return static_cast<const win::CComboBox*>(GetDlgItem(id))->GetCurSel();
}
