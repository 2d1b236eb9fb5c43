/*
 * Gives the shared driver page its MW100 form settings and keeps the driver as a CMw100 pointer,
 * through which derived pages store their records.
 */
#include "drivers/mw100/CMw100ChannelPage.h"

#include "drivers/mw100/CMw100.h"

namespace {

ChannelPageForm Mw100Form(bool withHysteresis)
{
    ChannelPageForm form;
    form.NoConnection = "MW100に接続出来ません";
    form.Hysteresis = withHysteresis;
    form.RelayByPrefix = true;
    form.UnitDrops = "\r\n;,";
    return form;
}

} // namespace

CMw100ChannelPage::CMw100ChannelPage(const win::DialogTemplate& pageTemplate, bool withHysteresis)
    : CDriverChannelPage(pageTemplate, Mw100Form(withHysteresis))
{
}

BOOL CMw100ChannelPage::CreateForChannel(win::CWnd* parent, CMw100* driver, int channel, int top)
{
    // Set before the window is made, so page code that runs during creation already finds the
    // driver.
    Driver = driver;
    return CreateForDriver(parent, driver, channel, top);
}
