#pragma once
// The text forms of the channel list's rows: lines of pasted text and of
// files, the fields of a row, the decimals a typed number shows, and the
// titles of the title file. Every line is taken whole, however long.

#include <string>
#include <vector>

namespace channel_list_text {

// Lines ended by LF or CR LF; no empty last line after a final line end.
std::vector<std::string> SplitLines(const std::string& text);
// Commas are read as tabs; a field that begins with a double quote runs to
// the next one; every field trimmed of blanks, tabs and line ends.
std::vector<std::string> SplitRowFields(const std::string& line);
// The characters after the first "."; 0 without one or when the text starts with it.
int DecimalsOfField(const std::string& field);
// Each line without its trailing white space, split at every comma followed
// by a tab; the non-empty pieces in file order.
std::vector<std::string> ParseTitles(const std::string& text);
// A cell of a copied or exported row: commas become full-width ones.
std::string CellText(const std::string& cell);

} // namespace channel_list_text
