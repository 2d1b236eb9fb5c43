#pragma once
// A serial line of the operating system (a terminal device driven through termios),
// opened exclusively and never blocking: reads take what has arrived, waits and
// writes are bounded in milliseconds.

#include <cstddef>
#include <string>

namespace win {

// The device a port name of the program stands for: "\\.\COM<n>" (or "COM<n>") is the
// device named by the environment variable ZMO_COM<n> when it is set, else
// /dev/ttyS<n-1>; any other name is taken as a device path of its own.
std::string MapSerialDeviceName(const std::string& name);

class SerialPort {
public:
    enum class StopBits { One, OneAndHalf, Two };
    enum class Parity { None, Odd, Even, Mark, Space };

    struct LineSettings {
        int baudRate = 9600;
        int dataBits = 8;
        StopBits stopBits = StopBits::One;
        Parity parity = Parity::None;
    };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Fails (EBUSY) while another open of the device holds it.
    bool Open(const std::string& name);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The device path, cp932.
    std::string DeviceName() const;

    // Raw 8-bit line without flow control; parity is checked when there is one.
    // A setting the line cannot take (1.5 stop bits, an unknown rate) is refused.
    bool SetLineSettings(const LineSettings& settings);
    bool GetLineSettings(LineSettings& settings);

    void SetWriteTimeout(int timeoutMs) { writeTimeoutMs_ = timeoutMs; }

    // The bytes that have arrived, at most count; 0 when none; -1 when the line failed.
    long Read(void* buffer, std::size_t count);
    // True when a byte waits (or the line failed, which the next Read reports).
    bool WaitReadable(int timeoutMs);
    // Every byte within the write time-out, else -1.
    long Write(const void* data, std::size_t count);

    bool Purge(bool input, bool output);
    // A device without modem-control lines (a pseudo-terminal) has no DTR: nothing to do.
    bool SetDtr(bool on);

    int Error() const { return error_; }
    // What went wrong last, cp932.
    const std::string& ErrorText() const { return errorText_; }

private:
    friend class PseudoTerminal;
    static bool ReadLineSettings(int fd, LineSettings& settings);
    bool Fail(int error);
    bool Refuse(const char* utf8Text);

    int fd_ = -1;
    int writeTimeoutMs_ = 1000;
    int error_ = 0;
    std::string device_;
    std::string errorText_;
};

} // namespace win
