#pragma once
// The points of the Mollier chart's reference cycle: pressure and
// temperature pairs, or throttling points that take the enthalpy of the point
// before them. The dialog edits its own working copy of the chart it is
// given; OK assigns the copy to that chart.

#include "objects/mollier/MolPointListDlg.h"

#include <memory>
#include <string>
#include <vector>

class CMolObj;

constexpr UINT IDD_MOL_BASE_LIST = 753;

class CMolObjBasListDlg : public MolPointListDlg<MolBaseInfo> {
public:
    // Throws std::bad_alloc when the factory makes no chart for the type name.
    CMolObjBasListDlg(CMolObj& chart, win::CWnd* parent = nullptr);
    ~CMolObjBasListDlg() override;

    virtual void InitList();
    virtual void LoadList();
    // FALSE, told, when the list cannot be taken.
    virtual BOOL CheckList();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    std::vector<MolBaseInfo>& Points() override;
    std::vector<std::string> PointCells(const MolBaseInfo& point) override;
    bool EditPoint(int index, MolBaseInfo& point) override;

private:
    CMolObj& m_chart;
    std::unique_ptr<CMolObj> m_copy;
};
