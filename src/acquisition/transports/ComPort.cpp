#include "acquisition/transports/ComPort.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "win/io/SerialPort.h"
#include "win/kernel/WaitDeadline.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>

namespace {

using Line = win::SerialPort;

std::atomic<int> portTimeoutSeconds { 10 };

constexpr int WriteTimeoutMs = 1000;
constexpr int SettingsBaudRates[] = { 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200 };

bool StopBitsFromCode(int code, Line::StopBits& stopBits)
{
    constexpr Line::StopBits codes[] = { Line::StopBits::One, Line::StopBits::OneAndHalf, Line::StopBits::Two };
    if (code < 0 || code > 2)
        return false;
    stopBits = codes[code];
    return true;
}

bool ParityFromCode(int code, Line::Parity& parity)
{
    constexpr Line::Parity codes[]
        = { Line::Parity::None, Line::Parity::Odd, Line::Parity::Even, Line::Parity::Mark, Line::Parity::Space };
    if (code < 0 || code > 4)
        return false;
    parity = codes[code];
    return true;
}

ComPortHandle RefuseSettings(int port, const char* what, int value)
{
    WriteLog("シリアルポート COM%d: %s %d は使えません\n", port, what, value);
    return nullptr;
}

ComPortHandle OpenLine(int port, const Line::LineSettings& settings, int attempts)
{
    const std::string name = FormatText("\\\\.\\COM%d", port);
    auto line = std::make_unique<Line>();
    bool opened = false;
    for (int attempt = 0; attempt < attempts && !opened; ++attempt)
        opened = line->Open(name);
    if (!opened) {
        WriteLog(
            "シリアルポート COM%d [%s] を開けません: %s", port, line->DeviceName().c_str(), line->ErrorText().c_str());
        return nullptr;
    }
    if (!line->SetLineSettings(settings)) {
        WriteLog("シリアルポート COM%d [%s] を設定できません: %s\n", port, line->DeviceName().c_str(),
            line->ErrorText().c_str());
        return nullptr;
    }
    line->SetWriteTimeout(WriteTimeoutMs);
    const bool purged = line->Purge(true, true);
    if (!purged || !line->SetDtr(true))
        WriteLog("シリアルポート COM%d [%s]: %s\n", port, line->DeviceName().c_str(), line->ErrorText().c_str());
    return line.release();
}

// A write that did not complete within the write time-out is a failure, never a short success.
bool WriteAll(ComPortHandle handle, const char* bytes, int count)
{
    if (handle->Write(bytes, static_cast<std::size_t>(count)) == count)
        return true;
    WriteLog("シリアルポート [%s] 送信エラー: %s\n", handle->DeviceName().c_str(), handle->ErrorText().c_str());
    return false;
}

int SecondsToMs(int seconds)
{
    constexpr int longestSeconds = 2000000;
    return std::clamp(seconds, 0, longestSeconds) * 1000;
}

int ComPortTextLength(const char* text, int count)
{
    return count > 0 ? count : static_cast<int>(std::strlen(text));
}

// A status reply skips at most this many bytes before its "E".
constexpr int kStatusSkipLimit = 256;

// The time a read of that many bytes may take in all: the port time-out, and
// twice the time the bytes need at the line's rate (ten bits a byte), so a
// long reply on a slow line arrives while a line that sends a byte now and
// then cannot hold the reader beyond it.
int ReadAllowanceMs(ComPortHandle handle, int extraSeconds, int bytes)
{
    long long allowed = SecondsToMs(portTimeoutSeconds + extraSeconds);
    Line::LineSettings settings;
    if (handle != nullptr && bytes > 0 && handle->GetLineSettings(settings) && settings.baudRate > 0)
        allowed += static_cast<long long>(bytes) * 20 * 1000 / settings.baudRate;
    return static_cast<int>(std::min<long long>(allowed, std::numeric_limits<int>::max()));
}

// The next byte, or -1 when none came before the deadline or the read failed.
int ReadByteBefore(ComPortHandle handle, const win::WaitDeadline& deadline)
{
    if (handle == nullptr)
        return -1;
    for (;;) {
        unsigned char byte = 0;
        const long result = handle->Read(&byte, 1);
        if (result > 0)
            return byte;
        if (result < 0 || deadline.Passed())
            return -1;
        handle->WaitReadable(deadline.RemainingMs());
    }
}

} // namespace

ComPortHandle OpenComPort(int port, int baudRate, int dataBits, int stopBits, int parity)
{
    Line::LineSettings settings;
    settings.baudRate = baudRate;
    settings.dataBits = dataBits;
    if (!StopBitsFromCode(stopBits, settings.stopBits))
        return RefuseSettings(port, "ストップビット", stopBits);
    if (!ParityFromCode(parity, settings.parity))
        return RefuseSettings(port, "パリティ", parity);
    return OpenLine(port, settings, 2);
}

ComPortHandle OpenComPortBySettings(const ComPortSettings& settings)
{
    constexpr int baudRates = static_cast<int>(std::size(SettingsBaudRates));
    constexpr Line::Parity parities[] = { Line::Parity::None, Line::Parity::Even, Line::Parity::Odd };
    Line::LineSettings line;
    if (settings.baudRateIndex < 0 || settings.baudRateIndex >= baudRates)
        return RefuseSettings(settings.port, "通信速度の番号", settings.baudRateIndex);
    line.baudRate = SettingsBaudRates[settings.baudRateIndex];
    if (settings.dataBitsIndex > 1)
        return RefuseSettings(settings.port, "データ長の番号", settings.dataBitsIndex);
    line.dataBits = settings.dataBitsIndex == 0 ? 8 : 7;
    if (!StopBitsFromCode(settings.stopBitsIndex, line.stopBits))
        return RefuseSettings(settings.port, "ストップビットの番号", settings.stopBitsIndex);
    if (settings.parityIndex > 2)
        return RefuseSettings(settings.port, "パリティの番号", settings.parityIndex);
    line.parity = parities[settings.parityIndex];
    return OpenLine(settings.port, line, 1);
}

void CloseComPort(ComPortHandle handle)
{
    if (handle == nullptr)
        return;
    handle->SetDtr(false);
    delete handle;
}

void SetComTimeout(int seconds)
{
    portTimeoutSeconds = seconds;
}

int ReadComByte(ComPortHandle handle, int seconds)
{
    if (handle == nullptr)
        return -1;
    win::WaitDeadline deadline(SecondsToMs(seconds));
    for (;;) {
        unsigned char byte = 0;
        const long result = handle->Read(&byte, 1);
        if (result > 0)
            return byte;
        if (result < 0 || deadline.Passed())
            return -1;
        handle->WaitReadable(deadline.RemainingMs());
    }
}

int WriteComByte(ComPortHandle handle, BYTE byte)
{
    return handle != nullptr && handle->Write(&byte, 1) == 1 ? 0 : -1;
}

int ReadComBytes(ComPortHandle handle, char* buffer, int count)
{
    if (handle == nullptr)
        return -1;
    win::WaitDeadline deadline(SecondsToMs(portTimeoutSeconds));
    int received = 0;
    while (received < count) {
        const long result = handle->Read(buffer + received, static_cast<std::size_t>(count - received));
        if (result < 0)
            return -1;
        received += static_cast<int>(result);
        if (received == count)
            break;
        if (deadline.Passed())
            return -1;
        handle->WaitReadable(deadline.RemainingMs());
    }
    return count;
}

int ReadComLine(ComPortHandle handle, char* buffer, int maximum, char terminator)
{
    // A silent line still gets one wait of a second, as with a port time-out of 0.
    const win::WaitDeadline deadline(ReadAllowanceMs(handle, portTimeoutSeconds > 0 ? 0 : 1, maximum));
    int stored = 0;
    while (stored < maximum) {
        const int byte = ReadByteBefore(handle, deadline);
        if (byte < 0)
            return -1;
        if (terminator == '\n' && byte == '\r') {
            ReadComByte(handle, 1);
            break;
        }
        if (terminator == '\n' && byte == '\n')
            break;
        buffer[stored++] = static_cast<char>(byte);
        if (terminator != 0 && byte == static_cast<unsigned char>(terminator)) {
            buffer[stored] = '\0';
            break;
        }
    }
    if (terminator == '\n' || terminator == '\r')
        buffer[stored] = '\0';
    return stored;
}

int WriteComText(ComPortHandle handle, const char* text, int count, int mode)
{
    if (handle == nullptr)
        return -1;
    const int length = ComPortTextLength(text, count);
    if (length == 0)
        return 0;
    if (!WriteAll(handle, text, length))
        return -1;
    if (mode != 2)
        return length;
    return WriteAll(handle, "\r\n", 2) ? length + 2 : -1;
}

int ReadComDataPairs(ComPortHandle handle, char* buffer, int count)
{
    const win::WaitDeadline deadline(ReadAllowanceMs(handle, 1, count));
    int stored = 0;
    for (int read = 0; read < count; ++read) {
        const int byte = ReadByteBefore(handle, deadline);
        if (byte < 0)
            return -1;
        const int position = read % 6;
        if (position == 4 || position == 5)
            buffer[stored++] = static_cast<char>(byte);
    }
    return 0;
}

// A line that talks on without an "E" is given up after the skip limit.
int ReadComStatusDigit(ComPortHandle handle)
{
    const win::WaitDeadline deadline(ReadAllowanceMs(handle, 1, kStatusSkipLimit + 4));
    for (int skipped = 0;; ++skipped) {
        const int byte = ReadByteBefore(handle, deadline);
        if (byte < 0 || skipped == kStatusSkipLimit)
            return -1;
        if (byte == 'E')
            break;
    }
    const int digit = ReadByteBefore(handle, deadline);
    if (digit < 0)
        return -1;
    ReadByteBefore(handle, deadline);
    ReadByteBefore(handle, deadline);
    return digit - '0';
}
