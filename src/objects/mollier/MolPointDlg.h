#pragma once
// What the Mollier chart's two point dialogs share: their own copy of one
// point of a list, and the throttling check box, which turns the point's
// temperature controls off (a throttling point takes the enthalpy of the
// point before it instead).

#include "objects/mollier/MolRecords.h"
#include "win/dialogs/CDialog.h"

#include <vector>

constexpr int IDC_MOL_POINT_THROTTLING = 4354;
inline constexpr char kMolThrottlingLabel[] = "絞り膨張 （直前プロット点の ｴﾝﾀﾙﾋﾟｰ 参照）";

template <typename Point> class MolPointDlg : public win::CDialog {
public:
    virtual void GetRecord(Point& point) const;

protected:
    // The point at the index of the list; a new point for a negative index or one past the list.
    MolPointDlg(const win::DialogTemplate& dialogTemplate, int index, const std::vector<Point>& points,
        std::vector<int> temperatureIds, win::CWnd* parent);

    bool IsThrottlingChecked() const;
    // The temperature controls are enabled only while the throttling box is clear.
    void ApplyThrottlingRule();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    Point m_point;

private:
    std::vector<int> m_temperatureIds;
};

extern template class MolPointDlg<MolChannelInfo>;
extern template class MolPointDlg<MolBaseInfo>;
