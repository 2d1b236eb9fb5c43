#pragma once
// One operating point of a Mollier chart's channel set: a pressure channel
// and a temperature channel with their units, or a throttling point, which
// takes the enthalpy of the point before it and has no temperature. Typing
// in a channel box chooses the channel by its tag or title.

#include "objects/mollier/MolPointDlg.h"
#include "ui/frame/ChannelTypeAhead.h"
#include "win/controls/CComboBox.h"

#include <functional>
#include <string>
#include <vector>

constexpr UINT IDD_MOL_CHANNEL_POINT = 752;
constexpr int IDC_MOL_POINT_PRESSURE = 4350;
constexpr int IDC_MOL_POINT_TEMPERATURE = 4351;
constexpr int IDC_MOL_POINT_PRESSURE_UNIT = 4352;
constexpr int IDC_MOL_POINT_TEMPERATURE_UNIT = 4353;

class CMolObjChnSetDlg : public MolPointDlg<MolChannelInfo> {
public:
    CMolObjChnSetDlg(int index, const std::vector<MolChannelInfo>& points, win::CWnd* parent = nullptr);

    virtual void FillChannelCombo(win::CComboBox& combo);

    // The millisecond clock of the typed channel search.
    void SetTickSource(std::function<UINT64()> ticks) { m_typeAhead.SetTickSource(std::move(ticks)); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

private:
    void Warn(const std::string& text);

    win::CComboBox m_pressure;
    win::CComboBox m_temperature;
    win::CComboBox m_pressureUnit;
    win::CComboBox m_temperatureUnit;
    ChannelTypeAhead m_typeAhead;
};
