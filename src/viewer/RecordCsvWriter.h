#pragma once
// The CSV text of loaded records: three header lines (titles, tags when any
// channel has one, units) and one line per record with its date and time, or
// its seconds since the first record, and every channel's value or status
// mark. Lines end with CR LF; a header field holding a comma, a quote or a
// line end is quoted.

#include "acquisition/record/CGetBuffer.h"
#include "win/kernel/WinTypes.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

class CConditionInfoAll;
class CDataMem;

class RecordCsvWriter {
public:
    RecordCsvWriter(const CConditionInfoAll& condition, CDataMem& store, bool elapsed);

    std::string HeaderText() const;
    // The line of the record, appended.
    void AppendRecordLine(INT64 index, std::string& text);
    // The header, then records first to last; FALSE when the file refused a write.
    BOOL Write(std::FILE* file, INT64 first, INT64 last);

private:
    void AppendTime(std::string& text);

    const CConditionInfoAll& m_condition;
    CDataMem& m_store;
    bool m_elapsed;
    bool m_milliseconds;
    INT64 m_firstTime;
    std::vector<int> m_decimals;
    CGetBuffer m_scan;
    // The local date and time of the last whole second written.
    int m_shownSecond = -1;
    std::string m_shownClock;
};
