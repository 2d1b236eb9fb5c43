#pragma once
// The MC protocol's 3E frame in binary code, from bytes alone: the device
// texts and codes, the read and write requests, the reply head and the
// packing of bit points and words.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 1 a bit device (B, F, L, M, V, X, Y), 2 a word device (D, R, W), 0 any other letter.
int IsMelsecBitDevice(const std::string& device);
// 2 numbered in hexadecimal (B, W, X, Y), 1 in decimal (D, F, L, M, R, V), 0 any other letter.
int IsMelsecHexDevice(const std::string& device);

namespace MelsecProtocol {

constexpr int kRequestBytes = 21;
constexpr int kReplyHeadBytes = 11;
constexpr int kMaxChunkWords = 960;
// Reply data buffers: a bit read's and a word-read chunk's.
constexpr int kBitReplyBuffer = 4100;
constexpr int kWordReplyBuffer = 4096;
// Command frames: the longest a queued command may fill.
constexpr int kCommandFrameBytes = 128;
constexpr int kMaxCommandData = kCommandFrameBytes - kRequestBytes;
constexpr int kMaxBitPoints = 2 * kMaxCommandData;
constexpr int kMaxCommandWords = kMaxCommandData / 2;
constexpr int kMaxHeadNumber = 0xFFFFFF;

enum class Frame { BitDevices, WordDevices };

// The device code a frame of the kind sends for the device's letter.
BYTE DeviceCode(const std::string& device, Frame frame);
// The number after the letter, read in the numbering the frame uses for the letter.
std::uint32_t HeadNumber(const std::string& device, Frame frame);
// The number after the letter in the device's own numbering.
long DeviceNumber(const std::string& device);
// "%c%06X" for a hexadecimal device, else "%c%06d".
std::string DeviceName(char letter, long number);
// A typed device as the driver keeps it: the letter upper-cased and the
// number rewritten by DeviceName. A text that does not begin with a
// single-byte character is kept as typed.
std::string NormalisedDevice(const std::string& typed);
// The devices from start to end, each number in its own numbering; 0 when
// either is empty or the end lies before the start.
long DeviceCount(const std::string& start, const std::string& end);

// A batch read in word units of points words (bit devices: words of 16 bits).
std::string ReadRequest(BYTE code, std::uint32_t head, int points);
// A batch write of the points ("0"/"1" a point) in bit units, two points a byte.
std::string BitWriteRequest(const std::string& device, const std::string& points);
// A batch write of the words in word units, each low byte first.
std::string WordWriteRequest(const std::string& device, const std::vector<WORD>& words);

// The words of a bit read for bits bits.
int BitReadWords(int bits);

struct ReplyHead {
    // The bytes after the head: response data length less the end code.
    int DataLength = 0;
    WORD EndCode = 0;
};
// The 11 bytes of a reply head; false for one whose response length cannot
// hold its end code or announces more data than room bytes.
bool ReadReplyHead(const BYTE* head, int room, ReplyHead& reply);
// Whether the head begins with the subheader of a binary 3E reply.
bool HasReplySubheader(const BYTE* head);
// The data of a read reply as words, low byte first (an odd last byte is
// dropped); -1 when they are more than room.
int UnpackWords(const BYTE* data, int length, WORD* words, int room);

} // namespace MelsecProtocol
