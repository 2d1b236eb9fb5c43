#include "drivers/dx_plc/CPlcChannelPage.h"

#include "win/controls/CComboBox.h"

#include <iterator>

namespace {

const char* const kAlarmKindTexts[] = { "off", "high", "low" };

ChannelPageForm PlcForm()
{
    ChannelPageForm form;
    form.Levels = CPlcChannelPage::kLevels;
    form.Relays = false;
    return form;
}

} // namespace

CPlcChannelPage::CPlcChannelPage(const win::DialogTemplate& pageTemplate)
    : CDriverChannelPage(pageTemplate, PlcForm())
{
}

void CPlcChannelPage::FillAlarmKinds(const CRangeInfo&)
{
    for (int level = 0; level < kLevels; ++level) {
        win::CComboBox& box = Combo(IDC_CHANNEL_ALARM_TYPE + level);
        box.ResetContent();
        for (int kind = 0; kind < static_cast<int>(std::size(kAlarmKindTexts)); ++kind)
            box.SetItemData(box.AddString(kAlarmKindTexts[kind]), static_cast<DWORD_PTR>(kind));
    }
}
