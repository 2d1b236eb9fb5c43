#pragma once
// A file read in text mode: CR LF arrives as LF, and a line is read as fgets
// reads it, through its line feed but never more than the buffer holds.

#include "win/io/File.h"

#include <cstddef>
#include <string>

namespace win {

class TextModeFile {
public:
    // cp932 path, for reading; false when it cannot be opened.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    bool Rewind();

    // At most bufferSize - 1 bytes, ending with the line feed when it fits;
    // false at the end of the file.
    bool ReadLine(std::string& line, std::size_t bufferSize);

private:
    int RawByte();
    int PeekRawByte();
    int NextByte();

    File m_file;
    std::string m_buffer;
    std::size_t m_position = 0;
};

} // namespace win
