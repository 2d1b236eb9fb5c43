#pragma once
// One ".SBD" data file with its settings in memory: the condition record, the
// channel records and the formula texts. Records are read by index and by
// time and appended in time order; the header is committed at most every 10 s
// while recording, and changed settings are written behind the records on
// closing or by a rewrite, which never moves a record.

#include "acquisition/files/CSbdFile.h"
#include "model/CConditionInfo.h"
#include "model/CDispChannelInfo.h"
#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class IniFile;
class CGetBuffer;

class CZmDataFile {
public:
    // The low four bits of Open's mode.
    static constexpr int kModeCreate = 1;
    static constexpr int kModeAppend = 2;
    static constexpr int kModeRead = 3;
    // Flags of AppendRecord.
    static constexpr int kMarkReopened = 0x1;
    static constexpr int kSkipTimeCheck = 0x2;
    // Milliseconds between two header commits while appending.
    static constexpr DWORD kHeaderCommitInterval = 10000;

    CZmDataFile();
    CZmDataFile(const CZmDataFile&) = delete;
    CZmDataFile& operator=(const CZmDataFile&) = delete;
    virtual ~CZmDataFile();

    // Creating (mode 1, or mode 2 for a missing file) needs the condition;
    // recordSize 0 takes the size of the channels' layout.
    virtual BOOL Open(const std::string& path, int mode, const CConditionInfo* condition = nullptr,
        const DispChannelList* channels = nullptr, const std::vector<std::string>* formulas = nullptr,
        int recordSize = 0);
    // Creates the file with source's settings, start time and every history entry the source holds, the
    // settings in front of the records; source's record size, no records yet.
    virtual BOOL CreateCopyOf(const std::string& path, const CZmDataFile& source);
    // FALSE when changed settings or the header could not be written.
    virtual BOOL Close();

    virtual CConditionInfo* GetCondition() { return m_condition.get(); }
    virtual void CopyConditionTo(CConditionInfo& condition) const;
    virtual void SetCondition(const CConditionInfo& condition);
    virtual BOOL SetChannel(int index, const CDispChannelInfo& channel);
    virtual CDispChannelInfo* GetChannel(int index);
    virtual DispChannelList& GetChannelList() { return m_channels; }
    virtual BOOL CopyChannelTo(int index, CDispChannelInfo& channel) const;
    virtual int GetChannelDecimals(int index) const;
    // 10 and the record head, or -1; index -1 or past the end: the last record.
    virtual int ReadRecordHead(int index, BYTE* head);
    virtual int GetRecordTime(int index, int* milliseconds = nullptr);
    virtual void SetFormulaList(const std::vector<std::string>& formulas) { m_formulas = formulas; }
    virtual std::vector<std::string>& GetFormulaList() { return m_formulas; }
    virtual void CopyFormulaList(std::vector<std::string>& formulas) const { formulas = m_formulas; }

    // Bytes read, 0 past the end or without records, -1 closed or failed; a
    // negative index reads the last record.
    virtual int ReadRecord(int index, CGetBuffer& scan);
    // Records first .. first + count - 1 as they lie in the file, times as
    // ReadRecord gives them, into buffer (count x GetRecordSize() bytes): the
    // records read, -1 closed or failed.
    virtual int ReadRecords(int first, int count, BYTE* buffer);
    virtual int WriteRecord(int index, const CGetBuffer& scan);
    // Bytes written; 0 for a time earlier than the last appended; -1 when the
    // file is closed or the write failed (the record is then not counted).
    virtual int AppendRecord(CGetBuffer& scan, int flags);
    virtual int FindRecordByTime(int seconds, int milliseconds, int step = 0);
    virtual int FindRecordByTime64(INT64 time, int milliseconds, int step = 0);

    // 64-bit: a measurement file passes 4 GiB.
    virtual INT64 GetFileSize();
    virtual int GetChannelMax() const;
    virtual int GetCalcChannelMax() const;
    virtual void SetStartTime(INT64 time);
    virtual INT64 GetStartTime() const { return m_startTime; }
    virtual void CopyComment(std::string& comment) const { comment = GetComment(); }
    virtual std::string GetComment() const;
    virtual void PruneHistories();
    // FALSE when a due commit failed or the file is no longer at its path.
    virtual BOOL FlushHeader(BOOL force);
    virtual void ClearSettings();
    virtual BOOL UpdateSettings(
        const CConditionInfo* condition, const DispChannelList* channels, const std::vector<std::string>* formulas);
    // Settings and state of the other; an open file is opened again by this
    // object with its own handle (never created or emptied).
    virtual BOOL CopyFrom(const CZmDataFile& other);
    virtual int GetHandle() const;

    BOOL IsOpen() const { return m_open; }
    int GetRecordCount() const { return m_file.GetRecordCount(); }
    int GetRecordSize() const { return m_file.GetRecordSize(); }
    int GetDataOffset() const { return m_file.Header().DataOffset; }
    // The header's format code (4001 files keep "*.ALM" alarm logs, 4102 files "ALM-%03d.csv").
    int GetFormatCode() const { return m_file.Header().Version; }
    BOOL IsSettingsAfterRecords() const { return m_file.Header().SettingsLocation == kSbdSettingsBehindRecords; }
    BOOL IsAppendMode() const { return m_appendMode; }
    BOOL IsOldFormat() const { return m_oldFormat; }
    void SetRecordCount(int count) { m_file.SetRecordCount(count); }
    const std::string& GetPath() const { return m_path; }
    // The value straight from the file; 0 when closed or for a bad channel.
    double ReadChannelValue(int recordIndex, int channelIndex, double* value = nullptr);

private:
    void ResetForOpen(const std::string& path, int mode);
    BOOL FailOpen(BOOL removeShortFile);
    BOOL OpenHandle(const std::string& path, bool writable, bool creating);
    BOOL MarkOpen();
    BOOL CreateFile(const CConditionInfo& condition, const DispChannelList* channels,
        const std::vector<std::string>* formulas, int recordSize, INT64 startTime);
    BOOL ReadFile();
    BOOL LoadChannels();
    std::unique_ptr<CDispChannelInfo> LoadOldChannel(int index);
    void StoreSettings();
    void StoreFormulas();
    BOOL CheckTimeOrder(const CGetBuffer& scan);
    int LastIndex(int index) const;
    void PrepareStaging();
    int FileTimeOf(const SBD_RECORD_HEAD& head) const;
    void PruneMessages();

    CSbdFile m_file;
    std::unique_ptr<CConditionInfo> m_condition;
    DispChannelList m_channels;
    std::vector<std::string> m_formulas;
    std::unique_ptr<IniFile> m_settings;
    std::string m_path;
    int m_mode = 0;
    BOOL m_open = FALSE;
    BOOL m_appendMode = FALSE;
    BOOL m_firstAppendDone = FALSE;
    BOOL m_settingsChanged = FALSE;
    INT64 m_startTime = 0;
    int m_lastSeconds = -10000;
    int m_lastMilliseconds = 0;
    DWORD m_lastHeaderCommit = 0;
    BOOL m_oldFormat = FALSE;
    std::unique_ptr<CGetBuffer> m_template;
    std::vector<BYTE> m_staging;
};

using DataFileFactory = CZmDataFile* (*)();
CZmDataFile* CreateDataFile();
// Null restores the default creator.
void SetDataFileFactory(DataFileFactory factory);
CZmDataFile* NewDataFile();
