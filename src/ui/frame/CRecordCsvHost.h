#pragma once
// What the viewer's trend needs to write a section of the loaded records as
// a CSV file. The viewer's application implements it; a program without it
// writes no section.

#include "win/kernel/WinTypes.h"

class CRecordCsvHost {
public:
    virtual ~CRecordCsvHost() = default;

    // The loaded records first to last (both included) as a CSV file the user chooses, times as seconds since
    // the first record with elapsed; FALSE when nothing was written.
    virtual BOOL ExportDataCsv(INT64 first, INT64 last, int elapsed) = 0;
};

// The running program's host; null when the application has none.
CRecordCsvHost* GetRecordCsvHost();
