// The line to the unit (TCP or a serial port) and the command transport over
// it: queries answered by an "EA" ... "EN" block, settings by one
// acknowledgement line.

#include "drivers/smartdac/CSmartDaq.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacProtocol.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kTcp = 0;
constexpr int kSerial = 1;
constexpr int kSerialTimeout = 1;
constexpr int kDiscardPiece = 4;
// A reply may take this many line time-outs in all.
constexpr DWORD kReplyTimeouts = 4;

DWORD Now()
{
    return CAcquisitionClock::Current().TickMilliseconds();
}

// Rounds up, so that any time left gives at least one second: 1 ms and 1000 ms give 1, 1001 ms
// gives 2.
int SecondsCovering(DWORD milliseconds)
{
    return static_cast<int>((milliseconds + 999) / 1000);
}

} // namespace

// Opens the line named by CommType and starts a reply deadline; any other type fails. The time-out
// set here stays the line's time-out until SetTimeout is called again.
bool CSmartDaq::OpenLine()
{
    SmartDacContext& c = *m_context;
    if (c.CommType == kTcp) {
        // Set before connecting, so that it already governs the connection attempt.
        SetTimeout(kConnectTimeout);
        if (c.Socket.Connect(IPAddress, Port, CTSocket::Stream) == FALSE)
            return false;
        StartReply();
        return true;
    }
    if (c.CommType != kSerial)
        return false;
    // The port is stored counted from 0 and opened counted from 1: a stored 2 opens port 3.
    c.ComHandle
        = OpenComPort(c.Rs232cPotrNo + 1, c.Rs232cBaudRate, c.Rs232cDataLength, c.Rs232cStopBits, c.Rs232cParity);
    if (c.ComHandle == nullptr)
        return false;
    SetTimeout(kSerialTimeout);
    // Whatever the unit sent before the line was opened is stale.
    char piece[kDiscardPiece + 1];
    // Reads up to four bytes at a time until a read brings nothing, so that the first reply is not
    // mixed with old bytes.
    for (;;) {
        const int count = ReadComLine(c.ComHandle, piece, kDiscardPiece, 0);
        if (count <= 0)
            break;
        if (IsTracing())
            Trace(FormatText("open=%c%c\n", piece[0], count > 1 ? piece[1] : ' '));
    }
    StartReply();
    return true;
}

void CSmartDaq::CloseLine()
{
    SmartDacContext& c = *m_context;
    if (c.CommType == kTcp) {
        c.Socket.Close();
    } else if (c.CommType == kSerial && c.ComHandle != nullptr) {
        CloseComPort(c.ComHandle);
        // Cleared so that a second close does nothing and later sends and reads see that there is
        // no port.
        c.ComHandle = nullptr;
    }
}

// Sends one command whose line end is already in the text. The result is the number of bytes or
// negative on failure, which is what SendCommand tests for.
int CSmartDaq::Send(const std::string& text)
{
    SmartDacContext& c = *m_context;
    // The deadline runs from the command, not from the first read, so each command gives its reply
    // a fresh allowance.
    StartReply();
    // The flag lasts until the next Send, so TraceReceived also leaves out the replies to these
    // queries.
    c.QuietReplies = SmartDacProtocol::BeginsWith(text, "FFifoCur,");
    const bool traced = IsTracing() && !c.QuietReplies;
    if (traced) {
        c.LastCommand = SmartDacProtocol::TraceText(text);
        Trace(FormatText("%s:%s", IPAddress.c_str(), c.LastCommand.c_str()));
    }
    // Simulated, the commands are shown instead of sent.
    if (IsSimulation()) {
        // Shown even with tracing off or for a quiet query, but not twice when it was traced
        // above. The full length is returned as if everything had gone out.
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
        // Read into a buffer one byte larger than asked and then copied, so the caller's buffer,
        // which may be a single char, gets no more than the bytes received.
        std::vector<char> bytes(static_cast<std::size_t>(count) + 1);
        const int received = ReadComLine(c.ComHandle, bytes.data(), count, 0);
        if (received > 0)
            std::copy_n(bytes.data(), received, buffer);
        return received;
    }
    return 0;
}

// Returns the length without the line end, so 0 is an empty line and only a negative result is a
// failure.
int CSmartDaq::ReceiveLine(std::string& line, int size)
{
    line.clear();
    if (IsSimulation())
        return -1;
    if (!ReadReplyLine(line, size))
        return -1;
    TraceReceived(line);
    return static_cast<int>(line.size());
}

void CSmartDaq::StartReply()
{
    SmartDacContext& c = *m_context;
    // A time-out below one second counts as one, so the allowance is never zero: a time-out of 0
    // or 1 gives 4 * 1 * 1000 = 4000 ms, one of 3 gives 12000 ms.
    const DWORD allowanceMs = kReplyTimeouts * static_cast<DWORD>(std::max(c.LineTimeout, 1)) * 1000;
    c.Deadline.Start(Now(), allowanceMs, c.CommType == kSerial ? c.Rs232cBaudRate : 0);
}

// Each read waits no longer than the deadline leaves, so a unit sending a
// byte now and then cannot hold the line beyond it.
bool CSmartDaq::ReadReplyLine(std::string& line, int size)
{
    SmartDacContext& c = *m_context;
    for (int taken = 0; taken < size; ++taken) {
        // Asked anew before each byte, because the deadline covers the whole reply and not a
        // single line; StartReply alone begins a new one.
        const DWORD remainingMs = c.Deadline.RemainingMs(Now());
        if (remainingMs == 0) {
            WriteLog("SMARTDAC+ の応答が %u ミリ秒以内に終わりませんでした\n", c.Deadline.AllowanceMs());
            return false;
        }
        char byte = 0;
        if (!ReceiveReplyByte(byte, remainingMs))
            return false;
        c.Deadline.Count(1);
        // The line feed ends the line and is not stored. Only a carriage return directly before it
        // is dropped; one elsewhere stays in the text.
        if (byte == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.push_back(byte);
    }
    // A line that fills the size is left unterminated; the rest comes as the next line.
    return true;
}

bool CSmartDaq::ReceiveReplyByte(char& byte, DWORD remainingMs)
{
    SmartDacContext& c = *m_context;
    // Only the socket's wait is cut to the time left; a serial read keeps the time-out given to
    // SetTimeout.
    if (c.CommType != kTcp)
        return ReceiveBytes(&byte, 1) == 1;
    // With a line time-out of 3 s and 1200 ms left, the wait is min(3, 2) = 2 s.
    c.Socket.SetTimeout(std::min(c.LineTimeout, SecondsCovering(remainingMs)));
    const bool received = ReceiveBytes(&byte, 1) == 1;
    // Put back whatever the read gave, so that the shortened wait does not carry over to later use
    // of the socket.
    c.Socket.SetTimeout(c.LineTimeout);
    return received;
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
    // Remembered for both kinds of line, since StartReply works out the allowance from it. A
    // deadline already running is not changed.
    m_context->LineTimeout = seconds;
    if (m_context->CommType == kTcp)
        m_context->Socket.SetTimeout(seconds);
    else if (m_context->CommType == kSerial)
        SetComTimeout(seconds);
}

// Sends a query and collects the lines between "EA" and "EN", right-trimmed and without the two
// markers. On failure ErrorCode and ErrorMessage are set, and lines may hold the part read so far.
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
    // Anything but "EA" is taken as the unit's refusal, and its text becomes the error message.
    if (!BeginsWith(line, "EA"))
        return fail(FormatText("%s.[%s]", RightTrimmed(line).c_str(), command.c_str()));
    const std::size_t limit = ReplyLineLimit(command);
    for (;;) {
        if (ReceiveLine(line, kQueryLineSize) < 0)
            return fail(FormatText("Receive error.[%s]", command.c_str()));
        const std::string trimmed = RightTrimmed(line);
        if (trimmed == "EN")
            return true;
        // Tested after the "EN" check and before storing, so a reply of exactly the limit passes
        // and one line more fails. This bounds the memory a reply without an end can take.
        if (lines.size() == limit) {
            LogLongReply(command, limit);
            return fail(FormatText("Receive error.[%s]", command.c_str()));
        }
        lines.push_back(trimmed);
    }
}

void CSmartDaq::LogLongReply(const std::string& command, std::size_t limit)
{
    WriteLog("SMARTDAC+ の %s の応答が %zu 行を超えました\n", command.c_str(), limit);
}

// Reads the one-line answer to a setting. Both pointers may be null. On failure code is -1 when no
// line came and 0 when there is no connection or the line is not understood; a refusal gives the
// unit's own number.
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
        // A refusal may carry fewer numbers than expected; what is missing leaves the caller's
        // variable as it was.
        if (ack.fields >= 1 && code != nullptr)
            *code = ack.code;
        if (ack.fields >= 2 && detail != nullptr)
            *detail = ack.detail;
    } else if (code != nullptr) {
        *code = 0;
    }
    return false;
}
