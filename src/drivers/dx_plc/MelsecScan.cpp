#include "drivers/dx_plc/MelsecScan.h"

#include "acquisition/record/ScanValues.h"
#include "drivers/dx_plc/CMelsecRangeInfo.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace MelsecScan {

namespace {

constexpr int kBitsPerWord = 16;
constexpr double kRoundingNudge = 0.0000005;
constexpr double kPowersOfTen[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9 };

// A scan converts every channel: the usual decimals come from the table.
double PowerOfTen(int decimals)
{
    if (decimals >= 0 && decimals < static_cast<int>(std::size(kPowersOfTen)))
        return kPowersOfTen[decimals];
    return std::pow(10.0, decimals);
}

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

// The stored limits as they are: with the defaults the mapping is the
// identity, and the decimals then scale the raw value.
double Scaled(const CMelsecRangeInfo& r, double raw)
{
    return Interpolate(raw, r.RangeMin, r.RangeMax, r.ScaleMin, r.ScaleMax);
}

void PutInteger(ScanWriter& writer, const CMelsecRangeInfo& r, double raw, int bits)
{
    long long stored = 0;
    const bool fits = ScaleToInteger(Scaled(r, raw), r.GetScaleDecimals(), bits, stored);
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

bool ScaleToInteger(double value, int decimals, int bits, long long& stored)
{
    const double scaled = value * PowerOfTen(decimals);
    const double nudged = scaled >= 0 ? scaled + kRoundingNudge : scaled - kRoundingNudge;
    // The integer part lies in [-limit, limit - 1] exactly when the value lies
    // in (-limit - 1, limit); NaN fails both.
    const double limit = bits == 16 ? 32768.0 : 2147483648.0;
    if (!(nudged > -limit - 1 && nudged < limit))
        return false;
    stored = static_cast<long long>(nudged);
    return true;
}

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
