#include "acquisition/files/CSbdFile.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "win/io/FileSystem.h"
#include "win/io/OpenFileIdentity.h"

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
    if (writable)
        RemoveRewriteLeftover(path);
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
    if (GetSize() < m_header.DataOffset)
        m_header.RecordCount = 0;
    else if (m_header.SettingsLocation == kSbdSettingsInFront)
        RecoverRecordCount();
    return HeaderState::Valid;
}

// Figures that would place records inside the header, make no record at all,
// or ask for more memory than any file of the format needs.
bool CSbdFile::CheckLayout() const
{
    const std::int32_t offset = m_header.DataOffset;
    const std::int32_t size = m_header.RecordSize;
    const std::int32_t count = m_header.RecordCount;
    if (offset >= kSbdHeaderSize && offset - kSbdHeaderSize <= kSbdMaxSettingsText && size >= kSbdRecordHeadSize
        && size <= kSbdMaxRecordSize && count >= 0)
        return true;
    WriteLog("データファイルのヘッダーが不正です [%s] DataOffset=%d RecordSize=%d RecordCount=%d\n", m_path.c_str(),
        offset, size, count);
    return false;
}

// The header on disk is rewritten only every few seconds, so after a crash the
// file holds more whole records than it says. Bytes behind the counted records
// that begin like a settings text are a trailer whose header was never written.
void CSbdFile::RecoverRecordCount()
{
    const INT64 size = GetSize();
    const INT64 whole = std::min<INT64>((size - m_header.DataOffset) / m_header.RecordSize, INT_MAX);
    if (whole == m_header.RecordCount)
        return;
    if (whole > m_header.RecordCount && LooksLikeSettingsText(RecordPosition(m_header.RecordCount)))
        return;
    if (m_writable)
        WriteLog("レコード数をファイルサイズから求めました [%s] %lld (ヘッダー %d)\n", m_path.c_str(),
            static_cast<long long>(whole), static_cast<int>(m_header.RecordCount));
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
        return LogWriteFailure("ヘッダー");
    return true;
}

bool CSbdFile::CommitHeader()
{
    if (!WriteHeader())
        return false;
    if (!m_file.Sync())
        return LogWriteFailure("ヘッダーの確定");
    // A file whose folder was removed (or replaced) takes writes that no one
    // will ever read: that is a failed write too.
    int error = 0;
    if (!win::IsStillAtPath(m_file.Descriptor(), m_path, &error))
        return LogWriteFailure("ヘッダーの確定", error);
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
        return LogWriteFailure("設定");
    return true;
}

// Never more bytes than the file holds: a trailer that would begin past the
// end holds no settings, a front block cut short gives what is there.
bool CSbdFile::ReadSettingsText(std::string& text)
{
    text.clear();
    if (ReadSettingsJournal(text))
        return true;
    const INT64 size = GetSize();
    INT64 position = kSbdHeaderSize;
    INT64 length = std::min<INT64>(m_header.DataOffset, size) - kSbdHeaderSize;
    if (m_header.SettingsLocation == kSbdSettingsBehindRecords) {
        position = RecordPosition(m_header.RecordCount);
        length = size - position;
    }
    if (length <= 0)
        return true;
    if (length > kSbdMaxSettingsText) {
        WriteLog("データファイルの設定が大きすぎます [%s] %lld\n", m_path.c_str(), static_cast<long long>(length));
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    const long long read = ReadAt(position, text.data(), text.size());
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
        return LogWriteFailure("レコード");
    m_position = position + m_header.RecordSize;
    // A copy: the packed member may not be bound to std::max's reference.
    const int counted = m_header.RecordCount;
    m_header.RecordCount = std::max(counted, static_cast<int>(index + 1));
    return true;
}

bool CSbdFile::AppendRecord(const void* record)
{
    return WriteRecord(m_header.RecordCount, record);
}

// Records written over a trailer would destroy the only current settings, so
// the trailer first becomes the settings in front: in place when it has the
// front block's length, else through a new file.
bool CSbdFile::MoveSettingsToFront()
{
    if (m_header.SettingsLocation != kSbdSettingsBehindRecords)
        return true;
    std::string text;
    if (!ReadSettingsText(text))
        return false;
    return FitsInFront(text) ? WriteStaleFront(text) : RewriteSettingsInFront(text);
}

bool CSbdFile::FitsInFront(const std::string& text) const
{
    return static_cast<INT64>(text.size()) == static_cast<INT64>(m_header.DataOffset) - kSbdHeaderSize;
}

// At every moment the header names a complete settings text: the new text
// goes where no current text lies and is synced before the header, one
// 28-byte write, switches to it.
bool CSbdFile::ReplaceSettings(const std::string& text)
{
    if (!FitsInFront(text))
        return WriteSettingsBehindRecords(text);
    if (m_header.SettingsLocation != kSbdSettingsBehindRecords && !WriteSettingsBehindRecords(text))
        return false;
    return WriteStaleFront(text);
}

// The front block is not the current settings while the trailer is.
bool CSbdFile::WriteStaleFront(const std::string& text)
{
    m_position = -1;
    if (!m_file.Seek(kSbdHeaderSize) || !m_file.Write(text) || !m_file.Sync())
        return LogWriteFailure("前方の設定");
    m_header.SettingsLocation = kSbdSettingsInFront;
    if (!CommitHeader())
        return false;
    if (!m_file.Truncate(RecordPosition(m_header.RecordCount)) || !m_file.Sync())
        return LogWriteFailure("後方の設定の削除");
    return true;
}

// A current trailer cannot stay while a new one is written over it, so the
// header first returns to the front block. When the trailer was current, the
// front holds older settings: the new text waits in the journal beside the
// file until the header points to it, and opening takes it from there.
bool CSbdFile::WriteSettingsBehindRecords(const std::string& text)
{
    const bool replacingTrailer = m_header.SettingsLocation == kSbdSettingsBehindRecords;
    if (replacingTrailer && !WriteSettingsJournal(text))
        return false;
    const INT64 position = RecordPosition(m_header.RecordCount);
    m_position = -1;
    m_header.SettingsLocation = kSbdSettingsInFront;
    if (!CommitHeader())
        return false;
    if (!m_file.Seek(position) || !m_file.Write(text) || !m_file.Truncate(position + static_cast<INT64>(text.size()))
        || !m_file.Sync())
        return LogWriteFailure("後方の設定");
    m_header.SettingsLocation = kSbdSettingsBehindRecords;
    if (!CommitHeader())
        return false;
    if (replacingTrailer)
        RemoveSettingsJournal();
    return true;
}

std::string CSbdFile::SettingsJournalPath(const std::string& path)
{
    return HiddenSiblingPath(path, ".settings");
}

bool CSbdFile::WriteSettingsJournal(const std::string& text)
{
    int error = 0;
    if (win::WriteFileAtomically(SettingsJournalPath(m_path), text, &error))
        return true;
    return LogWriteFailure("設定の控え", error);
}

void CSbdFile::RemoveSettingsJournal()
{
    if (!win::DeleteFile(SettingsJournalPath(m_path)))
        WriteLog("設定の控えを削除できません [%s]\n", SettingsJournalPath(m_path).c_str());
}

// The journal is current only while the header names the front block; a
// writable open then finishes the interrupted trailer write. Behind the
// records the trailer is current and a journal is what the last write left.
bool CSbdFile::ReadSettingsJournal(std::string& text)
{
    const std::string journal = SettingsJournalPath(m_path);
    if (!win::FileExists(journal))
        return false;
    if (m_header.SettingsLocation == kSbdSettingsBehindRecords) {
        if (m_writable)
            RemoveSettingsJournal();
        return false;
    }
    if (!ReadJournalText(journal, text))
        return false;
    WriteLog("中断した設定の書き込みを控えから読みました [%s]\n", m_path.c_str());
    if (m_writable && WriteSettingsBehindRecords(text))
        RemoveSettingsJournal();
    return true;
}

bool CSbdFile::ReadJournalText(const std::string& journal, std::string& text)
{
    win::File file;
    if (!file.Open(journal, win::FileAccess::Read, win::FileShare::DenyNone, win::FileCreation::OpenExisting))
        return false;
    const INT64 size = file.Size();
    if (size <= 0 || size > kSbdMaxSettingsText) {
        WriteLog("設定の控えの大きさが不正です [%s] %lld\n", journal.c_str(), static_cast<long long>(size));
        return false;
    }
    text.resize(static_cast<std::size_t>(size));
    if (file.Read(text.data(), text.size()) == static_cast<long long>(text.size()))
        return true;
    text.clear();
    return false;
}

std::string CSbdFile::RewritePath(const std::string& path)
{
    return HiddenSiblingPath(path, ".rewrite");
}

std::string CSbdFile::HiddenSiblingPath(const std::string& path, const char* suffix)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + "." + path.substr(name) + suffix;
}

// A rewrite that a dead process left; one of a living process is held
// denying others and stays.
void CSbdFile::RemoveRewriteLeftover(const std::string& path)
{
    const std::string leftover = RewritePath(path);
    if (!win::FileExists(leftover))
        return;
    win::File held;
    if (!held.Open(
            leftover, win::FileAccess::ReadWrite, win::FileShare::DenyReadWrite, win::FileCreation::OpenExisting))
        return;
    if (win::DeleteFile(leftover))
        WriteLog("書き換えの残りを削除しました [%s]\n", leftover.c_str());
}

bool CSbdFile::RewriteSettingsInFront(const std::string& text)
{
    SBD_HEADER header = m_header;
    header.SettingsLocation = kSbdSettingsInFront;
    header.DataOffset = kSbdHeaderSize + static_cast<std::int32_t>(text.size());
    const std::string tempPath = RewritePath(m_path);
    if (!WriteNewFile(tempPath, header, text)) {
        win::DeleteFile(tempPath);
        return false;
    }
    if (!win::MoveFile(tempPath, m_path, true)) {
        WriteLog("設定の書き換えに失敗しました [%s] [%s]\n", m_path.c_str(), tempPath.c_str());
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
        return LogWriteFailure("書き換えたファイル", target.Error());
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
    WriteLog("データファイル書き込みエラー (%s) [%s] [%u] %s\n", what, m_path.c_str(), static_cast<unsigned>(error),
        GetErrnoText(error).c_str());
    return false;
}
