#pragma once
// What the text conversion reads from: the records of the running
// measurement's data store or of a data file opened for reading, with the
// condition, the record range and the times the dialog offers. It owns the
// condition copy, the scan and the file until it is destroyed.

#include "acquisition/files/TEXTCONV_OPTIONS.h"
#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>

class CConditionInfoAll;
class CDataMem;
class CGetBuffer;
class CTextOutputFile;
class CZmDataFile;

class CTextConvSource {
public:
    CTextConvSource();
    ~CTextConvSource();
    CTextConvSource(const CTextConvSource&) = delete;
    CTextConvSource& operator=(const CTextConvSource&) = delete;

    // The measurement's records: a copy of its condition and the records the store still holds.
    void TakeMeasurement(const CConditionInfoAll& condition, CDataMem& store, const std::string& dataFilePath);
    // FALSE, with a log line, when the file cannot be opened for reading. A
    // condition that cannot be read is logged and leaves an empty one.
    BOOL OpenDataFile(const std::string& path);

    // Once a source is taken: every section over its records; false when a write failed.
    bool WriteText(CTextOutputFile& output, const TEXTCONV_OPTIONS& options);

    // Null until a source is taken.
    CConditionInfoAll* Condition() { return m_condition.get(); }
    const std::string& Path() const { return m_path; }
    INT64 FirstTime() const { return m_firstTime; }
    INT64 LastTime() const { return m_lastTime; }

private:
    BOOL Read(INT64 index, CGetBuffer& scan);

    std::unique_ptr<CConditionInfoAll> m_condition;
    std::unique_ptr<CGetBuffer> m_scan;
    std::unique_ptr<CZmDataFile> m_file;
    CDataMem* m_store = nullptr;
    std::string m_path;
    INT64 m_first = 0;
    INT64 m_last = -1;
    INT64 m_firstTime = 0;
    INT64 m_lastTime = 0;
};
