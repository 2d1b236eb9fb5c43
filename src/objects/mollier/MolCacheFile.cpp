#include "objects/mollier/MolCacheFile.h"

#include "objects/mollier/MolDiagramLines.h"
#include "objects/mollier/MolIsoRange.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <variant>

namespace {

constexpr std::int32_t kVersion = 1;
constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kValueBytes = 8;
// The crossings, from this block on, were added later: older files end before them.
constexpr std::size_t kFirstOptionalBlock = 13;
// No family has more lines, nor more crossings than lines: a larger count is no chart's (an empty line
// costs far more memory than its four bytes).
constexpr std::size_t kMaxLinesPerList = MolIsoRange::kMaxLines;

using FlatList = MolValues MolDiagramLines::*;
using NestedList = MolPolylines MolDiagramLines::*;
using Block = std::variant<FlatList, NestedList>;

constexpr std::array<Block, 15> kBlocks {
    &MolDiagramLines::SatY,
    &MolDiagramLines::SatLiqX,
    &MolDiagramLines::SatVapX,
    &MolDiagramLines::QualityX,
    &MolDiagramLines::IsoTPVal,
    &MolDiagramLines::IsoTPX,
    &MolDiagramLines::IsoTPY,
    &MolDiagramLines::IsoHSVal,
    &MolDiagramLines::IsoHSX,
    &MolDiagramLines::IsoHSY,
    &MolDiagramLines::IsoVolVal,
    &MolDiagramLines::IsoVolX,
    &MolDiagramLines::IsoVolY,
    &MolDiagramLines::IsoTPSegX,
    &MolDiagramLines::IsoTPSegY,
};

class Writer {
public:
    void Count(std::size_t count) { Bytes(static_cast<std::uint32_t>(count), kCountBytes); }
    void Values(const MolValues& values)
    {
        Count(values.size());
        for (const double value : values)
            Bytes(std::bit_cast<std::uint64_t>(value), kValueBytes);
    }
    void Lines(const MolPolylines& lines)
    {
        Count(lines.size());
        for (const MolValues& line : lines)
            Values(line);
    }
    std::string Take() { return std::move(m_bytes); }

private:
    void Bytes(std::uint64_t value, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }

    std::string m_bytes;
};

class Reader {
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }
    // The version is not looked at: every file so far is version 1.
    bool SkipVersion()
    {
        std::uint64_t version = 0;
        return Bytes(kCountBytes, version);
    }
    // A count of items of at least itemBytes each that the bytes left can hold (an unbounded count only
    // needs to be positive: its items are read one by one while bytes remain).
    bool Count(std::size_t itemBytes, std::size_t& count, bool bounded = true)
    {
        std::uint64_t raw = 0;
        if (!Bytes(kCountBytes, raw))
            return false;
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        if (value < 0 || (bounded && static_cast<std::size_t>(value) > Left() / itemBytes))
            return false;
        count = static_cast<std::size_t>(value);
        return true;
    }
    bool Values(MolValues& values)
    {
        std::size_t count = 0;
        if (!Count(kValueBytes, count))
            return false;
        values.resize(count);
        for (double& value : values) {
            std::uint64_t raw = 0;
            Bytes(kValueBytes, raw);
            value = std::bit_cast<double>(raw);
        }
        return true;
    }
    // In an optional block the bytes may end at a line's count: the block keeps the lines read so far.
    bool Lines(MolPolylines& lines, bool optional)
    {
        std::size_t count = 0;
        if (!Count(kCountBytes, count, !optional) || count > kMaxLinesPerList)
            return false;
        lines.clear();
        lines.reserve(std::min(count, Left() / kCountBytes));
        for (std::size_t i = 0; i < count; ++i) {
            if (optional && AtEnd())
                return true;
            if (!Values(lines.emplace_back()))
                return false;
        }
        return true;
    }

private:
    std::size_t Left() const { return m_bytes.size() - m_pos; }
    bool Bytes(std::size_t count, std::uint64_t& value)
    {
        if (Left() < count)
            return false;
        value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += count;
        return true;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

bool ReadBlock(Reader& reader, const Block& block, bool optional, MolDiagramLines& lines)
{
    if (const FlatList* flat = std::get_if<FlatList>(&block))
        return reader.Values(lines.**flat);
    return reader.Lines(lines.*std::get<NestedList>(block), optional);
}

void CopyValueLists(const MolDiagramLines& from, MolDiagramLines& to)
{
    for (const Block& block : kBlocks) {
        if (const FlatList* flat = std::get_if<FlatList>(&block))
            to.**flat = from.**flat;
        else
            to.*std::get<NestedList>(block) = from.*std::get<NestedList>(block);
    }
}

} // namespace

namespace MolCacheFile {

std::string FluidCacheName(const std::string& fluid, int quality)
{
    const char* letter = quality == 0 ? "L" : quality == 1 ? "M" : "H";
    return "Mol" + fluid + "_" + letter + ".dat";
}

std::string Write(const MolDiagramLines& lines)
{
    Writer writer;
    writer.Count(kVersion);
    for (const Block& block : kBlocks) {
        if (const FlatList* flat = std::get_if<FlatList>(&block))
            writer.Values(lines.**flat);
        else
            writer.Lines(lines.*std::get<NestedList>(block));
    }
    return writer.Take();
}

bool Read(std::string_view bytes, MolDiagramLines& lines)
{
    Reader reader(bytes);
    if (!reader.SkipVersion())
        return false;
    MolDiagramLines read;
    for (std::size_t index = 0; index < kBlocks.size(); ++index) {
        const bool optional = index >= kFirstOptionalBlock;
        if (optional && reader.AtEnd())
            break;
        if (!ReadBlock(reader, kBlocks[index], optional, read))
            return false;
    }
    CopyValueLists(read, lines);
    return true;
}

} // namespace MolCacheFile
