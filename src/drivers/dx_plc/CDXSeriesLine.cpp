// The line to the recorder (TCP or an RS-232C port) and the exchanges over
// it: commands answered by an acknowledgement, queries answered by a listing
// between "EA" and "EN".

#include "drivers/dx_plc/CDXSeries.h"

#include "core/OperationLog.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/ErrorReplyText.h"
#include "drivers/common/ReplyRead.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include <cstring>
#include <vector>

namespace {

const char kAckTimeoutText[] = "タイムアウト";
const char kListTimeoutText[] = "Time Out";
const char kQueryFailed[] = "error";
constexpr int kTimeoutCode = -8;

} // namespace

void CDXSeries::SetError(int code, const std::string& message)
{
    ErrorCode = code;
    ErrorMessage = message;
}

bool CDXSeries::OpenLine()
{
    DXSeriesContext& c = *m_context;
    c.Reply.SetLineRate(c.CommType == DXSeriesContext::kSerial ? c.Rs232cBaudRate : 0);
    c.Reply.Start();
    if (c.CommType == DXSeriesContext::kTcp)
        return c.Socket.Connect(IPAddress, Port, CTSocket::Stream) != FALSE;
    if (c.CommType != DXSeriesContext::kSerial)
        return true;
    c.ComHandle
        = OpenComPort(c.Rs232cPotrNo + 1, c.Rs232cBaudRate, c.Rs232cDataLength, c.Rs232cStopBits, c.Rs232cParity);
    return c.ComHandle != nullptr;
}

void CDXSeries::WakeReader()
{
    if (m_context->CommType == DXSeriesContext::kTcp)
        m_context->Socket.Shutdown();
}

void CDXSeries::CloseLine()
{
    DXSeriesContext& c = *m_context;
    if (c.CommType == DXSeriesContext::kTcp) {
        c.Socket.Close();
    } else if (c.CommType == DXSeriesContext::kSerial && c.ComHandle != nullptr) {
        CloseComPort(c.ComHandle);
        c.ComHandle = nullptr;
    }
}

int CDXSeries::SendText(const std::string& text)
{
    return Transmit(text, text);
}

// The trace shows the traced text in place of the one sent, so credentials stay off the console.
int CDXSeries::Transmit(const std::string& text, const std::string& traced)
{
    DXSeriesContext& c = *m_context;
    c.Reply.Start();
    DriverTrace("%s:%s", IPAddress.c_str(), traced.c_str());
    const int length = static_cast<int>(text.size());
    if (c.CommType == DXSeriesContext::kTcp)
        return c.Socket.Send(text.data(), length);
    if (c.CommType == DXSeriesContext::kSerial)
        return c.ComHandle != nullptr ? WriteComText(c.ComHandle, text.data(), length, 0) : -1;
    return length;
}

int CDXSeries::ReadBytes(char* buffer, int count)
{
    DXSeriesContext& c = *m_context;
    if (c.CommType != DXSeriesContext::kTcp && c.CommType != DXSeriesContext::kSerial)
        return 0;
    return ReadWithinReply(false, [&] {
        if (c.CommType == DXSeriesContext::kTcp)
            return c.Socket.ReceiveBytes(buffer, count);
        if (c.ComHandle == nullptr || count < 0)
            return -1;
        std::vector<char> bytes(static_cast<std::size_t>(count) + 1);
        const int received = ReadComLine(c.ComHandle, bytes.data(), count, 0);
        if (received > 0)
            std::memcpy(buffer, bytes.data(), static_cast<std::size_t>(received));
        return received;
    });
}

int CDXSeries::ReadLine(std::string& line, int maximum)
{
    DXSeriesContext& c = *m_context;
    line.clear();
    if (maximum <= 0)
        return -1;
    std::vector<char> buffer(static_cast<std::size_t>(maximum) + 1, '\0');
    const int received = ReadWithinReply(true, [&] {
        if (c.CommType == DXSeriesContext::kTcp)
            return c.Socket.ReceiveLine(buffer.data(), maximum, '\n');
        if (c.CommType == DXSeriesContext::kSerial)
            return c.ComHandle != nullptr ? ReadComLine(c.ComHandle, buffer.data(), maximum, '\n') : -1;
        return 0;
    });
    if (received < 0)
        return -1;
    line.assign(buffer.data(), strnlen(buffer.data(), static_cast<std::size_t>(maximum)));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (c.CommType == DXSeriesContext::kTcp)
        DriverTrace("%s\n", line.c_str());
    return static_cast<int>(line.size());
}

int CDXSeries::ReadWithinReply(bool line, const std::function<int()>& read)
{
    DXSeriesContext& c = *m_context;
    const DWORD lineTimeoutMs = static_cast<DWORD>(c.Socket.GetTimeoutMilliseconds());
    // A stop that had to wake the reader leaves it no more reads.
    if (ReaderWoken != 0)
        return -1;
    return ReadReplyPart(c.Reply, c.Socket, lineTimeoutMs, line, read);
}

int CDXSeries::ReadSerialStatus()
{
    DXSeriesContext& c = *m_context;
    return c.ComHandle != nullptr ? ReadComStatusDigit(c.ComHandle) : -1;
}

bool CDXSeries::ReadAck()
{
    if (!Connected)
        return false;
    const int kind = m_context->CommType;
    if (kind == DXSeriesContext::kSerial)
        return ReadSerialStatus() == 0;
    if (kind != DXSeriesContext::kTcp)
        return true;
    std::string line;
    if (ReadLine(line, DXSeriesProtocol::kAckLineMax) < 0) {
        SetError(kTimeoutCode, kAckTimeoutText);
        return false;
    }
    if (DXSeriesProtocol::IsAcknowledged(line))
        return true;
    SetError(DXSeriesProtocol::ReplyCode(line), GetErrorMessage(TrimRightText(line)));
    return false;
}

bool CDXSeries::StartListing(const std::string& command)
{
    SendText(DXSeriesProtocol::CommandLine(command));
    std::string first;
    if (ReadLine(first, DXSeriesProtocol::kListLineMax) < 0) {
        SetError(kTimeoutCode, kListTimeoutText);
        return false;
    }
    if (!DXSeriesProtocol::IsListStart(first)) {
        // A line without a refusal's code (an acknowledgement of another
        // command, or junk) still fails the listing with a code.
        const int code = DXSeriesProtocol::ReplyCode(first);
        SetError(code != 0 ? code : kTimeoutCode, first);
        return false;
    }
    return true;
}

bool CDXSeries::ReadListing(std::vector<std::string>& lines, const std::string* prefix, std::string* found)
{
    for (;;) {
        std::string line;
        if (ReadLine(line, DXSeriesProtocol::kListLineMax) < 0) {
            SetError(kTimeoutCode, kListTimeoutText);
            return false;
        }
        if (DXSeriesProtocol::IsListEnd(line))
            return true;
        // A listing that runs on past every line a recorder has is no reply:
        // its rest is read off up to its end, within the reply's bounds, so
        // that the next command finds the line in step.
        if (lines.size() >= DXSeriesProtocol::kMaxListLines) {
            WriteLog("DXの応答が %zu 行を超えました\n", DXSeriesProtocol::kMaxListLines);
            for (std::string rest; ReadLine(rest, DXSeriesProtocol::kListLineMax) >= 0
                 && !DXSeriesProtocol::IsListEnd(rest);) { }
            SetError(kTimeoutCode, kListTimeoutText);
            return false;
        }
        lines.push_back(TrimRightText(line));
        if (prefix != nullptr && DXSeriesProtocol::BeginsWith(lines.back(), *prefix))
            *found = lines.back();
    }
}

bool CDXSeries::Query(const std::string& command, std::vector<std::string>& lines)
{
    return StartListing(command) && ReadListing(lines, nullptr, nullptr);
}

std::string CDXSeries::QueryLine(const std::string& command, const std::string& prefix)
{
    DXSeriesContext& c = *m_context;
    if (!c.ReplyCacheCommand.empty() && c.ReplyCacheCommand == command) {
        for (const std::string& line : c.ReplyCache) {
            if (DXSeriesProtocol::BeginsWith(line, prefix))
                return line;
        }
    }
    c.ReplyCache.clear();
    c.ReplyCacheCommand = command;
    if (!StartListing(command))
        return kQueryFailed;
    std::string found;
    return ReadListing(c.ReplyCache, &prefix, &found) ? found : kQueryFailed;
}
