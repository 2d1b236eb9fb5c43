// The math table: the math channels in use derived from it, and the whole
// table (constants and math channels) sent to the unit and read back.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceLocks.h"
#include "core/TextUtility.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinProtocol.h"
#include "drivers/darwin/DarwinReadBack.h"
#include "drivers/darwin/DarwinTransfer.h"
#include "win/kernel/MessageQueue.h"

namespace {

// Table entries exchanged with a unit whose UnitType is zero.
constexpr int kMathStandAloneMath = 30;

// The line of a transfer, opened for it when the unit was not connected and
// closed again however the transfer ends.
class TransferLine {
public:
    // The state of the line is noted before Open is tried, so the destructor can tell a line
    // opened here from one that was already up.
    explicit TransferLine(CDarwin& driver)
        : m_driver(driver)
        , m_opened(!driver.IsConnected())
    {
        m_ready = !m_opened || driver.Open();
    }
    ~TransferLine()
    {
        // Both flags count: a line that was already connected stays open for whoever opened it,
        // and after a failed Open there is nothing to close.
        if (m_opened && m_ready)
            m_driver.Close();
    }
    TransferLine(const TransferLine&) = delete;
    TransferLine& operator=(const TransferLine&) = delete;

    bool Ready() const { return m_ready; }

private:
    CDarwin& m_driver;
    bool m_opened;
    bool m_ready = false;
};

} // namespace

// Switching off only drops the count. The table itself stays, so switching on again derives the
// same channels from it.
void CDarwin::SetCalcEnable(int enable)
{
    CalcEnable = enable;
    if (enable != 0)
        RebuildMathChannels();
    else
        CalcChannelMax = 0;
}

void CDarwin::SetCalcTable(const CalcChannelTable& table)
{
    m_context->CalcTable = table;
    RebuildMathChannels();
}

void CDarwin::GetCalcTable(CalcChannelTable& table) const
{
    table = m_context->CalcTable;
}

// Entries past the channels in use keep what they held.
void CDarwin::RebuildMathChannels()
{
    DarwinContext& c = *m_context;
    CalcChannelMax = 0;
    if (CalcEnable == 0)
        return;
    for (int i = 0; i < CalcChannelTable::kChannels; ++i) {
        // Mode 0 means the channel is off. With only entries 0 and 4 on, CalcChannelNo starts 0,
        // 4, CalcChannelMax ends at 2 and LastMathChannel, which counts from 1, at 5.
        if (c.CalcTable.Records[static_cast<std::size_t>(i)].Mode == 0)
            continue;
        c.CalcChannelNo[CalcChannelMax++] = i;
        c.LastMathChannel = i + 1;
    }
}

int CDarwin::MathChannelsOfUnit() const
{
    return m_context->UnitType != 0 ? DarwinContext::kMathChannels : kMathStandAloneMath;
}

bool CDarwin::SendMathSettings()
{
    // Math switched off, a disabled unit and the port command mode all count as success with
    // nothing sent.
    if (CalcEnable == 0 || Enable == 0 || m_context->PortCmdMode != 0)
        return true;
    // Declared before the bus guard, so it is destroyed after it: the line is closed only once the
    // guard is gone.
    TransferLine line(*this);
    if (!line.Ready())
        return false;
    const int count = MathChannelsOfUnit();
    GpibBusGuard guard;
    GuardBus(guard);
    DriverProgress progress(win::IsUiThread(), "演算情報設定中");
    // Each entry takes two steps, one for its constant and one for its record, so 30 entries give
    // a range of 60.
    progress.SetRange(2 * count);
    EnterSettingMode();
    for (int i = 0; i < count; ++i) {
        if (!SendConstant(i))
            return false;
        progress.Step();
    }
    for (int j = 0; j < count; ++j) {
        if (!SendMathRecord(j))
            return false;
        progress.Step();
    }
    return true;
}

// An empty constant sends no command and counts as done. The index counts from 0, the number in
// the command from 1.
bool CDarwin::SendConstant(int index)
{
    const std::string& constant = m_context->CalcTable.Constants[static_cast<std::size_t>(index)];
    if (constant.empty())
        return true;
    if (!DarwinTransfer::IsSendableField(constant))
        return RefuseUnsendable(index + 1);
    return SendAcknowledged(DarwinTransfer::ConstantLine(index + 1, constant));
}

bool CDarwin::SendMathRecord(int index)
{
    const CalcChannelRecord& math = m_context->CalcTable.Records[static_cast<std::size_t>(index)];
    if (math.Mode == 0)
        return SendAcknowledged(DarwinTransfer::MathOffLine(index + 1));
    // Both texts are checked before the first command, so a record with an unsendable unit text
    // does not get its formula sent either.
    if (!DarwinTransfer::IsSendableText(math.Formula) || !DarwinTransfer::IsSendableField(math.Unit))
        return RefuseUnsendable(index + 1);
    if (!SendAcknowledged(DarwinTransfer::MathOnLine(index + 1, math)))
        return false;
    // The answer to the unit text is not looked at: once the formula is accepted, the record
    // counts as sent.
    if (!math.Unit.empty())
        SendAcknowledged(DarwinTransfer::MathUnitLine(index + 1, math.Unit));
    return true;
}

bool CDarwin::ReceiveMathSettings()
{
    return ReceiveMathSettings(DarwinContext::kMathChannels);
}

// Asks for the entries the unit has and hands each listed line to the parser, together with
// records as its limit. Unlike the sending side, it does not test Enable or the port command mode.
bool CDarwin::ReceiveMathSettings(int records)
{
    if (CalcEnable == 0)
        return true;
    TransferLine line(*this);
    if (!line.Ready())
        return false;
    const std::string command = FormatText("LFA01,A%02d\r\n", MathChannelsOfUnit());
    GpibBusGuard guard;
    GuardBus(guard);
    if (!StartSettingList(command))
        return false;
    // The lines are applied straight to the context's table, without a working copy, so what was
    // read before a failure stays in it.
    CalcChannelTable& table = m_context->CalcTable;
    if (!ReadSettingList(
            [&](const std::string& text) { DarwinReadBack::ApplyMathSettingLine(text, records, table); })) {
        // The line end belongs to the command but not to the message shown for it.
        ErrorCode = -8;
        ErrorMessage = TrimChars(command, "\r\n");
        return false;
    }
    return true;
}
