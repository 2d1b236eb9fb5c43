#pragma once
// One open line to a meter: a TCP socket, a serial line or a USB
// test-and-measurement device node, all non-blocking descriptors with waits
// bounded in milliseconds.

#include "drivers/wt/tmctl/TmctlAddress.h"
#include "drivers/wt/tmctl/TmctlByteSource.h"

namespace tmctl {

class TmctlLink : public TmctlByteSource {
public:
    TmctlLink() = default;
    ~TmctlLink() override;
    TmctlLink(const TmctlLink&) = delete;
    TmctlLink& operator=(const TmctlLink&) = delete;

    // Ok or the library's code of the failure.
    int Open(const TmctlAddress& address, int timeoutMs);
    void Close();

    long Read(char* buffer, std::size_t capacity, int timeoutMs) override;
    // Every byte, each wait bounded by the time-out.
    bool WriteAll(const char* bytes, std::size_t count, int timeoutMs);

private:
    int OpenTcp(const TmctlAddress& address, int timeoutMs);
    int OpenSerial(const TmctlAddress& address);
    int OpenDevice(const std::string& path);
    bool WaitFor(short events, int timeoutMs);

    int m_fd = -1;
    bool m_socket = false;
};

} // namespace tmctl
