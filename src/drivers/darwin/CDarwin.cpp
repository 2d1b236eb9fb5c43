// The driver object: construction, copies, line settings and the channel
// record accessors.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/common/ChannelKinds.h"
#include "drivers/common/CommSettings.h"
#include "drivers/darwin/DarwinContext.h"

#include <algorithm>
#include <iterator>

CV4Logger* CreateDarwinDriver()
{
    return NewDeviceDriver<CDarwin>();
}

CDarwin::CDarwin()
    : m_context(std::make_unique<DarwinContext>())
{
    ModelName = "DARWIN";
    LoggerType = DeviceKind::Darwin;
    Port = kDefaultPort;
    FifoMode = 1;
}

CDarwin::~CDarwin() = default;

void CDarwin::CopyFrom(const CV4Logger& other)
{
    if (const auto* own = dynamic_cast<const CDarwin*>(&other))
        CopySettings(*own);
    else
        CV4Logger::CopyFrom(other);
}

void CDarwin::CopySettings(const CDarwin& other)
{
    if (&other == this)
        return;
    CV4Logger::CopyFrom(other);
    DarwinContext& to = *m_context;
    const DarwinContext& from = *other.m_context;
    to.UnitType = from.UnitType;
    std::copy(std::begin(from.ModuleType), std::end(from.ModuleType), std::begin(to.ModuleType));
    for (std::size_t index = 0; index < to.RangeInfo.size(); ++index)
        to.RangeInfo[index].CopyFrom(from.RangeInfo[index]);
    to.DarwinInterval = from.DarwinInterval;
    to.BasicInterval = from.BasicInterval;
    CopySerialLineFields(from, to);
    to.GpibAddress = from.GpibAddress;
    to.PortCmdMode = from.PortCmdMode;
    to.CalcTable = from.CalcTable;
    std::copy(std::begin(from.CalcChannelNo), std::end(from.CalcChannelNo), std::begin(to.CalcChannelNo));
}

void CDarwin::SetCommSettings(const CCommSettings& settings)
{
    IPAddress = settings.Address;
    const auto* own = dynamic_cast<const CommSettings*>(&settings);
    if (own == nullptr)
        return;
    DarwinContext& context = *m_context;
    CopySerialLineFields(*own, context);
    context.GpibAddress = own->GpibAddress;
}

void CDarwin::GetCommSettings(CCommSettings& settings)
{
    settings.Address = IPAddress;
    auto* own = dynamic_cast<CommSettings*>(&settings);
    if (own == nullptr)
        return;
    const DarwinContext& context = *m_context;
    CopySerialLineFields(context, *own);
    own->GpibAddress = context.GpibAddress;
}

int CDarwin::GetMinimumInterval()
{
    return m_context->DarwinInterval;
}

CRangeInfo* CDarwin::GetRangeInfo(int channel)
{
    if (channel < 0 || channel >= DarwinContext::kRecords)
        return nullptr;
    return &m_context->RangeInfo[static_cast<std::size_t>(channel)];
}

int CDarwin::GetChannelKind(int channel)
{
    return ChannelKindOfRecord(GetRangeInfo(channel), channel >= ChannelMax);
}

int CDarwin::GetChannelNumber(int channel)
{
    const CRangeInfo* record = GetRangeInfo(channel);
    return record != nullptr ? record->LoggerChannel : 0;
}

std::string CDarwin::GetChannelLabel(int channel)
{
    if (channel < ChannelMax)
        return FormatText("%03d", GetChannelNumber(channel));
    const int math = channel - ChannelMax;
    const int unitChannel = math < DarwinContext::kMathChannels ? m_context->CalcChannelNo[math] : -1;
    return unitChannel < 0 ? std::string("A--") : FormatText("A%02d", unitChannel + 1);
}

int CDarwin::GetModuleType(int module)
{
    return module >= 0 && module < DarwinContext::kSlots ? m_context->ModuleType[module] : 0;
}

void CDarwin::SetModuleType(int module, int type)
{
    if (module < 0 || module >= DarwinContext::kSlots)
        return;
    m_context->ModuleType[module] = type;
    BuildChannelList();
}

void CDarwin::SetUnitType(int type)
{
    m_context->UnitType = type;
}

std::string CDarwin::GetConnectionText()
{
    const DarwinContext& context = *m_context;
    if (context.CommType == 1)
        return FormatText("RS-232C(%d)", context.Rs232cPotrNo + 1);
    if (context.CommType == 2)
        return FormatText("GPIB(%d)", context.GpibAddress);
    return IPAddress;
}

CRangeInfo* CDarwin::CreateRangeInfo()
{
    return new CDarwinRangeInfo();
}

void CDarwin::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}
