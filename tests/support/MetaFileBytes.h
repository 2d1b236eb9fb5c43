#pragma once
// Small metafiles written record by record for the drawing tests: a Windows
// metafile (with or without the placeable header in front) and an enhanced
// metafile, each painting the left half of its picture in one colour.

#include "win/painting/EnhMetaFile.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zmotest {

class WinMetaFileWriter {
public:
    // One record: the function and its 16-bit parameters.
    WinMetaFileWriter& Record(std::uint16_t function, std::initializer_list<std::uint16_t> parameters)
    {
        const auto size = static_cast<std::uint32_t>(3 + parameters.size());
        m_words.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
        m_words.push_back(static_cast<std::uint16_t>(size >> 16));
        m_words.push_back(function);
        m_words.insert(m_words.end(), parameters);
        return *this;
    }
    // The 18-byte header, the records and the end record.
    std::string Bytes() const
    {
        std::vector<std::uint16_t> all { 1, 9, 0x0300, 0, 0, 2, 0, 0, 0 };
        all.insert(all.end(), m_words.begin(), m_words.end());
        for (std::uint16_t word : { 3, 0, 0 })
            all.push_back(word);
        all[3] = static_cast<std::uint16_t>(all.size() & 0xFFFF);
        all[4] = static_cast<std::uint16_t>(all.size() >> 16);
        return std::string(reinterpret_cast<const char*>(all.data()), all.size() * 2);
    }

private:
    std::vector<std::uint16_t> m_words;
};

inline std::uint16_t Low(COLORREF colour) { return static_cast<std::uint16_t>(colour & 0xFFFF); }
inline std::uint16_t High(COLORREF colour) { return static_cast<std::uint16_t>(colour >> 16); }

// A window of 100 x 100 units whose left half is filled without an outline.
inline std::string HalfFilledWinMetaFile(COLORREF colour)
{
    return WinMetaFileWriter()
        .Record(0x020B, { 0, 0 })
        .Record(0x020C, { 100, 100 })
        .Record(0x02FC, { 0, Low(colour), High(colour), 0 })
        .Record(0x012D, { 0 })
        .Record(0x02FA, { 5, 0, 0, 0, 0 })
        .Record(0x012D, { 1 })
        .Record(0x041B, { 100, 50, 0, 0 })
        .Bytes();
}

// The 22-byte placeable header (key, handle, bounds, units an inch, reserved, checksum) in front.
inline std::string WithPlaceableHeader(const std::string& wmf)
{
    const std::uint16_t header[] = { 0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 1440, 0, 0, 0 };
    return std::string(reinterpret_cast<const char*>(header), sizeof header) + wmf;
}

class EnhMetaFileWriter {
public:
    EnhMetaFileWriter& Record(std::uint32_t type, std::initializer_list<std::uint32_t> fields)
    {
        m_dwords.push_back(type);
        m_dwords.push_back(static_cast<std::uint32_t>(8 + 4 * fields.size()));
        m_dwords.insert(m_dwords.end(), fields);
        ++m_records;
        return *this;
    }
    // The header with the frame (0.01 mm) on a device of 1 pixel a millimetre, the records and the end record.
    std::string Bytes(LONG frameWidth, LONG frameHeight) const
    {
        std::vector<std::uint32_t> all(m_dwords);
        for (std::uint32_t dword : { 14u, 20u, 0u, 16u, 20u })
            all.push_back(dword);
        ENHMETAHEADER header;
        header.nSize = sizeof header;
        header.rclBounds = RECTL { 0, 0, frameWidth / 100 - 1, frameHeight / 100 - 1 };
        header.rclFrame = RECTL { 0, 0, frameWidth, frameHeight };
        header.nBytes = static_cast<DWORD>(sizeof header + all.size() * 4);
        header.nRecords = static_cast<DWORD>(m_records + 2);
        header.nHandles = 2;
        header.szlDevice = SIZEL { 1000, 1000 };
        header.szlMillimeters = SIZEL { 1000, 1000 };
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        return bytes + std::string(reinterpret_cast<const char*>(all.data()), all.size() * 4);
    }

private:
    std::vector<std::uint32_t> m_dwords;
    std::size_t m_records = 0;
};

// A frame of 10 x 10 pixels whose left half is filled without an outline.
inline std::string HalfFilledEnhMetaFile(COLORREF colour)
{
    return EnhMetaFileWriter()
        .Record(39, { 1, 0, colour, 0 })
        .Record(37, { 1 })
        .Record(37, { 0x80000008 })
        .Record(43, { 0, 0, 5, 10 })
        .Bytes(1000, 1000);
}

} // namespace zmotest
