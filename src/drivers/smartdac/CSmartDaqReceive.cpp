// Reading the channel settings back from the unit: the query form of each
// setting command, its reply mapped onto the record and onto the math and
// communication tables.

#include "drivers/smartdac/CSmartDaq.h"

#include "core/TextUtility.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "drivers/smartdac/SmartDacReadBack.h"
#include "drivers/smartdac/SmartDacTransfer.h"

bool CSmartDaq::ReceiveRangeInfo(int channel)
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    if (IsSimulation())
        return true;
    const bool all = channel < 0;
    const int first = all ? 0 : channel;
    const int end = all ? ScanChannels() : channel + 1;
    DriverProgress progress(all, "レンジ情報受信中");
    progress.SetRange(end - first);
    bool result = true;
    for (int i = first; i < end; ++i) {
        if (!ReadChannelBack(i))
            result = false;
        progress.Step();
    }
    return result;
}

// A channel that could not be read keeps what it held, its table entry too.
bool CSmartDaq::ReadChannelBack(int index)
{
    if (index >= ScanChannels())
        return ReadSettingsBack(index);
    SmartDacContext& c = *m_context;
    const CSmartDaqRangeInfo record = c.RangeInfo[index];
    const int group = RecordGroup(index);
    const int entry = group == 0 ? -1 : EntryOf(index);
    const MathChannelEntry math = group == 1 && entry >= 0 ? c.MathTable.Entries[entry] : MathChannelEntry();
    const ComChannelEntry com = group == 2 && entry >= 0 ? c.ComTable.Entries[entry] : ComChannelEntry();
    if (ReadSettingsBack(index))
        return true;
    c.RangeInfo[index] = record;
    if (group == 1 && entry >= 0)
        c.MathTable.Entries[entry] = math;
    if (group == 2 && entry >= 0)
        c.ComTable.Entries[entry] = com;
    return false;
}

bool CSmartDaq::ReadSettingsBack(int index)
{
    if (index < 0 || index >= ScanChannels()) {
        ErrorCode = -1;
        ErrorMessage = FormatText("Channel index error.[%d]", index);
        return false;
    }
    SmartDacContext& c = *m_context;
    CSmartDaqRangeInfo& r = c.RangeInfo[index];
    r.Reset();
    const int group = RecordGroup(index);
    if (group == 0)
        return ReadMeasuringBack(r);
    const int entry = EntryOf(index);
    if (entry < 0)
        return true;
    return group == 1 ? ReadMathBack(r, entry) : ReadComBack(r, entry);
}

bool CSmartDaq::ReadQueryLine(std::string& out)
{
    using SmartDacProtocol::BeginsWith;
    std::string line;
    if (ReceiveLine(line, SmartDacProtocol::kQueryLineSize) < 0 || !BeginsWith(line, "EA"))
        return false;
    if (ReceiveLine(line, SmartDacProtocol::kQueryLineSize) < 0 || BeginsWith(line, "EN"))
        return false;
    out = SmartDacProtocol::RightTrimmed(line);
    return ReceiveLine(line, SmartDacProtocol::kQueryLineSize) >= 0;
}

bool CSmartDaq::FailQuery(const std::string& query)
{
    ErrorCode = -8;
    ErrorMessage = SmartDacProtocol::RightTrimmed(query);
    return false;
}

bool CSmartDaq::QueryLine(const std::string& query, std::string& line)
{
    if (Send(query) < 0 || !ReadQueryLine(line))
        return FailQuery(query);
    return true;
}

bool CSmartDaq::QueryAlarms(const std::string& query, CSmartDaqRangeInfo& record, bool communication, bool hysteresis)
{
    using SmartDacProtocol::BeginsWith;
    if (Send(query) < 0)
        return FailQuery(query);
    for (std::size_t taken = 0;; ++taken) {
        std::string line;
        if (taken == SmartDacProtocol::kReplySlack) {
            LogLongReply(SmartDacProtocol::RightTrimmed(query), taken);
            return FailQuery(query);
        }
        // A refusal ends the answer at once.
        if (ReceiveLine(line, SmartDacProtocol::kQueryLineSize) < 0 || BeginsWith(line, "E1"))
            return FailQuery(query);
        if (BeginsWith(line, "EN"))
            return true;
        if (!BeginsWith(line, "SA"))
            continue;
        const auto fields = SmartDacReadBack::Split(SmartDacProtocol::RightTrimmed(line));
        if (hysteresis)
            SmartDacReadBack::ApplyHysteresisLine(fields, record);
        else
            SmartDacReadBack::ApplyAlarmLine(fields, record, communication);
    }
}

namespace {

const char* RangeQuery(SmartDacTransfer::IoKind kind)
{
    using SmartDacTransfer::IoKind;
    switch (kind) {
    case IoKind::AnalogueInput:
        return "SRangeAI,%04d?\r\n";
    case IoKind::CurrentInput:
        return "SRangeAICurrent,%04d?\r\n";
    case IoKind::DigitalInput:
        return "SRangeDI,%04d?\r\n";
    case IoKind::DigitalOutput:
        return "SRangeDO,%04d?\r\n";
    case IoKind::Pulse:
        return "SRangePulse,%04d?\r\n";
    case IoKind::AnalogueOutput:
        return "SRangeAO,%04d?\r\n";
    case IoKind::None:
        break;
    }
    return nullptr;
}

} // namespace

bool CSmartDaq::ReadRangeBack(CSmartDaqRangeInfo& r)
{
    using namespace SmartDacReadBack;
    const SmartDacTransfer::IoKind kind = SmartDacTransfer::KindOf(r);
    const char* query = RangeQuery(kind);
    if (query == nullptr)
        return true;
    const int number = r.LoggerChannel;
    std::string line;
    if (!QueryLine(FormatText(query, number), line))
        return false;
    ApplyRangeReply(Split(line), m_context->RangeDefinitions, r);
    if (kind == SmartDacTransfer::IoKind::AnalogueOutput) {
        if (!QueryLine(FormatText("SPresetAO,%04d?\r\n", number), line))
            return false;
        ApplyPresetReply(Split(line), r);
    }
    if (kind != SmartDacTransfer::IoKind::AnalogueInput)
        return true;
    if (r.Mode == "TC") {
        if (!QueryLine(FormatText("SRjc,%04d?\r\n", number), line))
            return false;
        ApplyRjcReply(Split(line), r);
    }
    if (r.Mode == "TC" || r.Mode == "RTD") {
        if (!QueryLine(FormatText("SBurnOut,%04d?\r\n", number), line))
            return false;
        ApplyBurnOutReply(Split(line), r);
    }
    return true;
}

bool CSmartDaq::ReadMeasuringBack(CSmartDaqRangeInfo& r)
{
    using namespace SmartDacReadBack;
    if (!ReadRangeBack(r))
        return false;
    const int number = r.LoggerChannel;
    std::string line;
    if (FamilySetting != 0) {
        if (!QueryLine(FormatText("STagIO,%03d?\r\n", number), line))
            return false;
        ApplyTagReply(Split(line), r);
    }
    if (SmartDacTransfer::IsAnalogue(r)) {
        if (!QueryLine(FormatText("SMoveAve,%03d?\r\n", number), line))
            return false;
        ApplyMoveAveReply(Split(line), r);
    }
    if (!SmartDacTransfer::HasAlarms(r))
        return true;
    return QueryAlarms(FormatText("SAlarmIO,%04d?\r\n", number), r, false, false)
        && QueryAlarms(FormatText("SAlmHysIO,%04d?\r\n", number), r, false, true);
}

bool CSmartDaq::ReadMathBack(CSmartDaqRangeInfo& r, int entry)
{
    using namespace SmartDacReadBack;
    const int number = entry + 1;
    std::string line;
    if (!QueryLine(FormatText("SRangeMath,%04d?\r\n", number), line))
        return false;
    ApplyMathRecordReply(Split(line), r, m_context->MathTable.Entries[entry]);
    if (!QueryAlarms(FormatText("SAlarmMath,%04d?\r\n", number), r, false, false))
        return false;
    if (FamilySetting == 0)
        return true;
    if (!QueryLine(FormatText("STagMath,%03d?\r\n", number), line))
        return false;
    ApplyTagReply(Split(line), r);
    return true;
}

bool CSmartDaq::ReadComBack(CSmartDaqRangeInfo& r, int entry)
{
    using namespace SmartDacReadBack;
    const int number = entry + 1;
    std::string line;
    if (!QueryLine(FormatText("SRangeCom,%04d?\r\n", number), line))
        return false;
    ApplyComRecordReply(Split(line), r, m_context->ComTable.Entries[entry]);
    if (!QueryAlarms(FormatText("SAlarmCom,%04d?\r\n", number), r, true, false))
        return false;
    if (FamilySetting == 0)
        return true;
    if (!QueryLine(FormatText("STagCom,%03d?\r\n", number), line))
        return false;
    ApplyTagReply(Split(line), r);
    return true;
}
