// The line to the unit (TCP or a serial port) and the command transport over
// it: queries answered by an "EA" ... "EN" block, settings by one
// acknowledgement line.

#include "drivers/smartdac/CSmartDaq.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacProtocol.h"

#include <vector>

namespace {

constexpr int kTcp = 0;
constexpr int kSerial = 1;
constexpr int kSerialTimeout = 1;
constexpr int kDiscardPiece = 4;

} // namespace

bool CSmartDaq::OpenLine()
{
    SmartDacContext& c = *m_context;
    if (c.CommType == kTcp) {
        c.Socket.SetTimeout(kConnectTimeout);
        return c.Socket.Connect(IPAddress, Port, CTSocket::Stream) != FALSE;
    }
    if (c.CommType != kSerial)
        return false;
    c.ComHandle
        = OpenComPort(c.Rs232cPotrNo + 1, c.Rs232cBaudRate, c.Rs232cDataLength, c.Rs232cStopBits, c.Rs232cParity);
    if (c.ComHandle == nullptr)
        return false;
    SetComTimeout(kSerialTimeout);
    // Whatever the unit sent before the line was opened is stale.
    char piece[kDiscardPiece + 1];
    for (;;) {
        const int count = ReadComLine(c.ComHandle, piece, kDiscardPiece, 0);
        if (count <= 0)
            break;
        if (IsTracing())
            Trace(FormatText("open=%c%c\n", piece[0], count > 1 ? piece[1] : ' '));
    }
    return true;
}

void CSmartDaq::CloseLine()
{
    SmartDacContext& c = *m_context;
    if (c.CommType == kTcp) {
        c.Socket.Close();
    } else if (c.CommType == kSerial && c.ComHandle != nullptr) {
        CloseComPort(c.ComHandle);
        c.ComHandle = nullptr;
    }
}

int CSmartDaq::Send(const std::string& text)
{
    SmartDacContext& c = *m_context;
    c.QuietReplies = SmartDacProtocol::BeginsWith(text, "FFifoCur,");
    const bool traced = IsTracing() && !c.QuietReplies;
    if (traced) {
        c.LastCommand = SmartDacProtocol::TraceText(text);
        Trace(FormatText("%s:%s", IPAddress.c_str(), c.LastCommand.c_str()));
    }
    // Simulated, the commands are shown instead of sent.
    if (IsSimulation()) {
        if (!traced)
            Trace(SmartDacProtocol::TraceText(text));
        return static_cast<int>(text.size());
    }
    const int length = static_cast<int>(text.size());
    if (c.CommType == kTcp)
        return c.Socket.Send(text.data(), length);
    if (c.CommType == kSerial && c.ComHandle != nullptr)
        return WriteComText(c.ComHandle, text.data(), length, 0);
    return 0;
}

int CSmartDaq::ReceiveBytes(char* buffer, int count)
{
    SmartDacContext& c = *m_context;
    if (IsSimulation())
        return -1;
    if (c.CommType == kTcp)
        return c.Socket.ReceiveBytes(buffer, count);
    if (c.CommType == kSerial && c.ComHandle != nullptr) {
        std::vector<char> bytes(static_cast<std::size_t>(count) + 1);
        const int received = ReadComLine(c.ComHandle, bytes.data(), count, 0);
        if (received > 0)
            std::copy_n(bytes.data(), received, buffer);
        return received;
    }
    return 0;
}

int CSmartDaq::ReceiveLine(std::string& line, int size)
{
    SmartDacContext& c = *m_context;
    line.clear();
    if (IsSimulation())
        return -1;
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    int result = 0;
    if (c.CommType == kTcp)
        result = c.Socket.ReceiveLine(buffer.data(), size, '\n');
    else if (c.CommType == kSerial && c.ComHandle != nullptr)
        result = ReadComLine(c.ComHandle, buffer.data(), size, '\n');
    if (result < 0)
        return result;
    line.assign(buffer.data());
    TraceReceived(line);
    return static_cast<int>(line.size());
}

void CSmartDaq::TraceReceived(const std::string& line)
{
    if (!IsTracing() || m_context->QuietReplies)
        return;
    if (m_context->CommType == kTcp)
        Trace(FormatText("%s:%s\n", IPAddress.c_str(), line.c_str()));
    else
        Trace(FormatText("(%d)%s\n", static_cast<int>(line.size()), line.c_str()));
}

void CSmartDaq::SetTimeout(int seconds)
{
    if (m_context->CommType == kTcp)
        m_context->Socket.SetTimeout(seconds);
    else if (m_context->CommType == kSerial)
        SetComTimeout(seconds);
}

bool CSmartDaq::SendCommand(const std::string& command, std::vector<std::string>& lines)
{
    using namespace SmartDacProtocol;
    lines.clear();
    auto fail = [this](const std::string& message) {
        ErrorCode = -8;
        ErrorMessage = message;
        return false;
    };
    if (Send(WithLineEnd(command)) < 0)
        return fail(FormatText("Send error.[%s]", command.c_str()));
    std::string line;
    if (ReceiveLine(line, kQueryLineSize) < 0)
        return fail(FormatText("Receive error.[%s]", command.c_str()));
    if (!BeginsWith(line, "EA"))
        return fail(FormatText("%s.[%s]", RightTrimmed(line).c_str(), command.c_str()));
    for (;;) {
        if (ReceiveLine(line, kQueryLineSize) < 0)
            return fail(FormatText("Receive error.[%s]", command.c_str()));
        const std::string trimmed = RightTrimmed(line);
        if (trimmed == "EN")
            return true;
        lines.push_back(trimmed);
    }
}

bool CSmartDaq::ReadAck(int* code, int* detail)
{
    using SmartDacProtocol::Ack;
    if (Connected == 0) {
        if (code != nullptr)
            *code = 0;
        return false;
    }
    // Simulated, nothing is read back and every command counts as taken.
    if (IsSimulation())
        return true;
    std::string line;
    if (ReceiveLine(line, SmartDacProtocol::kReplyLineSize) < 0) {
        ErrorCode = -8;
        if (code != nullptr)
            *code = -1;
        return false;
    }
    const Ack ack = SmartDacProtocol::ParseAck(line);
    if (ack.kind == Ack::Accepted)
        return true;
    WriteLog("%s\n", line.c_str());
    ErrorCode = -8;
    if (ack.kind == Ack::Refused) {
        if (ack.fields >= 1 && code != nullptr)
            *code = ack.code;
        if (ack.fields >= 2 && detail != nullptr)
            *detail = ack.detail;
    } else if (code != nullptr) {
        *code = 0;
    }
    return false;
}
