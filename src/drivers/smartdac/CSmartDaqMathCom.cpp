// The math and communication channel tables to and from the unit: user
// constants, math definitions and communication channels, consecutive equal
// entries sharing one command.

#include "drivers/smartdac/CSmartDaq.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/RecordingPause.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/smartdac/SmartDacReadBack.h"
#include "drivers/smartdac/SmartDacTransfer.h"

#include <algorithm>

namespace {

// The line for a transfer: opened when it was not, and then closed again
// however the transfer ends.
class LineUse {
public:
    explicit LineUse(CSmartDaq& driver)
        : m_driver(driver)
    {
        // Only a line opened here is marked for closing, so a transfer during a running connection
        // leaves that connection open.
        if (!m_driver.IsConnected())
            m_opened = m_driver.Open();
        m_ready = m_driver.IsConnected();
    }
    ~LineUse()
    {
        if (m_opened)
            m_driver.Close();
    }
    // A copy would close the same line a second time.
    LineUse(const LineUse&) = delete;
    LineUse& operator=(const LineUse&) = delete;

    bool Ready() const { return m_ready; }

private:
    CSmartDaq& m_driver;
    bool m_opened = false;
    bool m_ready = false;
};

} // namespace

// Counts the entries from start, up to but not including end, that equal the given one, stopping
// at the first that differs. The given entry itself is not counted, so callers pass the position
// after it.
int CSmartDaq::CountEqualMathChannels(int end, int start, const MathChannelEntry& entry) const
{
    const MathChannelTable& table = m_context->MathTable;
    int count = 0;
    for (int e = start; e < std::min(end, MathChannelTable::kEntries); ++e, ++count) {
        if (!SmartDacTransfer::SameMathEntry(entry, table.Entries[e]))
            break;
    }
    return count;
}

int CSmartDaq::CountEqualComChannels(int end, int start, const ComChannelEntry& entry) const
{
    const ComChannelTable& table = m_context->ComTable;
    int count = 0;
    for (int e = start; e < std::min(end, ComChannelTable::kEntries); ++e, ++count) {
        if (!SmartDacTransfer::SameComEntry(entry, table.Entries[e]))
            break;
    }
    return count;
}

// Reports an entry that cannot be sent, and returns false so that callers can return its result
// directly. The label is a channel span, or the constant's number.
bool CSmartDaq::RefuseLine(const std::string& label)
{
    ErrorCode = -8;
    ErrorMessage = FormatText("ChNo:%s 送信できない文字があります。", label.c_str());
    WriteLog("%s\n", ErrorMessage.c_str());
    return false;
}

// Stops at the first line that fails. The lines before it have already gone to the unit and are
// not taken back.
bool CSmartDaq::SendSettingLines(const std::vector<std::string>& lines, DriverProgress& progress)
{
    progress.SetRange(static_cast<int>(lines.size()));
    for (const std::string& line : lines) {
        if (!SendRangeEntry(line))
            return false;
        progress.Step();
    }
    return true;
}

// Builds all the lines first and sends them afterwards, so an entry that cannot be sent is refused
// before any setting line goes out. With math disabled or no entries there is nothing to do, which
// counts as success.
bool CSmartDaq::SendMathSettings()
{
    using namespace SmartDacTransfer;
    if (CalcEnable == 0)
        return true;
    LineUse use(*this);
    if (!use.Ready())
        return false;
    const MathChannelTable& table = m_context->MathTable;
    const int entries = std::clamp(table.ChNum, 0, MathChannelTable::kEntries);
    if (entries == 0)
        return true;
    DriverProgress progress(true, "演算情報設定中");
    // Declared after the line use and therefore destroyed before it, so the pause ends while the
    // line is still open.
    RecordingPause pause(*this);
    if (pause.Failed())
        return false;
    std::vector<std::string> lines;
    for (int n = 0; n < MathChannelTable::kConstants; ++n) {
        const std::string& constant = table.Constants[n];
        // An empty constant produces no line, so nothing is sent for it.
        if (constant.empty())
            continue;
        if (!IsPlain(constant))
            return RefuseLine(FormatText("%d", n + 1));
        lines.push_back(Finished(ConstantLine(n + 1, constant)));
    }
    for (int e = 0; e < entries;) {
        const MathChannelEntry& entry = table.Entries[e];
        // If entries 0, 1 and 2 are equal, the call for entry 0 gives k = 2, the label spans
        // channels 1 to 3, and e moves on by 3 to the first entry not yet covered.
        const int k = CountEqualMathChannels(entries, e + 1, entry);
        const std::string label = ShortLabel(e + 1, e + k + 1);
        // An entry with mode 0 goes out without this check.
        if (entry.Mode != 0 && !IsSendable(entry))
            return RefuseLine(label);
        lines.push_back(Finished(MathRangeLine(label, entry)));
        e += k + 1;
    }
    return SendSettingLines(lines, progress);
}

// Reads the unit's math definitions and constants into the table. A simulated unit has nothing to
// read, so the table stays as it is and the call succeeds.
bool CSmartDaq::ReadMathSettings()
{
    if (CalcEnable == 0)
        return true;
    LineUse use(*this);
    if (!use.Ready())
        return false;
    MathChannelTable& table = m_context->MathTable;
    if (std::clamp(table.ChNum, 0, MathChannelTable::kEntries) == 0 || IsSimulation())
        return true;
    std::vector<std::string> lines;
    if (!SendCommand("SRangeMath?", lines))
        return false;
    for (const std::string& line : lines)
        SmartDacReadBack::ApplyMathSetting(line, table);
    // Asked only after the definitions have been applied; if this query fails, the table keeps the
    // new definitions beside the old constants.
    if (!SendCommand("SKConst?", lines))
        return false;
    for (const std::string& line : lines)
        SmartDacReadBack::ApplyConstant(line, table);
    return true;
}

// Works like SendMathSettings, without constants: equal neighbours are joined, every line is built
// before the first is sent, and the recording pause ends before the line is closed.
bool CSmartDaq::SendComSettings()
{
    using namespace SmartDacTransfer;
    if (ComEnable == 0)
        return true;
    LineUse use(*this);
    if (!use.Ready())
        return false;
    const ComChannelTable& table = m_context->ComTable;
    const int entries = std::clamp(table.ChNum, 0, ComChannelTable::kEntries);
    if (entries == 0)
        return true;
    DriverProgress progress(true, "通信チャネル設定中");
    // Only a first value; SendSettingLines sets the range again to the number of lines, which is
    // smaller when entries are joined.
    progress.SetRange(entries);
    RecordingPause pause(*this);
    if (pause.Failed())
        return false;
    std::vector<std::string> lines;
    for (int e = 0; e < entries;) {
        const ComChannelEntry& entry = table.Entries[e];
        const int k = CountEqualComChannels(entries, e + 1, entry);
        const std::string label = ShortLabel(e + 1, e + k + 1);
        if (entry.Mode != 0 && !IsSendable(entry))
            return RefuseLine(label);
        lines.push_back(Finished(ComRangeLine(label, entry)));
        e += k + 1;
    }
    return SendSettingLines(lines, progress);
}

bool CSmartDaq::ReadComSettings()
{
    if (ComEnable == 0)
        return true;
    LineUse use(*this);
    if (!use.Ready())
        return false;
    ComChannelTable& table = m_context->ComTable;
    if (std::clamp(table.ChNum, 0, ComChannelTable::kEntries) == 0 || IsSimulation())
        return true;
    std::vector<std::string> lines;
    // Lines are applied only once the whole reply has arrived, so a broken reply leaves the table
    // unchanged.
    if (!SendCommand("SRangeCom?", lines))
        return false;
    for (const std::string& line : lines)
        SmartDacReadBack::ApplyComSetting(line, table);
    return true;
}
