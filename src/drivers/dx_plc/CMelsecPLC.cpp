#include "drivers/dx_plc/CMelsecPLC.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "drivers/common/RecordRead.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "drivers/dx_plc/MelsecRowCheck.h"

#include <algorithm>

CV4Logger* CreateMelsecDriver()
{
    return NewDeviceDriver<CMelsecPLC>();
}

CMelsecPLC::CMelsecPLC()
    : m_context(std::make_unique<MelsecContext>())
{
    LoggerType = DeviceKind::Melsec;
    ModelName = "Melsec";
    ModuleMax = 0;
    ChannelMax = 0;
    ErrorCode = 0;
    IPAddress = "192.168.3.39";
}

CMelsecPLC::~CMelsecPLC() = default;

void CMelsecPLC::CopyFrom(const CV4Logger& other)
{
    CV4Logger::CopyFrom(other);
    if (const auto* melsec = dynamic_cast<const CMelsecPLC*>(&other))
        CopySettings(*melsec);
}

void CMelsecPLC::CopySettings(const CMelsecPLC& other)
{
    MelsecContext& c = *m_context;
    const MelsecContext& o = *other.m_context;
    for (int i = 0; i < MelsecContext::kRecords; ++i)
        c.Records[i].Assign(o.Records[i]);
    c.PortNo = o.PortNo;
    c.RegStartAddr1 = o.RegStartAddr1;
    c.RegEndAddr1 = o.RegEndAddr1;
    c.RegStartAddr2 = o.RegStartAddr2;
    c.RegEndAddr2 = o.RegEndAddr2;
    c.RegNum1 = o.RegNum1;
    c.RegNum2 = o.RegNum2;
    c.Interval = o.Interval;
    c.DataCodeType = o.DataCodeType;
    std::copy(std::begin(o.Blocks), std::end(o.Blocks), std::begin(c.Blocks));
}

int CMelsecPLC::SendInit(int)
{
    return 0;
}

void CMelsecPLC::SetModuleIntervals(int interval)
{
    m_context->Interval = interval;
}

int CMelsecPLC::GetMinimumInterval()
{
    return m_context->Interval;
}

int CMelsecPLC::GetChannelKind(int channel)
{
    const CMelsecRangeInfo* r = Record(channel);
    if (r == nullptr)
        return 0;
    if (r->InputDataType == CMelsecRangeInfo::kUInt16 && r->ScaleMin < 0)
        return CMelsecRangeInfo::kInt16;
    if (r->InputDataType == CMelsecRangeInfo::kUInt32 && r->ScaleMin < 0)
        return CMelsecRangeInfo::kInt32;
    return r->InputDataType;
}

std::string CMelsecPLC::GetChannelLabel(int channel)
{
    return ReadRecord(Record(channel), std::string(), [](const CMelsecRangeInfo& r) { return r.DeviceName; });
}

void CMelsecPLC::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    CMelsecRangeInfo* r = Record(channel);
    if (r == nullptr)
        return;
    const std::string deviceName = r->DeviceName;
    ControllerDriver::AssignRangeInfo(channel, record);
    r->DeviceName = deviceName;
}

bool CMelsecPLC::RecountChannels()
{
    BuildRegisterBlocks();
    return true;
}

void CMelsecPLC::SetChannelMax(int count)
{
    ChannelMax = std::clamp(count, 0, MelsecContext::kRecords);
}

int CMelsecPLC::GetInputDataType(int channel)
{
    return ReadRecord(Record(channel), 0, [](const CMelsecRangeInfo& r) { return r.InputDataType; });
}

void CMelsecPLC::SetRegisterBlock(int block, const std::string& start, const std::string& end)
{
    MelsecContext& c = *m_context;
    (block == 0 ? c.RegStartAddr1 : c.RegStartAddr2) = start;
    (block == 0 ? c.RegEndAddr1 : c.RegEndAddr2) = end;
}

std::string CMelsecPLC::GetRegisterStart(int block)
{
    return block == 0 ? m_context->RegStartAddr1 : m_context->RegStartAddr2;
}

std::string CMelsecPLC::GetRegisterEnd(int block)
{
    return block == 0 ? m_context->RegEndAddr1 : m_context->RegEndAddr2;
}

int CMelsecPLC::GetRegisterCount(int block)
{
    return block == 0 ? m_context->RegNum1 : m_context->RegNum2;
}

int CMelsecPLC::GetDataCodeType()
{
    return m_context->DataCodeType;
}

void CMelsecPLC::SetDataCodeType(int type)
{
    m_context->DataCodeType = type;
}

std::vector<std::string> CMelsecPLC::GetDoValues()
{
    std::vector<std::string> texts;
    for (const DoOutputRequest& request : m_context->DoRequests)
        texts.push_back(request.GetChannel());
    return texts;
}

bool CMelsecPLC::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>&, const std::vector<int>& columnKeys)
{
    if (record == nullptr || !MelsecRowCheck::Apply(*record, firstColumn, fields, columnKeys, ErrorMessage))
        return false;
    BuildRegisterBlocks();
    return true;
}
