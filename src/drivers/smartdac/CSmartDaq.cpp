// The driver object: construction, copies, line settings and the channel
// record accessors.

#include "drivers/smartdac/CSmartDaq.h"

#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/CSmartDacChannelPage.h"
#include "drivers/smartdac/CSmartDaqHost.h"
#include "drivers/common/CommSettings.h"
#include "drivers/smartdac/SmartDacPages.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <iterator>

CV4Logger* CreateSmartDaqDriver()
{
    return NewDeviceDriver<CSmartDaq>();
}

// The context is made here and lives as long as the driver, which is why the other methods use
// m_context without testing it.
CSmartDaq::CSmartDaq()
    : m_context(std::make_unique<SmartDacContext>())
{
    ModelName = "SMARTDAC+";
    LoggerType = DeviceKind::SmartDaq;
    Port = kDefaultPort;
    FifoMode = 1;
}

CSmartDaq::~CSmartDaq() = default;

// Another SMARTDAC+ driver is copied with its context; any other kind of logger gives only what
// the common base holds.
void CSmartDaq::CopyFrom(const CV4Logger& other)
{
    if (const auto* own = dynamic_cast<const CSmartDaq*>(&other))
        CopySettingsFrom(*own);
    else
        CV4Logger::CopyFrom(other);
}

// The context is copied field by field, so a new setting needs its own line here to survive a
// copy. PageChannel is not among the fields: which page is open belongs to this object.
void CSmartDaq::CopySettingsFrom(const CSmartDaq& other)
{
    if (&other == this)
        return;
    CV4Logger::CopyFrom(other);
    SmartDacContext& to = *m_context;
    const SmartDacContext& from = *other.m_context;
    std::copy(std::begin(from.ModuleType), std::end(from.ModuleType), std::begin(to.ModuleType));
    to.RangeInfo = from.RangeInfo;
    CopySerialLineFields(from, to);
    to.UserName = from.UserName;
    to.UserId = from.UserId;
    to.Password = from.Password;
    to.MathTable = from.MathTable;
    to.ComTable = from.ComTable;
    std::copy(std::begin(from.CalcChannelNo), std::end(from.CalcChannelNo), std::begin(to.CalcChannelNo));
    std::copy(std::begin(from.ComChannelNo), std::end(from.ComChannelNo), std::begin(to.ComChannelNo));
    to.CalcChannelCount = from.CalcChannelCount;
    to.ComChannelCount = from.ComChannelCount;
    std::copy(std::begin(from.CalcDecimals), std::end(from.CalcDecimals), std::begin(to.CalcDecimals));
    std::copy(std::begin(from.ComDecimals), std::end(from.ComDecimals), std::begin(to.ComDecimals));
    to.DevInf = from.DevInf;
    to.DevCod = from.DevCod;
    to.DevOpt = from.DevOpt;
}

void CSmartDaq::SetCommSettings(const CCommSettings& settings)
{
    IPAddress = settings.Address;
    const auto* own = dynamic_cast<const CommSettings*>(&settings);
    // Settings of another type carry an address but no serial line fields, so the line settings
    // stay as they are.
    if (own == nullptr)
        return;
    m_context->CommType = own->CommType;
    m_context->Rs232cPotrNo = own->Rs232cPotrNo;
    m_context->Rs232cBaudRate = own->Rs232cBaudRate;
    m_context->Rs232cDataLength = own->Rs232cDataLength;
    m_context->Rs232cStopBits = own->Rs232cStopBits;
    m_context->Rs232cParity = own->Rs232cParity;
}

void CSmartDaq::GetCommSettings(CCommSettings& settings)
{
    settings.Address = IPAddress;
    settings.Port = Port;
    auto* own = dynamic_cast<CommSettings*>(&settings);
    // The address and port are filled in for every type of settings; only CommSettings has room
    // for the serial line.
    if (own == nullptr)
        return;
    own->CommType = m_context->CommType;
    own->Rs232cPotrNo = m_context->Rs232cPotrNo;
    own->Rs232cBaudRate = m_context->Rs232cBaudRate;
    own->Rs232cDataLength = m_context->Rs232cDataLength;
    own->Rs232cStopBits = m_context->Rs232cStopBits;
    own->Rs232cParity = m_context->Rs232cParity;
}

int CSmartDaq::SendInit(int)
{
    return 0;
}

int CSmartDaq::GetMinimumInterval()
{
    return Interval;
}

// The mode decides before the scale does: a DI channel answers 6 even with a logarithmic scale.
// Other channels answer 2 below kFirstLogScale and 4 from there on; a skipped or unknown channel
// answers -1.
int CSmartDaq::GetChannelKind(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    if (record == nullptr || record->Mode == "Skip")
        return -1;
    if (record->Mode == "DI" || record->Mode == "DO")
        return 6;
    return record->Scale < CSmartDaqRangeInfo::kFirstLogScale ? 2 : 4;
}

// The one place where a channel number is checked. The accessors rely on the null it gives outside
// 0 to kRecords - 1 to choose their default answer. The pointer leads into the RangeInfo vector,
// so it must not be kept across a resize.
CSmartDaqRangeInfo* CSmartDaq::Record(int channel)
{
    return channel >= 0 && channel < SmartDacContext::kRecords ? &m_context->RangeInfo[channel] : nullptr;
}

const CSmartDaqRangeInfo* CSmartDaq::Record(int channel) const
{
    return channel >= 0 && channel < SmartDacContext::kRecords ? &m_context->RangeInfo[channel] : nullptr;
}

// Channel numbers run through the measured channels, then the math channels, then the
// communication channels. With ChannelMax 10 and CalcChannelMax 5, channels 10 to 14 are math and
// 15 is the first communication channel.
bool CSmartDaq::IsMathChannel(int channel) const
{
    return channel >= ChannelMax && channel < ChannelMax + CalcChannelMax;
}

bool CSmartDaq::IsComChannel(int channel) const
{
    return channel >= ChannelMax + CalcChannelMax;
}

// For math and communication channels the position alone decides, and the Mode in their record is
// not looked at.
std::string CSmartDaq::GetChannelMode(int channel)
{
    if (IsMathChannel(channel))
        return "MATH";
    if (IsComChannel(channel))
        return "COM";
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->Mode : std::string();
}

std::string CSmartDaq::GetChannelRange(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    if (record == nullptr)
        return std::string();
    // Math and communication channels have a record but no input range, hence the dashes; a
    // channel without a record gives an empty text instead.
    return channel < ChannelMax ? record->Range : "----";
}

double CSmartDaq::GetChannelRangeMax(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->GetRangeMax() : 0.0;
}

double CSmartDaq::GetChannelRangeMin(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->GetRangeMin() : 0.0;
}

int CSmartDaq::GetChannelRangeDecimals(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->RangeFlp : 0;
}

bool CSmartDaq::IsChannelScaled(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    // Scale values 0 and 1 both count as unscaled; 2 and above are scaled.
    return record != nullptr && record->Scale > 1;
}

int CSmartDaq::GetChannelScaleMode(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->Scale : 0;
}

double CSmartDaq::GetChannelScaleMax(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->GetScaleMax() : 0.0;
}

double CSmartDaq::GetChannelScaleMin(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->GetScaleMin() : 0.0;
}

int CSmartDaq::GetChannelScaleDecimals(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->ScalePoint : 0;
}

std::string CSmartDaq::GetChannelUnit(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->Unit : std::string();
}

namespace {

bool IsLevel(int level)
{
    return level >= 0 && level < CRangeInfo::kAlarmLevels;
}

} // namespace

COLORREF CSmartDaq::GetChannelAlarmColor(int channel, int level)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    // A bad level is caught as well as a bad channel, since AlarmColor has only kAlarmLevels
    // entries.
    return record != nullptr && IsLevel(level) ? record->AlarmColor[level] : CRangeInfo::kDefaultAlarmColor;
}

CChannelSetChildDialog* CSmartDaq::CreateChannelPage(int channel, win::CWnd* parent, int top)
{
    // Remembered before the page is chosen, because StoreChannelPage and DestroyChannelPage are
    // given no channel and find the page again through it.
    m_context->PageChannel = channel;
    CSmartDacChannelPage* page = SmartDacPages::Get(SmartDacPages::Choose(*this, channel));
    if (page == nullptr || !page->CreateForChannel(parent, this, channel, top))
        return nullptr;
    return page;
}

bool CSmartDaq::StoreChannelPage()
{
    // The page is chosen anew from the driver's present state, so that state must still lead to
    // the page that was opened.
    CSmartDacChannelPage* page = SmartDacPages::Get(SmartDacPages::Choose(*this, m_context->PageChannel));
    return page != nullptr && page->StoreSettings();
}

void CSmartDaq::DestroyChannelPage()
{
    CSmartDacChannelPage* page = SmartDacPages::Get(SmartDacPages::Choose(*this, m_context->PageChannel));
    // Only the window goes; the page object is not deleted and can be used for another channel.
    if (page != nullptr)
        page->DestroyChild();
}

// Nothing to undo: edits stay in the page's own record until StoreSettings hands it to the driver.
void CSmartDaq::CancelChannelPage() { }

int CSmartDaq::QueryChannelPage()
{
    return 0;
}

int CSmartDaq::GetCalcChannelMax()
{
    // The communication channels are counted in with the math channels, although
    // GetCalcChannelCount and GetComChannelCount report them apart.
    return CalcChannelMax + ComChannelMax;
}

int CSmartDaq::GetChannelNumber(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->LoggerChannel : 0;
}

int CSmartDaq::GetModuleType(int module)
{
    return module >= 0 && module < SmartDacModels::kModulePositions ? m_context->ModuleType[module] : 0;
}

void CSmartDaq::SetModuleType(int module, int type)
{
    if (module < 0 || module >= SmartDacModels::kModulePositions)
        return;
    m_context->ModuleType[module] = type;
    // The range tables depend on the modules fitted, so each change of a type rebuilds them; a
    // position out of range returns earlier and changes nothing.
    BuildRangeTables();
}

std::string CSmartDaq::GetConnectionText()
{
    if (m_context->CommType == 0)
        return IPAddress;
    if (m_context->CommType == 1)
        return FormatText("RS-232C(%d)", m_context->Rs232cPotrNo + 1);
    return std::string();
}

CRangeInfo* CSmartDaq::GetRangeInfo(int channel)
{
    return Record(channel);
}

// Replaces the whole record, the logger's channel number and module type included; AssignRangeInfo
// is the one that keeps those two.
void CSmartDaq::SetRangeInfo(int channel, const CRangeInfo& record)
{
    CSmartDaqRangeInfo* target = Record(channel);
    if (target == nullptr)
        return;
    if (const auto* own = dynamic_cast<const CSmartDaqRangeInfo*>(&record))
        target->Assign(*own);
    else
        target->CopyFrom(record);
}

void CSmartDaq::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    CSmartDaqRangeInfo* target = Record(channel);
    if (target == nullptr)
        return;
    // Both describe where the channel sits in this unit, not how it is set, so they are saved
    // before the copy and put back after it.
    const int number = target->LoggerChannel;
    const int module = target->ModuleType;
    const auto* own = dynamic_cast<const CSmartDaqRangeInfo*>(&record);
    const bool family = record.LoggerType == DeviceKind::SmartDaq || record.LoggerType == DeviceKind::SmartDaqOld;
    // The C++ type alone is not enough: the record must also be marked as one of this family.
    // Otherwise only the common fields are taken, by naming the base's CopyFrom so that no
    // override runs.
    if (own != nullptr && family)
        target->Assign(*own);
    else
        target->CRangeInfo::CopyFrom(record);
    target->LoggerChannel = number;
    target->ModuleType = module;
}

void CSmartDaq::InsertChannel(int index)
{
    // The last record would be pushed out and lost.
    if (ChannelMax + CalcChannelMax + ComChannelMax >= SmartDacContext::kRecords) {
        WriteLog("SMARTDAC+ の最後のチャネルが使用中のため、チャネルを挿入しません\n");
        return;
    }
    std::vector<CSmartDaqRangeInfo>& records = m_context->RangeInfo;
    // Works from the end down so that each record is moved on before it is overwritten. With 10
    // records and index 7, 8 goes to 9, then 7 to 8; record 7 stays as a copy of the one moved.
    for (int i = SmartDacContext::kRecords - 2; i >= index && i >= 0; --i)
        records[i + 1].Assign(records[i]);
    BuildRangeTables();
}

void CSmartDaq::RemoveChannel(int index)
{
    std::vector<CSmartDaqRangeInfo>& records = m_context->RangeInfo;
    // Works upwards, the other way round from InsertChannel. With 10 records and index 7, 8 goes
    // to 7 and 9 to 8, while 9 keeps its contents. A negative index counts as 0.
    for (int i = std::max(index, 0); i < SmartDacContext::kRecords - 1; ++i)
        records[i].Assign(records[i + 1]);
    BuildRangeTables();
}

// The caller owns the new record and gives it back through DeleteRangeInfo, which keeps new and
// delete on the same side.
CRangeInfo* CSmartDaq::CreateRangeInfo()
{
    return new CSmartDaqRangeInfo();
}

void CSmartDaq::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}

bool CSmartDaq::RefreshDoOutputs()
{
    return true;
}

bool CSmartDaq::SendSettings()
{
    // Sends nothing itself. A disabled device counts as done; an enabled one succeeds only while
    // it is connected.
    return Enable == 0 || Connected != 0;
}

bool CSmartDaq::IsScalableMode(const std::string& mode)
{
    static const char* const kInputKinds[] = { "Volt", "TC", "RTD", "DI", "GS", "DO", "AO" };
    // The comparison is exact, including case: "Volt" matches, "VOLT" and "Skip" do not.
    return std::any_of(std::begin(kInputKinds), std::end(kInputKinds), [&](const char* kind) { return mode == kind; });
}

bool CSmartDaq::IsKnownMode(const std::string& mode)
{
    // The definitions are grouped, and a mode counts as known when any group has it; with empty
    // tables every mode is unknown.
    return std::any_of(m_context->RangeDefinitions.begin(), m_context->RangeDefinitions.end(),
        [&](const auto& kind) { return kind.second.count(mode) != 0; });
}

bool CSmartDaq::ShowSegment(int, int)
{
    return Enable == 0;
}

std::string CSmartDaq::GetChannelTitle(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->Title : std::string();
}

void CSmartDaq::SetChannelTitle(int channel, const std::string& title)
{
    if (CSmartDaqRangeInfo* record = Record(channel))
        record->Title = title;
}

std::string CSmartDaq::GetChannelTagNo(int channel)
{
    const CSmartDaqRangeInfo* record = Record(channel);
    return record != nullptr ? record->TagNo : std::string();
}

void CSmartDaq::SetChannelTagNo(int channel, const std::string& tagNo)
{
    if (CSmartDaqRangeInfo* record = Record(channel))
        record->TagNo = tagNo;
}

std::string CSmartDaq::GetUserName()
{
    return m_context->UserName;
}

void CSmartDaq::SetUserName(const std::string& name)
{
    m_context->UserName = name;
}

std::string CSmartDaq::GetUserId()
{
    return m_context->UserId;
}

void CSmartDaq::SetUserId(const std::string& id)
{
    m_context->UserId = id;
}

std::string CSmartDaq::GetPassword()
{
    return m_context->Password;
}

void CSmartDaq::SetPassword(const std::string& password)
{
    m_context->Password = password;
}

int CSmartDaq::GetCalcChannelCount()
{
    return m_context->CalcChannelCount;
}

int CSmartDaq::GetComChannelCount()
{
    return m_context->ComChannelCount;
}

void CSmartDaq::SetTagSync(int on)
{
    // The switch is kept in FamilySetting; the channel pages read it through GetTagSync before
    // they exchange title and tag.
    FamilySetting = on;
}

int CSmartDaq::GetTagSync()
{
    return FamilySetting;
}

// Turns a number of group times 100 plus channel into an index from zero, 60 to a group: 1 gives
// 0, 101 gives 60 and 560 gives 359. Numbers such as 100, 161 or 600 fall between or beyond the
// groups and give -1.
int CSmartDaq::MapChannelNumber(int number)
{
    const int group = number / 100;
    const int channel = number % 100;
    // A negative number such as -5 leaves group 0 but channel -5, so the test on channel catches
    // it.
    if (group < 0 || group > 5 || channel < 1 || channel > 60)
        return -1;
    return group * 60 + channel - 1;
}

std::string CSmartDaq::ToUtf8(const std::string& text)
{
    return win::Cp932ToUtf8(text);
}

std::string CSmartDaq::FromUtf8(const std::string& text)
{
    return win::Utf8ToCp932(text);
}

bool CSmartDaq::IsSimulation()
{
    CSmartDaqHost* host = GetSmartDaqHost();
    // Without a host the driver counts as not simulated.
    return host != nullptr && host->IsSimulationMode();
}

bool CSmartDaq::IsTracing()
{
    return IsDriverTraceOn();
}

void CSmartDaq::Trace(const std::string& text)
{
    // With no host set, the text is dropped.
    if (CDriverHost* host = GetDriverHost())
        host->PrintTrace(text);
}
