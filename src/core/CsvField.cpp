/*
 * Returns plain text unchanged and otherwise builds a quoted copy: a"b becomes "a""b".
 */
#include "core/CsvField.h"

std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string field = "\"";
    for (char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}
