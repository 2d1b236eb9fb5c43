#pragma once
// One TCP connection of the stand-in library to a unit on a loopback
// address: a request line out, one reply line back within the time-out.

#include <string>

namespace mxstandin {

class MxLink {
public:
    MxLink() = default;
    ~MxLink();
    MxLink(const MxLink&) = delete;
    MxLink& operator=(const MxLink&) = delete;

    // False for anything but a dotted loopback address, without any traffic.
    static bool IsLoopbackAddress(const std::string& address);

    // A daqmx result code.
    int Connect(const std::string& address, int port, int timeoutSeconds);
    // Sends the line and its CR LF, and gives the reply line without its
    // line end; a daqmx result code. A failed exchange closes the link.
    int Exchange(const std::string& request, std::string& reply, int timeoutSeconds);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    int Fail(int code);
    int DropUnaskedBytes();

    int m_fd = -1;
    std::string m_pending;
};

} // namespace mxstandin
