#pragma once
// The settings of one WT power meter unit: how it is reached, the model and
// its elements, per element the ranges, scaling, filters and modes, the
// integrator switches, the items read per scan, the meter's update rate and
// the measuring interval. It edits a working copy of the driver; every way of
// closing validates and copies it back.

#include "win/dialogs/CDialog.h"
#include "win/painting/CFont.h"

#include <memory>
#include <string>
#include <vector>

class CWtSeries;
enum class WtElementRow;
struct WtUnitDialogRule;

namespace win {
class CComboBox;
}

constexpr UINT IDD_WT_SET = 721;
constexpr int IDC_WT_SET_SEND = 3678;
constexpr int IDC_WT_SET_MOTOR = 4050;
constexpr int IDC_WT_SET_HARMONICS = 4440;
constexpr int IDC_WT_SET_DETACH = 2826;
constexpr int IDC_WT_SET_LOGGER_ID_LABEL = 4511;
constexpr int IDC_WT_SET_LOGGER_ID = 4512;
constexpr int IDC_WT_SET_USB = 2960;
constexpr int IDC_WT_SET_ETHERNET = 2961;
constexpr int IDC_WT_SET_GPIB = 2962;
constexpr int IDC_WT_SET_RS232C = 3600;
constexpr int IDC_WT_SET_USB_SERIAL = 3601;
constexpr int IDC_WT_SET_IP_ADDRESS = 2901;
constexpr int IDC_WT_SET_ACCOUNT = 3602;
constexpr int IDC_WT_SET_GPIB_ADDRESS = 2966;
constexpr int IDC_WT_SET_BOARD_NO = 2970;
constexpr int IDC_WT_SET_GPIB_NOTE = 4483;
constexpr int IDC_WT_SET_COM_PORT = 3603;
constexpr int IDC_WT_SET_PORT_SETTINGS = 2965;
constexpr int IDC_WT_SET_MODEL = 3604;
constexpr int IDC_WT_SET_READ = 2821;
constexpr int IDC_WT_SET_ELEMENT_COUNT = 3605;
constexpr int IDC_WT_SET_CREST_FACTOR = 3606;
constexpr int IDC_WT_SET_WIRING = 3613;
constexpr int IDC_WT_SET_CLEAR_INTEGRATOR = 3674;
constexpr int IDC_WT_SET_START_INTEGRATOR = 3675;
constexpr int IDC_WT_SET_ITEM_COUNT = 3676;
constexpr int IDC_WT_SET_FUNCTION = 3677;
constexpr int IDC_WT_SET_UPDATE_RATE = 4529;
constexpr int IDC_WT_SET_INTERVAL = 2789;

class CWtSeriesSetDlg : public win::CDialog {
public:
    static constexpr int kElements = 6;

    CWtSeriesSetDlg(CWtSeries& driver, int index, win::CWnd* parent = nullptr);
    ~CWtSeriesSetDlg() override;

    // The control of a row for element 0 to 5.
    static int ElementControlId(WtElementRow row, int element);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    virtual void FillLists();
    virtual void ShowSettings();
    // FALSE only when validation was asked for and failed.
    virtual BOOL StoreSettings(bool validate);
    virtual void ShowConnection();
    virtual BOOL StoreConnection();

    void OnReceive();
    void OnSend();
    void OnFunctionSettings();
    void OnMotorSettings();
    void OnHarmonicsSettings();
    void OnPortSettings();
    void OnAccountSettings();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const WtUnitDialogRule& Rule() const;
    win::CComboBox& Combo(int id) const;
    win::CComboBox& ElementCombo(WtElementRow row, int element) const;
    std::string ElementText(WtElementRow row, int element) const;
    void FillCombo(int id, const std::vector<std::string>& texts);
    void FillFirst(int id, const std::vector<std::string>& texts);
    void SelectFirst(int id);
    std::string SelectedTextOf(int id) const;
    // The list's select-by-prefix rule.
    void SelectElementText(WtElementRow row, int element, const std::string& text);
    void FillElementCombo(WtElementRow row, int element);
    // The handler of a list's selection change; false for no list of the dialog.
    bool OnListChanged(int id);
    bool OnInterfaceClicked(int id);
    // The meter operations and sub-dialog buttons; false for another button.
    bool OnMeterButton(int id);
    // False, after the error message, when no model is chosen.
    bool CheckModelChosen();
    // The integration question answered, then the settings sent; the failure text, empty on success.
    std::string SendToMeter();

    void OnSelchangeModel();
    void OnSelchangeElementCount();
    void OnSelchangeCrestFactor();
    void StoreCrestFactor();
    void OnSelchangeWiring();
    void OnSelchangeElementModel(int element);
    void OnSelchangeVoltageRange(int element);
    void OnSelchangeCurrentRange(int element);
    void OnSelchangeLineFilter(int element);
    void OnSelchangeFreqFilter(int element);
    void OnSelchangeVoltMode(int element);
    void OnSelchangeCurrMode(int element);
    void OnSelchangeIntegCurrMode(int element);
    void SyncSingleMode(int element, const std::string& mode);
    void OnItemCountChanged();
    void RunElementHandler(WtElementRow row, int element);
    void ShowElement(int element);
    void FillAndSelect(WtElementRow row, int element, const std::string& stored);
    // Filled, the stored text selected and the list's handler run.
    void ShowElementList(WtElementRow row, int element, const std::string& stored);
    void StoreElement(int element);
    void EnableUnitButtons();

    void OnInterfaceUsb();
    void OnInterfaceEthernet();
    void OnInterfaceGpib();
    void OnInterfaceRs232();
    void EnableInterface(int commType);
    void Close();

    CWtSeries& m_driver;
    std::unique_ptr<CWtSeries> m_copy;
    int m_index;
    win::CFont m_listFont;
    int m_boardNo = 0;
    std::string m_loggerId;
    // A stored model the model list lacks, kept until the user picks one.
    std::string m_unlistedModel;
};
