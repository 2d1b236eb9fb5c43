#pragma once
// Reading the alarm logs back: the logs of the current data file and the rows
// of one log, from the comma-separated lines the alarm table writes or from
// the fixed-column lines of older logs.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CAlarmLogServices {
public:
    // Naming modes: 0 the logs carry the data file's name, 1 the alarm-log name.
    static constexpr int kNamedAfterDataFile = 0;
    static constexpr int kNamedAfterAlarmLog = 1;

    void SetNaming(int mode, const std::string& alarmLogName);

    // The full paths of "<folder>/<name>ALM*.csv"; 0 when no data file is set.
    int ListAlarmFiles(const std::string& dataFile, std::vector<std::string>& files) const;
    // Appends the alarm logs of the data files: "<name>*.ALM" beside a file of
    // format 4001, "<name>ALM*.csv" beside one of format 4102; a file that
    // cannot be read adds nothing. The list's new size.
    int ListDataFileAlarmFiles(const std::vector<std::string>& dataFiles, std::vector<std::string>& files) const;
    // FALSE when the file cannot be opened; every line that parses adds a row
    // of six texts: time, level, channel number, title, kind, value.
    static BOOL ReadAlarmFile(const std::string& path, std::vector<std::vector<std::string>>& rows);
    static BOOL ParseAlarmLine(const std::string& line, std::vector<std::string>& row);

    static constexpr int kTextLogFormat = 4001;
    static constexpr int kCsvLogFormat = 4102;

private:
    // Appends the full paths of the files (not folders) matching the pattern.
    static void AppendMatches(const std::string& pattern, std::vector<std::string>& files);
    // The format code of a data file's header, 0 when it cannot be read.
    static int FormatCodeOf(const std::string& dataFile);
    void ListNamedAfterAlarmLog(const std::vector<std::string>& dataFiles, std::vector<std::string>& files) const;

    int m_mode = kNamedAfterDataFile;
    std::string m_alarmLogName = "警報履歴";
};
