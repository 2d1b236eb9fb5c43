#include "objects/mollier/MolChannelChoice.h"

#include "core/ControlUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/controls/CComboBox.h"

const CConditionInfoAll* MolCurrentCondition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

void FillMolChannelCombo(win::CComboBox& combo)
{
    combo.ResetContent();
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CConditionInfoAll* condition = MolCurrentCondition();
    if (host == nullptr || condition == nullptr)
        return;
    host->FillChannelCombo(condition, &combo, false);
    for (int item = 0; item < combo.GetCount(); ++item) {
        const int position = static_cast<int>(combo.GetItemData(item));
        combo.SetItemData(item, static_cast<DWORD_PTR>(condition->GetSequenceNo(position)));
    }
}

void SelectMolChannel(win::CComboBox& combo, int sequenceNo)
{
    combo.SetCurSel(-1);
    SelectComboByDataOr(&combo, static_cast<DWORD_PTR>(sequenceNo), 0);
}
