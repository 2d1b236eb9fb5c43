/*
 * Collects text in memory and writes it to the file in large pieces, turning each line feed into
 * CR LF on the way. A failed write sets a flag that makes later writes return false until Open
 * clears it. The last piece reaches the file only in Close, so its result tells whether the output
 * is complete.
 */
#include "acquisition/files/CTextOutputFile.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"

CTextOutputFile::~CTextOutputFile()
{
    if (IsOpen())
        Close();
}

bool CTextOutputFile::Open(const std::string& path)
{
    m_failed = false;
    m_buffer.clear();
    m_buffer.reserve(kBufferSize + kBufferSize / 2);
    if (m_file.Open(path, win::FileAccess::Write, win::FileShare::DenyWrite, win::FileCreation::CreateAlways))
        return true;
    WriteLog("テキスト出力ファイルを開けません [%s] %s\n", path.c_str(), GetErrnoText(m_file.Error()).c_str());
    return false;
}

bool CTextOutputFile::Write(std::string_view text)
{
    if (m_failed || !IsOpen())
        return false;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        m_buffer.append(text.data() + start, end - start);
        m_buffer += "\r\n";
        start = end + 1;
    }
    // Text behind the last line feed is kept without a line end, so a line may arrive over several
    // calls.
    m_buffer.append(text.data() + start, text.size() - start);
    return m_buffer.size() < kBufferSize || Flush();
}

bool CTextOutputFile::Flush()
{
    if (m_buffer.empty())
        return !m_failed;
    if (!m_file.Write(m_buffer)) {
        WriteLog("テキスト出力ファイルに書き込めません [%s] %s\n", m_file.Path().c_str(),
            GetErrnoText(m_file.Error()).c_str());
        m_failed = true;
    }
    m_buffer.clear();
    return !m_failed;
}

bool CTextOutputFile::Close()
{
    if (!IsOpen())
        return !m_failed;
    Flush();
    // Committing before the close brings out late disk errors while they can still be returned.
    if (!m_failed && !m_file.Sync()) {
        WriteLog("テキスト出力ファイルを閉じられません [%s] %s\n", m_file.Path().c_str(),
            GetErrnoText(m_file.Error()).c_str());
        m_failed = true;
    }
    m_file.Close();
    return !m_failed;
}
