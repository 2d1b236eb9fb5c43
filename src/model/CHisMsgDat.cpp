/*
 * Holds one timed message and converts it to two stored forms, a packed byte block and a group of
 * ini keys. Pack and Unpack must agree on the order and width of the fields, Read and Write on the
 * key names and on the line break mark. The caller's prefix separates several records in one
 * section; an empty prefix serves a section with a single record. TimeMil counts milliseconds, and
 * GetTime and GetMilliseconds split it.
 */
#include "model/CHisMsgDat.h"

#include "core/IniFile.h"
#include "model/LineBreakText.h"

#include <cstring>

namespace {

template <typename T> void PutLittleEndian(std::vector<BYTE>& block, T value)
{
    // Shifting the value gives the low byte first whatever the machine's byte order: 0x0102 in
    // four bytes becomes 02 01 00 00. A negative number is sign-extended by the cast, and its low
    // sizeof(T) bytes still hold its two's complement form.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        block.push_back(static_cast<BYTE>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

template <typename T> T GetLittleEndian(const BYTE* bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    // The cast back to T restores the sign: four bytes FF give 0xFFFFFFFF and, as a 32-bit
    // integer, -1.
    return static_cast<T>(value);
}

// A line break of a message is stored as the two characters backslash and n.
constexpr const char* kMessageBreak = "\\n";

} // namespace

void CHisMsgDat::Copy(const CHisMsgDat& other)
{
    TimeMil = other.TimeMil;
    Message = other.Message;
    Option = other.Option;
    PenStyle = other.PenStyle;
    PenWidth = other.PenWidth;
    PenColor = other.PenColor;
}

void CHisMsgDat::Reset()
{
    // These are the values of the member initializers in the class, so both places must change
    // together; the pen width starts at 1, not 0.
    TimeMil = 0;
    Message.clear();
    Option = 0;
    PenStyle = 0;
    PenWidth = 1;
    PenColor = 0;
}

std::vector<BYTE> CHisMsgDat::Pack() const
{
    std::vector<BYTE> block;
    // The two-byte text "AB" gives 2 + 29 = 31 bytes. A new field changes kPackedFixedSize, on
    // which the length test of Unpack depends.
    block.reserve(Message.size() + kPackedFixedSize);
    PutLittleEndian<INT64>(block, TimeMil);
    PutLittleEndian<std::int32_t>(block, static_cast<std::int32_t>(Message.size()));
    block.insert(block.end(), Message.begin(), Message.end());
    PutLittleEndian<std::int32_t>(block, Option);
    PutLittleEndian<std::int32_t>(block, PenStyle);
    PutLittleEndian<std::int32_t>(block, PenWidth);
    PutLittleEndian<std::int32_t>(block, PenColor);
    block.push_back(0);
    return block;
}

BOOL CHisMsgDat::Unpack(const BYTE* block, std::size_t length)
{
    // Twelve bytes hold the time and the text length, which are needed before the rest can be
    // measured.
    if (block == nullptr || length < 12)
        return FALSE;
    TimeMil = GetLittleEndian<INT64>(block);
    const std::int32_t textLength = GetLittleEndian<std::int32_t>(block + 8);
    // The test against kPackedFixedSize stands before the subtraction, which would otherwise wrap
    // around to a huge unsigned number. A block of 31 bytes allows a text of at most 2. Longer
    // blocks are accepted and their extra bytes ignored; a failure here has already changed
    // TimeMil.
    if (textLength < 0 || length < kPackedFixedSize || static_cast<std::size_t>(textLength) > length - kPackedFixedSize)
        return FALSE;
    const BYTE* text = block + 12;
    Message.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(textLength));
    const BYTE* tail = text + textLength;
    Option = GetLittleEndian<std::int32_t>(tail);
    PenStyle = GetLittleEndian<std::int32_t>(tail + 4);
    PenWidth = GetLittleEndian<std::int32_t>(tail + 8);
    PenColor = GetLittleEndian<std::int32_t>(tail + 12);
    return TRUE;
}

void CHisMsgDat::Read(IniFile& ini, const std::string& section, const std::string& prefix)
{
    std::vector<INT64> time;
    TimeMil = ini.GetInt64List(section, prefix + "TimeMil", time) > 0 ? time.front() : kMissingTime;
    Message = DecodeLineBreaks(ini.GetString(section, prefix + "Message"), kMessageBreak);
    Option = ini.GetInt(section, prefix + "Option", 0);
    PenStyle = ini.GetInt(section, prefix + "PenStyle", 0);
    PenWidth = ini.GetInt(section, prefix + "PenWidth", 1);
    PenColor = ini.GetInt(section, prefix + "PenColor", 0);
}

void CHisMsgDat::Write(IniFile& ini, const std::string& section, const std::string& prefix) const
{
    ini.SetInt64(section, prefix + "TimeMil", TimeMil);
    // A value in an ini file occupies one line, so the breaks are encoded here and decoded in Read
    // with the same mark.
    ini.SetString(section, prefix + "Message", EncodeLineBreaks(Message, kMessageBreak));
    ini.SetInt(section, prefix + "Option", Option);
    ini.SetInt(section, prefix + "PenStyle", PenStyle);
    ini.SetInt(section, prefix + "PenWidth", PenWidth);
    ini.SetInt(section, prefix + "PenColor", PenColor);
}

INT64 CHisMsgDat::GetTime(int* milliseconds) const
{
    if (milliseconds != nullptr)
        *milliseconds = GetMilliseconds();
    // 1234567 gives 1234 seconds here and 567 from GetMilliseconds.
    return TimeMil / 1000;
}

int CHisMsgDat::GetMilliseconds() const
{
    return static_cast<int>(TimeMil % 1000);
}
