#include "objects/trend/CTrendV4Object.h"

#include "core/OperationLog.h"
#include "objects/trend/CTrendV4TScaleSetDlg.h"
#include "objects/trend/CTrendV4YScaleSetDlg.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"

#include <memory>
#include <new>

namespace {

// Engineering-value scales: the entries of one column share its scale.
constexpr int kEngineeringScale = 1;

} // namespace

// Of the edited copy only the time axis comes back.
void CTrendV4Object::EditTimeAxis()
{
    std::unique_ptr<CTrendV4TScaleSetDlg> dialog;
    try {
        dialog = std::make_unique<CTrendV4TScaleSetDlg>(*this, OwnerView);
    } catch (const std::bad_alloc&) {
        WriteLog("時間軸設定の画面を作成できません\n");
        return;
    }
    if (dialog->DoModal() != IDOK)
        return;
    const CTrendV4Object& edited = *dialog->GetEditedObject();
    XTimeWidth = edited.XTimeWidth;
    XAutoScale = edited.XAutoScale;
    XGridWidth = edited.XGridWidth;
    XSecNoDisp = edited.XSecNoDisp;
    XColonNone = edited.XColonNone;
    XDateNoDisp = edited.XDateNoDisp;
    if (InViewer()) {
        TakeAxisStart(edited.ScrollTime);
        NoteScaleChange();
        return;
    }
    ApplyScaleChange();
}

// Only the edited entry keeps a value grid in its column.
void CTrendV4Object::EditYScale(const ScaleTarget& target)
{
    const std::size_t index = static_cast<std::size_t>(target.entry);
    CTrendV4ScaleInfo& entry = ScaleInfos.at(index);
    CTrendV4YScaleSetDlg dialog(entry.ChIdx, &entry, true, YScaleType, true, OwnerView);
    if (dialog.DoModal() != IDOK)
        return;
    if (YScaleType == kEngineeringScale && index < EntryScale.size()) {
        const int column = EntryScale[index];
        for (std::size_t i = 0; i < ScaleInfos.size() && i < EntryScale.size(); ++i) {
            if (i == index || EntryScale[i] != column)
                continue;
            CTrendV4ScaleInfo& other = ScaleInfos[i];
            other.YScaleMax = entry.YScaleMax;
            other.YScaleMin = entry.YScaleMin;
            other.YPosMax = entry.YPosMax;
            other.YPosMin = entry.YPosMin;
            other.ScalePosition = entry.ScalePosition;
            other.ScaleNone = entry.ScaleNone;
            other.ScaleAutoDiv = entry.ScaleAutoDiv;
            other.ScaleWidth = entry.ScaleWidth;
            other.GlidFlag = 0;
        }
    }
    ApplyScaleChange();
}

void CTrendV4Object::ApplyScaleChange()
{
    Prepare(nullptr, nullptr);
    NoteScaleChange();
}

void CTrendV4Object::NoteScaleChange()
{
    auto* view = dynamic_cast<CVexa95View*>(OwnerView);
    if (view != nullptr) {
        view->RaiseChangeCount();
        if (view->OnObjectChanged(PageIndex, ObjectIndex))
            return;
    }
    InvalidateObject(FALSE);
}
