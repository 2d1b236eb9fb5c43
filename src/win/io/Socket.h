#pragma once
// An IPv4 socket of the operating system, always non-blocking, with waits bounded
// in milliseconds. A failed call keeps the system's error number (errno) for the
// caller's messages; the socket is closed with its owner.

#include <cstddef>
#include <cstdint>
#include <string>

namespace win {

struct SocketAddress {
    std::uint32_t ip = 0; // host byte order
    int port = 0;
};

constexpr std::uint32_t LoopbackIPv4 = 0x7F000001;

// "a.b.c.d" only; false for anything else.
bool ParseDottedIPv4(const std::string& text, std::uint32_t& ip);
std::string FormatDottedIPv4(std::uint32_t ip);

// A dotted address as it is, else the first IPv4 address of the host name. On
// failure error holds the resolver's code (negative) or errno.
bool ResolveIPv4(const std::string& host, std::uint32_t& ip, int& error);

class Socket {
public:
    enum class Kind { Stream, Datagram };
    enum class Wait { Ready, TimedOut, NotReady };
    enum class Connect { Connected, InProgress, Failed };

    // Flags of send and receive that pass through (out-of-band, peek, do not route).
    static constexpr int PassedFlags = 0x1 | 0x2 | 0x4;

    Socket() = default;
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;

    bool Open(Kind kind);
    void Close();
    // Ends both directions while the descriptor stays open, so that a wait of
    // another thread on it returns at once; Close still belongs to the owner.
    // Safe from another thread while the owner opens or closes the socket.
    void Shutdown();
    bool IsOpen() const { return fd_ >= 0; }
    int Error() const { return error_; }
    // The last transfer failed only because it would have had to wait.
    bool WouldBlock() const;

    bool SetBroadcast(bool on);
    bool SetReuseAddress(bool on);
    bool Bind(const SocketAddress& local);
    bool Listen(int backlog);
    // An accepted connection (non-blocking too); a closed socket when none waits or on failure.
    Socket Accept();
    SocketAddress LocalAddress() const;

    Connect StartConnect(const SocketAddress& peer);
    // After a started connection became writable: false with Error() when it was refused or failed.
    bool FinishConnect();

    // Ready also when the socket has an error or hang-up pending: the next transfer reports it.
    Wait WaitReadable(int timeoutMs);
    Wait WaitWritable(int timeoutMs);

    // Bytes moved; 0 from Receive when the peer closed; -1 on failure (see WouldBlock).
    long Send(const void* data, std::size_t count, int flags = 0);
    long SendTo(const void* data, std::size_t count, const SocketAddress& peer, int flags = 0);
    long Receive(void* buffer, std::size_t count, int flags = 0);
    long ReceiveFrom(void* buffer, std::size_t count, SocketAddress& sender, int flags = 0);

private:
    explicit Socket(int fd)
        : fd_(fd)
    {
    }
    Wait WaitFor(short events, int timeoutMs);
    long Result(long result);

    int fd_ = -1;
    int error_ = 0;
};

} // namespace win
