#pragma once
// Layouts keep a text on one line: a line feed is stored as a backslash and
// an "n". A 0x5C trail byte of a double-byte character is no backslash, so
// the text is walked character by character.

#include <string>

std::string EscapeLineFeeds(const std::string& text);
std::string UnescapeLineFeeds(const std::string& stored);
