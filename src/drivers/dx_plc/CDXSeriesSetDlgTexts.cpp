// Filling the controls from the working copy's setting texts and storing
// them back, as the dialog's opening, model change, receive and every store
// do.

#include "drivers/dx_plc/CDXSeriesSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/DXSeriesDialogTexts.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"

#include <algorithm>
#include <vector>

namespace {

using namespace DXSeriesDialogTexts;

constexpr int kDefaultIntervalMs = 1000;
static_assert(std::size(kDxAlarmCombos) == kAlarmFields);

} // namespace

void CDXSeriesSetDlg::FillIntervals()
{
    win::CComboBox& combo = Combo(IDC_DX_SET_INTERVAL);
    combo.ResetContent();
    for (const DXSeriesModels::ScanInterval& interval : DXSeriesModels::ScanIntervals(m_copy->GetTargetLogger()))
        combo.SetItemData(combo.AddString(interval.Text), static_cast<DWORD_PTR>(interval.Milliseconds));
    SettingTexts texts;
    m_copy->GetSettingTexts(texts);
    SelectText(IDC_DX_SET_INTERVAL, texts.XVSetData);
}

void CDXSeriesSetDlg::ShowAddress()
{
    ShowAddressText(*static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_DX_SET_IP_ADDRESS)), m_copy->GetConnectionText());
}

void CDXSeriesSetDlg::FillFromTexts()
{
    m_copy->GetSettingTexts(m_texts);
    FillChannels();
    FillAlarms();
    SelectText(IDC_DX_SET_INTEGRATION, m_texts.XISetData);
    SelectText(IDC_DX_SET_INTERVAL, m_texts.XVSetData);
    SetDlgItemText(IDC_DX_SET_MEASURE_HYSTERESIS, m_texts.WHMeSetData);
    SetDlgItemText(IDC_DX_SET_MATH_HYSTERESIS, m_texts.WHCaSetData);
}

void CDXSeriesSetDlg::FillChannels()
{
    m_channels.DeleteAllItems();
    const int rows = std::clamp(m_copy->GetChannelMax(), 0, SettingTexts::kChannels);
    for (int row = 0; row < rows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        const ChannelCells cells = CellsOf(m_texts.XBSetData[index], m_texts.XJSetData[index]);
        m_channels.SetCellText(row, kChannelNumber, FormatText("%02d", row + 1));
        m_channels.SetCellText(row, kBurnout, cells.Burnout);
        m_channels.SetCellText(row, kJunction, cells.Junction);
        m_channels.SetCellText(row, kJunctionValue, cells.Value);
    }
}

// A larger recorder reports seven fields, the first seven of the dialog's eight.
void CDXSeriesSetDlg::FillAlarms()
{
    std::vector<std::string> fields;
    SplitFields(m_texts.XASetData, ",", fields);
    const bool usable = (fields.size() == kAlarmFields || fields.size() == kAlarmFields - 1) && !fields.front().empty();
    for (std::size_t k = 0; k < std::size(kDxAlarmCombos); ++k)
        SelectText(kDxAlarmCombos[k], usable && k < fields.size() ? ShownAlarmField(fields[k]) : std::string());
}

void CDXSeriesSetDlg::StoreControls()
{
    UpdateData(TRUE);
    m_copy->SetIPAddress(AddressTextOf(*static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_DX_SET_IP_ADDRESS))));
    StoreAlarms();
    m_texts.XISetData = SelectedText(IDC_DX_SET_INTEGRATION);
    m_texts.XVSetData = SelectedText(IDC_DX_SET_INTERVAL);
    const int interval = Combo(IDC_DX_SET_INTERVAL).GetCurSel();
    m_copy->SetModuleIntervals(
        interval < 0 ? kDefaultIntervalMs : static_cast<int>(Combo(IDC_DX_SET_INTERVAL).GetItemData(interval)));
    m_texts.WHMeSetData = GetDlgItemText(IDC_DX_SET_MEASURE_HYSTERESIS);
    m_texts.WHCaSetData = GetDlgItemText(IDC_DX_SET_MATH_HYSTERESIS);
    StoreChannels();
    const int model = Combo(IDC_DX_SET_MODEL).GetCurSel();
    if (model >= 0)
        m_copy->SetTargetLogger(model);
    m_copy->SetEnabled(IsDlgButtonChecked(IDC_DX_SET_DETACH) != BST_CHECKED);
    m_copy->SetSettingTexts(m_texts);
    m_copy->SetCalcEnable(m_calcEnable != 0);
    m_copy->SetUserName(m_userName);
    m_copy->SetUserID(m_userId);
    m_copy->SetPassword(m_password);
    m_driver.CopySettings(*m_copy);
}

void CDXSeriesSetDlg::StoreAlarms()
{
    AlarmFields shown;
    for (std::size_t k = 0; k < shown.size(); ++k)
        shown[k]
            = kDxAlarmCombos[k] == IDC_DX_SET_AND ? GetDlgItemText(IDC_DX_SET_AND) : SelectedText(kDxAlarmCombos[k]);
    m_texts.XASetData = AlarmSettingText(shown);
}

void CDXSeriesSetDlg::StoreChannels()
{
    const int rows = std::min(m_channels.GetItemCount(), SettingTexts::kChannels);
    for (int row = 0; row < rows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        const ChannelCells cells { m_channels.GetItemText(row, kBurnout), m_channels.GetItemText(row, kJunction),
            m_channels.GetItemText(row, kJunctionValue) };
        m_texts.XBSetData[index] = BurnoutText(row + 1, cells);
        m_texts.XJSetData[index] = JunctionText(row + 1, cells);
    }
}
