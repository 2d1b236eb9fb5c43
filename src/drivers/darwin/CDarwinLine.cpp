// The line to the unit by CommType: TCP, a serial port or GPIB, with the
// acknowledgement reader and the line time-out. Over GPIB the unit's
// acknowledgements stay unread: ReadAck answers true without reading.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceLocks.h"
#include "acquisition/engine/GpibStatusText.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/transports/GpibLibrary.h"
#include "core/OperationLog.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/ReplyRead.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinProtocol.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kTcp = 0;
constexpr int kSerial = 1;
constexpr int kLineGpib = 2;
constexpr int kConnectTimeout = 2;
constexpr int kSerialReadTimeout = 1;
constexpr int kDrainPiece = 4;
constexpr DWORD kGpibSettleMs = 10;
constexpr DWORD kGpibTurnaroundMs = 1;

void Pause(DWORD milliseconds)
{
    CAcquisitionClock::Current().Sleep(milliseconds);
}

// The FIFO polls stay out of the console.
bool IsQuiet(const std::string& text)
{
    return text.find("_D0") != std::string::npos || text.find("_D1") != std::string::npos;
}

void TraceGpibFailure(const GpibResult& result)
{
    if (!result.Failed() || !IsDriverTraceOn())
        return;
    DriverTrace("%s", FormatGpibError(result.err).c_str());
    DriverTrace("%s", FormatGpibStatus(result.sta).c_str());
}

int TimeoutCode(int seconds)
{
    if (seconds <= 1)
        return T1s;
    if (seconds <= 3)
        return T3s;
    if (seconds <= 10)
        return T10s;
    return seconds <= 30 ? T30s : T100s;
}

// Cuts a received line at its count, ends it with a zero byte and strips its CR LF.
int EndLine(char* buffer, int count)
{
    while (count > 0 && (buffer[count - 1] == '\n' || buffer[count - 1] == '\r'))
        --count;
    buffer[count] = '\0';
    return count;
}

} // namespace

bool CDarwin::OpenLine()
{
    DarwinContext& c = *m_context;
    c.GpibAddressed = 0;
    c.Reply.SetLineRate(c.CommType == kSerial ? c.Rs232cBaudRate : 0);
    c.Reply.Start();
    if (c.CommType == kTcp) {
        c.Socket.SetTimeout(kConnectTimeout);
        if (c.Socket.Connect(IPAddress, Port, CTSocket::Stream) == FALSE) {
            WriteLog("open error=%s:%d\n", IPAddress.c_str(), Port);
            DriverTrace("open error=%s:%d\n", IPAddress.c_str(), Port);
            return false;
        }
        return true;
    }
    c.PortCmdMode = 0;
    if (c.CommType == kSerial)
        return OpenSerialLine();
    return c.CommType == kLineGpib && OpenGpibLine();
}

bool CDarwin::OpenSerialLine()
{
    DarwinContext& c = *m_context;
    c.ComPort
        = OpenComPort(c.Rs232cPotrNo + 1, c.Rs232cBaudRate, c.Rs232cDataLength, c.Rs232cStopBits, c.Rs232cParity);
    if (c.ComPort == nullptr)
        return false;
    SetComTimeout(kSerialReadTimeout);
    c.LineTimeoutSeconds = kSerialReadTimeout;
    char piece[kDrainPiece + 1] = {};
    while (ReceiveBlock(piece, kDrainPiece) > 0)
        DriverTrace("open=%c%c\n", piece[0], piece[1]);
    return true;
}

bool CDarwin::OpenGpibLine()
{
    DarwinContext& c = *m_context;
    GpibBusGuard guard;
    guard.Acquire();
    int device = -1;
    if (GpibLibrary::ibdev(GpibBoardNo, c.GpibAddress, 0, T10s, 1, 0, device).Failed())
        DriverTrace("ibdev Error");
    GpibLibrary::SendIFC(GpibBoardNo);
    if (GpibLibrary::ibclr(device).Failed())
        DriverTrace("ibclr Error");
    GpibLibrary::ibeot(GpibBoardNo, 1);
    GpibLibrary::ibeot(device, 1);
    DriverTrace("ibtmo(%d, T3s)\n", GpibBoardNo);
    TraceGpibFailure(GpibLibrary::ibtmo(GpibBoardNo, T3s));
    c.LineTimeoutSeconds = 3;
    Pause(kGpibSettleMs);
    DriverTrace("ibsre(%d,1)\n", GpibBoardNo);
    const GpibResult remote = GpibLibrary::ibsre(GpibBoardNo, 1);
    TraceGpibFailure(remote);
    Pause(kGpibSettleMs);
    // The descriptor stays with the line, so closing takes this unit alone offline.
    c.GpibDevice = device;
    if (!remote.Failed())
        return true;
    CloseGpibDevice();
    return false;
}

void CDarwin::CloseGpibDevice()
{
    DarwinContext& c = *m_context;
    if (c.GpibDevice < 0)
        return;
    DriverTrace("ibonl(%d,0)\n", c.GpibDevice);
    TraceGpibFailure(GpibLibrary::ibonl(c.GpibDevice, 0));
    c.GpibDevice = -1;
}

void CDarwin::CloseLine()
{
    DarwinContext& c = *m_context;
    if (c.CommType == kTcp) {
        c.Socket.Close();
    } else if (c.CommType == kSerial) {
        if (c.ComPort != nullptr)
            CloseComPort(c.ComPort);
        c.ComPort = nullptr;
    } else if (c.CommType == kLineGpib) {
        GpibBusGuard guard;
        guard.Acquire();
        CloseGpibDevice();
    }
}

int CDarwin::SendCommand(const std::string& text)
{
    DarwinContext& c = *m_context;
    c.Reply.Start();
    const bool traced = !IsQuiet(text);
    const int length = static_cast<int>(text.size());
    if (c.CommType == kTcp) {
        if (traced)
            DriverTrace("E %s:%s", IPAddress.c_str(), text.c_str());
        return c.Socket.Send(text.data(), length);
    }
    if (c.CommType == kSerial) {
        const int written = c.ComPort != nullptr ? WriteComText(c.ComPort, text.data(), length, 0) : -1;
        if (traced)
            DriverTrace("C %d(%d):%s", c.Rs232cPotrNo + 1, written, text.c_str());
        return written;
    }
    if (traced)
        DriverTrace("G %d:%d:%s", GpibBoardNo, c.GpibAddress, text.c_str());
    c.GpibAddressed = 0;
    GpibResult result;
    if (text.compare(0, 2, "\033T") == 0) {
        Pause(kGpibTurnaroundMs);
        const unsigned char trigger[] = { 0x3F, static_cast<unsigned char>(0x20 + c.GpibAddress), 0x08, 0x3F };
        result = GpibLibrary::SendCmds(GpibBoardNo, trigger, sizeof trigger);
    } else {
        result = GpibLibrary::Send(GpibBoardNo, c.GpibAddress, text.data(), length, GPIB_DABEND);
    }
    return result.Failed() ? -1 : static_cast<int>(result.cnt);
}

int CDarwin::ReceiveGpib(char* buffer, int count, int termination)
{
    DarwinContext& c = *m_context;
    GpibResult result;
    if (c.GpibAddressed == 0) {
        Pause(kGpibTurnaroundMs);
        result = GpibLibrary::Receive(GpibBoardNo, c.GpibAddress, buffer, count, termination);
        c.GpibAddressed = 1;
    } else {
        result = GpibLibrary::RcvRespMsg(GpibBoardNo, buffer, count, termination);
    }
    return result.Failed() ? -1 : static_cast<int>(std::min<long>(result.cnt, count));
}

// Up to count bytes, whatever they are, within the serial read time-out.
int CDarwin::ReceiveSerial(char* buffer, int count)
{
    DarwinContext& c = *m_context;
    if (c.ComPort == nullptr)
        return -1;
    std::vector<char> bytes(static_cast<std::size_t>(count) + 1);
    const int received = ReadComLine(c.ComPort, bytes.data(), count, 0);
    if (received > 0)
        std::copy_n(bytes.data(), received, buffer);
    return received;
}

int CDarwin::ReceiveBlock(char* buffer, int count)
{
    if (count <= 0)
        return 0;
    return ReadWithinReply(false, [&] { return ReceiveBlockFromLine(buffer, count); });
}

int CDarwin::ReceiveBlockFromLine(char* buffer, int count)
{
    DarwinContext& c = *m_context;
    if (c.CommType == kTcp)
        return c.Socket.ReceiveBytes(buffer, count);
    if (c.CommType == kSerial)
        return ReceiveSerial(buffer, count);
    return ReceiveGpib(buffer, count, GPIB_STOPEND);
}

int CDarwin::ReceiveLine(char* buffer, int maximum)
{
    if (maximum <= 1)
        return -1;
    std::memset(buffer, 0, static_cast<std::size_t>(maximum));
    return ReadWithinReply(true, [&] { return ReceiveLineFromLine(buffer, maximum); });
}

int CDarwin::ReceiveLineFromLine(char* buffer, int maximum)
{
    DarwinContext& c = *m_context;
    int count = -1;
    // The socket and serial readers end the line with a zero byte themselves.
    if (c.CommType == kTcp) {
        count = c.Socket.ReceiveLine(buffer, maximum, '\n');
        if (count >= 0) {
            count = static_cast<int>(strnlen(buffer, static_cast<std::size_t>(maximum - 1)));
            DriverTrace("R %s\n", buffer);
        }
    } else if (c.CommType == kSerial) {
        count = c.ComPort != nullptr ? ReadComLine(c.ComPort, buffer, maximum - 1, '\n') : -1;
        if (count >= 0) {
            count = static_cast<int>(strnlen(buffer, static_cast<std::size_t>(maximum - 1)));
            DriverTrace("(%d)%s\n", count, buffer);
        }
    } else {
        count = ReceiveGpib(buffer, maximum - 1, GPIB_STOP_ON_LF);
    }
    return count < 0 ? -1 : EndLine(buffer, std::min(count, maximum - 1));
}

int CDarwin::ReadWithinReply(bool line, const std::function<int()>& read)
{
    DarwinContext& c = *m_context;
    const DWORD lineTimeoutMs = c.CommType == kTcp ? static_cast<DWORD>(c.Socket.GetTimeoutMilliseconds())
                                                   : static_cast<DWORD>(c.LineTimeoutSeconds) * 1000;
    // A stop that had to wake the reader leaves it no more reads.
    if (ReaderWoken != 0)
        return -1;
    return ReadReplyPart(c.Reply, c.Socket, lineTimeoutMs, line, read);
}

bool CDarwin::ReadAck()
{
    if (!Connected)
        return false;
    if (m_context->CommType == kLineGpib)
        return true;
    char reply[5] = {};
    const int count = ReceiveBlock(reply, 4);
    DriverTrace("ack=%c%c\n", reply[0], reply[1]);
    if (count == 4 && DarwinProtocol::IsAcknowledged(reply, 4))
        return true;
    ErrorCode = -8;
    return false;
}

void CDarwin::SetTimeout(int seconds)
{
    DarwinContext& c = *m_context;
    c.LineTimeoutSeconds = seconds;
    if (c.CommType == kTcp) {
        c.Socket.SetTimeout(seconds);
    } else if (c.CommType == kSerial) {
        SetComTimeout(seconds);
    } else if (c.CommType == kLineGpib) {
        GpibBusGuard guard;
        guard.Acquire();
        TraceGpibFailure(GpibLibrary::ibtmo(GpibBoardNo, TimeoutCode(seconds)));
    }
}
