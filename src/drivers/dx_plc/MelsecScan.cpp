#include "drivers/dx_plc/MelsecScan.h"

#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/ControllerWordScaling.h"

namespace MelsecScan {

namespace {

constexpr int kBitsPerWord = 16;

// The value area, filled word by word; bit channels in a row share words.
class ScanWriter {
public:
    ScanWriter(WORD* out, int room)
        : m_out(out)
        , m_room(room)
    {
    }
    int Written() const { return m_position; }
    void Put(WORD word)
    {
        m_bits = 0;
        if (m_position < m_room)
            m_out[m_position++] = word;
    }
    void Put32(std::uint32_t value)
    {
        Put(static_cast<WORD>(value & 0xFFFF));
        Put(static_cast<WORD>(value >> 16));
    }
    void PutBit(bool on)
    {
        if (m_bits == 0 || m_bits == kBitsPerWord) {
            if (m_position >= m_room)
                return;
            m_out[m_position++] = 0;
            m_bits = 0;
        }
        if (on)
            m_out[m_position - 1] = static_cast<WORD>(m_out[m_position - 1] | 1u << m_bits);
        ++m_bits;
    }
    void EndBitRun() { m_bits = 0; }

private:
    WORD* m_out;
    int m_room;
    int m_position = 0;
    int m_bits = 0;
};

void PutInteger(ScanWriter& writer, const CMelsecRangeInfo& r, double raw, int bits)
{
    long long stored = 0;
    const bool fits = ScaleControllerWord(r, raw, bits, stored);
    if (bits == 16)
        writer.Put(fits ? static_cast<WORD>(stored) : kInvalid16);
    else
        writer.Put32(fits ? static_cast<std::uint32_t>(stored) : kInvalid32);
}

void PutInvalid(ScanWriter& writer, int type)
{
    if (type == CMelsecRangeInfo::kInt32 || type == CMelsecRangeInfo::kUInt32) {
        writer.Put32(kInvalid32);
        return;
    }
    for (int n = 0; n < CMelsecRangeInfo::RegisterWidth(type); ++n)
        writer.Put(kInvalid16);
}

// One word channel from its registers at words.
void PutWordChannel(ScanWriter& writer, const CMelsecRangeInfo& r, const WORD* words)
{
    switch (r.InputDataType) {
    case CMelsecRangeInfo::kInt16:
    case CMelsecRangeInfo::kUInt16:
        PutInteger(writer, r, static_cast<std::int16_t>(words[0]), 16);
        break;
    case CMelsecRangeInfo::kInt32:
    case CMelsecRangeInfo::kUInt32:
        PutInteger(writer, r, static_cast<std::int32_t>(words[0] | static_cast<std::uint32_t>(words[1]) << 16), 32);
        break;
    default:
        for (int n = 0; n < CMelsecRangeInfo::RegisterWidth(r.InputDataType); ++n)
            writer.Put(words[n]);
        break;
    }
}

bool TakesNoPlace(int type)
{
    return type == CMelsecRangeInfo::kByte || type == CMelsecRangeInfo::kInt64;
}

void ConvertBits(ScanWriter& writer, const Block& block, const BlockWords& words, const WORD* buffer)
{
    for (int j = 0; j < block.Channels; ++j) {
        const int word = j / kBitsPerWord;
        const bool on = word < words.Count && (buffer[words.First + word] >> (j % kBitsPerWord) & 1) != 0;
        writer.PutBit(on);
    }
}

void ConvertWords(ScanWriter& writer, const CMelsecRangeInfo* records, const Block& block, const BlockWords& words,
    const WORD* buffer)
{
    int position = 0;
    for (int c = block.FirstChannel; c < block.FirstChannel + block.Channels; ++c) {
        const CMelsecRangeInfo& r = records[c];
        const int width = CMelsecRangeInfo::RegisterWidth(r.InputDataType);
        if (TakesNoPlace(r.InputDataType))
            writer.EndBitRun();
        else if (position + width > words.Count)
            PutInvalid(writer, r.InputDataType);
        else
            PutWordChannel(writer, r, buffer + words.First + position);
        position += width;
    }
}

} // namespace

int Convert(const CMelsecRangeInfo* records, const Block* blocks, const BlockWords* words, const WORD* buffer,
    WORD* out, int room)
{
    ScanWriter writer(out, room);
    for (int b = 0; b < kBlocks; ++b) {
        if (blocks[b].Bits)
            ConvertBits(writer, blocks[b], words[b], buffer);
        else
            ConvertWords(writer, records, blocks[b], words[b], buffer);
    }
    return writer.Written();
}

} // namespace MelsecScan
