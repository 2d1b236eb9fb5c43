// The driver object: construction and the operations that need no meter.

#include "drivers/wt/CWtSeries.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"

#include <algorithm>

namespace {

// Sets a new driver's defaults and answers the base class's questions that need no traffic. Most
// answers come from the context object that holds the WT settings; the interval, the IP address
// and the enabled flag live in the base. The channel count is kept in both places, so it must be
// changed through SetNumOfItem.
constexpr int kChannelKindNumeric = 4;

} // namespace

CV4Logger* CreateWtSeries()
{
    return NewDeviceDriver<CWtSeries>();
}

CWtSeries::CWtSeries()
    : m_context(std::make_unique<WtSeriesContext>())
{
    LoggerType = DeviceKind::Wt;
    ModelName = "WtSeries";
    Enable = 1;
    Comment.clear();
    IPAddress.clear();
    SubnetMask.clear();
    Gateway.clear();
    EntryNo = 0;
    ChannelMax = 0;
    ModuleMax = 0;
    Port = 0;
    Interval = 1000;
    ErrorCode = 0;
    ErrorMessage.clear();
    Connected = 0;
    WtModels::Build();
}

// Clamps the count to the available records, so -3 becomes 0, and mirrors the result in
// ChannelMax, which the base part holds.
void CWtSeries::SetNumOfItem(int count)
{
    m_context->NumOfItem = std::clamp(count, 0, WtSeriesContext::kRecords);
    ChannelMax = m_context->NumOfItem;
}

std::string CWtSeries::GetModelName()
{
    return m_context->Equipment;
}

void CWtSeries::SetModuleIntervals(int interval)
{
    SetInterval(interval);
}

int CWtSeries::GetMinimumInterval()
{
    return Interval;
}

int CWtSeries::GetChannelKind(int)
{
    return kChannelKindNumeric;
}

void CWtSeries::SetClock(int, int)
{
}

// Sends nothing; the answer is true only while the unit is disabled.
bool CWtSeries::ShowSegment(int, int)
{
    return Enable == 0;
}

// The address shown depends on the connection type, and an unknown type gives an empty text.
std::string CWtSeries::GetConnectionText()
{
    switch (m_context->CommType) {
    case WtSeriesContext::kUsb:
        return "USB(" + m_context->UsbSerial + ")";
    case WtSeriesContext::kEthernet:
        return IPAddress;
    case WtSeriesContext::kGpib:
        return "GPIB(" + std::to_string(m_context->GpibAddress) + ")";
    case WtSeriesContext::kSerial:
        return "RS232(" + std::to_string(m_context->ComPort) + ")";
    default:
        return std::string();
    }
}

// Units on GPIB all get the same lock, because they share one bus. Other connections get null,
// which callers must expect.
DeviceLock* CWtSeries::BusLock() const
{
    return m_context->CommType == WtSeriesContext::kGpib ? &GpibBusLock : nullptr;
}
