#include "win/io/TextModeFile.h"

namespace win {
namespace {

constexpr std::size_t kBufferBytes = 8192;

} // namespace

bool TextModeFile::Open(const std::string& path)
{
    Close();
    return m_file.Open(path, FileAccess::Read, FileShare::DenyNone);
}

void TextModeFile::Close()
{
    m_file.Close();
    m_buffer.clear();
    m_position = 0;
}

bool TextModeFile::Rewind()
{
    m_buffer.clear();
    m_position = 0;
    return m_file.IsOpen() && m_file.Seek(0);
}

int TextModeFile::PeekRawByte()
{
    if (m_position == m_buffer.size()) {
        m_buffer.resize(kBufferBytes);
        const long long got = m_file.IsOpen() ? m_file.Read(m_buffer.data(), m_buffer.size()) : -1;
        m_buffer.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        m_position = 0;
        if (m_buffer.empty())
            return -1;
    }
    return static_cast<unsigned char>(m_buffer[m_position]);
}

int TextModeFile::RawByte()
{
    const int byte = PeekRawByte();
    if (byte >= 0)
        ++m_position;
    return byte;
}

int TextModeFile::NextByte()
{
    const int byte = RawByte();
    if (byte == '\r' && PeekRawByte() == '\n')
        return RawByte();
    return byte;
}

bool TextModeFile::ReadLine(std::string& line, std::size_t bufferSize)
{
    line.clear();
    while (line.size() + 1 < bufferSize) {
        const int byte = NextByte();
        if (byte < 0)
            break;
        line += static_cast<char>(byte);
        if (byte == '\n')
            break;
    }
    return !line.empty();
}

} // namespace win
