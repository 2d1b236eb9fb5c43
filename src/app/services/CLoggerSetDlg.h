#pragma once
// The measurement-condition dialog of a list of up to 100 instruments of the
// registered device types, with buttons to add, set up and delete them.

#include "acquisition/engine/DEVICE_TYPE_INFO.h"
#include "app/services/CLoggerDlg.h"
#include "ui/controls/CCustomXpButton.h"
#include "win/controls/CListBox.h"

#include <vector>

constexpr UINT IDD_LOGGER_SET = 630;

class CLoggerSetDlg : public CLoggerDlg {
public:
    // One add button per device type: every family of the instrument build.
    static constexpr int kAddButtons = 9;
    static constexpr int kFirstIdsButtons = 6;
    static constexpr int kOldSmartDaqKind = 17;
    static constexpr int kSmartDaqKind = 18;
    static constexpr int kUtSeriesKind = 15;
    static constexpr int kChannelButtonFontHeight = 14;
    static constexpr COLORREF kChannelButtonText = 0xFF0000;

    explicit CLoggerSetDlg(const std::string& name, win::CWnd* parent = nullptr);

    // The control id of the add button of a device-type row: the first six
    // keep their ids, the further ones follow the dialog's last field.
    static int AddButtonId(int row);

    virtual void RefreshInstrumentList(int selection);
    virtual BOOL ApplyInputs();
    virtual BOOL CheckInputs();
    virtual void AddInstrument(int row);
    virtual void DeleteInstrument();
    virtual void EditInstrument();
    virtual void EditChannels();
    virtual void EditInstrumentOnDoubleClick();
    virtual void EditMessages();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    const std::vector<DEVICE_TYPE_INFO>& DeviceTypes() const { return m_deviceTypes; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowAddButtons();
    void ShowTotal();
    void SetUpChannelButton();

    std::vector<DEVICE_TYPE_INFO> m_deviceTypes;
    win::CListBox m_instruments;
    CCustomXpButton m_channelButton;
};
