#include "acquisition/transports/CTSocket.h"

#include "core/TextUtility.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const char* ErrorFormat(int code)
{
    switch (code) {
    case CTSocket::ErrorCreate:
        return "ソケットの作成に失敗しました。WASE[%d]";
    case CTSocket::ErrorNoSocket:
        return "ソケットが作成されていません。WASE[%d]";
    case CTSocket::ErrorAlreadyCreated:
        return "既にソケットが作成済です。WASE[%d]";
    case CTSocket::ErrorNonBlocking:
        return "ノンブロッキング設定に失敗しました。WASE[%d]";
    case CTSocket::ErrorResolve:
        return "ホスト名の解決に失敗しました。WASE[%d]";
    case CTSocket::ErrorBind:
        return "バインドに失敗しました。WASE[%d]";
    case CTSocket::ErrorConnect:
        return "コネクションに失敗しました。WASE[%d]";
    case CTSocket::ErrorConnectTimeout:
    case CTSocket::ErrorConnectNotReady:
        return "接続タイムアウトです。";
    case CTSocket::ErrorSendTimeout:
        return "送信タイムアウトです。";
    case CTSocket::ErrorSendNotReady:
        return "送信不可状態です。";
    case CTSocket::ErrorSend:
        return "送信処理に失敗しました。WASE[%d]";
    case CTSocket::ErrorReceiveTimeout:
        return "受信タイムアウトです。";
    case CTSocket::ErrorReceiveNotReady:
        return "受信不可状態です。";
    case CTSocket::ErrorReceive:
        return "受信処理に失敗しました。WASE[%d]";
    default:
        return nullptr;
    }
}

int TextLength(const char* data, int count)
{
    return count != 0 ? count : static_cast<int>(std::strlen(data));
}

constexpr int kLongestTimeoutMs = 2000000000;

} // namespace

CTSocket::~CTSocket()
{
    // An owner that forgot to close must not leak the connection.
    Close();
}

void CTSocket::FormatErrorText(std::string& text, int code, int socketError)
{
    const char* format = ErrorFormat(code);
    if (format == nullptr)
        text = FormatText("不明なエラーです。[%d]", code);
    else if (std::strstr(format, "%d") != nullptr)
        text = FormatText(format, socketError);
    else
        text = format;
}

void CTSocket::GetErrorText(std::string& text)
{
    FormatErrorText(text, errorCode_, socketError_);
}

std::string CTSocket::GetErrorText()
{
    std::string text;
    GetErrorText(text);
    return text;
}

void CTSocket::SetTimeout(int seconds)
{
    errorCode_ = 0;
    SetTimeoutMilliseconds(static_cast<int>(std::clamp<long long>(seconds * 1000LL, 0, kLongestTimeoutMs)));
}

void CTSocket::SetTimeoutMilliseconds(int milliseconds)
{
    timeoutMs_ = std::clamp(milliseconds, 0, kLongestTimeoutMs);
}

void CTSocket::BeginOperation()
{
    errorCode_ = 0;
    operationDeadline_ = win::WaitDeadline(timeoutMs_);
}

BOOL CTSocket::Connect(const std::string& host, int port, int type, int connectDatagram)
{
    errorCode_ = 0;
    if (socket_.IsOpen())
        return Fail(ErrorAlreadyCreated);
    if (type != Stream && type != Datagram)
        return Fail(ErrorCreate, EPROTOTYPE);
    datagram_ = type == Datagram;
    if (!socket_.Open(datagram_ ? win::Socket::Kind::Datagram : win::Socket::Kind::Stream))
        return Fail(ErrorCreate, socket_.Error());
    pendingBegin_ = pendingEnd_ = 0;

    win::SocketAddress peer { 0, port };
    int resolveError = 0;
    if (!win::ResolveIPv4(host, peer.ip, resolveError))
        return FailConnect(ErrorResolve, resolveError);
    if (datagram_ && connectDatagram != 1)
        return TRUE;
    switch (socket_.StartConnect(peer)) {
    case win::Socket::Connect::Connected:
        return TRUE;
    case win::Socket::Connect::Failed:
        return FailConnect(ErrorConnect, socket_.Error());
    case win::Socket::Connect::InProgress:
        break;
    }
    return WaitConnected();
}

BOOL CTSocket::WaitConnected()
{
    switch (socket_.WaitWritable(timeoutMs_)) {
    case win::Socket::Wait::TimedOut:
        return FailConnect(ErrorConnectTimeout, 0);
    case win::Socket::Wait::NotReady:
        return FailConnect(ErrorConnectNotReady, socket_.Error());
    case win::Socket::Wait::Ready:
        break;
    }
    // Writable also means refused: only a clean result is a connection.
    if (!socket_.FinishConnect())
        return FailConnect(ErrorConnect, socket_.Error());
    return TRUE;
}

void CTSocket::Close()
{
    socket_.Close();
    pendingBegin_ = pendingEnd_ = 0;
}

int CTSocket::Send(const char* data, int count)
{
    BeginOperation();
    if (!socket_.IsOpen())
        return FailTransfer(ErrorNoSocket);
    const int total = TextLength(data, count);
    int sent = 0;
    while (sent < total) {
        if (WaitReady(Direction::Send) != 0)
            return -1;
        const long result = socket_.Send(data + sent, static_cast<std::size_t>(total - sent));
        if (result < 0) {
            if (socket_.WouldBlock())
                continue;
            return FailTransfer(ErrorSend, socket_.Error());
        }
        if (result == 0)
            return -1;
        sent += static_cast<int>(result);
    }
    return total;
}

int CTSocket::ReceiveBytes(char* buffer, int count)
{
    BeginOperation();
    if (!socket_.IsOpen())
        return FailTransfer(ErrorNoSocket);
    int received = 0;
    while (received < count) {
        const int part = ReceiveSome(buffer + received, count - received);
        if (part <= 0)
            return -1;
        received += part;
    }
    return count;
}

int CTSocket::ReceiveLine(char* buffer, int maximum, char terminator)
{
    return ReadLine(buffer, maximum, terminator, true);
}

int CTSocket::ReceiveUntil(char* buffer, int maximum, char terminator)
{
    return ReadLine(buffer, maximum, terminator, false);
}

int CTSocket::ReadLine(char* buffer, int maximum, char terminator, bool dropCarriageReturn)
{
    BeginOperation();
    if (!socket_.IsOpen())
        return FailTransfer(ErrorNoSocket);
    const bool bounded = maximum > 0;
    const int limit = bounded ? maximum : UnboundedLineBuffer - 1;
    int count = 0;
    bool terminated = false;
    while (count < limit && !terminated) {
        if (ReceiveSome(buffer + count, 1) <= 0)
            return -1;
        terminated = buffer[count++] == terminator;
    }
    if (terminated) {
        buffer[count - 1] = '\0';
        if (dropCarriageReturn && terminator == '\n' && count >= 2 && buffer[count - 2] == '\r')
            buffer[count - 2] = '\0';
    } else if (!bounded) {
        buffer[count] = '\0';
    }
    return count;
}

int CTSocket::SendTo(const char* data, int count, int port, const std::string& ip, int flags)
{
    BeginOperation();
    if (!socket_.IsOpen())
        return FailTransfer(ErrorNoSocket);
    win::SocketAddress peer { 0, port };
    // A text that is no address must not turn into the broadcast address.
    if (!win::ParseDottedIPv4(ip, peer.ip))
        return FailTransfer(ErrorResolve, EINVAL);
    const int total = TextLength(data, count);
    int sent = 0;
    do {
        if (WaitReady(Direction::Send) != 0)
            return -1;
        const long result = socket_.SendTo(data + sent, static_cast<std::size_t>(total - sent), peer, flags);
        if (result < 0) {
            if (socket_.WouldBlock())
                continue;
            return FailTransfer(ErrorSend, socket_.Error());
        }
        if (result == 0 && total > 0)
            return -1;
        sent += static_cast<int>(result);
    } while (sent < total);
    return total;
}

int CTSocket::ReceiveFrom(char* buffer, int count, std::string& senderIp, int& senderPort, int flags)
{
    BeginOperation();
    if (!socket_.IsOpen())
        return FailTransfer(ErrorNoSocket);
    int received = 0;
    win::SocketAddress sender;
    while (received < count) {
        if (WaitReady(Direction::Receive) != 0)
            return -1;
        const long result
            = socket_.ReceiveFrom(buffer + received, static_cast<std::size_t>(count - received), sender, flags);
        if (result < 0) {
            if (socket_.WouldBlock())
                continue;
            return FailTransfer(ErrorReceive, socket_.Error());
        }
        // An empty datagram is a datagram; on a stream it means the peer closed.
        if (result == 0 && !datagram_)
            return -1;
        received += static_cast<int>(result);
    }
    senderIp = win::FormatDottedIPv4(sender.ip);
    senderPort = sender.port;
    return count;
}

int CTSocket::ReceiveSome(char* buffer, int count)
{
    if (datagram_)
        return ReceiveFromSocket(buffer, count);
    if (pendingBegin_ == pendingEnd_) {
        const int part = ReceiveFromSocket(pending_.data(), static_cast<int>(pending_.size()));
        if (part <= 0)
            return part;
        pendingBegin_ = 0;
        pendingEnd_ = static_cast<std::size_t>(part);
    }
    const std::size_t taken = std::min(pendingEnd_ - pendingBegin_, static_cast<std::size_t>(count));
    std::memcpy(buffer, pending_.data() + pendingBegin_, taken);
    pendingBegin_ += taken;
    return static_cast<int>(taken);
}

int CTSocket::ReceiveFromSocket(char* buffer, int count)
{
    for (;;) {
        if (WaitReady(Direction::Receive) != 0)
            return -1;
        const long result = socket_.Receive(buffer, static_cast<std::size_t>(count));
        if (result >= 0)
            return static_cast<int>(result);
        if (!socket_.WouldBlock())
            return FailTransfer(ErrorReceive, socket_.Error());
    }
}

int CTSocket::WaitReady(Direction direction)
{
    const bool sending = direction == Direction::Send;
    const int remainingMs = operationDeadline_.RemainingMs();
    const win::Socket::Wait wait = sending ? socket_.WaitWritable(remainingMs) : socket_.WaitReadable(remainingMs);
    if (wait == win::Socket::Wait::Ready)
        return 0;
    if (wait == win::Socket::Wait::TimedOut)
        Fail(sending ? ErrorSendTimeout : ErrorReceiveTimeout);
    else
        Fail(sending ? ErrorSendNotReady : ErrorReceiveNotReady);
    return errorCode_;
}

BOOL CTSocket::Fail(int code, int socketError)
{
    errorCode_ = code;
    socketError_ = socketError;
    return FALSE;
}

int CTSocket::FailTransfer(int code, int socketError)
{
    Fail(code, socketError);
    return -1;
}

BOOL CTSocket::FailConnect(int code, int socketError)
{
    Close();
    return Fail(code, socketError);
}
