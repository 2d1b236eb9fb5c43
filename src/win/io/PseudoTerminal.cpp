#include "win/io/PseudoTerminal.h"

#include "win/kernel/WaitDeadline.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace win {

PseudoTerminal::~PseudoTerminal()
{
    if (line_ >= 0)
        close(line_);
    if (master_ >= 0)
        close(master_);
}

bool PseudoTerminal::Open()
{
    char name[256] = {};
    if (openpty(&master_, &line_, name, nullptr, nullptr) != 0)
        return false;
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(line_, F_SETFD, FD_CLOEXEC);
    lineName_ = name;
    return true;
}

bool PseudoTerminal::Write(const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const long result = write(master_, bytes.data() + written, bytes.size() - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
            continue;
        }
        if (result < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd entry { master_, POLLOUT, 0 };
        poll(&entry, 1, 100);
    }
    return true;
}

std::string PseudoTerminal::Read(std::size_t count, int timeoutMs)
{
    std::string bytes;
    WaitDeadline deadline(timeoutMs);
    while (bytes.size() < count) {
        char chunk[256];
        const long result = read(master_, chunk, std::min(sizeof chunk, count - bytes.size()));
        if (result > 0) {
            bytes.append(chunk, static_cast<std::size_t>(result));
            continue;
        }
        if ((result < 0 && errno != EAGAIN && errno != EINTR) || deadline.Passed())
            break;
        pollfd entry { master_, POLLIN, 0 };
        poll(&entry, 1, deadline.RemainingMs());
    }
    return bytes;
}

bool PseudoTerminal::GetLineSettings(SerialPort::LineSettings& settings) const
{
    // The master reports the termios of its line end.
    return SerialPort::ReadLineSettings(master_, settings);
}

PseudoTerminal::Handshake PseudoTerminal::GetHandshake() const
{
    termios line {};
    if (tcgetattr(master_, &line) != 0)
        return Handshake::Unreadable;
    if (line.c_cflag & CRTSCTS)
        return Handshake::RtsCts;
    return line.c_iflag & IXON ? Handshake::XonXoff : Handshake::None;
}

} // namespace win
