#pragma once
// The error replies of the recorders and units that number their errors, as
// the user reads them: "E1 nnn" gives the code and its text, "E2 a:b,c:d"
// one line per item, any other reply stays as it is.

#include <string>

using ErrorTextLookup = std::string (*)(int code);

std::string FormatErrorReply(const std::string& reply, ErrorTextLookup text);
// Without the white space at its end.
std::string TrimRightText(const std::string& text);
