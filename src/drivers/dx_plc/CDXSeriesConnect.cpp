// The connection: the log-in the recorder may ask for, the per-connection
// state, the math channels and the run state the recorder reports, and
// closing, which restarts what was running at connection.

#include "drivers/dx_plc/CDXSeries.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include <algorithm>

namespace {

using DXSeriesProtocol::CommandLine;
using DXSeriesProtocol::LoginAnswer;

// A recorder that keeps prompting after this many answers is refused.
constexpr int kMaxPrompts = 8;
constexpr WORD kRecordingBit = 0x2;
constexpr WORD kComputingBit = 0x4;
constexpr int kSmallFirstMath = 30;
constexpr int kLargeFirstMath = 100;
const char kMaskedAnswer[] = "****\r\n";

} // namespace

std::string CDXSeries::GetConnectionText()
{
    const DXSeriesContext& c = *m_context;
    if (c.CommType == DXSeriesContext::kTcp)
        return IPAddress;
    if (c.CommType == DXSeriesContext::kSerial)
        return FormatText("RS-232C(%d)", c.Rs232cPotrNo + 1);
    return std::string();
}

bool CDXSeries::LoginHandshake()
{
    if (m_context->CommType == DXSeriesContext::kSerial)
        return LoginOverSerial();
    for (int answered = 0;; ++answered) {
        if (ReadAck())
            return true;
        if (ErrorCode < 0)
            return false;
        const LoginAnswer answer = DXSeriesProtocol::AnswerToPrompt(ErrorCode);
        if (answer == LoginAnswer::Refused || answered == kMaxPrompts || !AnswerPrompt(answer))
            return false;
    }
}

// The serial line carries no prompt code, so only "E0" logs in.
bool CDXSeries::LoginOverSerial()
{
    const int status = ReadSerialStatus();
    if (status == 0)
        return true;
    if (status < 0)
        SetError(-8, "タイムアウト");
    else
        SetError(status, FormatText("E%d", status));
    return false;
}

bool CDXSeries::AnswerPrompt(LoginAnswer answer)
{
    const DXSeriesContext& c = *m_context;
    std::string text;
    switch (answer) {
    case LoginAnswer::UserName:
        text = c.UserName;
        break;
    case LoginAnswer::Password:
        if (c.PasswordUnreadable) {
            SetError(-1, kUnreadablePasswordText);
            return false;
        }
        text = c.Password;
        break;
    case LoginAnswer::UserID:
        text = c.UserID;
        break;
    case LoginAnswer::Admin:
        text = "admin";
        WriteLog("%s: DXのログインに管理者レベル「admin」を自動で応答しました\n", GetConnectionText().c_str());
        break;
    case LoginAnswer::Setting:
        text = "setting";
        WriteLog("%s: DXのログインにセッティング機能「setting」を自動で応答しました\n", GetConnectionText().c_str());
        break;
    case LoginAnswer::None:
    case LoginAnswer::Refused:
        return true;
    }
    const std::string line = CommandLine(text);
    return Transmit(line, DXSeriesProtocol::IsSecretAnswer(answer) ? kMaskedAnswer : line) >= 0;
}

bool CDXSeries::Open()
{
    ClearStatus();
    if (!Enable)
        return true;
    if (Connected) {
        SetError(-3, "既に接続しています。");
        return false;
    }
    if (!OpenLine()) {
        SetError(-1, "DXの接続に失敗しました。");
        return false;
    }
    Connected = 1;
    if (!LoginHandshake()) {
        CloseLine();
        Connected = 0;
        return false;
    }
    ResetConnectionState();
    if (CalcEnable)
        ReadMathChannels();
    SendText(CommandLine("IF255.255.255.255"));
    ReadAck();
    ReadRunStatus();
    return true;
}

void CDXSeries::ResetConnectionState()
{
    DXSeriesContext& c = *m_context;
    c.UnitRunning = 0;
    c.Prepared = 0;
    c.ReplyCache.clear();
    c.ReplyCacheCommand.clear();
    c.Fifo.PreviousMathRaw.fill(0);
    ApplyModel();
    c.OnMathCount = 0;
    c.LastMathChannel = 0;
    c.CalcChannelNo.fill(-1);
}

void CDXSeries::StoreMathDecimals(const std::vector<DXSeriesProtocol::MathChannelLine>& channels)
{
    std::size_t position = 0;
    for (const DXSeriesProtocol::MathChannelLine& channel : channels) {
        if (channel.HasDecimals && position < static_cast<std::size_t>(kChannelFlagCount))
            ChannelFlags[position++] = static_cast<signed char>(channel.Decimals);
    }
}

void CDXSeries::ReadMathChannels()
{
    DXSeriesContext& c = *m_context;
    std::vector<std::string> lines;
    Query("SO?", lines);
    if (lines.empty()) {
        ClearStatus();
        return;
    }
    const std::vector<DXSeriesProtocol::MathChannelLine> channels = DXSeriesProtocol::ParseMathListing(lines);
    StoreMathDecimals(channels);
    const int first = DXSeriesModels::IsLargeModel(c.TargetLogger) ? kLargeFirstMath : kSmallFirstMath;
    for (const DXSeriesProtocol::MathChannelLine& channel : channels) {
        if (c.OnMathCount < std::min(CalcChannelMax, DXSeriesContext::kRecords)) {
            c.CalcChannelNo[static_cast<std::size_t>(c.OnMathCount)] = channel.Line + first;
            c.LastMathChannel = channel.Line + first + 1;
        }
        ++c.OnMathCount;
    }
}

void CDXSeries::ReadMathDecimals()
{
    std::vector<std::string> lines;
    Query("SO?", lines);
    StoreMathDecimals(DXSeriesProtocol::ParseMathListing(lines));
}

void CDXSeries::ReadRunStatus()
{
    DXSeriesContext& c = *m_context;
    c.RunStatusAtConnect = 0;
    std::vector<std::string> lines;
    if (!Query("IS0", lines))
        return;
    c.UnitStatus = static_cast<WORD>(DXSeriesProtocol::ParseStatus(lines));
    if (!lines.empty() && (c.UnitStatus & (kRecordingBit | kComputingBit)) != 0) {
        c.UnitRunning = 1;
        c.RunStatusAtConnect = c.UnitStatus;
    }
}

void CDXSeries::Close()
{
    DXSeriesContext& c = *m_context;
    if (!Enable || !Connected)
        return;
    if (c.UnitRunning == 0) {
        if ((c.RunStatusAtConnect & kComputingBit) != 0) {
            SendText(CommandLine("TL0"));
            ReadAck();
        }
        if ((c.RunStatusAtConnect & kRecordingBit) != 0) {
            SendText(CommandLine("PS0"));
            ReadAck();
        }
    }
    SendText(CommandLine("CC0"));
    ReadAck();
    CloseLine();
    Connected = 0;
}
