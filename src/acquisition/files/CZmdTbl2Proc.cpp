/*
 * Keeps a catalogue of the data files in a folder, stored as an ini file. UpdateCatalogue loads
 * the stored entries, BuildCatalogue lists the folder and lets KeepEntry decide on the files one
 * by one, and WriteCatalogue2 saves the result. KeepEntry reuses the stored facts of a file whose
 * path and last-write time are unchanged; otherwise ReadDataFileInfo reads the header, the
 * settings text and the first and last record head. The version text, file pattern, catalogue name
 * and extra parameter names steer all this and must be set beforehand.
 */
#include "acquisition/files/CZmdTbl2Proc.h"

#include "acquisition/record/SbdFormat.h"
#include "core/IniFile.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "win/io/File.h"
#include "win/io/FileStatus.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

namespace {

// Never null, because SetCatalogueProcessorFactory puts the default in place of a null factory;
// NewCatalogueProcessor calls it unchecked.
CatalogueProcessorFactory g_catalogueProcessorFactory = &CreateCatalogueProcessor;

const char* const kInfoSection = "1.Info";
const char* const kExtKeyPrefix = "Ext.";
constexpr std::size_t kListingReserve = 256;
constexpr std::size_t kRelatedReserve = 16;

std::string WithoutTrailingSlashes(std::string folder)
{
    // Stops at one character so that the root stays "/"; "/data//" becomes "/data".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string JoinFolder(const std::string& folder, const std::string& name)
{
    const std::string base = WithoutTrailingSlashes(folder);
    // An empty folder joins as the root: GetFolderText gives "" for "/a.dat", and "" with "a*"
    // gives "/a*".
    return base == "/" ? base + name : base + "/" + name;
}

// Relative only below the folder itself: "/data/ab/x" is not below "/data/a".
std::string RelativeToFolder(const std::string& path, const std::string& folder)
{
    const std::string base = WithoutTrailingSlashes(folder);
    const std::string prefix = base == "/" ? base : base + "/";
    // A path that is not below the folder comes back whole, as does the folder's own path. The
    // comparison is case-sensitive.
    if (base.empty() || path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
        return path;
    return path.substr(prefix.size());
}

std::string EntrySection(std::size_t index)
{
    // Six digits are the minimum, not a limit: 7 gives "2.000007" and 1234567 gives "2.1234567".
    return FormatText("2.%06zu", index);
}

// The index of a section named exactly as EntrySection names it, or -1.
long long EntrySectionIndex(const std::string& name)
{
    // Eight characters are "2." and six digits; twenty allow 18 digits, which still fit in 64
    // bits, so strtoll cannot overflow.
    if (name.size() < 8 || name.size() > 20 || name.compare(0, 2, "2.") != 0
        || !std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const long long index = std::strtoll(name.c_str() + 2, nullptr, 10);
    // Formatting the number again rejects extra zeros: "2.0000012" parses as 12, but entry 12 is
    // named "2.000012". Thus no two section names share an index.
    return EntrySection(static_cast<std::size_t>(index)) == name ? index : -1;
}

INT64 ReadInt64(IniFile& catalogue, const std::string& section, const std::string& key)
{
    // Text without a leading number gives 0, which KeepEntry treats as a missing fact when it
    // stands for a time.
    return std::strtoll(catalogue.GetString(section, key).c_str(), nullptr, 10);
}

int ReadDecimal(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string TrimTrailingSpace(std::string_view text)
{
    // Also removes the '\r' of a CR LF line end, because SplitLines cuts at '\n' alone. Leading
    // blanks stay.
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return std::string(text.substr(0, end));
}

// The stored form of a line break in the condition comment becomes a blank.
std::string CommentWithBlanks(std::string_view comment)
{
    std::string result;
    result.reserve(comment.size());
    for (std::size_t i = 0; i < comment.size(); ++i) {
        // Just the pair 0x02 0x03 is replaced, by one blank; either byte on its own is copied as
        // it is.
        if (comment[i] == '\x02' && i + 1 < comment.size() && comment[i + 1] == '\x03') {
            result += ' ';
            ++i;
        } else {
            result += comment[i];
        }
    }
    return result;
}

CZmdTbl2Proc::Lines SplitLines(std::string_view text)
{
    // The lines are views into text, so text must outlive them.
    CZmdTbl2Proc::Lines lines;
    std::size_t start = 0;
    // With "<=" a text ending in '\n' yields a last empty line: "a\nb\n" gives "a", "b" and "".
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

bool ReadAt(win::File& file, INT64 position, void* buffer, std::size_t count)
{
    // A short read counts as a failure, so callers never work on a partly filled buffer.
    return position >= 0 && file.Seek(position) && file.Read(buffer, count) == static_cast<long long>(count);
}

// The settings text in front of the records, or, when the header says the
// settings were written again behind the records, everything behind the last
// record: a rewritten text may be shorter or longer than the one in front.
bool ReadSettings(win::File& file, const SBD_HEADER& header, std::string& settings)
{
    const INT64 fileSize = file.Size();
    INT64 position = kSbdHeaderSize;
    INT64 length = static_cast<INT64>(header.DataOffset) - kSbdHeaderSize;
    if (header.SettingsLocation == kSbdSettingsBehindRecords) {
        // The product is widened to 64 bits first. With DataOffset 1000 and 50 records of 100
        // bytes, the text starts at 6000; in a file of 6400 bytes it is 400 long.
        position = header.DataOffset + static_cast<INT64>(header.RecordSize) * header.RecordCount;
        const INT64 frontLength = length;
        length = fileSize - position;
        // Nothing behind the records although there was text in front means the announced settings
        // are absent; failing here avoids an entry with blank facts.
        if (length == 0 && frontLength > 0)
            return false;
    }
    // Runs before the resize, so a damaged offset cannot ask for more memory than the file is
    // long. Records reaching past the end of the file give a negative length and fail here too.
    if (position < 0 || length < 0 || position + length > fileSize)
        return false;
    settings.resize(static_cast<std::size_t>(length));
    return ReadAt(file, position, settings.data(), settings.size());
}

INT64 RecordTimeMs(const BYTE* head)
{
    const SBD_RECORD_HEAD record = LoadSbdRecordHead(head);
    // 12 seconds and 345 milliseconds give 12345; the cast keeps the product in 64 bits.
    return static_cast<INT64>(record.Seconds) * 1000 + record.Milliseconds;
}

} // namespace

CZmdTbl2Proc* CreateCatalogueProcessor()
{
    // Null when memory runs out; otherwise the caller owns the object.
    return new (std::nothrow) CZmdTbl2Proc();
}

void SetCatalogueProcessorFactory(CatalogueProcessorFactory factory)
{
    // Passing null restores the default factory.
    g_catalogueProcessorFactory = factory ? factory : &CreateCatalogueProcessor;
}

CZmdTbl2Proc* NewCatalogueProcessor()
{
    return g_catalogueProcessorFactory();
}

// Copies what steers a scan, not any results. A new setting has to be added here as well, or the
// copy will scan differently.
void CZmdTbl2Proc::CopySettings(const CZmdTbl2Proc& other)
{
    m_versionText = other.m_versionText;
    m_filePattern = other.m_filePattern;
    m_catalogueFileName = other.m_catalogueFileName;
    m_collectRelated = other.m_collectRelated;
    m_extParamNames = other.m_extParamNames;
    m_extSectionName = other.m_extSectionName;
}

// With an empty section name, ReadSettingsFacts looks for the names in the condition section
// instead.
void CZmdTbl2Proc::SetExtParams(std::vector<std::string> names, std::string sectionName)
{
    m_extParamNames = std::move(names);
    m_extSectionName = std::move(sectionName);
}

std::string CZmdTbl2Proc::GetCataloguePath(const std::string& folder) const
{
    return JoinFolder(folder, m_catalogueFileName);
}

// Entries are appended to list, which is not cleared. TRUE means that the file was loaded; a
// catalogue with another version text also gives TRUE but adds nothing.
BOOL CZmdTbl2Proc::ReadCatalogue2(const std::string& path, EntryList& list, const std::string& folder)
{
    IniFile catalogue;
    if (!catalogue.Load(path))
        return FALSE;
    ReadCatalogueEntries(catalogue, list, folder);
    return TRUE;
}

void CZmdTbl2Proc::ReadCatalogueEntries(IniFile& catalogue, EntryList& list, const std::string& folder)
{
    // Leaving without entries makes UpdateCatalogue read the facts from the data files again, so a
    // changed version text discards the stored ones.
    if (catalogue.GetString(kInfoSection, "Version") != m_versionText)
        return;
    const long long count = catalogue.GetInt(kInfoSection, "FileNum");
    // The sections themselves, not the stored count, bound the work.
    std::vector<std::pair<long long, std::string>> sections;
    for (const auto& [name, keys] : catalogue.GetSections()) {
        const long long index = EntrySectionIndex(name);
        // Sections numbered at or beyond FileNum are ignored: with FileNum 3, "2.000005" is
        // skipped. A gap in the numbers does no harm.
        if (index >= 0 && index < count)
            sections.emplace_back(index, name);
    }
    // Sorts by number; as text, "2.1000000" would come before "2.999999".
    std::sort(sections.begin(), sections.end());
    list.reserve(list.size() + sections.size());
    for (const auto& [index, section] : sections) {
        CZmdTbl2Data entry;
        ReadEntry(catalogue, section, folder, entry);
        if (!entry.FilePath.empty())
            list.push_back(std::move(entry));
    }
}

void CZmdTbl2Proc::ReadEntry(
    IniFile& catalogue, const std::string& section, const std::string& folder, CZmdTbl2Data& entry)
{
    const std::string path = win::ToSlashes(catalogue.GetString(section, "FilePath"));
    // The entry stays without a path, which tells ReadCatalogueEntries to drop it.
    if (path.empty())
        return;
    entry.FilePath = MakeAbsolutePath(path, folder);
    entry.FileSize = ReadInt64(catalogue, section, "FileSize");
    entry.FileTimeM = ReadInt64(catalogue, section, "FileTimeM");
    entry.FileTimeC = ReadInt64(catalogue, section, "FileTimeC");
    entry.Condition = catalogue.GetString(section, "Condition");
    entry.StartTime = ReadInt64(catalogue, section, "StartTime");
    entry.FirstTime = ReadInt64(catalogue, section, "FirstTime");
    entry.LastTime = ReadInt64(catalogue, section, "LastTime");
    entry.Comment = catalogue.GetString(section, "Comment");
    entry.Version = static_cast<std::int16_t>(catalogue.GetInt(section, "Version"));
    entry.ChNum = catalogue.GetInt(section, "ChNum");
    entry.RecSize = catalogue.GetInt(section, "RecSize");
    entry.RecNum = catalogue.GetInt(section, "RecNum");
    // The configured names decide which parameters an entry gets and in which order; other "Ext."
    // keys in the section are not read.
    for (const std::string& name : m_extParamNames)
        entry.ExtParams.emplace_back(name, catalogue.GetString(section, kExtKeyPrefix + name));
}

BOOL CZmdTbl2Proc::WriteCatalogue2(const std::string& path, const EntryList& list, const std::string& folder)
{
    // Starts from an empty IniFile, so sections of entries that are gone do not survive. FileNum
    // and the section numbers both come from the list, as ReadCatalogueEntries expects.
    IniFile catalogue;
    catalogue.SetString(kInfoSection, "Version", m_versionText);
    catalogue.SetInt(kInfoSection, "FileNum", static_cast<int>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        WriteEntry(catalogue, EntrySection(i), list[i], folder);
    return catalogue.Save(path, TRUE);
}

// Keys must match those in ReadEntry. RelationFiles are not stored; CollectRelatedFiles finds them
// anew.
void CZmdTbl2Proc::WriteEntry(
    IniFile& catalogue, const std::string& section, const CZmdTbl2Data& entry, const std::string& folder) const
{
    catalogue.SetString(section, "FilePath", RelativeToFolder(entry.FilePath, folder));
    catalogue.SetInt64(section, "FileSize", entry.FileSize);
    catalogue.SetInt64(section, "FileTimeM", entry.FileTimeM);
    catalogue.SetInt64(section, "FileTimeC", entry.FileTimeC);
    catalogue.SetString(section, "Condition", entry.Condition);
    catalogue.SetInt64(section, "StartTime", entry.StartTime);
    catalogue.SetInt64(section, "FirstTime", entry.FirstTime);
    catalogue.SetInt64(section, "LastTime", entry.LastTime);
    catalogue.SetString(section, "Comment", entry.Comment);
    catalogue.SetInt(section, "Version", entry.Version);
    catalogue.SetInt(section, "ChNum", entry.ChNum);
    catalogue.SetInt(section, "RecSize", entry.RecSize);
    catalogue.SetInt(section, "RecNum", entry.RecNum);
    for (const CZmdTbl2ExtParam& param : entry.ExtParams)
        catalogue.SetString(section, kExtKeyPrefix + param.Name, param.Value);
}

std::vector<CZmdTbl2ExtParam> CZmdTbl2Proc::EmptyExtParams() const
{
    std::vector<CZmdTbl2ExtParam> params;
    for (const std::string& name : m_extParamNames)
        params.emplace_back(name, std::string());
    return params;
}

// Works in two passes: the first lists the files with size and times, the second fills in the
// facts and drops unusable files. The list is cleared at the start, so previous must be a
// different object. A null cancel means the run cannot be cancelled.
void CZmdTbl2Proc::BuildCatalogue(
    const std::string& folder, EntryList& list, const EntryList& previous, CancelFlag cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    list.clear();
    list.reserve(kListingReserve);
    for (const win::FileEntry& match : win::FindFiles(JoinFolder(folder, m_filePattern))) {
        // A link may lead anywhere; the catalogue tells of the folder's own files.
        if (match.isLink)
            continue;
        CZmdTbl2Data entry;
        // A file that vanished after the listing is left out.
        if (!entry.SetFromPath(JoinFolder(folder, match.name)))
            continue;
        entry.ExtParams = EmptyExtParams();
        list.push_back(std::move(entry));
        // Cancelling here leaves entries with file fields and empty parameters but no facts. If
        // they are saved, the next run finds them incomplete in KeepEntry and reads the data
        // files.
        if (cancelled())
            return;
    }

    // Previous entries by last-write time, each time's entries in their stored order.
    std::vector<std::size_t> previousByTime(previous.size());
    // Indexes are sorted instead of entries, as previous is const and its texts need not be
    // copied.
    for (std::size_t i = 0; i < previous.size(); ++i)
        previousByTime[i] = i;
    std::stable_sort(previousByTime.begin(), previousByTime.end(),
        [&previous](std::size_t a, std::size_t b) { return previous[a].FileTimeM < previous[b].FileTimeM; });

    EntryList kept;
    kept.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (KeepEntry(list[i], previous, previousByTime))
            kept.push_back(std::move(list[i]));
        if (cancelled()) {
            // Entry i has been decided already, so the rest starts at i + 1: cancelled after index
            // 2 of 10, entries 3 to 9 are carried over without facts rather than lost.
            std::move(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(), std::back_inserter(kept));
            break;
        }
    }
    list = std::move(kept);
}

// Takes over the stored facts of an unchanged file, else reads them from the
// data file; FALSE when the file is no usable data file.
BOOL CZmdTbl2Proc::KeepEntry(
    CZmdTbl2Data& entry, const EntryList& previous, const std::vector<std::size_t>& previousByTime)
{
    const auto byTime = [&previous](std::size_t index, INT64 time) { return previous[index].FileTimeM < time; };
    const CZmdTbl2Data* stored = nullptr;
    // Looks only at entries with the same last-write time. For stored times 100, 200, 200, 300 and
    // a file with 200, the second and third are compared by path.
    for (auto at = std::lower_bound(previousByTime.begin(), previousByTime.end(), entry.FileTimeM, byTime);
         at != previousByTime.end() && previous[*at].FileTimeM == entry.FileTimeM; ++at) {
        if (entry.IsSame(previous[*at])) {
            stored = &previous[*at];
            break;
        }
    }
    // Zero in one of these marks facts that were never read, as after a cancelled run.
    const auto complete = [](const CZmdTbl2Data& facts) {
        return facts.RecNum > 0 && facts.StartTime > 0 && facts.FirstTime > 0 && facts.LastTime > 0;
    };
    if (stored && complete(*stored)) {
        // The listed name is the one that opens: names differ in case on this file system.
        std::string listedPath = std::move(entry.FilePath);
        entry = *stored;
        entry.FilePath = std::move(listedPath);
    } else if (!ReadDataFileInfo(entry) || !complete(entry)) {
        return FALSE;
    }
    // Needed for reused entries too, since the catalogue does not store related files.
    if (m_collectRelated)
        CollectRelatedFiles(entry);
    return TRUE;
}

BOOL CZmdTbl2Proc::UpdateCatalogue(
    const std::string& folder, EntryList& list, const std::string& cataloguePath, BOOL save, CancelFlag cancel)
{
    EntryList previous;
    // An existing catalogue that cannot be loaded ends the update with list untouched. With no
    // path or no file, previous stays empty and the facts come from the data files.
    if (!cataloguePath.empty() && win::FileExists(cataloguePath) && !ReadCatalogue2(cataloguePath, previous, folder))
        return FALSE;
    BuildCatalogue(folder, list, previous, cancel);
    if (!save || cataloguePath.empty())
        return TRUE;
    if (!list.empty())
        return WriteCatalogue2(cataloguePath, list, folder);
    // An empty list removes the catalogue instead of saving one without entries.
    if (win::FileExists(cataloguePath))
        win::DeleteFile(cataloguePath);
    return TRUE;
}

void CZmdTbl2Proc::CollectRelatedFiles(CZmdTbl2Data& entry)
{
    entry.RelationFiles.clear();
    entry.RelationFiles.reserve(kRelatedReserve);
    const std::string folder = entry.GetFolderText();
    const std::string ownName = entry.GetFileNameText();
    // Matches by the start of the name: for "run1.dat" the pattern is "run1*", which takes
    // "run1.txt" and also "run10.dat".
    for (const win::FileEntry& match : win::FindFiles(JoinFolder(folder, entry.GetTitleText() + "*"))) {
        if (match.isFolder || match.isLink || win::CompareMultibyteNoCase(match.name, ownName) == 0)
            continue;
        CZmdTbl2FileStatus related;
        if (related.SetFromPath(JoinFolder(folder, match.name)))
            entry.RelationFiles.push_back(std::move(related));
    }
}

int CZmdTbl2Proc::SetCollectRelated(int flag)
{
    // Returns the former flag, so a caller can put it back afterwards.
    return std::exchange(m_collectRelated, flag);
}

// Returns the first line at or after from that begins with '[', or kNoLine. An indented bracket
// does not start a section.
std::size_t CZmdTbl2Proc::NextSection(const Lines& lines, std::size_t from) const
{
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].front() == '[')
            return i;
    }
    return kNoLine;
}

// Fills the values of the names already in pairs and stops at the next section. A name that does
// not occur keeps its value; if it occurs twice, the last one wins.
void CZmdTbl2Proc::ParseSectionKeys(const Lines& lines, std::size_t from, KeyValues& pairs) const
{
    for (std::size_t i = from; i < lines.size() && (lines[i].empty() || lines[i].front() != '['); ++i) {
        for (auto& [name, value] : pairs) {
            const std::string_view line = lines[i];
            // The '=' must follow the name directly, so a longer key with the same beginning does
            // not match. "Title=Run 5 \r" yields "Run 5". The size test comes first because it
            // guards the index.
            if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == '=')
                value = TrimTrailingSpace(line.substr(name.size() + 1));
        }
    }
}

BOOL CZmdTbl2Proc::ReadFileInfoFromPath(const std::string& path, CZmdTbl2Data& entry)
{
    // Unlike KeepEntry, this neither demands complete facts nor collects related files.
    return entry.SetFromPath(path) && ReadDataFileInfo(entry);
}

// Needs FilePath to be set. The entry is changed only after every read has succeeded, so FALSE
// leaves it as it was.
BOOL CZmdTbl2Proc::ReadDataFileInfo(CZmdTbl2Data& entry)
{
    win::File file;
    if (!file.Open(entry.FilePath, win::FileAccess::Read, win::FileShare::DenyNone))
        return FALSE;
    SBD_HEADER header {};
    // With no records, the position of the last one would lie in front of the first.
    if (!ReadAt(file, 0, &header, sizeof header) || !IsAcceptedSbdVersion(header.Version)
        || header.DataOffset < kSbdHeaderSize || header.RecordCount == 0)
        return FALSE;
    std::string settings;
    BYTE first[kSbdRecordHeadSize];
    BYTE last[kSbdRecordHeadSize];
    // For DataOffset 1000 and 50 records of 100 bytes this is 1000 + 49 * 100 = 5900.
    const INT64 lastPosition
        = header.DataOffset + (static_cast<INT64>(header.RecordCount) - 1) * static_cast<INT64>(header.RecordSize);
    if (!ReadSettings(file, header, settings) || !ReadAt(file, header.DataOffset, first, sizeof first)
        || !ReadAt(file, lastPosition, last, sizeof last))
        return FALSE;
    file.Close();

    const INT64 startSeconds = GetSbdHeaderTime(header);
    // A header without a usable time gives 0, which KeepEntry then refuses as incomplete.
    entry.StartTime = startSeconds > 0 ? startSeconds * 1000 : 0;
    // In this version record times count from the start: with a start of 1000000 s, a record at 2
    // s 500 ms becomes 1000002500 ms. Other versions hold full times, so nothing is added.
    const INT64 relativeBase = header.Version == kSbdRelativeTimeVersion ? entry.StartTime : 0;
    entry.FirstTime = RecordTimeMs(first) + relativeBase;
    entry.LastTime = RecordTimeMs(last) + relativeBase;
    entry.Version = header.Version;
    entry.RecSize = header.RecordSize;
    entry.RecNum = header.RecordCount;
    ReadSettingsFacts(settings, entry);
    return TRUE;
}

void CZmdTbl2Proc::ReadSettingsFacts(const std::string& settings, CZmdTbl2Data& entry) const
{
    const Lines lines = SplitLines(settings);
    const std::string conditionHead = std::string("[") + kSbdConditionSection + "]";
    const std::string extHead = "[" + m_extSectionName + "]";
    KeyValues extValues;
    // Starting with empty values gives the entry a parameter for each configured name, found or
    // not.
    for (const std::string& name : m_extParamNames)
        extValues.emplace_back(name, std::string());
    for (std::size_t at = NextSection(lines, 0); at != kNoLine; at = NextSection(lines, at + 1)) {
        const std::string_view head = lines[at];
        // Comparing just the beginning lets a header line with a trailing '\r' match.
        if (head.compare(0, conditionHead.size(), conditionHead) == 0) {
            // The values are fetched by position below, so the order of these names matters.
            KeyValues keys { { "Title", "" }, { "Comment", "" }, { "ChannelMax", "" }, { "CalcChannelMax", "" } };
            ParseSectionKeys(lines, at + 1, keys);
            entry.Condition = keys[0].second;
            entry.Comment = CommentWithBlanks(keys[1].second);
            // Summed in 64 bits: the counts of a damaged file may reach the ends of the 32-bit range.
            const long long channels
                = static_cast<long long>(ReadDecimal(keys[2].second)) + ReadDecimal(keys[3].second);
            // 2147483647 + 10 is stored as 2147483647 instead of wrapping to a negative count.
            entry.ChNum = static_cast<int>(std::clamp<long long>(channels, INT_MIN, INT_MAX));
            if (m_extSectionName.empty())
                ParseSectionKeys(lines, at + 1, extValues);
        } else if (!m_extSectionName.empty() && head.compare(0, extHead.size(), extHead) == 0) {
            ParseSectionKeys(lines, at + 1, extValues);
        }
    }
    // Replaces the empty parameters from BuildCatalogue, which would otherwise appear twice.
    entry.ExtParams.clear();
    for (auto& [name, value] : extValues)
        entry.ExtParams.emplace_back(name, std::move(value));
}
