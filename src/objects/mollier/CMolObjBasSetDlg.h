#pragma once
// One point of the Mollier chart's reference cycle: a pressure and a
// temperature, or a throttling point, whose temperature is not used. The
// values are taken as typed, without a range test.

#include "objects/mollier/MolPointDlg.h"

#include <vector>

constexpr UINT IDD_MOL_BASE_POINT = 756;
constexpr int IDC_MOL_BASE_PRESSURE = 4355;
constexpr int IDC_MOL_BASE_TEMPERATURE = 4359;

class CMolObjBasSetDlg : public MolPointDlg<MolBaseInfo> {
public:
    CMolObjBasSetDlg(int index, const std::vector<MolBaseInfo>& points, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
};
