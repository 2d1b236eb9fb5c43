#pragma once
// The CSV file of the section statistics window: the time line under its
// headings, the table's headings and one line per channel, in cp932 with
// CR LF line ends. A field holding a comma, a quote or a line end is quoted
// so that it cannot move the later columns; every other field is written
// as it is.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

// times: A time, B time, B - A. rows: the channel number, the name and tag
// when shown, the nine value and statistics texts.
std::string SectionCsvText(const std::vector<std::string>& times, bool withNames, bool withTags,
    const std::vector<std::vector<std::string>>& rows);
// FALSE when the file cannot be created; a failed write is logged.
BOOL WriteSectionCsvFile(const std::string& path, const std::string& text);
