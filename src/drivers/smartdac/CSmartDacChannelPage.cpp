/*
 * Gives the SMARTDAC+ pages their common form and keeps a channel's title and tag in step with the
 * host window. Before a send the texts are fetched from the parent window into WorkRecord, and
 * after a receive they go back to it. Both happen only for pages that exchange titles and while
 * the driver's tag sync is on.
 */
#include "drivers/smartdac/CSmartDacChannelPage.h"

#include "drivers/smartdac/CSmartDaq.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Stays below kTextBuffer, so a zero-filled buffer still ends in a zero after 1000 bytes are
// copied into it.
constexpr WPARAM kTextLimit = 1000;
constexpr std::size_t kTextBuffer = 1024;

ChannelPageForm SmartDacForm(bool withAlarms, bool withHysteresis)
{
    ChannelPageForm form;
    form.NoConnection = "SMARTDACに接続出来ません";
    form.Alarms = withAlarms;
    form.Hysteresis = withHysteresis;
    form.UnitDrops = "'\r\n;";
    return form;
}

} // namespace

CSmartDacChannelPage::CSmartDacChannelPage(
    const win::DialogTemplate& pageTemplate, bool withAlarms, bool withHysteresis)
    : CDriverChannelPage(pageTemplate, SmartDacForm(withAlarms, withHysteresis))
{
}

BOOL CSmartDacChannelPage::CreateForChannel(win::CWnd* parent, CSmartDaq* driver, int channel, int top)
{
    // Set before the window is made, since BeforeSend and AfterReceive use Driver without a null
    // test.
    Driver = driver;
    return CreateForDriver(parent, driver, channel, top);
}

void CSmartDacChannelPage::BeforeSend()
{
    if (!ExchangesTitle() || !Driver->GetTagSync())
        return;
    WorkRecord.Title = FetchHostText(WM_CHANNEL_GET_TITLE);
    WorkRecord.TagNo = FetchHostText(WM_CHANNEL_GET_TAG);
}

void CSmartDacChannelPage::AfterReceive()
{
    win::CWnd* parent = GetParent();
    if (!ExchangesTitle() || !Driver->GetTagSync() || parent == nullptr)
        return;
    char buffer[kTextBuffer] = {};
    std::strncpy(buffer, WorkRecord.Title.c_str(), kTextLimit);
    parent->SendMessage(WM_CHANNEL_SET_TITLE, 0, reinterpret_cast<LPARAM>(buffer));
    std::memset(buffer, 0, sizeof buffer);
    std::strncpy(buffer, WorkRecord.TagNo.c_str(), kTextLimit);
    parent->SendMessage(WM_CHANNEL_SET_TAG, 0, reinterpret_cast<LPARAM>(buffer));
}

std::string CSmartDacChannelPage::FetchHostText(UINT message)
{
    char buffer[kTextBuffer] = {};
    win::CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->SendMessage(message, kTextLimit, reinterpret_cast<LPARAM>(buffer));
    // strnlen stops at the limit, so a host that fills all 1000 bytes without a terminator is
    // still read within the buffer. With no parent the text is empty.
    return std::string(buffer, strnlen(buffer, kTextLimit));
}

void CSmartDacChannelPage::ResetKeepingHidden(bool keepOutputFields)
{
    // A full copy is needed because Reset clears the very fields that are put back below.
    const CSmartDaqRangeInfo before = WorkRecord;
    WorkRecord.Reset();
    WorkRecord.Filter = before.Filter;
    std::copy(std::begin(before.AlarmDoType), std::end(before.AlarmDoType), std::begin(WorkRecord.AlarmDoType));
    std::copy(std::begin(before.AlarmDetect), std::end(before.AlarmDetect), std::begin(WorkRecord.AlarmDetect));
    if (!keepOutputFields)
        return;
    WorkRecord.AOType = before.AOType;
    WorkRecord.AOPreset = before.AOPreset;
    WorkRecord.AORefChannelType = before.AORefChannelType;
    WorkRecord.AORefChannel = before.AORefChannel;
    WorkRecord.AOPresetBoot = before.AOPresetBoot;
    WorkRecord.AOPresetError = before.AOPresetError;
    WorkRecord.AOPresetStop = before.AOPresetStop;
}
