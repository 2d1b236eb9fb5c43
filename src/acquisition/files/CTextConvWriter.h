#pragma once
// Writes recorded scans as comma-separated text: the comment, the messages,
// the title rows, the unit row and one data row per chosen record, with the
// messages of the history appended to the first row at or after their time.
// Records come from a reader by index, so the measurement's data store, a
// data file or a test's table serve alike; rows stream to the output.

#include "acquisition/files/TEXTCONV_OPTIONS.h"
#include "acquisition/files/TextConvFormat.h"
#include "win/kernel/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CConditionInfoAll;
class CGetBuffer;
class CHisMsgInfo;
class CTextOutputFile;

class CTextConvWriter {
public:
    // TRUE with the record in the scan.
    using RecordReader = std::function<BOOL(INT64 index, CGetBuffer& scan)>;

    // origin: the first record's time, from which elapsed time counts.
    CTextConvWriter(const CConditionInfoAll& condition, const TEXTCONV_OPTIONS& options, INT64 origin);

    // Every section over the records first to last; false when a write failed.
    bool Write(CTextOutputFile& output, INT64 first, INT64 last, CGetBuffer& scan, const RecordReader& read);

    // The sections before the data rows.
    void AppendHeader(std::string& out) const;
    // 1 the row was added, 0 the record is skipped, -1 it lies past the period.
    int AppendRecord(std::string& out, const CGetBuffer& scan);

private:
    struct Column {
        int Index = 0;
        int Decimals = 0;
    };

    void AppendComment(std::string& out) const;
    void AppendMessages(std::string& out) const;
    void AppendTitleRow(std::string& out, const char* label, std::string (CTextConvWriter::*text)(int) const) const;
    void AppendUnitRow(std::string& out) const;
    void AppendDueMessages(std::string& out, INT64 rowMs);
    std::string ChannelNumber(int index) const;
    std::string ChannelTitle(int index) const;
    std::string ChannelTag(int index) const;
    std::string ChannelUnit(int index) const;

    const CConditionInfoAll& m_condition;
    const CHisMsgInfo* m_messages = nullptr;
    TEXTCONV_OPTIONS m_options;
    TextConvTimeStyle m_style;
    std::vector<Column> m_columns;
    int m_nextMessage = 0;
    bool m_thinningStarted = false;
    INT64 m_nextDue = 0;
};
