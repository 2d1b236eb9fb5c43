#pragma once
// The operating points of one of the Mollier chart's channel sets, with the
// set's correction of gauge pressures by the atmospheric pressure (a value
// typed in or a measured channel) and the marks of its plot points. It works
// on copies; OK replaces the set the dialog was given.

#include "objects/mollier/MolChartSettings.h"
#include "objects/mollier/MolPointListDlg.h"
#include "win/controls/CComboBox.h"

#include <string>
#include <vector>

constexpr UINT IDD_MOL_CHANNEL_LIST = 751;
constexpr int IDC_MOL_ATMO_ADD = 4306;
constexpr int IDC_MOL_ATMO_MANUAL = 4307;
constexpr int IDC_MOL_ATMO_VALUE = 4308;
constexpr int IDC_MOL_ATMO_VALUE_UNIT = 4309;
constexpr int IDC_MOL_ATMO_MEASURED = 4310;
constexpr int IDC_MOL_ATMO_CHANNEL = 4311;
constexpr int IDC_MOL_ATMO_CHANNEL_UNIT = 4312;
constexpr int IDC_MOL_PLOT_MARK = 4313;
constexpr int IDC_MOL_PLOT_NUMBER = 4314;

class CMolObjChnListDlg : public MolPointListDlg<MolChannelInfo> {
public:
    CMolObjChnListDlg(MolChannelSet& set, win::CWnd* parent = nullptr);

    virtual void InitList();
    virtual void LoadControls();
    // The controls into the copies; FALSE at the first refusal, told.
    virtual BOOL StoreControls();
    // The channel's label, its title and its tag; a sequence number without a channel names the channel of 0.
    virtual std::string GetChannelText(int sequenceNo);
    virtual void FillChannelCombo(win::CComboBox& combo);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    std::vector<MolChannelInfo>& Points() override { return m_copy.ChnInfs; }
    std::vector<std::string> PointCells(const MolChannelInfo& point) override;
    bool EditPoint(int index, MolChannelInfo& point) override;

private:
    BOOL Refuse(const std::string& text, int focusId);

    MolChannelSet& m_set;
    MolChannelSet m_copy;
    int m_mode = 0;
    win::CComboBox m_valueUnit;
    win::CComboBox m_channel;
    win::CComboBox m_channelUnit;
};
