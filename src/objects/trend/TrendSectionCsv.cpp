#include "objects/trend/TrendSectionCsv.h"

#include "core/CsvField.h"
#include "core/OperationLog.h"
#include "win/io/StdioFile.h"

#include <cstdio>

namespace {

constexpr char kLineEnd[] = "\r\n";

std::string Line(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ",";
        line += CsvField(fields[i]);
    }
    return line + kLineEnd;
}

std::string HeadingLine(bool withNames, bool withTags)
{
    std::string line = "ChNo";
    if (withNames)
        line += ",チャネル名称";
    if (withTags)
        line += ",TagNo";
    return line + ",A値,B値,B-A,最小,最大,P-P,平均値,実効値,標準偏差" + kLineEnd;
}

} // namespace

std::string SectionCsvText(const std::vector<std::string>& times, bool withNames, bool withTags,
    const std::vector<std::vector<std::string>>& rows)
{
    std::string text = std::string("A値時刻,B値時刻,経過時間") + kLineEnd;
    text += Line(times);
    text += HeadingLine(withNames, withTags);
    for (const std::vector<std::string>& row : rows)
        text += Line(row);
    return text;
}

BOOL WriteSectionCsvFile(const std::string& path, const std::string& text)
{
    std::FILE* file = win::OpenStdioFile(path, "wb");
    if (file == nullptr)
        return FALSE;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written)
        WriteLog("区間演算のCSV出力に失敗しました: %s\n", path.c_str());
    return TRUE;
}
