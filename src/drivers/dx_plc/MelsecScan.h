#pragma once
// The device words of the two register blocks turned into the words of a
// scan's value area, channel after channel without gaps.

#include "win/kernel/WinTypes.h"

#include <cstdint>

class CMelsecRangeInfo;

namespace MelsecScan {

constexpr int kBlocks = 2;
constexpr WORD kInvalid16 = 0x7FFF;
// The 32-bit mark the engine reads as out of range: the 16-bit one twice.
constexpr std::uint32_t kInvalid32 = 0x7FFF7FFF;

struct Block {
    int FirstChannel = 0;
    int Channels = 0;
    bool Bits = false;
};

// The block's words as read: their first in the reading buffer and their count.
struct BlockWords {
    int First = 0;
    int Count = 0;
};

// Fills out (room words) from the blocks' device words; the words written.
// Up to 16 bit channels in a row share a word, bit 0 the first; a channel
// whose registers lie past its block's words reads as no valid reading.
int Convert(const CMelsecRangeInfo* records, const Block* blocks, const BlockWords* words, const WORD* buffer,
    WORD* out, int room);

} // namespace MelsecScan
