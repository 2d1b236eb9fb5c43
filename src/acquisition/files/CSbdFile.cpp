#include "acquisition/files/CSbdFile.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "win/io/FileSystem.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

bool CSbdFile::Open(const std::string& path, bool writable, bool createWhenMissing)
{
    Close();
    m_path = path;
    m_writable = writable;
    m_header = SBD_HEADER {};
    m_position = -1;
    const win::FileCreation creation
        = createWhenMissing ? win::FileCreation::OpenAlways : win::FileCreation::OpenExisting;
    return m_file.Open(
        path, writable ? win::FileAccess::ReadWrite : win::FileAccess::Read, win::FileShare::DenyNone, creation);
}

void CSbdFile::Close()
{
    m_position = -1;
    m_file.Close();
}

CSbdFile::HeaderState CSbdFile::ReadHeader()
{
    m_header = SBD_HEADER {};
    SBD_HEADER header {};
    if (ReadAt(0, &header, sizeof header) != static_cast<long long>(sizeof header))
        return HeaderState::Short;
    if (!IsAcceptedSbdVersion(header.Version))
        return HeaderState::BadVersion;
    m_header = header;
    if (!CheckLayout())
        return HeaderState::BadLayout;
    if (m_header.SettingsLocation == kSbdSettingsInFront)
        RecoverRecordCount();
    return HeaderState::Valid;
}

// Figures that would place records inside the header or make no record at all.
bool CSbdFile::CheckLayout() const
{
    return m_header.DataOffset >= kSbdHeaderSize && m_header.RecordSize >= kSbdRecordHeadSize
        && m_header.RecordCount >= 0;
}

// The header on disk is rewritten only every few seconds, so after a crash the
// file holds more whole records than it says. Bytes behind the counted records
// that begin like a settings text are a trailer whose header was never written.
void CSbdFile::RecoverRecordCount()
{
    const INT64 size = GetSize();
    if (size < m_header.DataOffset)
        return;
    const INT64 whole = std::min<INT64>((size - m_header.DataOffset) / m_header.RecordSize, INT_MAX);
    if (whole == m_header.RecordCount)
        return;
    if (whole > m_header.RecordCount && LooksLikeSettingsText(RecordPosition(m_header.RecordCount)))
        return;
    if (m_writable)
        WriteLog("Record count of %s taken from its size: %lld (header %d)", m_path.c_str(),
            static_cast<long long>(whole), m_header.RecordCount);
    m_header.RecordCount = static_cast<int>(whole);
}

// A record's time is never negative, while the section line that opens every
// settings text reads as a negative time in the record head.
bool CSbdFile::LooksLikeSettingsText(INT64 position)
{
    const std::string opening = std::string("[") + kSbdConditionSection + "]";
    const std::size_t length = std::min<std::size_t>(opening.size(), static_cast<std::size_t>(m_header.RecordSize));
    std::string bytes(length, '\0');
    return ReadAt(position, bytes.data(), length) == static_cast<long long>(length)
        && bytes == opening.substr(0, length);
}

bool CSbdFile::WriteHeader()
{
    m_position = -1;
    if (!m_file.Seek(0) || !m_file.Write(&m_header, sizeof m_header))
        return LogWriteFailure("header");
    return true;
}

bool CSbdFile::CommitHeader()
{
    if (!WriteHeader())
        return false;
    if (!m_file.Sync())
        return LogWriteFailure("commit");
    return true;
}

bool CSbdFile::Create(const std::string& settingsText, int recordSize, INT64 startTime)
{
    m_header = SBD_HEADER {};
    m_header.Version = kSbdVersion;
    m_header.DataOffset = kSbdHeaderSize + static_cast<std::int32_t>(settingsText.size());
    m_header.RecordSize = recordSize;
    m_header.SettingsLocation = kSbdSettingsInFront;
    SetSbdHeaderTime(m_header, startTime);
    if (!m_file.Truncate(0) || !WriteHeader() || !m_file.Write(settingsText))
        return LogWriteFailure("settings");
    return true;
}

bool CSbdFile::ReadSettingsText(std::string& text)
{
    text.clear();
    m_position = -1;
    if (m_header.SettingsLocation == kSbdSettingsBehindRecords) {
        if (!m_file.Seek(RecordPosition(m_header.RecordCount)))
            return false;
        return m_file.ReadToEnd(text);
    }
    text.resize(static_cast<std::size_t>(m_header.DataOffset - kSbdHeaderSize));
    const long long read = ReadAt(kSbdHeaderSize, text.data(), text.size());
    text.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return read >= 0;
}

INT64 CSbdFile::RecordPosition(INT64 index) const
{
    return static_cast<INT64>(m_header.DataOffset) + index * static_cast<INT64>(m_header.RecordSize);
}

INT64 CSbdFile::GetSize()
{
    return m_file.IsOpen() ? m_file.Size() : 0;
}

long long CSbdFile::ReadAt(INT64 position, void* buffer, std::size_t count)
{
    m_position = -1;
    if (!m_file.IsOpen() || !m_file.Seek(position))
        return -1;
    return m_file.Read(buffer, count);
}

long long CSbdFile::ReadRecord(INT64 index, void* record)
{
    return ReadAt(RecordPosition(index), record, static_cast<std::size_t>(m_header.RecordSize));
}

bool CSbdFile::ReadRecordHead(INT64 index, SBD_RECORD_HEAD& head)
{
    return ReadAt(RecordPosition(index), &head, sizeof head) == static_cast<long long>(sizeof head);
}

bool CSbdFile::WriteRecord(INT64 index, const void* record)
{
    if (index < 0 || index >= INT_MAX)
        return false;
    if (index >= m_header.RecordCount && !MoveSettingsToFront())
        return false;
    const INT64 position = RecordPosition(index);
    const bool placed = position == m_position || m_file.Seek(position);
    m_position = -1;
    if (!placed || !m_file.Write(record, static_cast<std::size_t>(m_header.RecordSize)))
        return LogWriteFailure("record");
    m_position = position + m_header.RecordSize;
    m_header.RecordCount = std::max(m_header.RecordCount, static_cast<int>(index + 1));
    return true;
}

bool CSbdFile::AppendRecord(const void* record)
{
    return WriteRecord(m_header.RecordCount, record);
}

// Records written over a trailer would destroy the only current settings, so
// the trailer first becomes the settings in front.
bool CSbdFile::MoveSettingsToFront()
{
    if (m_header.SettingsLocation != kSbdSettingsBehindRecords)
        return true;
    std::string text;
    if (!ReadSettingsText(text))
        return false;
    return RewriteSettingsInFront(text);
}

bool CSbdFile::WriteSettingsBehindRecords(const std::string& text)
{
    const INT64 position = RecordPosition(m_header.RecordCount);
    m_position = -1;
    m_header.SettingsLocation = kSbdSettingsInFront;
    if (!CommitHeader())
        return false;
    if (!m_file.Seek(position) || !m_file.Write(text) || !m_file.Truncate(position + static_cast<INT64>(text.size()))
        || !m_file.Sync())
        return LogWriteFailure("settings behind the records");
    m_header.SettingsLocation = kSbdSettingsBehindRecords;
    return CommitHeader();
}

bool CSbdFile::RewriteSettingsInFront(const std::string& text)
{
    SBD_HEADER header = m_header;
    header.SettingsLocation = kSbdSettingsInFront;
    header.DataOffset = kSbdHeaderSize + static_cast<std::int32_t>(text.size());
    const std::string tempPath = m_path + ".rewrite";
    if (!WriteNewFile(tempPath, header, text)) {
        win::DeleteFile(tempPath);
        return false;
    }
    if (!win::MoveFile(tempPath, m_path, true)) {
        WriteLog("Settings rewrite of %s failed: %s", m_path.c_str(), tempPath.c_str());
        win::DeleteFile(tempPath);
        return false;
    }
    m_header = header;
    return Reopen();
}

bool CSbdFile::WriteNewFile(const std::string& tempPath, const SBD_HEADER& header, const std::string& text)
{
    win::File target;
    if (!target.Open(
            tempPath, win::FileAccess::ReadWrite, win::FileShare::DenyReadWrite, win::FileCreation::CreateAlways)) {
        WriteLog("ファイルオープンエラー [%s] [%u] %s\n", tempPath.c_str(), static_cast<unsigned>(target.Error()),
            GetErrnoText(target.Error()).c_str());
        return false;
    }
    if (!target.Write(&header, sizeof header) || !target.Write(text)
        || !CopyRecordArea(target, kSbdHeaderSize + static_cast<INT64>(text.size())) || !target.Sync())
        return LogWriteFailure("rewritten file", target.Error());
    return true;
}

bool CSbdFile::CopyRecordArea(win::File& target, INT64 targetPosition)
{
    const std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[kCopyChunkBytes]);
    if (!buffer)
        return false;
    INT64 remaining = static_cast<INT64>(m_header.RecordCount) * m_header.RecordSize;
    INT64 source = m_header.DataOffset;
    if (!target.Seek(targetPosition))
        return false;
    while (remaining > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<INT64>(remaining, kCopyChunkBytes));
        if (ReadAt(source, buffer.get(), piece) != static_cast<long long>(piece) || !target.Write(buffer.get(), piece))
            return false;
        source += static_cast<INT64>(piece);
        remaining -= static_cast<INT64>(piece);
    }
    return true;
}

bool CSbdFile::Reopen()
{
    m_position = -1;
    m_file.Close();
    if (m_file.Open(m_path, m_writable ? win::FileAccess::ReadWrite : win::FileAccess::Read, win::FileShare::DenyNone,
            win::FileCreation::OpenExisting))
        return true;
    WriteLog("ファイルオープンエラー [%s] [%u] %s\n", m_path.c_str(), static_cast<unsigned>(m_file.Error()),
        GetErrnoText(m_file.Error()).c_str());
    return false;
}

bool CSbdFile::LogWriteFailure(const char* what)
{
    return LogWriteFailure(what, m_file.Error());
}

bool CSbdFile::LogWriteFailure(const char* what, int error)
{
    WriteLog("Data file write failed (%s) [%s] [%u] %s", what, m_path.c_str(), static_cast<unsigned>(error),
        GetErrnoText(error).c_str());
    return false;
}
