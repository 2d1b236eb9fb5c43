// The network search: "ALL" broadcast to the recorders' search port and the
// answers of the DX recorders, until none comes for the wait.

#include "drivers/dx_plc/CDXSeries.h"

#include "core/TextUtility.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"
#include "win/io/Socket.h"

#include <array>

namespace {

using DXSeriesProtocol::UpperText;

constexpr std::size_t kReplyBuffer = 2048;
const char kQuery[] = "ALL\r\n";
// TakeKey gets the text from three characters past the match, so a change in this length must be
// matched in ParseSearchReply.
const char kSeparator[] = " = ";

// The whole name must match, in upper or lower case. An empty model, left by a reply without a
// usable MODEL line, is refused here.
bool IsKeptModel(const std::string& model)
{
    const std::string upper = UpperText(model);
    return upper == "DX100" || upper == "DX200" || upper == "DX1000" || upper == "DX2000";
}

// Split at every separator, quotes meaning nothing.
std::vector<std::string> Parts(const std::string& text, char separator)
{
    // The result has at least one part, and empty parts are kept: "a,,b" gives three and "a,"
    // gives two. Callers rely on this when they compare the count.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

void TakeKey(DXSearchReply& reply, const std::string& key, const std::string& value)
{
    if (key == "SERIAL") {
        reply.Serial = value;
    } else if (key == "HOST") {
        reply.Host = value;
    } else if (key == "IP") {
        // Four parts are required, and the first becomes the highest byte: 1, 2, 3 and 4 give
        // 0x01020304. Each part is cut to its low eight bits, so 256 counts as 0.
        const std::vector<std::string> parts = Parts(value, '.');
        if (parts.size() != 4)
            return;
        std::uint32_t address = 0;
        for (const std::string& part : parts)
            address = address << 8 | (static_cast<std::uint32_t>(DXSeriesProtocol::ToInt(part.c_str())) & 0xFF);
        reply.Address = address;
    } else if (key == "MODEL") {
        // Of exactly three parts the first is ignored. With another count the model stays as it
        // was.
        const std::vector<std::string> parts = Parts(value, ',');
        if (parts.size() != 3)
            return;
        reply.Model = parts[1];
        reply.ModelDetail = parts[2];
    }
}

} // namespace

// Handles one "KEY = value" pair per line, with or without a carriage return. Keys match in any
// case, values keep theirs, and a repeated valid key overwrites the earlier value.
void CDXSeries::ParseSearchReply(DXSearchReply& reply, const std::string& text)
{
    for (std::string line : Parts(text, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string upper = UpperText(line);
        if (line.empty() || upper == "EA" || upper == "EN")
            continue;
        // The second search starts one character on, so overlapping separators count as well: "A =
        // = B" is skipped like "A = B = C".
        const std::size_t at = line.find(kSeparator);
        if (at == std::string::npos || line.find(kSeparator, at + 1) != std::string::npos)
            continue;
        TakeKey(reply, UpperText(line.substr(0, at)), line.substr(at + 3));
    }
}

// Must be called before SearchUnits, which takes its destination and wait from here. The one wait
// serves for sending and for each answer.
void CDXSeries::SetSearchTarget(const std::string& address, int port, int waitMs)
{
    DXSeriesContext& c = *m_context;
    c.SearchAddress = address;
    c.SearchPort = port;
    c.SearchWaitMs = waitMs;
}

int CDXSeries::FailSearch(int code, const std::string& message, int result)
{
    SetError(code, message);
    return result;
}

// Returns 0 when the search ran to its end, even with no recorder found, and a negative step code
// on failure. A receive error leaves the replies collected so far in the list.
int CDXSeries::SearchUnits(std::vector<DXSearchReply>& replies)
{
    const DXSeriesContext& c = *m_context;
    replies.clear();
    win::Socket socket;
    if (!socket.Open(win::Socket::Kind::Datagram))
        return FailSearch(1151, FormatText("ソケットの作成に失敗しました。WASE[%d]", socket.Error()), -1);
    if (!socket.SetBroadcast(true))
        return FailSearch(1152, FormatText("ブロードキャスト設定に失敗しました。WASE[%d]", socket.Error()), -2);
    switch (socket.WaitWritable(c.SearchWaitMs)) {
    case win::Socket::Wait::TimedOut:
        return FailSearch(1154, "送信タイムアウトです。", -4);
    case win::Socket::Wait::NotReady:
        return FailSearch(1155, "送信不可状態です。", -5);
    case win::Socket::Wait::Ready:
        break;
    }
    win::SocketAddress destination;
    destination.port = c.SearchPort;
    if (!win::ParseDottedIPv4(c.SearchAddress, destination.ip)
        || socket.SendTo(kQuery, sizeof kQuery - 1, destination) != static_cast<long>(sizeof kQuery - 1))
        return FailSearch(1156, FormatText("送信処理に失敗しました。WASE[%d]", socket.Error()), -6);
    // The wait starts anew after each datagram. With 1000 ms and answers at 200 and 900 ms, the
    // search ends at about 1900 ms.
    while (socket.WaitReadable(c.SearchWaitMs) == win::Socket::Wait::Ready) {
        std::array<char, kReplyBuffer> buffer {};
        win::SocketAddress sender;
        // One byte less than the zeroed buffer is requested, so the text stays terminated for the
        // parser.
        if (socket.ReceiveFrom(buffer.data(), kReplyBuffer - 1, sender) < 0)
            return FailSearch(1157, FormatText("受信処理に失敗しました。WASE[%d]", socket.Error()), -7);
        // A fresh reply per datagram keeps keys missing from one answer from being filled by
        // another.
        DXSearchReply reply;
        ParseSearchReply(reply, buffer.data());
        if (IsKeptModel(reply.Model))
            replies.push_back(reply);
    }
    return 0;
}
