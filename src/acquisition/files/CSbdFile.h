#pragma once
// One open ".SBD" data file at the level of its bytes: the header, the
// settings text and the records, without knowing what a record holds. It
// keeps what is on disk readable: the record count follows the file size when
// the header lags behind it after a crash, the settings that lie behind the
// records are moved to the front before records are added, and new settings
// are written where no current settings lie before the header names them.

#include "acquisition/record/SbdFormat.h"
#include "win/io/File.h"
#include "win/kernel/WinTypes.h"

#include <string>

class CSbdFile {
public:
    enum class HeaderState { Short, BadVersion, BadLayout, Valid };

    // Bytes moved per piece when the record area is copied.
    static constexpr std::size_t kCopyChunkBytes = 10485760;

    CSbdFile() = default;
    CSbdFile(const CSbdFile&) = delete;
    CSbdFile& operator=(const CSbdFile&) = delete;

    // No sharing restriction, as the run-time library's open: the viewer reads
    // a file while the measurement writes it. False with Error() on failure.
    bool Open(const std::string& path, bool writable, bool createWhenMissing);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    bool IsWritable() const { return m_writable; }
    int Error() const { return m_file.Error(); }
    const std::string& GetPath() const { return m_path; }
    int Descriptor() const { return m_file.Descriptor(); }

    // Reads and checks the header against the format's limits (a refusal is
    // logged). A valid one with the settings in front has its record count
    // taken from the file size; a file shorter than its data offset has none.
    HeaderState ReadHeader();
    const SBD_HEADER& Header() const { return m_header; }
    SBD_HEADER& Header() { return m_header; }
    bool WriteHeader();
    // The header written and committed to disk; false also when the file is
    // no longer the one its path names (removed with its folder, or replaced).
    bool CommitHeader();

    // Empties the file and writes a header of the current version with the
    // start time, the settings text in front and no records.
    bool Create(const std::string& settingsText, int recordSize, INT64 startTime);
    // The current settings text, wherever the header says it lies.
    bool ReadSettingsText(std::string& text);

    int GetRecordSize() const { return m_header.RecordSize; }
    int GetRecordCount() const { return m_header.RecordCount; }
    void SetRecordCount(int count) { m_header.RecordCount = count; }
    INT64 RecordPosition(INT64 index) const;
    INT64 GetSize();

    // Up to one record (the record size) at the index; bytes read or -1.
    long long ReadRecord(INT64 index, void* record);
    bool ReadRecordHead(INT64 index, SBD_RECORD_HEAD& head);
    // Reads count bytes at a byte position; bytes read or -1.
    long long ReadAt(INT64 position, void* buffer, std::size_t count);
    // One record at the index; the record count grows to cover it.
    bool WriteRecord(INT64 index, const void* record);
    // One record behind the last; counted only when the whole record was written.
    bool AppendRecord(const void* record);

    // The settings text behind the records (header count first committed with
    // the settings in front, then the text, then the header pointing to it).
    bool WriteSettingsBehindRecords(const std::string& text);
    // New settings without moving a record: in front when the text has the
    // front block's length, else behind the records.
    bool ReplaceSettings(const std::string& text);
    // A new file of header, settings text in front and the records, built
    // beside the old one (a hidden name, so it never passes for a file of the
    // measurement) with every write checked and renamed over it.
    bool RewriteSettingsInFront(const std::string& text);
    static std::string RewritePath(const std::string& path);
    // The new settings beside the file while a trailer replaces a trailer.
    static std::string SettingsJournalPath(const std::string& path);

private:
    bool CheckLayout() const;
    void RecoverRecordCount();
    bool LooksLikeSettingsText(INT64 position);
    bool MoveSettingsToFront();
    bool FitsInFront(const std::string& text) const;
    bool WriteStaleFront(const std::string& text);
    static void RemoveRewriteLeftover(const std::string& path);
    static std::string HiddenSiblingPath(const std::string& path, const char* suffix);
    bool WriteSettingsJournal(const std::string& text);
    void RemoveSettingsJournal();
    bool ReadSettingsJournal(std::string& text);
    static bool ReadJournalText(const std::string& journal, std::string& text);
    bool WriteNewFile(const std::string& tempPath, const SBD_HEADER& header, const std::string& text);
    bool CopyRecordArea(win::File& target, INT64 targetPosition);
    bool Reopen();
    bool LogWriteFailure(const char* what);
    bool LogWriteFailure(const char* what, int error);

    win::File m_file;
    std::string m_path;
    bool m_writable = false;
    SBD_HEADER m_header {};
    // Where the file offset stands after the last record write; -1 unknown.
    // Consecutive appends then need no seek.
    INT64 m_position = -1;
};
