#include "objects/xy/CXyObject.h"

#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/CXyXScaleSetDlg.h"
#include "objects/xy/CXyYScaleSetDlg.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"

#include <new>

namespace {

constexpr int kPerChannelScales = 1;
constexpr int kSelectedScale = 2;
constexpr int kSeveralChannels = 1;

POINT ScaleEditLParamPoint(LPARAM lParam)
{
    return POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) };
}

RECT LabelRect(CScale& scale)
{
    RECT labels {};
    scale.CalcLabelRect(labels);
    return labels;
}

} // namespace

// Used whether the dialog ended with OK or not; a Y scale that no channel uses is not.
int CXyObject::OnScaleDoubleClick(win::MSG* msg)
{
    if (msg == nullptr)
        return 0;
    const POINT point = ScaleEditLParamPoint(msg->lParam);
    if (RectGeometry::Contains(LabelRect(XScale), point))
        return EditXScale();
    for (std::size_t q = 0; q < YScales.size(); ++q)
        if (RectGeometry::Contains(LabelRect(YScales[q]), point) && EditYScale(q))
            return 1;
    return 0;
}

int CXyObject::EditXScale()
{
    std::unique_ptr<CXyObject> edited;
    if (RunXScaleDialog(edited) != IDOK || edited == nullptr)
        return 1;
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    XScaleChIdx = edited->XScaleChIdx;
    XScaleTagNo = condition != nullptr ? condition->GetTagOrName(XScaleChIdx, false) : std::string();
    XScaleMin = edited->XScaleMin;
    XScaleMax = edited->XScaleMax;
    XAutoScale = edited->XAutoScale;
    XGridWidth = edited->XGridWidth;
    ApplyScaleEdit();
    return 1;
}

// The clicked scale's channel: the selected one in the selected-scale mode, else the first on that scale.
int CXyObject::EditYScale(std::size_t scale)
{
    int channel = -1;
    if (YScaleType == kSelectedScale) {
        channel = SelectedChannel;
    } else {
        for (std::size_t j = 0; j < ChannelScale.size() && channel < 0; ++j)
            if (ChannelScale[j] == static_cast<int>(scale))
                channel = static_cast<int>(j);
    }
    if (channel < 0 || channel >= static_cast<int>(ChannelScale.size())
        || channel >= static_cast<int>(ScaleInfos.size()))
        return 0;
    const CXySCaleInfo& clicked = *ScaleInfos[static_cast<std::size_t>(channel)];
    ScaleEntry edited = NewScaleEntry();
    edited->CopyFrom(clicked);
    if (RunYScaleDialog(clicked.ChIdx, *edited, kSeveralChannels, YScaleType) == IDOK) {
        if (YScaleType == kPerChannelScales) {
            for (std::size_t j = 0; j < ChannelScale.size() && j < ScaleInfos.size(); ++j) {
                if (ChannelScale[j] != static_cast<int>(scale))
                    continue;
                CXySCaleInfo& target = *ScaleInfos[j];
                target.YScaleMax = edited->YScaleMax;
                target.YScaleMin = edited->YScaleMin;
                target.YPosMax = edited->YPosMax;
                target.YPosMin = edited->YPosMin;
                target.ScalePosition = edited->ScalePosition;
                target.ScaleNone = edited->ScaleNone;
                target.ScaleAutoDiv = edited->ScaleAutoDiv;
                target.ScaleWidth = edited->ScaleWidth;
                target.GlidFlag = 0;
                if (static_cast<int>(j) != channel)
                    continue;
                target.LinePattern = edited->LinePattern;
                target.LineColor = edited->LineColor;
                target.GlidFlag = edited->GlidFlag;
                target.GlidColor = edited->GlidColor;
                target.BasePattern = edited->BasePattern;
                target.BaseColor = edited->BaseColor;
            }
        }
        ApplyScaleEdit();
    }
    DeleteScaleEntry(std::move(edited));
    return 1;
}

// One layout edit; the object is repainted with what already waits to be.
void CXyObject::ApplyScaleEdit()
{
    Prepare(nullptr, nullptr);
    auto* view = dynamic_cast<CVexa95View*>(OwnerView);
    if (view != nullptr)
        view->RaiseChangeCount();
    if (OwnerView == nullptr)
        return;
    const POINT scroll = ViewScroll();
    const RECT moved = RectGeometry::UnionOf(
        RectGeometry::Offset(DrawRect, -scroll.x, -scroll.y), OwnerView->GetUpdateRect());
    OwnerView->InvalidateRect(&moved, FALSE);
}

int CXyObject::RunXScaleDialog(std::unique_ptr<CXyObject>& edited)
{
    try {
        CXyXScaleSetDlg dialog(*this, OwnerView);
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK)
            edited = dialog.TakeWorkingCopy();
        return static_cast<int>(result);
    } catch (const std::bad_alloc&) {
        WriteLog("相関グラフのX軸スケール設定画面を作成できません\n");
        return IDCANCEL;
    }
}

int CXyObject::RunYScaleDialog(int channel, CXySCaleInfo& entry, int severalChannels, int scaleType)
{
    CXyYScaleSetDlg dialog(channel, &entry, static_cast<BYTE>(severalChannels), scaleType, OwnerView);
    return static_cast<int>(dialog.DoModal());
}
