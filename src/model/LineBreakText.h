#pragma once
// Texts with line breaks kept in one ini value: every CR LF (and a lone LF,
// which would otherwise split the value into a line of its own) is written as
// a marker, and every marker reads back as CR LF.

#include <string>
#include <string_view>

std::string EncodeLineBreaks(std::string_view text, std::string_view marker);
std::string DecodeLineBreaks(std::string_view text, std::string_view marker);
