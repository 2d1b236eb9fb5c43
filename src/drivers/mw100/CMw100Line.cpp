// The line to the unit (TCP or an RS-232C port) and the command exchange
// over it: plain commands answered by one line, queries by a list framed by
// "EA" and an end line.

#include "drivers/mw100/CMw100.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/ReplyRead.h"
#include "drivers/mw100/Mw100Protocol.h"

#include <cstring>
#include <vector>

namespace {

const char kTimeoutText[] = "タイムアウト";
const char kListTimeoutText[] = "Time Out";
const char kQueryFailed[] = "error";

} // namespace

bool CMw100::IsTracing()
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr && host->IsTraceOutput();
}

void CMw100::Trace(const std::string& text)
{
    if (CDriverHost* host = GetDriverHost())
        host->PrintTrace(text);
    WriteLog("%s", text.c_str());
}

bool CMw100::OpenLine()
{
    Mw100Context& c = *m_context;
    c.Reply.SetLineRate(c.CommType == Mw100Context::kSerial ? c.Rs232cBaudRate : 0);
    c.Reply.Start();
    if (c.CommType == Mw100Context::kTcp)
        return c.Socket.Connect(IPAddress, static_cast<unsigned short>(Port), CTSocket::Stream) != FALSE;
    if (c.CommType != Mw100Context::kSerial)
        return false;
    c.ComHandle
        = OpenComPort(c.Rs232cPotrNo + 1, c.Rs232cBaudRate, c.Rs232cDataLength, c.Rs232cStopBits, c.Rs232cParity);
    return c.ComHandle != nullptr;
}

void CMw100::WakeReader()
{
    if (m_context->CommType == Mw100Context::kTcp)
        m_context->Socket.Shutdown();
}

void CMw100::CloseLine()
{
    Mw100Context& c = *m_context;
    if (c.CommType == Mw100Context::kTcp) {
        c.Socket.Close();
    } else if (c.CommType == Mw100Context::kSerial && c.ComHandle != nullptr) {
        CloseComPort(c.ComHandle);
        c.ComHandle = nullptr;
    }
}

int CMw100::SendCommand(const std::string& command)
{
    Mw100Context& c = *m_context;
    c.Reply.Start();
    if (IsTracing() && !Mw100Protocol::IsDataPoll(command))
        Trace(FormatText("%s:%s", IPAddress.c_str(), command.c_str()));
    const int length = static_cast<int>(command.size());
    if (c.CommType == Mw100Context::kTcp)
        return c.Socket.Send(command.data(), length);
    if (c.CommType == Mw100Context::kSerial)
        return c.ComHandle != nullptr ? WriteComText(c.ComHandle, command.data(), length, 0) : -1;
    return 0;
}

int CMw100::ReadBytes(char* buffer, int count)
{
    Mw100Context& c = *m_context;
    if (c.CommType != Mw100Context::kTcp && c.CommType != Mw100Context::kSerial)
        return 0;
    return ReadWithinReply(false, [&] {
        if (c.CommType == Mw100Context::kTcp)
            return c.Socket.ReceiveBytes(buffer, count);
        if (c.ComHandle == nullptr)
            return -1;
        std::vector<char> bytes(static_cast<std::size_t>(count) + 1);
        const int received = ReadComLine(c.ComHandle, bytes.data(), count, 0);
        if (received > 0)
            std::memcpy(buffer, bytes.data(), static_cast<std::size_t>(received));
        return received;
    });
}

int CMw100::ReadLine(std::string& line, int maximum)
{
    Mw100Context& c = *m_context;
    line.clear();
    std::vector<char> buffer(static_cast<std::size_t>(maximum) + 1, '\0');
    const int received = ReadWithinReply(true, [&] {
        if (c.CommType == Mw100Context::kTcp)
            return c.Socket.ReceiveLine(buffer.data(), maximum, '\n');
        if (c.CommType == Mw100Context::kSerial)
            return c.ComHandle != nullptr ? ReadComLine(c.ComHandle, buffer.data(), maximum, '\n') : -1;
        return 0;
    });
    if (received < 0)
        return received;
    line.assign(buffer.data(), strnlen(buffer.data(), static_cast<std::size_t>(maximum)));
    if (c.CommType == Mw100Context::kTcp && IsTracing())
        Trace(FormatText("%s\n", line.c_str()));
    return static_cast<int>(line.size());
}

int CMw100::ReadWithinReply(bool line, const std::function<int()>& read)
{
    Mw100Context& c = *m_context;
    const DWORD lineTimeoutMs = static_cast<DWORD>(c.Socket.GetTimeoutMilliseconds());
    // A stop that had to wake the reader leaves it no more reads.
    if (ReaderWoken != 0)
        return -1;
    return ReadReplyPart(c.Reply, c.Socket, lineTimeoutMs, line, read);
}

void CMw100::FailReply(const std::string& message)
{
    ErrorCode = -8;
    ErrorMessage = message;
}

bool CMw100::CheckReply()
{
    Mw100Context& c = *m_context;
    if (!Connected)
        return false;
    if (c.CommType == Mw100Context::kTcp) {
        std::string line;
        if (ReadLine(line, kReplyLineMax) < 0) {
            FailReply(kTimeoutText);
            return false;
        }
        if (Mw100Protocol::IsAccepted(line))
            return true;
        FailReply(Mw100Protocol::TrimRight(line));
        return false;
    }
    if (c.CommType != Mw100Context::kSerial)
        return true;
    const int digit = c.ComHandle != nullptr ? ReadComStatusDigit(c.ComHandle) : -1;
    if (digit == 0)
        return true;
    // The caller words this failure, not an earlier one.
    FailReply(digit < 0 ? std::string(kTimeoutText) : FormatText("E%d", digit));
    return false;
}

bool CMw100::ReadList(
    std::vector<std::string>& lines, const std::string* prefix, std::string* found, bool (*isEnd)(const std::string&))
{
    Mw100Protocol::ReplyList list(lines);
    for (;;) {
        std::string line;
        if (ReadLine(line, Mw100Protocol::kListLineMax) < 0) {
            FailReply(kListTimeoutText);
            return false;
        }
        if (isEnd(line))
            break;
        // A list that runs on past every line a unit has is no reply: its
        // rest is read off up to its end, within the reply's bounds, so that
        // the next command finds the line in step.
        if (!list.AddLine(line)) {
            WriteLog("MW100 の応答が %zu 行を超えました\n", Mw100Protocol::kMaxListLines);
            for (std::string rest; ReadLine(rest, Mw100Protocol::kListLineMax) >= 0 && !isEnd(rest);) { }
            FailReply(kListTimeoutText);
            return false;
        }
        if (prefix != nullptr && Mw100Protocol::BeginsWith(lines.back(), *prefix))
            *found = lines.back();
    }
    return true;
}

bool CMw100::StartList(const std::string& command)
{
    SendCommand(Mw100Protocol::CommandLine(command));
    std::string first;
    if (ReadLine(first, Mw100Protocol::kListLineMax) < 0) {
        FailReply(kListTimeoutText);
        return false;
    }
    if (!Mw100Protocol::IsListStart(first)) {
        FailReply(Mw100Protocol::TrimRight(first));
        return false;
    }
    return true;
}

bool CMw100::Query(const std::string& command, std::vector<std::string>& lines)
{
    const int kind = m_context->CommType;
    if (kind != Mw100Context::kTcp && kind != Mw100Context::kSerial)
        return false;
    return StartList(command) && ReadList(lines, nullptr, nullptr, Mw100Protocol::IsListEnd);
}

bool CMw100::ReadReplyList(const std::string& command, std::vector<std::string>& lines)
{
    return StartList(command) && ReadList(lines, nullptr, nullptr, Mw100Protocol::IsEndLine);
}

std::string CMw100::QueryCached(const std::string& command, const std::string& prefix)
{
    Mw100Context& c = *m_context;
    if (!c.QueryCacheCommand.empty() && c.QueryCacheCommand == command) {
        if (const std::string* cached = Mw100Protocol::FindPrefixed(c.QueryCacheLines, prefix))
            return *cached;
    }
    c.QueryCacheLines.clear();
    c.QueryCacheCommand = command;
    if (c.CommType != Mw100Context::kTcp && c.CommType != Mw100Context::kSerial)
        return std::string();
    if (!StartList(command))
        return kQueryFailed;
    std::string found;
    return ReadList(c.QueryCacheLines, &prefix, &found, Mw100Protocol::IsListEnd) ? found : kQueryFailed;
}

void CMw100::ClearQueryCache()
{
    m_context->QueryCacheLines.clear();
    m_context->QueryCacheCommand.clear();
}
