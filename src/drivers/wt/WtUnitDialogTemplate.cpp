#include "drivers/wt/WtUnitDialogTemplate.h"

#include "drivers/wt/CWtSeriesSetDlg.h"
#include "drivers/wt/WtUnitDialogRules.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <string>

namespace {

using win::Cell;
using win::ControlKind;
using win::DialogItem;

constexpr int kConnectionGroup = 29001;
constexpr int kConfigurationGroup = 29002;
constexpr int kChannelGroup = 29003;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kRatio = ES_RIGHT | ES_AUTOHSCROLL;

struct ElementRowLayout {
    WtElementRow Row;
    const char* Group;
    const char* Label;
};

const ElementRowLayout kElementRows[] = {
    { WtElementRow::ElementModel, "", "エレメント構成" },
    { WtElementRow::VoltageRange, "測定レンジ", "電圧レンジ" },
    { WtElementRow::CurrentRange, "", "電流レンジ" },
    { WtElementRow::ScalingSwitch, "スケーリング", "ON/OFF" },
    { WtElementRow::VtRatio, "", "VT比" },
    { WtElementRow::CtRatio, "", "CT比" },
    { WtElementRow::SfRatio, "", "電力係数" },
    { WtElementRow::LineFilter, "入力フィルタ", "ラインフィルタ" },
    { WtElementRow::FreqFilter, "", "周波数フィルタ" },
    { WtElementRow::VoltMode, "測定モード", "電圧モード" },
    { WtElementRow::CurrMode, "", "電流モード" },
    { WtElementRow::IntegCurrMode, "積算", "電流モード" },
};

DialogItem ElementControl(WtElementRow row, int element, int gridRow)
{
    const int id = CWtSeriesSetDlg::ElementControlId(row, element);
    const win::Placement place = Cell(gridRow, 2 + element);
    switch (row) {
    case WtElementRow::ScalingSwitch:
        return { id, ControlKind::CheckBox, "ON", place, 0, kConfigurationGroup };
    case WtElementRow::VtRatio:
    case WtElementRow::CtRatio:
    case WtElementRow::SfRatio:
        return { id, ControlKind::Edit, "", place, kRatio, kConfigurationGroup };
    default:
        return { id, ControlKind::ComboBox, "", place, kList, kConfigurationGroup };
    }
}

void AddTopRow(std::vector<DialogItem>& items)
{
    items.insert(items.end(),
        {
            { IDOK, ControlKind::PushButton, "閉じる", Cell(0, 0), BS_DEFPUSHBUTTON },
            { IDC_WT_SET_SEND, ControlKind::PushButton, "送信", Cell(0, 1) },
            { IDC_WT_SET_MOTOR, ControlKind::PushButton, "モータ設定", Cell(0, 2) },
            { IDC_WT_SET_HARMONICS, ControlKind::PushButton, "高調波設定", Cell(0, 3) },
            { IDC_WT_SET_DETACH, ControlKind::CheckBox, "測定器を一時的に切り離す", Cell(0, 4, 1, 2) },
            { IDC_WT_SET_LOGGER_ID_LABEL, ControlKind::Static, "計器ID", Cell(0, 6), 0, 0, true },
            { IDC_WT_SET_LOGGER_ID, ControlKind::Edit, "", Cell(0, 7), ES_AUTOHSCROLL, 0, true },
        });
}

void AddConnectionGroup(std::vector<DialogItem>& items)
{
    constexpr int g = kConnectionGroup;
    items.insert(items.end(),
        {
            { g, ControlKind::GroupBox, "接続設定", Cell(1, 0, 1, 8) },
            { IDC_WT_SET_USB, ControlKind::RadioButton, "USB", Cell(0, 0), WS_GROUP, g },
            { 0, ControlKind::Static, "番号", Cell(0, 1), 0, g },
            { IDC_WT_SET_USB_SERIAL, ControlKind::Edit, "", Cell(0, 2), ES_AUTOHSCROLL, g },
            { IDC_WT_SET_ETHERNET, ControlKind::RadioButton, "Ethernet", Cell(1, 0), 0, g },
            { 0, ControlKind::Static, "IPアドレス", Cell(1, 1), 0, g },
            { IDC_WT_SET_IP_ADDRESS, ControlKind::IpAddress, "", Cell(1, 2), 0, g },
            { IDC_WT_SET_ACCOUNT, ControlKind::PushButton, "ｱｶｳﾝﾄ設定", Cell(1, 3), 0, g },
            { IDC_WT_SET_GPIB, ControlKind::RadioButton, "GPIB", Cell(2, 0), 0, g },
            { 0, ControlKind::Static, "アドレス", Cell(2, 1), 0, g },
            { IDC_WT_SET_GPIB_ADDRESS, ControlKind::Edit, "", Cell(2, 2), ES_AUTOHSCROLL, g },
            { 0, ControlKind::Static, "ボードNo", Cell(2, 3), 0, g },
            { IDC_WT_SET_BOARD_NO, ControlKind::Edit, "", Cell(2, 4), ES_READONLY | ES_AUTOHSCROLL, g },
            { IDC_WT_SET_GPIB_NOTE, ControlKind::Static, "WT210 230の時IEEE488.2に設定", Cell(2, 5), 0, g },
            { IDC_WT_SET_RS232C, ControlKind::RadioButton, "RS-232C", Cell(3, 0), 0, g },
            { 0, ControlKind::Static, "ポート番号", Cell(3, 1), 0, g },
            { IDC_WT_SET_COM_PORT, ControlKind::Edit, "", Cell(3, 2), ES_AUTOHSCROLL, g },
            { IDC_WT_SET_PORT_SETTINGS, ControlKind::PushButton, "ポート設定", Cell(3, 3), 0, g },
        });
}

void AddUnitControls(std::vector<DialogItem>& items)
{
    constexpr int g = kConfigurationGroup;
    items.insert(items.end(),
        {
            { g, ControlKind::GroupBox, "構成", Cell(2, 0, 1, 8) },
            { 0, ControlKind::Static, "機種", Cell(0, 0), 0, g },
            { IDC_WT_SET_MODEL, ControlKind::ComboBox, "", Cell(0, 1), kList, g },
            { IDC_WT_SET_READ, ControlKind::PushButton, "設定の取得", Cell(0, 2), 0, g },
            { 0, ControlKind::Static, "搭載エレメント数", Cell(0, 3), 0, g },
            { IDC_WT_SET_ELEMENT_COUNT, ControlKind::ComboBox, "", Cell(0, 4), kList, g },
            { 0, ControlKind::Static, "クレストファクタ", Cell(0, 5), 0, g },
            { IDC_WT_SET_CREST_FACTOR, ControlKind::ComboBox, "", Cell(0, 6), kList, g },
            { 0, ControlKind::Static, "結線方式", Cell(1, 0), 0, g },
            { IDC_WT_SET_WIRING, ControlKind::ComboBox, "", Cell(1, 1, 1, 2), kList, g },
            { IDC_WT_SET_CLEAR_INTEGRATOR, ControlKind::CheckBox, "測定開始時に積算をクリアする", Cell(1, 3, 1, 2), 0,
                g },
            { IDC_WT_SET_START_INTEGRATOR, ControlKind::CheckBox, "測定開始時に積算をスタートさせる",
                Cell(1, 5, 1, 3), 0, g },
            { 0, ControlKind::Static, "計器データ更新周期", Cell(2, 0), 0, g },
            { IDC_WT_SET_UPDATE_RATE, ControlKind::ComboBox, "", Cell(2, 1), kList, g },
            { 0, ControlKind::Static, "測定周期", Cell(2, 3), 0, g },
            { IDC_WT_SET_INTERVAL, ControlKind::ComboBox, "", Cell(2, 4), kList, g },
        });
}

void AddElementGrid(std::vector<DialogItem>& items)
{
    constexpr int firstRow = 3;
    for (int element = 0; element < CWtSeriesSetDlg::kElements; ++element)
        items.push_back({ 0, ControlKind::Static, "Element" + std::to_string(element + 1),
            Cell(firstRow, 2 + element), 0, kConfigurationGroup });
    int gridRow = firstRow + 1;
    for (const ElementRowLayout& layout : kElementRows) {
        if (*layout.Group != '\0')
            items.push_back({ 0, ControlKind::Static, layout.Group, Cell(gridRow, 0), 0, kConfigurationGroup });
        items.push_back({ 0, ControlKind::Static, layout.Label, Cell(gridRow, 1), 0, kConfigurationGroup });
        for (int element = 0; element < CWtSeriesSetDlg::kElements; ++element)
            items.push_back(ElementControl(layout.Row, element, gridRow));
        ++gridRow;
    }
}

void AddChannelGroup(std::vector<DialogItem>& items)
{
    constexpr int g = kChannelGroup;
    items.insert(items.end(),
        {
            { g, ControlKind::GroupBox, "チャネル", Cell(3, 0, 1, 4) },
            { 0, ControlKind::Static, "Forms", Cell(0, 0), 0, g },
            { IDC_WT_SET_ITEM_COUNT, ControlKind::ComboBox, "", Cell(0, 1), CBS_DROPDOWN | WS_VSCROLL, g },
            { IDC_WT_SET_FUNCTION, ControlKind::PushButton, "Function設定", Cell(0, 2), 0, g },
        });
}

} // namespace

win::DialogTemplate WtUnitDialogTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_WT_SET;
    dialog.caption = "WT 設定";
    dialog.cx = 406;
    dialog.cy = 475;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    AddTopRow(dialog.items);
    AddConnectionGroup(dialog.items);
    AddUnitControls(dialog.items);
    AddElementGrid(dialog.items);
    AddChannelGroup(dialog.items);
    return dialog;
}
