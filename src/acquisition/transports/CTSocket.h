#pragma once
// The network transport of the instrument drivers: a TCP (or UDP) client whose
// every operation is bounded by one time-out, for the whole operation: a peer
// that sends a byte now and then cannot stretch a read beyond it. Each
// operation keeps its outcome as a numbered code (0 = success) with the
// system's error number, and GetErrorText gives the message for them.

#include "win/io/Socket.h"
#include "win/kernel/WaitDeadline.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <cstddef>
#include <string>

class CTSocket {
public:
    // Socket types, as the socket interface numbers them.
    static constexpr int Stream = 1;
    static constexpr int Datagram = 2;

    enum ErrorCode : int {
        ErrorCreate = 101,
        ErrorNoSocket = 102,
        ErrorAlreadyCreated = 103,
        ErrorNonBlocking = 104,
        ErrorResolve = 105,
        ErrorBind = 106,
        ErrorConnect = 107,
        ErrorConnectTimeout = 108,
        ErrorConnectNotReady = 109,
        ErrorSendTimeout = 131,
        ErrorSendNotReady = 132,
        ErrorSend = 133,
        ErrorReceiveTimeout = 151,
        ErrorReceiveNotReady = 152,
        ErrorReceive = 153,
    };

    // A line read without a maximum stores at most this many bytes, the zero byte
    // that always ends it included: the longest reply line of the instruments fits.
    static constexpr int UnboundedLineBuffer = 1024;

    CTSocket() = default;
    virtual ~CTSocket();
    CTSocket(const CTSocket&) = delete;
    CTSocket& operator=(const CTSocket&) = delete;

    virtual void FormatErrorText(std::string& text, int code, int socketError);
    virtual void GetErrorText(std::string& text);
    std::string GetErrorText();

    void SetTimeout(int seconds);
    // The same time-out in milliseconds, for a wait shorter than a second; the
    // code of the last operation stays.
    void SetTimeoutMilliseconds(int milliseconds);
    // Whole seconds, rounded up.
    int GetTimeout() const { return (timeoutMs_ + 999) / 1000; }
    int GetTimeoutMilliseconds() const { return timeoutMs_; }
    int GetLastError() const { return errorCode_; }
    int GetSocketError() const { return socketError_; }

    // A datagram socket connects only when connectDatagram is 1; otherwise it is ready at once.
    BOOL Connect(const std::string& host, int port, int type = Stream, int connectDatagram = 0);
    void Close();
    // Wakes a thread waiting on the line; the socket stays open until Close.
    void Shutdown() { socket_.Shutdown(); }

    // count 0: the text up to its zero byte.
    int Send(const char* data, int count = 0);
    // Exactly count bytes; -1 with code 0 when the peer closed first.
    int ReceiveBytes(char* buffer, int count);
    // Up to the terminator, which becomes a zero byte (with LF, a CR before it too);
    // a line that reaches a maximum above 0 is left unterminated. Returns the bytes
    // received, terminator included.
    int ReceiveLine(char* buffer, int maximum, char terminator = '\n');
    // As ReceiveLine, but only the terminator becomes a zero byte.
    int ReceiveUntil(char* buffer, int maximum, char terminator);

    // count 0: the text up to its zero byte. ip is a dotted IPv4 address.
    int SendTo(const char* data, int count, int port, const std::string& ip, int flags = 0);
    // Until count bytes came; the sender of the last part is given back.
    int ReceiveFrom(char* buffer, int count, std::string& senderIp, int& senderPort, int flags = 0);

private:
    enum class Direction { Send, Receive };

    BOOL Fail(int code, int socketError = 0);
    int FailTransfer(int code, int socketError = 0);
    BOOL FailConnect(int code, int socketError);
    BOOL WaitConnected();
    // 0 when the socket became ready, else the failure code just kept.
    int WaitReady(Direction direction);
    // Every wait of the operation begun here shares its time-out.
    void BeginOperation();
    // The next bytes (at most count), read-ahead first: their count, 0 when the peer closed, -1 on failure.
    int ReceiveSome(char* buffer, int count);
    int ReceiveFromSocket(char* buffer, int count);
    int ReadLine(char* buffer, int maximum, char terminator, bool dropCarriageReturn);

    win::Socket socket_;
    bool datagram_ = false;
    int timeoutMs_ = 10000;
    win::WaitDeadline operationDeadline_ { 0 };
    int errorCode_ = 0;
    int socketError_ = 0;
    // Bytes received ahead of a line read; every receive of the stream takes them first.
    std::array<char, 4096> pending_ {};
    std::size_t pendingBegin_ = 0;
    std::size_t pendingEnd_ = 0;
};
