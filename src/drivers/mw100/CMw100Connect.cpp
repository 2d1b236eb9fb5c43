// The connection: line settings, opening with the unit's greeting, the
// per-connection state and what the unit reports of its computation channels
// and its state, and closing.

#include "drivers/mw100/CMw100.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/CommSettings.h"
#include "drivers/mw100/Mw100Protocol.h"

#include <algorithm>

namespace {

// Either bit counts as running: a status of 2, 4 or 6 does, 1 does not.
constexpr int kRunningBits = 0x6;

} // namespace

void CMw100::SetCommSettings(const CCommSettings& settings)
{
    IPAddress = settings.Address;
    Port = settings.Port;
    // Address and port come from any settings object, the serial line fields only from a
    // CommSettings; with another type the context keeps its present ones.
    if (const auto* line = dynamic_cast<const CommSettings*>(&settings)) {
        Mw100Context& c = *m_context;
        CopySerialLineFields(*line, c);
    }
}

void CMw100::GetCommSettings(CCommSettings& settings)
{
    settings.Address = IPAddress;
    settings.Port = Port;
    if (auto* line = dynamic_cast<CommSettings*>(&settings)) {
        const Mw100Context& c = *m_context;
        CopySerialLineFields(c, *line);
    }
}

std::string CMw100::GetConnectionText()
{
    if (m_context->CommType == Mw100Context::kTcp)
        return IPAddress;
    // The stored port number counts from 0, so 0 is shown as "RS-232C(1)".
    if (m_context->CommType == Mw100Context::kSerial)
        return FormatText("RS-232C(%d)", m_context->Rs232cPotrNo + 1);
    return std::string();
}

int CMw100::SendInit(int)
{
    return 0;
}

bool CMw100::ShowSegment(int, int)
{
    if (!Enable)
        return true;
    return Connected && m_context->UnitRunning;
}

// Sends one command and reads its reply, so commands and replies stay paired. After a refusal
// callers find the unit's text in ErrorMessage.
bool CMw100::Exchange(const std::string& command)
{
    SendCommand(Mw100Protocol::CommandLine(command));
    return CheckReply();
}

bool CMw100::Open()
{
    ClearStatus();
    if (!Enable)
        return true;
    if (Connected) {
        ErrorCode = -3;
        ErrorMessage = "既に接続しています。";
        return false;
    }
    if (!OpenLine()) {
        ErrorCode = -1;
        ErrorMessage = "MW100の接続に失敗しました。";
        return false;
    }
    // Set before the greeting is checked, because Close does nothing while Connected is 0 and
    // would leave the line open.
    Connected = 1;
    // The unit speaks first: its greeting has to be read before any command, or the first command
    // would take it as its own reply.
    if (!CheckReply()) {
        // Close exchanges a command of its own, which can change the error fields, so the error is
        // set afterwards.
        Close();
        ErrorCode = -4;
        ErrorMessage = "MW100から応答がありません。";
        return false;
    }
    Exchange("CE0");
    // Must come before the two reads below, since it clears the counts and the running flag that
    // they fill in.
    ResetConnectionState();
    if (CalcEnable || m_context->ModbusSettings.ModbusClientMode)
        ReadUnitCalcChannels();
    ReadUnitState();
    Mw100Context& c = *m_context;
    // DS1 is left out when the unit is already running or the connection is opened for status
    // only; otherwise its refusal makes the opening fail.
    if (!c.UnitRunning && !c.StatusOnlyOpen && !Exchange("DS1")) {
        // Copied first, because the exchange in Close can overwrite ErrorMessage.
        const std::string reply = ErrorMessage;
        Close();
        ErrorCode = -1;
        ErrorMessage = "DS1" + ParseErrorReply(reply);
        return false;
    }
    // A refusal here is only logged and the connection stays open.
    if (!Exchange("XK ON"))
        WriteLog("XK ON error\n");
    return true;
}

void CMw100::ResetConnectionState()
{
    Mw100Context& c = *m_context;
    c.AlarmQueryLines.clear();
    ClearQueryCache();
    c.UnitRunning = 0;
    c.Prepared = 0;
    ReadCardInfo();
    c.DoPending.fill(0);
    c.PrevCalcValues.fill(0);
    c.PrevModbusCalcValues.fill(0);
    RebuildChannels();
    c.CalcOnCount = 0;
    ExtraChannelMax = 0;
    c.LastCalcChannel = 0;
    c.LastModbusCalcChannel = 0;
    c.FifoChannelTotal = 0;
    c.FirstModbusCalcIndex = 0;
    c.FifoFirstRead.fill(1);
    // Entries are line indexes counted from 0, so -1 marks an unused one.
    c.CalcChannelNo.fill(-1);
}

void CMw100::ReadUnitCalcChannels()
{
    Mw100Context& c = *m_context;
    std::vector<std::string> lines;
    Query("SO?", lines);
    // No answer about computation channels does not fail the opening, so the error is dropped.
    if (lines.empty()) {
        ClearStatus();
        return;
    }
    const int top = c.ModbusSettings.TopCalcChannel;
    const bool client = c.ModbusSettings.ModbusClientMode != 0;
    std::size_t decimals = 0;
    int k = 0;
    // i is the channel's position in the unit's reply, while k counts only the channels that are
    // ON and so packs CalcChannelNo without gaps.
    for (int i = 0; i < static_cast<int>(lines.size()) && k < Mw100Context::kRecords; ++i) {
        std::vector<std::string> fields;
        if (SplitFields(lines[static_cast<std::size_t>(i)], ",", fields) < 2 || fields[1] != "ON")
            continue;
        if (fields.size() > 5 && decimals < c.UnitDecimals.size())
            c.UnitDecimals[decimals++] = static_cast<signed char>(std::atoi(fields[5].c_str()));
        if (i < top || !client) {
            if (c.CalcOnCount < CalcChannelMax) {
                c.CalcChannelNo[static_cast<std::size_t>(k)] = i;
                c.LastCalcChannel = i + 1;
            }
            // Computation records follow the input channels, so the first lies at index
            // ChannelMax; the test keeps the index inside the table.
            if (ChannelMax + c.CalcOnCount < Mw100Context::kRecords) {
                CMw100RangeInfo& r = Record(ChannelMax + c.CalcOnCount);
                r.Mode = "MATH";
                r.Range = "----";
            }
            ++c.CalcOnCount;
        } else {
            // Only the first Modbus channel finds the count at 0, so its packed position is noted
            // before the count rises.
            if (ExtraChannelMax == 0)
                c.FirstModbusCalcIndex = k;
            c.CalcChannelNo[static_cast<std::size_t>(k)] = i;
            ++ExtraChannelMax;
            c.LastModbusCalcChannel = i + 1;
        }
        ++k;
    }
}

void CMw100::ReadUnitState()
{
    Mw100Context& c = *m_context;
    c.UnitStatus = 0;
    std::vector<std::string> lines;
    int status = 0;
    // If the query fails or its line cannot be parsed, UnitStatus stays 0 and UnitRunning keeps
    // the 0 set by ResetConnectionState.
    if (!Query("IS0", lines) || lines.empty() || !Mw100Protocol::ParseStatusLine(lines.front(), status))
        return;
    // The full status is kept only while running: 5 is stored as 5, but 1 leaves UnitStatus at 0.
    if ((status & kRunningBits) != 0) {
        c.UnitRunning = 1;
        c.UnitStatus = static_cast<short>(status);
    }
}

void CMw100::Close()
{
    // Makes a second call harmless, as Connected is already 0.
    if (!Enable || !Connected)
        return;
    // Has to go out while the line is open; its result is ignored, so a refusal does not stop the
    // closing.
    Exchange("XK OFF");
    CloseLine();
    Connected = 0;
}
