// The sub-dialogs of the trend settings dialog: the scale and line dialog for
// the selected rows with what the other entries take from it, and the detail
// dialog. Both edit the working copy.

#include "objects/trend/CTrendV4SetDlg.h"

#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"
#include "objects/trend/CTrendV4DetailSetDlg.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/CTrendV4YScaleSetDlg.h"
#include "objects/trend/TrendConditionAccess.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

#include <cmath>
#include <new>

namespace {

// Absolute tolerance for the range limits, which are doubles: 100.0 and 100.00000000001 count as
// the same, 100.0 and 100.001 do not.
constexpr double kSameLimit = 1e-10;

// The limits match within kSameLimit, while positions, column and step must be exactly equal.
// ScaleNone is not compared, since it is the value ShareScaleNone copies.
bool SameScale(const CTrendV4ScaleInfo& a, const CTrendV4ScaleInfo& b)
{
    return std::fabs(a.YScaleMax - b.YScaleMax) < kSameLimit && std::fabs(a.YScaleMin - b.YScaleMin) < kSameLimit
        && a.YPosMax == b.YPosMax && a.YPosMin == b.YPosMin && a.ScalePosition == b.ScalePosition
        && a.ScaleWidth == b.ScaleWidth;
}

std::string UnitOf(int channel)
{
    // Without a current condition each unit is an empty string, so the unit test in ShareScaleNone
    // then separates no entries.
    const CConditionInfoAll* condition = trend_condition::CurrentCondition();
    return condition != nullptr ? condition->GetDispUnit(channel) : std::string();
}

} // namespace

void CTrendV4SetDlg::EditScales()
{
    if (!UpdateData(TRUE))
        return;
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // The first selected row is the model: the dialog edits it alone and the other rows take their
    // values from it.
    const int model = rows.front();
    CTrendV4ScaleInfo& entry = m_work->ScaleInfos[static_cast<std::size_t>(model)];
    // The dialog receives the entry itself and writes it on OK, so ScaleInfos must not be resized
    // while it is open.
    CTrendV4YScaleSetDlg dialog(entry.ChIdx, &entry, rows.size() > 1, m_yScaleType, false, this);
    if (dialog.DoModal() == IDOK)
        CopyModelScale(model, rows);
    if (entry.GridToAll)
        ShareModelGrid(model);
    ShareScaleNone(model);
    FillShownList();
}

// Range, position, column, visibility and ticks go to the other rows. Grid, line patterns and
// colours stay each row's own, matching the controls the dialog locks for several rows.
void CTrendV4SetDlg::CopyModelScale(int model, const std::vector<int>& rows)
{
    const CTrendV4ScaleInfo& source = m_work->ScaleInfos[static_cast<std::size_t>(model)];
    for (const int row : rows) {
        if (row == model)
            continue;
        CTrendV4ScaleInfo& entry = m_work->ScaleInfos[static_cast<std::size_t>(row)];
        entry.YScaleMax = source.YScaleMax;
        entry.YScaleMin = source.YScaleMin;
        entry.YPosMax = source.YPosMax;
        entry.YPosMin = source.YPosMin;
        entry.ScalePosition = source.ScalePosition;
        entry.ScaleNone = source.ScaleNone;
        entry.ScaleAutoDiv = source.ScaleAutoDiv;
        entry.ScaleWidth = source.ScaleWidth;
    }
}

void CTrendV4SetDlg::ShareModelGrid(int model)
{
    const CTrendV4ScaleInfo source = m_work->ScaleInfos[static_cast<std::size_t>(model)];
    for (CTrendV4ScaleInfo& entry : m_work->ScaleInfos) {
        entry.GlidFlag = source.GlidFlag;
        entry.GlidColor = source.GlidColor;
    }
}

// Entries drawn on the model's scale column show or hide it together.
void CTrendV4SetDlg::ShareScaleNone(int model)
{
    const CTrendV4ScaleInfo source = m_work->ScaleInfos[static_cast<std::size_t>(model)];
    const std::string unit = UnitOf(source.ChIdx);
    for (std::size_t i = 0; i < m_work->ScaleInfos.size(); ++i) {
        CTrendV4ScaleInfo& entry = m_work->ScaleInfos[i];
        if (static_cast<int>(i) == model)
            continue;
        // Scale type 0 shares with all entries. Otherwise scale and unit must agree, so two 0 to
        // 100 entries in V and mV stay apart unless m_ignoreUnit is set.
        const bool shared = m_yScaleType == 0
            || (SameScale(entry, source)
                && (m_ignoreUnit != 0 || win::CompareMultibyteNoCase(UnitOf(entry.ChIdx), unit) == 0));
        if (shared)
            entry.ScaleNone = source.ScaleNone;
    }
}

void CTrendV4SetDlg::EditDetails()
{
    if (!UpdateData(TRUE))
        return;
    // Running out of memory while the dialog is built or shown ends in a log entry, and the
    // settings dialog stays usable.
    try {
        CTrendV4DetailSetDlg dialog(m_work.get(), m_yScaleType, this);
        dialog.DoModal();
    } catch (const std::bad_alloc&) {
        WriteLog("トレンドグラフの詳細設定の画面を作成できません\n");
    }
}
