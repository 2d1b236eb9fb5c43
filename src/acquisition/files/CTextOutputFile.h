#pragma once
// A text file whose lines end in CR LF, as all the system's text files do: every
// "\n" becomes CR LF. Output is buffered and streamed, so a large conversion
// never stands whole in memory; every write is checked.

#include "win/io/File.h"

#include <string>
#include <string_view>

class CTextOutputFile {
public:
    static constexpr std::size_t kBufferSize = 1 << 20;

    CTextOutputFile() = default;
    CTextOutputFile(const CTextOutputFile&) = delete;
    CTextOutputFile& operator=(const CTextOutputFile&) = delete;
    ~CTextOutputFile();

    // An existing file is emptied; false when it cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file.IsOpen(); }
    // False once any write has failed.
    bool Write(std::string_view text);
    // Flushes and closes; false when a write or the close failed.
    bool Close();
    bool HasFailed() const { return m_failed; }
    win::File& File() { return m_file; }

private:
    bool Flush();

    win::File m_file;
    std::string m_buffer;
    bool m_failed = false;
};
