#include "drivers/darwin/DarwinSetDlgTemplate.h"

#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinSetDlg.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr int kLineGroup = 29001;
constexpr int kMainGroup = 29009;
constexpr int kGroupWidth = 255;
constexpr int kGroupHeight = 80;
// The Ethernet port's row pushes everything below the line group down by one row.
constexpr int kRow = 18;
constexpr int kMainTop = 128 + kRow;
constexpr int kSubTop = 214 + kRow;
constexpr int kSubColumn = 270;
constexpr int kButtonWidth = 32;
constexpr int kButtonStep = 34;

// A unit's group at its place: the module buttons from slot 5 at the left to
// slot 0 beside the picture.
void AddUnit(std::vector<win::DialogItem>& items, int unit, int groupId, const std::string& label, int x, int y)
{
    items.push_back({ groupId, ControlKind::GroupBox, label, Units(x, y, kGroupWidth, kGroupHeight) });
    for (int slot = 0; slot < CDarwinSetDlg::kSlotsPerUnit; ++slot) {
        const int id = IDC_DARWIN_SET_MODULE_FIRST + unit * CDarwinSetDlg::kSlotsPerUnit + slot;
        items.push_back(
            { id, ControlKind::PushButton, "", Units(x + 7 + (5 - slot) * kButtonStep, y + 12, kButtonWidth, 62) });
    }
    items.push_back({ IDC_DARWIN_SET_PICTURE_FIRST + unit, ControlKind::OwnerDrawButton, "",
        Units(x + 7 + 6 * kButtonStep, y + 12, 36, 62), WS_DISABLED });
}

void AddLine(std::vector<win::DialogItem>& items)
{
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    const std::vector<win::DialogItem> line = {
        { kLineGroup, ControlKind::GroupBox, "通信", Units(7, 4, 250, 70 + kRow) },
        { IDC_DARWIN_SET_ETHERNET, ControlKind::RadioButton, "Ethernet", Units(14, 16, 50, 10), WS_GROUP },
        { 0, ControlKind::Static, "IPアドレス", Units(66, 17, 40, 8) },
        { IDC_DARWIN_SET_IP_ADDRESS, ControlKind::IpAddress, "", Units(108, 15, 80, 13) },
        { IDC_DARWIN_SET_UNIT_ADDRESS, ControlKind::PushButton, "機器アドレス設定", Units(192, 14, 60, 14) },
        { 0, ControlKind::Static, "ポートNo.", Units(66, 17 + kRow, 40, 8) },
        { IDC_DARWIN_SET_TCP_PORT, ControlKind::Edit, "", Units(108, 15 + kRow, 40, 13), ES_AUTOHSCROLL },
        { IDC_DARWIN_SET_RS232C, ControlKind::RadioButton, "RS-232C", Units(14, 34 + kRow, 50, 10) },
        { 0, ControlKind::Static, "ポート番号", Units(66, 35 + kRow, 40, 8) },
        { IDC_DARWIN_SET_COM_PORT, ControlKind::ComboBox, "", Units(108, 33 + kRow, 50, 120), kList },
        { IDC_DARWIN_SET_PORT_SETTINGS, ControlKind::PushButton, "ポート設定", Units(192, 32 + kRow, 60, 14) },
        { IDC_DARWIN_SET_GPIB, ControlKind::RadioButton, "GPIB", Units(14, 52 + kRow, 50, 10) },
        { 0, ControlKind::Static, "アドレス", Units(66, 53 + kRow, 40, 8) },
        { IDC_DARWIN_SET_GPIB_ADDRESS, ControlKind::Edit, "", Units(108, 51 + kRow, 30, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "ボードNo.", Units(146, 53 + kRow, 40, 8) },
        { IDC_DARWIN_SET_GPIB_BOARD, ControlKind::Edit, "", Units(192, 51 + kRow, 30, 13), ES_AUTOHSCROLL },
    };
    items.insert(items.end(), line.begin(), line.end());
}

void AddSettingsAndActions(std::vector<win::DialogItem>& items)
{
    const std::vector<win::DialogItem> rest = {
        { IDC_DARWIN_SET_DETACH, ControlKind::CheckBox, "この測定器を一時的に切り離す", Units(7, 80 + kRow, 136, 10) },
        { IDC_DARWIN_SET_EXPANDABLE, ControlKind::CheckBox, "拡張タイプ", Units(150, 80 + kRow, 60, 10) },
        { 0, ControlKind::Static, "サンプリング周期", Units(7, 97 + kRow, 60, 8) },
        { IDC_DARWIN_SET_INTERVAL, ControlKind::ComboBox, "", Units(70, 95 + kRow, 50, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDC_DARWIN_SET_CALC, ControlKind::CheckBox, "演算機能", Units(130, 96 + kRow, 50, 10) },
        { IDC_DARWIN_SET_CALC_SET, ControlKind::PushButton, "設定", Units(184, 94 + kRow, 40, 14) },
        { IDC_DARWIN_SET_ID_LABEL, ControlKind::Static, "計器ID", Units(7, 113 + kRow, 30, 8), 0, 0, true },
        { IDC_DARWIN_SET_LOGGER_ID, ControlKind::Edit, "", Units(40, 111 + kRow, 60, 13), ES_AUTOHSCROLL, 0, true },
        { IDC_DARWIN_SET_READ_CONFIG, ControlKind::PushButton, "構成の取得", Units(262, 7, 56, 14) },
        { IDC_DARWIN_SET_RECONSTRUCT, ControlKind::PushButton, "再構築", Units(262, 25, 56, 14) },
        { IDC_DARWIN_SET_INITIALISE, ControlKind::PushButton, "初期化", Units(262, 43, 56, 14) },
        { IDC_DARWIN_SET_SYSTEM, ControlKind::PushButton, "システム設定", Units(262, 61, 56, 14) },
        { IDC_DARWIN_SET_STRAIN, ControlKind::PushButton, "歪み初期化", Units(262, 79, 56, 14), 0, 0, true },
        { IDC_DARWIN_SET_DT500, ControlKind::PushButton, "DT500設定", Units(262, 97, 56, 14), 0, 0, true },
        { IDOK, ControlKind::PushButton, "閉じる", Units(266, 194 + kRow, 52, 14), BS_DEFPUSHBUTTON },
    };
    items.insert(items.end(), rest.begin(), rest.end());
}

} // namespace

win::DialogTemplate DarwinSetDlgTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DARWIN_SET;
    dialog.caption = "DARWIN設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = kSubColumn + kGroupWidth + 7;
    dialog.cy = kSubTop + 3 * (kGroupHeight + 6) + 7;
    AddLine(dialog.items);
    AddSettingsAndActions(dialog.items);
    AddUnit(dialog.items, 0, kMainGroup, "構成(メイン)", 7, kMainTop);
    for (int unit = 1; unit <= CDarwinSetDlg::kSubUnits; ++unit) {
        const int column = (unit - 1) / 3;
        const int row = (unit - 1) % 3;
        AddUnit(dialog.items, unit, IDC_DARWIN_SET_UNIT_GROUP + unit, FormatText("構成(%d)", unit),
            column == 0 ? 7 : kSubColumn, kSubTop + row * (kGroupHeight + 6));
    }
    return dialog;
}
