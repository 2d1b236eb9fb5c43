/*
 * Edits a private copy of one list point, so the list changes only when the caller takes the
 * result through GetRecord. The throttling box drives the temperature controls: a click reaches
 * OnCommand, which applies the rule again. A box set by code sends no click and needs its own call
 * of ApplyThrottlingRule.
 */
#include "objects/mollier/MolPointDlg.h"

#include "objects/shapes/ShapeDialogs.h"
#include "win/kernel/CommandMessages.h"

template <typename Point>
MolPointDlg<Point>::MolPointDlg(const win::DialogTemplate& dialogTemplate, int index, const std::vector<Point>& points,
    std::vector<int> temperatureIds, win::CWnd* parent)
    : CDialog(dialogTemplate, parent)
    , m_point(index >= 0 && static_cast<std::size_t>(index) < points.size() ? points[static_cast<std::size_t>(index)]
                                                                            : Point())
    , m_temperatureIds(std::move(temperatureIds))
{
}

template <typename Point> void MolPointDlg<Point>::GetRecord(Point& point) const
{
    point = m_point;
}

template <typename Point> bool MolPointDlg<Point>::IsThrottlingChecked() const
{
    return IsDlgButtonChecked(IDC_MOL_POINT_THROTTLING) != 0;
}

template <typename Point> void MolPointDlg<Point>::ApplyThrottlingRule()
{
    const bool throttling = IsThrottlingChecked();
    for (const int id : m_temperatureIds)
        shape_dialogs::EnableControl(*this, id, !throttling);
}

template <typename Point> BOOL MolPointDlg<Point>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_MOL_POINT_THROTTLING && HIWORD(wParam) == BN_CLICKED) {
        ApplyThrottlingRule();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The template's bodies are in this source file, so another point type needs its instantiation
// here and its extern declaration in the header.
template class MolPointDlg<MolChannelInfo>;
template class MolPointDlg<MolBaseInfo>;
