#include "win/io/SerialPort.h"

#include "win/kernel/WaitDeadline.h"
#include "win/text/Cp932.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace win {

namespace {

struct BaudRate {
    int rate;
    speed_t code;
};

constexpr BaudRate BaudRates[] = {
    { 50, B50 },
    { 75, B75 },
    { 110, B110 },
    { 134, B134 },
    { 150, B150 },
    { 200, B200 },
    { 300, B300 },
    { 600, B600 },
    { 1200, B1200 },
    { 1800, B1800 },
    { 2400, B2400 },
    { 4800, B4800 },
    { 9600, B9600 },
    { 19200, B19200 },
    { 38400, B38400 },
    { 57600, B57600 },
    { 115200, B115200 },
    { 230400, B230400 },
    { 460800, B460800 },
    { 500000, B500000 },
    { 576000, B576000 },
    { 921600, B921600 },
    { 1000000, B1000000 },
    { 1152000, B1152000 },
    { 1500000, B1500000 },
    { 2000000, B2000000 },
    { 2500000, B2500000 },
    { 3000000, B3000000 },
    { 3500000, B3500000 },
    { 4000000, B4000000 },
};

bool FindBaudCode(int rate, speed_t& code)
{
    for (const BaudRate& entry : BaudRates) {
        if (entry.rate == rate) {
            code = entry.code;
            return true;
        }
    }
    return false;
}

int FindBaudRate(speed_t code)
{
    for (const BaudRate& entry : BaudRates) {
        if (entry.code == code)
            return entry.rate;
    }
    return 0;
}

tcflag_t DataBitsFlag(int bits)
{
    switch (bits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

tcflag_t ParityFlags(SerialPort::Parity parity)
{
    switch (parity) {
    case SerialPort::Parity::Odd:
        return PARENB | PARODD;
    case SerialPort::Parity::Even:
        return PARENB;
    case SerialPort::Parity::Mark:
        return PARENB | CMSPAR | PARODD;
    case SerialPort::Parity::Space:
        return PARENB | CMSPAR;
    case SerialPort::Parity::None:
        break;
    }
    return 0;
}

SerialPort::Parity ParityOf(tcflag_t flags)
{
    if (!(flags & PARENB))
        return SerialPort::Parity::None;
    if (flags & CMSPAR)
        return flags & PARODD ? SerialPort::Parity::Mark : SerialPort::Parity::Space;
    return flags & PARODD ? SerialPort::Parity::Odd : SerialPort::Parity::Even;
}

int DataBitsOf(tcflag_t flags)
{
    switch (flags & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

// "\\.\COM<n>" or "COM<n>" gives n; 0 for any other name.
int ComPortNumber(const std::string& name)
{
    std::string rest = name;
    if (rest.rfind("\\\\.\\", 0) == 0)
        rest.erase(0, 4);
    if (rest.size() < 4 || rest.compare(0, 3, "COM") != 0)
        return 0;
    char* end = nullptr;
    const long number = std::strtol(rest.c_str() + 3, &end, 10);
    return *end == '\0' && number > 0 && number < 10000 ? static_cast<int>(number) : 0;
}

} // namespace

std::string MapSerialDeviceName(const std::string& name)
{
    const int number = ComPortNumber(name);
    if (number == 0)
        return Cp932ToUtf8(name);
    const std::string variable = "ZMO_COM" + std::to_string(number);
    const char* device = std::getenv(variable.c_str());
    if (device != nullptr && *device != '\0')
        return device;
    return "/dev/ttyS" + std::to_string(number - 1);
}

SerialPort::~SerialPort()
{
    Close();
}

bool SerialPort::Open(const std::string& name)
{
    Close();
    device_ = MapSerialDeviceName(name);
    const int fd = open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    // The line belongs to one user at a time: a second open fails as busy.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        close(fd);
        return Fail(error);
    }
    ioctl(fd, TIOCEXCL);
    fd_ = fd;
    error_ = 0;
    errorText_.clear();
    return true;
}

std::string SerialPort::DeviceName() const
{
    return Utf8ToCp932(device_);
}

void SerialPort::Close()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

bool SerialPort::SetLineSettings(const LineSettings& settings)
{
    speed_t speed = B0;
    if (!FindBaudCode(settings.baudRate, speed))
        return Refuse("この回線では使えない通信速度です");
    if (settings.dataBits < 5 || settings.dataBits > 8)
        return Refuse("この回線では使えないデータ長です");
    if (settings.stopBits == StopBits::OneAndHalf)
        return Refuse("1.5 ストップビットはこの回線では設定できません");
    termios line {};
    if (tcgetattr(fd_, &line) != 0)
        return Fail(errno);
    cfmakeraw(&line);
    line.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    line.c_cflag |= CLOCAL | CREAD | DataBitsFlag(settings.dataBits) | ParityFlags(settings.parity);
    if (settings.stopBits == StopBits::Two)
        line.c_cflag |= CSTOPB;
    line.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    if (settings.parity != Parity::None)
        line.c_iflag |= INPCK;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    cfsetispeed(&line, speed);
    cfsetospeed(&line, speed);
    if (tcsetattr(fd_, TCSANOW, &line) != 0)
        return Fail(errno);
    return true;
}

bool SerialPort::GetLineSettings(LineSettings& settings)
{
    return ReadLineSettings(fd_, settings) || Fail(errno);
}

bool SerialPort::ReadLineSettings(int fd, LineSettings& settings)
{
    termios line {};
    if (tcgetattr(fd, &line) != 0)
        return false;
    settings.baudRate = FindBaudRate(cfgetospeed(&line));
    settings.dataBits = DataBitsOf(line.c_cflag);
    settings.stopBits = line.c_cflag & CSTOPB ? StopBits::Two : StopBits::One;
    settings.parity = ParityOf(line.c_cflag);
    return true;
}

long SerialPort::Read(void* buffer, std::size_t count)
{
    for (;;) {
        const long result = read(fd_, buffer, count);
        if (result >= 0)
            return result;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        if (errno != EINTR) {
            Fail(errno);
            return -1;
        }
    }
}

bool SerialPort::WaitReadable(int timeoutMs)
{
    WaitDeadline deadline(timeoutMs);
    for (;;) {
        pollfd entry { fd_, POLLIN, 0 };
        const int ready = poll(&entry, 1, deadline.RemainingMs());
        if (ready >= 0)
            return ready > 0;
        if (errno != EINTR)
            return Fail(errno);
    }
}

long SerialPort::Write(const void* data, std::size_t count)
{
    const char* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    WaitDeadline deadline(writeTimeoutMs_);
    while (written < count) {
        const long result = write(fd_, bytes + written, count - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
            continue;
        }
        if (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            Fail(errno);
            return -1;
        }
        if (deadline.Passed()) {
            Fail(ETIMEDOUT);
            return -1;
        }
        pollfd entry { fd_, POLLOUT, 0 };
        poll(&entry, 1, deadline.RemainingMs());
    }
    return static_cast<long>(written);
}

bool SerialPort::Purge(bool input, bool output)
{
    if (!input && !output)
        return true;
    const int queues = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
    return tcflush(fd_, queues) == 0 || Fail(errno);
}

bool SerialPort::SetDtr(bool on)
{
    int line = TIOCM_DTR;
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0)
        return true;
    return errno == ENOTTY || errno == EINVAL || Fail(errno);
}

bool SerialPort::Fail(int error)
{
    error_ = error;
    char buffer[256] = {};
    errorText_ = Utf8ToCp932(strerror_r(error, buffer, sizeof buffer));
    return false;
}

bool SerialPort::Refuse(const char* utf8Text)
{
    error_ = EINVAL;
    errorText_ = Utf8ToCp932(utf8Text);
    return false;
}

} // namespace win
