#include "drivers/dx_plc/MelsecProtocol.h"

#include "win/text/Cp932.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr BYTE kDefaultBitCode = 0x90;
constexpr BYTE kDefaultWordCode = 0xA8;
constexpr WORD kReadCommand = 0x0401;
constexpr WORD kWriteCommand = 0x1401;
constexpr WORD kWordUnits = 0x0000;
constexpr WORD kBitUnits = 0x0001;
constexpr WORD kMonitoringTimer = 0x0010;
// The request data length counts from the monitoring timer on.
constexpr int kLengthCountedFrom = 9;

struct DeviceEntry {
    char Letter;
    bool Bit;
    bool Hex;
    BYTE Code;
};

constexpr DeviceEntry kDevices[] = {
    { 'X', true, true, 0x9C },
    { 'Y', true, true, 0x9D },
    { 'M', true, false, 0x90 },
    { 'L', true, false, 0x92 },
    { 'F', true, false, 0x93 },
    { 'V', true, false, 0x94 },
    { 'B', true, true, 0xA0 },
    { 'D', false, false, 0xA8 },
    { 'R', false, false, 0xAF },
    { 'W', false, true, 0xB4 },
};

const DeviceEntry* FindDevice(const std::string& device)
{
    if (device.empty())
        return nullptr;
    for (const DeviceEntry& entry : kDevices) {
        if (entry.Letter == device.front())
            return &entry;
    }
    return nullptr;
}

// A frame of one kind knows the codes of its own kind only; other letters
// take its default code and decimal numbers.
const DeviceEntry* FindInFrame(const std::string& device, MelsecProtocol::Frame frame)
{
    const DeviceEntry* entry = FindDevice(device);
    if (entry == nullptr || entry->Bit != (frame == MelsecProtocol::Frame::BitDevices))
        return nullptr;
    return entry;
}

long NumberAfterLetter(const std::string& device, bool hex)
{
    return device.size() < 2 ? 0 : std::strtol(device.c_str() + 1, nullptr, hex ? 16 : 10);
}

void PutWord(std::string& frame, std::size_t offset, unsigned value)
{
    frame[offset] = static_cast<char>(value & 0xFF);
    frame[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::string Request(WORD command, WORD subcommand, BYTE code, std::uint32_t head, int points, std::size_t dataBytes)
{
    std::string frame(MelsecProtocol::kRequestBytes + dataBytes, '\0');
    frame[0] = 0x50;
    frame[3] = static_cast<char>(0xFF);
    PutWord(frame, 4, 0x03FF);
    PutWord(frame, 7, static_cast<unsigned>(frame.size() - kLengthCountedFrom));
    PutWord(frame, 9, kMonitoringTimer);
    PutWord(frame, 11, command);
    PutWord(frame, 13, subcommand);
    frame[15] = static_cast<char>(head & 0xFF);
    frame[16] = static_cast<char>((head >> 8) & 0xFF);
    frame[17] = static_cast<char>((head >> 16) & 0xFF);
    frame[18] = static_cast<char>(code);
    PutWord(frame, 19, static_cast<unsigned>(points));
    return frame;
}

} // namespace

int IsMelsecBitDevice(const std::string& device)
{
    const DeviceEntry* entry = FindDevice(device);
    if (entry == nullptr)
        return 0;
    return entry->Bit ? 1 : 2;
}

int IsMelsecHexDevice(const std::string& device)
{
    const DeviceEntry* entry = FindDevice(device);
    if (entry == nullptr)
        return 0;
    return entry->Hex ? 2 : 1;
}

namespace MelsecProtocol {

BYTE DeviceCode(const std::string& device, Frame frame)
{
    const DeviceEntry* entry = FindInFrame(device, frame);
    if (entry != nullptr)
        return entry->Code;
    return frame == Frame::BitDevices ? kDefaultBitCode : kDefaultWordCode;
}

std::uint32_t HeadNumber(const std::string& device, Frame frame)
{
    const DeviceEntry* entry = FindInFrame(device, frame);
    return static_cast<std::uint32_t>(NumberAfterLetter(device, entry != nullptr && entry->Hex)) & kMaxHeadNumber;
}

long DeviceNumber(const std::string& device)
{
    return NumberAfterLetter(device, IsMelsecHexDevice(device) == 2);
}

std::string DeviceName(char letter, long number)
{
    const char text[2] = { letter, '\0' };
    char name[24] = {};
    std::snprintf(name, sizeof name, IsMelsecHexDevice(text) == 2 ? "%c%06lX" : "%c%06ld", letter, number);
    return name;
}

std::string NormalisedDevice(const std::string& typed)
{
    if (typed.empty() || win::IsLeadByte(static_cast<unsigned char>(typed.front())))
        return typed;
    std::string device = typed;
    device.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(device.front())));
    return DeviceName(device.front(), DeviceNumber(device));
}

long DeviceCount(const std::string& start, const std::string& end)
{
    if (start.empty() || end.empty())
        return 0;
    return std::max(DeviceNumber(end) - DeviceNumber(start) + 1, 0L);
}

std::string ReadRequest(BYTE code, std::uint32_t head, int points)
{
    return Request(kReadCommand, kWordUnits, code, head, points, 0);
}

std::string BitWriteRequest(const std::string& device, const std::string& points)
{
    const int count = static_cast<int>(points.size());
    std::string frame = Request(kWriteCommand, kBitUnits, DeviceCode(device, Frame::BitDevices),
        HeadNumber(device, Frame::BitDevices), count, (points.size() + 1) / 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int value = (points[i] - '0') & 0x0F;
        char& byte = frame[kRequestBytes + i / 2];
        byte = static_cast<char>(byte | (i % 2 == 0 ? value << 4 : value));
    }
    return frame;
}

std::string WordWriteRequest(const std::string& device, const std::vector<WORD>& words)
{
    std::string frame = Request(kWriteCommand, kWordUnits, DeviceCode(device, Frame::WordDevices),
        HeadNumber(device, Frame::WordDevices), static_cast<int>(words.size()), 2 * words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        PutWord(frame, kRequestBytes + 2 * i, words[i]);
    return frame;
}

int BitReadWords(int bits)
{
    return bits <= 0 ? 0 : (bits + 15) / 16;
}

bool ReadReplyHead(const BYTE* head, int room, ReplyHead& reply)
{
    const auto length = static_cast<std::int16_t>(head[7] | head[8] << 8);
    reply.DataLength = length - 2;
    reply.EndCode = static_cast<WORD>(head[9] | head[10] << 8);
    return length >= 2 && reply.DataLength <= room;
}

bool HasReplySubheader(const BYTE* head)
{
    return head[0] == 0xD0 && head[1] == 0x00;
}

int UnpackWords(const BYTE* data, int length, WORD* words, int room)
{
    const int count = length / 2;
    if (count > room)
        return -1;
    for (int i = 0; i < count; ++i)
        words[i] = static_cast<WORD>(data[2 * i] | data[2 * i + 1] << 8);
    return count;
}

} // namespace MelsecProtocol
