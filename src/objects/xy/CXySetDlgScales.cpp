// The sub-dialogs of the XY graph settings dialog: the channel scale dialog
// for the selected rows with what the other entries take from it, and the
// detail dialog. Both edit the working copy.

#include "objects/xy/CXySetDlg.h"

#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/CXyDetailSetDlg.h"
#include "objects/xy/CXyObject.h"
#include "objects/xy/CXyYScaleSetDlg.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/kernel/DialogResults.h"

#include <cmath>
#include <new>

namespace {

// Tolerance for scale limits, which are doubles and may differ in their last digits after
// arithmetic or conversion.
constexpr double kSameLimit = 1e-10;

// Two entries share a scale when limits, position and width all agree. Limits 5e-11 apart count as
// equal; the position and width fields must match exactly.
bool SameScale(const CXySCaleInfo& a, const CXySCaleInfo& b)
{
    return std::fabs(a.YScaleMax - b.YScaleMax) < kSameLimit && std::fabs(a.YScaleMin - b.YScaleMin) < kSameLimit
        && a.YPosMax == b.YPosMax && a.YPosMin == b.YPosMin && a.ScalePosition == b.ScalePosition
        && a.ScaleWidth == b.ScaleWidth;
}

// Gives an empty text without a condition, in which case all units compare equal.
std::string UnitOf(int channel)
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    return condition != nullptr ? condition->GetDispUnit(channel) : std::string();
}

} // namespace

void CXySetDlg::EditScales()
{
    if (!UpdateData(TRUE))
        return;
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    const int first = rows.front();
    // The dialog edits a scratch entry copied from the first selected row, so leaving it without
    // OK changes no entry of the graph.
    CXyObject::ScaleEntry edited = m_work->NewScaleEntry();
    edited->CopyFrom(*m_work->ScaleInfos[static_cast<std::size_t>(first)]);
    // The dialog receives a plain pointer, so the scratch entry has to stay alive until the
    // results have been copied.
    CXyYScaleSetDlg dialog(edited->ChIdx, edited.get(), rows.size() > 1 ? 1 : 0, m_yScaleType, this);
    if (dialog.DoModal() == IDOK) {
        CopyEditedScale(*edited, rows, dialog.GetGridToAll());
        ShareScaleNone(*edited, first);
    }
    FillChannelList();
    // Runs after OK and Cancel alike, since the scratch entry never joins ScaleInfos and must be
    // given back here.
    m_work->DeleteScaleEntry(std::move(edited));
}

// Range, position and division settings go to all selected rows, but line, previous-value and grid
// settings only to the first. With rows 1, 3 and 4 selected, 3 and 4 keep their own colours.
void CXySetDlg::CopyEditedScale(const CXySCaleInfo& edited, const std::vector<int>& rows, int gridToAll)
{
    const int first = rows.front();
    for (const int row : rows) {
        CXySCaleInfo& entry = *m_work->ScaleInfos[static_cast<std::size_t>(row)];
        entry.YScaleMax = edited.YScaleMax;
        entry.YScaleMin = edited.YScaleMin;
        entry.YPosMax = edited.YPosMax;
        entry.YPosMin = edited.YPosMin;
        entry.ScalePosition = edited.ScalePosition;
        entry.ScaleNone = edited.ScaleNone;
        entry.ScaleAutoDiv = edited.ScaleAutoDiv;
        entry.ScaleWidth = edited.ScaleWidth;
        if (row != first)
            continue;
        entry.LinePattern = edited.LinePattern;
        entry.LineColor = edited.LineColor;
        entry.BasePattern = edited.BasePattern;
        entry.BaseColor = edited.BaseColor;
        entry.GlidFlag = edited.GlidFlag;
        entry.GlidColor = edited.GlidColor;
    }
    // This option reaches beyond the selection: entries that were not selected take the grid
    // settings too.
    if (!gridToAll)
        return;
    for (std::size_t i = 0; i < m_work->ScaleInfos.size(); ++i) {
        if (static_cast<int>(i) == first)
            continue;
        m_work->ScaleInfos[i]->GlidFlag = edited.GlidFlag;
        m_work->ScaleInfos[i]->GlidColor = edited.GlidColor;
    }
}

// Entries drawn on the edited scale show or hide it together.
void CXySetDlg::ShareScaleNone(const CXySCaleInfo& edited, int first)
{
    const std::string unit = UnitOf(m_work->ScaleInfos[static_cast<std::size_t>(first)]->ChIdx);
    for (std::size_t i = 0; i < m_work->ScaleInfos.size(); ++i) {
        CXySCaleInfo& entry = *m_work->ScaleInfos[i];
        if (static_cast<int>(i) == first)
            continue;
        // Outside mode 0, two entries both at 0 to 100 with the same position and width, one in V
        // and one in A, are linked only when units are ignored.
        const bool shared = m_yScaleType == 0
            || (SameScale(entry, edited) && (m_ignoreUnit != 0 || UnitOf(entry.ChIdx) == unit));
        if (shared)
            entry.ScaleNone = edited.ScaleNone;
    }
}

void CXySetDlg::EditDetails()
{
    if (!UpdateData(TRUE))
        return;
    // Running out of memory while the dialog is built ends in a log line, and the settings dialog
    // stays open with its working copy.
    try {
        CXyDetailSetDlg dialog(m_work.get(), m_yScaleType, this);
        dialog.DoModal();
    } catch (const std::bad_alloc&) {
        WriteLog("相関グラフの詳細設定の画面を作成できません\n");
    }
}
