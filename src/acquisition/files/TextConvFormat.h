#pragma once
// The cells and lines of the text conversion's comma-separated output, as
// pure functions over values and texts, so that a table of records can test
// them alone. Every line ends with "\n"; the output file makes it CR LF.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

struct TextConvTimeStyle {
    // One cell of hours:minutes:seconds since Origin instead of date and time.
    bool Elapsed = false;
    // Milliseconds as three digits (scan interval below 1000 ms).
    bool Milliseconds = false;
    INT64 Origin = 0;
};

// The time cell(s) of a data row, without a leading comma.
void AppendRowTime(std::string& out, const TextConvTimeStyle& style, INT64 seconds, int milliseconds);
// One message line of the messages section, with its leading comma and line end.
void AppendMessageLine(
    std::string& out, const TextConvTimeStyle& style, INT64 seconds, int milliseconds, const std::string& text);
// One channel cell by the value's status (0 normal, 1 2 4 special, 3 skipped, 5 none).
void AppendValueCell(std::string& out, int status, double value, int decimals);
// ,"text" with inner quotes doubled.
void AppendQuotedCell(std::string& out, const std::string& text);
// A message text: CR LF becomes a blank, and a text with a comma or a quote is quoted.
std::string MessageCellText(const std::string& text);
// A free text cell: quoted, inner quotes doubled, when it holds a comma or a quote.
std::string CsvFreeText(const std::string& text);
// The comment's lines: CR LF and lone CR become LF, split at every LF, empty lines kept.
std::vector<std::string> CommentLines(const std::string& comment);
