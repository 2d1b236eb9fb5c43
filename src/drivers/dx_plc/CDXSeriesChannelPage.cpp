#include "drivers/dx_plc/CDXSeriesChannelPage.h"

#include "drivers/common/PageEditClamps.h"
#include "drivers/dx_plc/CDXSeries.h"

#include <algorithm>

namespace {

ChannelPageForm DxForm()
{
    ChannelPageForm form;
    form.NoConnection = "DXに接続出来ません";
    form.RelayByPrefix = true;
    // The unit goes into the recorder's quoted setting commands.
    form.UnitDrops = "'\r\n;";
    return form;
}

} // namespace

CDXSeriesChannelPage::CDXSeriesChannelPage(const win::DialogTemplate& pageTemplate)
    : CDriverChannelPage(pageTemplate, DxForm())
{
}

BOOL CDXSeriesChannelPage::CreateForChannel(win::CWnd* parent, CDXSeries* driver, int channel, int top)
{
    Driver = driver;
    return CreateForDriver(parent, driver, channel, top);
}

void CDXSeriesChannelPage::ShowAlarmLevels()
{
    ShowAlarmColumns();
    const int decimals = std::max(WorkInfo.GetEffectiveDecimals(), 0);
    for (int level = 0; level < kChannelPageLevels; ++level)
        PageEditClamps::SetNumber(*this, IDC_CHANNEL_ALARM_VALUE + level, WorkInfo.GetAlarmValue(level), decimals);
}
