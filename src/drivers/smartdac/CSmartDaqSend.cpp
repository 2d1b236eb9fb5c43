// Sending the channel settings: the command list built in six passes over a
// window of the records, consecutive equal channels sharing one command, then
// sent one entry at a time with its acknowledgements.

#include "drivers/smartdac/CSmartDaq.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/RecordingPause.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "drivers/smartdac/SmartDacTransfer.h"

#include <algorithm>

namespace {

constexpr int kTransferTimeout = 30;

// The text between the first and the second comma.
std::string ChannelText(const std::string& line)
{
    const std::size_t first = line.find(',');
    if (first == std::string::npos)
        return "";
    const std::size_t second = line.find(',', first + 1);
    return second == std::string::npos ? "" : line.substr(first + 1, second - first - 1);
}

// Line index of an entry, without its line end.
std::string LineOf(const std::string& entry, std::size_t index)
{
    std::size_t begin = 0;
    for (std::size_t n = 0; n < index && begin != std::string::npos; ++n)
        begin = entry.find('\n', begin) + 1;
    const std::size_t end = entry.find('\n', begin);
    return SmartDacProtocol::RightTrimmed(entry.substr(begin, end == std::string::npos ? end : end - begin));
}

} // namespace

bool CSmartDaq::SendRangeInfo(int channel)
{
    if (Enable == 0)
        return true;
    if (!IsSimulation() && Connected == 0)
        return false;
    const bool all = channel < 0;
    const int first = all ? 0 : channel;
    const int count = all ? ScanChannels() : (channel < ScanChannels() ? 1 : 0);
    DriverProgress progress(all, "レンジ情報送信中...");
    SetTimeout(kTransferTimeout);
    RecordingPause pause(*this);
    if (pause.Failed() || !SetMathRecordMode(nullptr))
        return false;
    if (!BuildRangeCommands(first, count))
        return false;
    return SendRangeCommands(progress);
}

int CSmartDaq::LabelNumber(int index) const
{
    const SmartDacContext& c = *m_context;
    if (index < ChannelMax || index >= ChannelMax + CalcChannelMax)
        return c.RangeInfo[index].LoggerChannel;
    return c.CalcChannelNo[index - ChannelMax] + 1;
}

int CSmartDaq::RecordGroup(int index) const
{
    if (index < ChannelMax)
        return 0;
    return index < ChannelMax + CalcChannelMax ? 1 : 2;
}

int CSmartDaq::EntryOf(int index) const
{
    const SmartDacContext& c = *m_context;
    if (RecordGroup(index) == 1) {
        const int e = c.CalcChannelNo[index - ChannelMax];
        return e >= 0 && e < std::min(c.MathTable.ChNum, MathChannelTable::kEntries) ? e : -1;
    }
    const int e = c.ComChannelNo[index - ChannelMax - CalcChannelMax];
    return e >= 0 && e < std::min(c.ComTable.ChNum, ComChannelTable::kEntries) ? e : -1;
}

// Records after index that continue its run: same group, equal in the pass's
// fields, and for math and communication channels the next entry numbers.
int CSmartDaq::RunLength(int index, int end, bool (*same)(const CSmartDaqRangeInfo&, const CSmartDaqRangeInfo&)) const
{
    const auto& records = m_context->RangeInfo;
    const int group = RecordGroup(index);
    int n = 0;
    for (int next = index + 1; next < end; ++next, ++n) {
        if (RecordGroup(next) != group || !same(records[index], records[next]))
            break;
        if (group != 0 && (EntryOf(next) < 0 || LabelNumber(next) != LabelNumber(next - 1) + 1))
            break;
    }
    return n;
}

std::string CSmartDaq::RunLabel(int index, int n) const
{
    return SmartDacTransfer::Label(LabelNumber(index), LabelNumber(index + n));
}

bool CSmartDaq::RefuseUnsendable(int first, int end)
{
    using namespace SmartDacTransfer;
    const SmartDacContext& c = *m_context;
    for (int i = first; i < end; ++i) {
        const int group = RecordGroup(i);
        const int e = group == 0 ? 0 : EntryOf(i);
        bool sendable = IsSendable(c.RangeInfo[i], group == 0);
        if (group == 1 && e >= 0)
            sendable = sendable && IsSendable(c.MathTable.Entries[e]);
        if (!sendable) {
            ErrorCode = -8;
            ErrorMessage
                = FormatText("ChNo:%s 送信できない文字があります。", Label(LabelNumber(i), LabelNumber(i)).c_str());
            WriteLog("%s\n", ErrorMessage.c_str());
            return false;
        }
    }
    return true;
}

void CSmartDaq::AddRangeCommand(const std::string& line)
{
    if (!line.empty())
        m_context->RangeCommandList.push_back(SmartDacTransfer::Finished(line));
}

void CSmartDaq::AddPass(int first, int end, const PassRule (&rules)[3], const PassLine& line)
{
    const bool single = end - first == 1;
    for (int i = first; i < end;) {
        const PassRule& rule = rules[RecordGroup(i)];
        if (!rule.Used || (RecordGroup(i) != 0 && EntryOf(i) < 0)) {
            ++i;
            continue;
        }
        const int n = single || rule.Same == nullptr ? 0 : RunLength(i, end, rule.Same);
        AddRangeCommand(line(i, n, RunLabel(i, n)));
        i += n + 1;
    }
}

namespace {

bool SameIoAlarms(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b)
{
    // A skipped channel sends its levels off whatever they hold.
    return (a.Mode == "Skip") == (b.Mode == "Skip") && SmartDacTransfer::SameAlarms(a, b);
}

} // namespace

std::string CSmartDaq::MathRecordLine(int index)
{
    SmartDacContext& c = *m_context;
    const CSmartDaqRangeInfo& r = c.RangeInfo[index];
    MathChannelEntry& entry = c.MathTable.Entries[EntryOf(index)];
    entry.Flp = r.RangeFlp;
    entry.Min = SmartDacTransfer::Unscaled(r.RangeMin, r.RangeFlp);
    entry.Max = SmartDacTransfer::Unscaled(r.RangeMax, r.RangeFlp);
    MathChannelEntry sent = entry;
    sent.Mode = 1;
    return SmartDacTransfer::MathRangeLine(RunLabel(index, 0), sent);
}

std::string CSmartDaq::ComRecordLine(int index, int n, const std::string& label)
{
    SmartDacContext& c = *m_context;
    const CSmartDaqRangeInfo& r = c.RangeInfo[index];
    for (int k = index; k <= index + n; ++k) {
        ComChannelEntry& entry = c.ComTable.Entries[EntryOf(k)];
        entry.Flp = r.RangeFlp;
        entry.Min = SmartDacTransfer::Unscaled(r.RangeMin, r.RangeFlp);
        entry.Max = SmartDacTransfer::Unscaled(r.RangeMax, r.RangeFlp);
        entry.Unit = r.Unit;
    }
    ComChannelEntry sent = c.ComTable.Entries[EntryOf(index)];
    sent.Mode = 1;
    return SmartDacTransfer::ComRangeLine(label, sent);
}

bool CSmartDaq::BuildRangeCommands(int first, int count)
{
    using namespace SmartDacTransfer;
    SmartDacContext& c = *m_context;
    c.RangeCommandList.clear();
    const int end = std::min(first + count, ScanChannels());
    if (first < 0 || first >= end)
        return true;
    if (!RefuseUnsendable(first, end))
        return false;
    auto at = [&c](int i) -> const CSmartDaqRangeInfo& { return c.RangeInfo[i]; };
    const PassRule ranges[3] = { { true, SameRange }, { true, nullptr }, { true, SameComRange } };
    AddPass(first, end, ranges, [&](int i, int n, const std::string& label) {
        switch (RecordGroup(i)) {
        case 0:
            return RangeLine(label, at(i), RangeParameter(c.RangeDefinitions, at(i)));
        case 1:
            return MathRecordLine(i);
        default:
            return ComRecordLine(i, n, label);
        }
    });
    const PassRule rjc[3] = { { true, SameRjc }, {}, {} };
    AddPass(first, end, rjc, [&](int i, int, const std::string& label) { return RjcLine(label, at(i)); });
    const PassRule burnOut[3] = { { true, SameBurnOut }, {}, {} };
    AddPass(first, end, burnOut, [&](int i, int, const std::string& label) { return BurnOutLine(label, at(i)); });
    const PassRule average[3] = { { true, SameMoveAve }, {}, {} };
    AddPass(first, end, average, [&](int i, int, const std::string& label) { return MoveAveLine(label, at(i)); });
    const PassRule alarms[3] = { { true, SameIoAlarms }, { true, SameAlarms }, { true, nullptr } };
    AddPass(first, end, alarms, [&](int i, int, const std::string& label) {
        switch (RecordGroup(i)) {
        case 0:
            return IoAlarmLine(label, at(i), EntryNo);
        case 1:
            return MathAlarmLine(label, at(i));
        default:
            return ComAlarmLine(EntryOf(i), at(i));
        }
    });
    if (FamilySetting != 0) {
        // By where the record stands, not by its kind text: a math record
        // whose kind was never read back still tags its own channel.
        static const char* const kTagCommands[3] = { "STagIO", "STagMath", "STagCom" };
        const PassRule tags[3] = { { true, SameTag }, { true, SameTag }, { true, SameTag } };
        AddPass(first, end, tags,
            [&](int i, int, const std::string& label) { return TagLine(kTagCommands[RecordGroup(i)], label, at(i)); });
    }
    return true;
}

bool CSmartDaq::SendRangeCommands(DriverProgress& progress)
{
    SmartDacContext& c = *m_context;
    progress.SetRange(static_cast<int>(c.RangeCommandList.size()));
    for (std::size_t n = 0; n < c.RangeCommandList.size(); ++n) {
        if (!SendRangeEntry(c.RangeCommandList[n]))
            return false;
        progress.Step();
    }
    c.RangeCommandList.clear();
    return true;
}

bool CSmartDaq::SendRangeEntry(const std::string& entry)
{
    const bool sent = Send(entry) >= 0;
    if (IsSimulation())
        return true;
    const std::size_t lines = static_cast<std::size_t>(std::count(entry.begin(), entry.end(), '\n'));
    for (std::size_t k = 0; k < lines; ++k) {
        int code = 0;
        int detail = 0;
        if (!sent)
            code = -1;
        if (sent && ReadAck(&code, &detail))
            continue;
        const std::string line = LineOf(entry, k);
        const std::string channel = ChannelText(line);
        ErrorCode = -8;
        ErrorMessage = code == -1 ? FormatText("ChNo:%s 応答なし", channel.c_str())
                                  : FormatText("ChNo:%s (%d:%d)", channel.c_str(), code, detail);
        WriteLog("%s%s\n", line.c_str(), ErrorMessage.c_str());
        return false;
    }
    return true;
}
