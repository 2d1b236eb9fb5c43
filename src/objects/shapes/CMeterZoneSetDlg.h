#pragma once
// The three coloured zones of a meter: each with its switch, start and end
// values, width in percent of the dial and colour. A zone switched off keeps
// its values, greyed. The meter's setting dialog hands in its record, which
// is written only on OK.

#include "objects/shapes/MeterZoneValues.h"
#include "ui/controls/HColorButton.h"
#include "win/dialogs/CDialog.h"

constexpr UINT IDD_METER_ZONE_SET = 617;
// Zone n (0 to 2) at the first id + n.
constexpr int IDC_METER_ZONE_COLOR_FIRST = 2600;
constexpr int IDC_METER_ZONE_END_FIRST = 2603;
constexpr int IDC_METER_ZONE_START_FIRST = 2606;
constexpr int IDC_METER_ZONE_SWITCH_FIRST = 2609;
constexpr int IDC_METER_ZONE_WIDTH_FIRST = 2612;

class CMeterZoneSetDlg : public win::CDialog {
public:
    static constexpr int kZones = 3;
    static constexpr UINT kMaxWidth = 100;

    CMeterZoneSetDlg(MeterZoneValues& zones, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Zone {
        int on = 0;
        UINT width = 0;
        double start = 0.0;
        double end = 0.0;
    };

    void ApplyZoneRule(int zone);
    void CopyIn();
    void CopyOut();

    MeterZoneValues& m_values;
    Zone m_zones[kZones];
    HColorButton m_colours[kZones];
};
