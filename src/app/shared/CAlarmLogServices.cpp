/*
 * Finds the alarm logs that belong to data files and turns their lines into rows of six texts.
 * SetNaming decides whether search patterns use the data file's own name or the shared alarm-log
 * name, so it has to come before the listing calls. Those build wildcard patterns and gather full
 * paths through one matcher. Reading does not depend on the naming: it opens one path, cuts the
 * text into lines and tries the comma form before the fixed-column form.
 */
#include "app/shared/CAlarmLogServices.h"

#include "acquisition/files/CZmDataFile.h"
#include "core/TextUtility.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr std::size_t kMaxLineBytes = 1023;
const char* const kBlanks = " \t\r\n";

std::string TrimRight(const std::string& text)
{
    const std::size_t last = text.find_last_not_of(kBlanks);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == std::string::npos ? std::string() : TrimRight(text.substr(first));
}

// A pos at or past the end gives an empty text, where substr would throw for a pos beyond the
// size, so short lines can be cut at fixed offsets.
std::string Part(const std::string& text, std::size_t pos, std::size_t count = std::string::npos)
{
    return pos < text.size() ? text.substr(pos, count) : std::string();
}

// The first pair of blanks, at c, ends the time and anchors the other columns, so single blanks
// inside the time do no harm. With c = 8 the level is byte 10, the channel number bytes 12 to 14,
// the title starts at 16 and the gap before the kind is sought from 56 on. row is assigned only
// when all gaps are found.
bool ParseFixedColumns(const std::string& line, std::vector<std::string>& row)
{
    const std::size_t c = line.find("  ");
    if (c == std::string::npos)
        return false;
    const std::size_t titleEnd = line.find("  ", c + 8);
    const std::size_t kindStart = line.find("  ", c + 48);
    if (titleEnd == std::string::npos || kindStart == std::string::npos)
        return false;
    // The kind has 12 bytes after its two blanks, hence the 14. A line that ends with its kind has
    // no further gap and is refused.
    const std::size_t valueStart = line.find("  ", kindStart + 14);
    if (valueStart == std::string::npos)
        return false;
    row = { TrimRight(line.substr(0, c)), Trim(Part(line, c + 2, 1)), Part(line, c + 4, 3),
        Trim(Part(line, c + 8, titleEnd > c + 8 ? titleEnd - (c + 8) : 0)), Trim(Part(line, kindStart + 2, 12)),
        Trim(Part(line, valueStart + 2)) };
    return true;
}

// "/data/Run1.SBD" gives "/data/Run1".
std::string WithoutExtension(const std::string& path)
{
    // A dot counts only after the last slash: "/data.v1/Run1" has no extension and stays whole.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

void CAlarmLogServices::SetNaming(int mode, const std::string& alarmLogName)
{
    m_mode = mode;
    m_alarmLogName = alarmLogName;
}

int CAlarmLogServices::ListAlarmFiles(const std::string& dataFile, std::vector<std::string>& files) const
{
    // The list is replaced here, whereas ListDataFileAlarmFiles adds to what the caller passes in.
    files.clear();
    if (dataFile.empty())
        return 0;
    std::string stem = WithoutExtension(dataFile);
    // Only the name is exchanged; the logs are still sought in the data file's folder.
    if (m_mode == kNamedAfterAlarmLog) {
        const std::size_t slash = stem.find_last_of('/');
        stem = (slash == std::string::npos ? std::string() : stem.substr(0, slash + 1)) + m_alarmLogName;
    }
    AppendMatches(stem + "ALM*.csv", files);
    return static_cast<int>(files.size());
}

void CAlarmLogServices::AppendMatches(const std::string& pattern, std::vector<std::string>& files)
{
    const std::string folder = FolderOf(pattern);
    for (const win::FileEntry& entry : win::FindFiles(pattern)) {
        if (!entry.isFolder)
            files.push_back(folder + entry.name);
    }
}

int CAlarmLogServices::FormatCodeOf(const std::string& dataFile)
{
    const std::unique_ptr<CZmDataFile> file(NewDataFile());
    // 0 equals neither log format, so a file that does not open is passed over by both callers.
    if (!file || !file->Open(dataFile, CZmDataFile::kModeRead))
        return 0;
    const int format = file->GetFormatCode();
    file->Close();
    return format;
}

int CAlarmLogServices::ListDataFileAlarmFiles(
    const std::vector<std::string>& dataFiles, std::vector<std::string>& files) const
{
    if (m_mode == kNamedAfterAlarmLog) {
        ListNamedAfterAlarmLog(dataFiles, files);
        return static_cast<int>(files.size());
    }
    for (const std::string& dataFile : dataFiles) {
        const int format = FormatCodeOf(dataFile);
        if (format == kTextLogFormat)
            AppendMatches(WithoutExtension(dataFile) + "*.ALM", files);
        else if (format == kCsvLogFormat)
            AppendMatches(WithoutExtension(dataFile) + "ALM*.csv", files);
    }
    return static_cast<int>(files.size());
}

// Every data file shares the one alarm-log name, so the logs of each format
// are listed once, from the folder of the first data file.
void CAlarmLogServices::ListNamedAfterAlarmLog(
    const std::vector<std::string>& dataFiles, std::vector<std::string>& files) const
{
    bool textLogs = false;
    bool csvLogs = false;
    // Each look at a format opens a data file, so the loop stops once both formats have been seen.
    for (std::size_t i = 0; i < dataFiles.size() && !(textLogs && csvLogs); ++i) {
        const int format = FormatCodeOf(dataFiles[i]);
        textLogs = textLogs || format == kTextLogFormat;
        csvLogs = csvLogs || format == kCsvLogFormat;
    }
    if (dataFiles.empty())
        return;
    const std::string stem = FolderOf(dataFiles.front()) + m_alarmLogName;
    if (textLogs)
        AppendMatches(stem + "*.ALM", files);
    if (csvLogs)
        AppendMatches(stem + "ALM*.csv", files);
}

// Rows are appended to the caller's list. Lines that do not parse are dropped without changing the
// result, so TRUE can come with no new rows.
BOOL CAlarmLogServices::ReadAlarmFile(const std::string& path, std::vector<std::vector<std::string>>& rows)
{
    win::File file;
    std::string text;
    if (!file.OpenWithRetries(path, win::FileAccess::Read, win::FileShare::DenyNone, win::FileCreation::OpenExisting)
        || !file.ReadToEnd(text))
        return FALSE;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        // A line longer than the reader's buffer continues as a line of its own.
        const std::size_t length = std::min(end - pos, kMaxLineBytes);
        std::vector<std::string> row;
        if (ParseAlarmLine(text.substr(pos, length), row))
            rows.push_back(std::move(row));
        pos += length;
        // The newline is skipped only once the whole line has been taken. For an empty line length
        // is 0, and this step alone moves the loop on.
        if (pos == end)
            ++pos;
    }
    return TRUE;
}

BOOL CAlarmLogServices::ParseAlarmLine(const std::string& line, std::vector<std::string>& row)
{
    // This also removes the carriage return left over from cutting at the newline.
    const std::string trimmed = TrimRight(line);
    if (trimmed.empty())
        return FALSE;
    std::vector<std::string> fields;
    if (SplitFields(trimmed, ",", fields) >= 8) {
        // Fields 3 and 7 are not used, and the level moves up to second place:
        // "t,3,Temp,x,1,H,25.0,y" gives t, 1, 3, Temp, H, 25.0.
        row = { fields[0], fields[4], fields[1], fields[2], fields[5], fields[6] };
        return TRUE;
    }
    return ParseFixedColumns(trimmed, row) ? TRUE : FALSE;
}
