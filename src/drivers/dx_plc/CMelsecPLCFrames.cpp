#include "drivers/dx_plc/CMelsecPLC.h"

#include "core/OperationLog.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "drivers/dx_plc/MelsecProtocol.h"

#include <vector>

namespace {

using MelsecProtocol::Frame;

constexpr int kWordFrameBytes = 1024;
// A log line shows no more of a command than this.
constexpr std::size_t kLoggedCommand = 64;

const char kTooLongMessage[] = "MELSEC書き込みを送信しません。フレームが長すぎます[%s] %d点\n";
const char kRefusedMessage[] = "MELSEC書き込みが拒否されました[%s] 終了コード %04X\n";
const char kForeignReplyMessage[] = "MELSEC の応答の先頭 %02X %02X は 3E フレームの応答ではありません\n";
const char kOtherLengthMessage[] = "MELSEC の応答のデータ長 %d バイトが要求の %d バイトと合いません\n";
const char kReadRefusedMessage[] = "MELSEC読み出しが拒否されました[%s] 終了コード %04X\n";

// The controller answered with its error information, so the stream stays
// in step: the read alone is refused, not the line.
int RefusedMelsecRead(const std::string& device, WORD endCode)
{
    WriteLog(kReadRefusedMessage, device.c_str(), endCode);
    return CMelsecPLC::kReadRefused;
}

} // namespace

int CMelsecPLC::SendFrame(const char* bytes, int count)
{
    return m_context->Socket.Send(bytes, count);
}

int CMelsecPLC::ReceiveBytes(char* buffer, int count)
{
    return m_context->Socket.ReceiveBytes(buffer, count);
}

int CMelsecPLC::ReceiveLine(char* buffer, int maximum)
{
    return m_context->Socket.ReceiveLine(buffer, maximum, '\n');
}

void CMelsecPLC::DropConnection()
{
    m_context->Socket.Close();
    Connected = 0;
}

// A stream whose reply failed or announced more than fits cannot be trusted
// for the next request: the connection goes and the base reconnects.
// expected: the data bytes an accepted request is answered with.
int CMelsecPLC::Exchange(const std::string& request, char* data, int room, int expected, WORD& endCode)
{
    MelsecProtocol::ReplyHead reply;
    if (SendFrame(request.data(), static_cast<int>(request.size())) < 0 || !ReadReply(data, room, expected, reply)) {
        DropConnection();
        return -1;
    }
    endCode = reply.EndCode;
    return reply.DataLength;
}

// Junk, or an accepted reply of another length (one to another request, or
// the head of an endless stream), is not taken as this request's data.
bool CMelsecPLC::ReadReply(char* data, int room, int expected, MelsecProtocol::ReplyHead& reply)
{
    BYTE head[MelsecProtocol::kReplyHeadBytes];
    if (ReceiveBytes(reinterpret_cast<char*>(head), sizeof head) < 0)
        return false;
    if (!MelsecProtocol::HasReplySubheader(head)) {
        WriteLog(kForeignReplyMessage, head[0], head[1]);
        return false;
    }
    if (!MelsecProtocol::ReadReplyHead(head, room, reply))
        return false;
    if (reply.EndCode == 0 && reply.DataLength != expected) {
        WriteLog(kOtherLengthMessage, reply.DataLength, expected);
        return false;
    }
    return reply.DataLength <= 0 || ReceiveBytes(data, reply.DataLength) >= 0;
}

int CMelsecPLC::ReadBitDevices(WORD* words, const std::string& device, int bits, int room)
{
    std::vector<char> data(MelsecProtocol::kBitReplyBuffer);
    const std::string request = MelsecProtocol::ReadRequest(MelsecProtocol::DeviceCode(device, Frame::BitDevices),
        MelsecProtocol::HeadNumber(device, Frame::BitDevices), MelsecProtocol::BitReadWords(bits));
    WORD endCode = 0;
    const int length = Exchange(
        request, data.data(), static_cast<int>(data.size()), 2 * MelsecProtocol::BitReadWords(bits), endCode);
    if (length < 0)
        return -1;
    if (endCode != 0)
        return RefusedMelsecRead(device, endCode);
    const int stored = MelsecProtocol::UnpackWords(reinterpret_cast<const BYTE*>(data.data()), length, words, room);
    if (stored < 0)
        DropConnection();
    return stored;
}

int CMelsecPLC::ReadWordDevices(WORD* words, const std::string& device, int count, int room)
{
    const BYTE code = MelsecProtocol::DeviceCode(device, Frame::WordDevices);
    const std::uint32_t head = MelsecProtocol::HeadNumber(device, Frame::WordDevices);
    const int chunk = MelsecProtocol::kMaxChunkWords;
    std::vector<char> data(MelsecProtocol::kWordReplyBuffer);
    int stored = 0;
    for (int k = 0; k * chunk < count; ++k) {
        const int points = std::min(chunk, count - k * chunk);
        const std::string request = MelsecProtocol::ReadRequest(code, head + static_cast<std::uint32_t>(chunk * k), points);
        WORD endCode = 0;
        const int length = Exchange(request, data.data(), static_cast<int>(data.size()), 2 * points, endCode);
        if (length < 0)
            return -1;
        if (endCode != 0)
            return RefusedMelsecRead(device, endCode);
        const int got
            = MelsecProtocol::UnpackWords(reinterpret_cast<const BYTE*>(data.data()), length, words + stored, room - stored);
        if (got < 0) {
            DropConnection();
            return -1;
        }
        stored += got;
    }
    return stored;
}

int CMelsecPLC::WriteFrame(const std::string& frame, int limit, const std::string& command, int points)
{
    if (static_cast<int>(frame.size()) > limit) {
        WriteLog(kTooLongMessage, command.substr(0, kLoggedCommand).c_str(), points);
        return 1;
    }
    char data[MelsecProtocol::kBitReplyBuffer];
    WORD endCode = 0;
    if (Exchange(frame, data, sizeof data, 0, endCode) < 0)
        return -1;
    // The controller refused this write alone; the next one is still sent.
    if (endCode != 0)
        WriteLog(kRefusedMessage, command.substr(0, kLoggedCommand).c_str(), endCode);
    return 0;
}

int CMelsecPLC::WriteBitDevices(const std::string& device, const std::string& points)
{
    return WriteFrame(MelsecProtocol::BitWriteRequest(device, points), MelsecProtocol::kCommandFrameBytes,
        "BW," + device, static_cast<int>(points.size()));
}

int CMelsecPLC::WriteWordDevices(const std::string& device, const WORD* words, int count)
{
    if (count < 0 || MelsecProtocol::kRequestBytes + 2 * count > kWordFrameBytes) {
        WriteLog(kTooLongMessage, device.c_str(), count);
        return 1;
    }
    return WriteFrame(MelsecProtocol::WordWriteRequest(device, std::vector<WORD>(words, words + count)),
        kWordFrameBytes, "WW," + device, count);
}
