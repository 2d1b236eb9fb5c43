#pragma once
// What the system-information texts are made of, gathered by the application
// at the moment a text is asked for.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

struct SystemInfoInputs {
    BOOL StartupPage = FALSE;
    BOOL Measuring = FALSE;
    // Measuring without recording.
    BOOL MonitorOnly = FALSE;
    // Milliseconds since 1970: now, and the display scan's time.
    INT64 NowMs = 0;
    INT64 ScanMs = 0;
    // The condition set's record and times (seconds).
    std::string Comment;
    int Interval = 0;
    int SaveInterval = 0;
    INT64 StartTime = 0;
    INT64 FileStartTime = 0;
    std::string DataFilePath;
    std::string ActiveTitle;
    INT64 WrittenRecords = 0;
    UINT64 FreeBytes = 0;
    // 1-based numbers of the instruments marked as disconnected, and whether
    // the engine recorded a lost instrument.
    std::vector<int> DisconnectedInstruments;
    BOOL LostRecorded = FALSE;
    // Empty without a refrigerant calculator.
    std::string Refrigerant;
    std::string VersionText;
};
