#pragma once
// A field of a CSV line: quoted when it holds a comma, a double quote or a
// line end (a double quote inside doubled), else as it is. None of these
// bytes is a trail byte of a double-byte cp932 character.

#include <string>

std::string CsvField(const std::string& text);
