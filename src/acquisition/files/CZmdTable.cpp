#include "acquisition/files/CZmdTable.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr char kInfoSection[] = "1.Info";
constexpr char kRecordPrefix[] = "2.File";
constexpr char kRelatedKey[] = "RelationFiles.File";

std::string WithoutTrailingSlashes(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Relative only below the folder itself, with its one separator dropped.
std::string RelativeToFolder(const std::string& path, const std::string& folder)
{
    const std::string prefix = WithoutTrailingSlashes(folder) + "/";
    if (folder.empty() || path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
        return path;
    return path.substr(prefix.size());
}

INT64 ReadInt64(IniFile& ini, const std::string& section, const std::string& key)
{
    return std::strtoll(ini.GetString(section, key).c_str(), nullptr, 10);
}

template <typename T> int Order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    return win::CompareMultibyteNoCase(a, b);
}

void WriteRecord(IniFile& ini, const std::string& section, const CZmdFindData& entry, const std::string& folder)
{
    ini.SetInt(section, "FileAttributes", static_cast<int>(entry.FileAttributes));
    ini.SetInt64(section, "CreationTime", entry.CreationTime);
    ini.SetInt64(section, "LastAccessTime", entry.LastAccessTime);
    ini.SetInt64(section, "LastWriteTime", entry.LastWriteTime);
    ini.SetInt64(section, "FileSize", entry.FileSize);
    ini.SetString(section, "FilePath", RelativeToFolder(entry.FilePath, folder));
    ini.SetString(section, "Condition", entry.Condition);
    ini.SetInt64(section, "StartTimeSec", entry.StartTimeSec);
    ini.SetInt(section, "StartTimeMil", entry.StartTimeMil);
    ini.SetInt64(section, "LastTimeSec", entry.LastTimeSec);
    ini.SetInt(section, "LastTimeMil", entry.LastTimeMil);
    ini.SetString(section, "Comment", entry.Comment);
    ini.SetInt(section, "DataVersion", entry.DataVersion);
    ini.SetInt(section, "RelationFilesSize", static_cast<int>(entry.RelationFiles.size()));
    for (std::size_t i = 0; i < entry.RelationFiles.size(); ++i)
        ini.SetString(
            section, FormatText("%s%zu", kRelatedKey, i), RelativeToFolder(entry.RelationFiles[i].GetPath(), folder));
}

void ReadRecord(IniFile& ini, const std::string& section, const std::string& folder, CZmdFindData& entry)
{
    entry.FileAttributes = static_cast<DWORD>(ini.GetInt(section, "FileAttributes"));
    entry.CreationTime = ReadInt64(ini, section, "CreationTime");
    entry.LastAccessTime = ReadInt64(ini, section, "LastAccessTime");
    entry.LastWriteTime = ReadInt64(ini, section, "LastWriteTime");
    entry.FileSize = ReadInt64(ini, section, "FileSize");
    entry.FilePath = CZmdTable::JoinPath(win::ToSlashes(ini.GetString(section, "FilePath")), folder);
    entry.Condition = ini.GetString(section, "Condition");
    entry.StartTimeSec = ReadInt64(ini, section, "StartTimeSec");
    entry.StartTimeMil = static_cast<std::int16_t>(ini.GetInt(section, "StartTimeMil"));
    entry.LastTimeSec = ReadInt64(ini, section, "LastTimeSec");
    entry.LastTimeMil = static_cast<std::int16_t>(ini.GetInt(section, "LastTimeMil"));
    entry.Comment = ini.GetString(section, "Comment");
    entry.DataVersion = static_cast<std::int16_t>(ini.GetInt(section, "DataVersion"));
    const IniFile::Keys* keys = ini.FindSection(section);
    const int count = ini.GetInt(section, "RelationFilesSize");
    // The keys present, not the stored count, bound the work.
    for (int i = 0; i < count && keys != nullptr; ++i) {
        const std::string key = FormatText("%s%d", kRelatedKey, i);
        if (keys->find(key) == keys->end())
            break;
        const std::string path = CZmdTable::JoinPath(win::ToSlashes(ini.GetString(section, key)), folder);
        CFileStatData related;
        if (!related.SetFromPath(path))
            related.SetPath(path);
        entry.RelationFiles.push_back(related);
    }
}

void TakeOver(CZmdFindData& entry, const CZmdFindData& stored)
{
    entry.Condition = stored.Condition;
    entry.StartTimeSec = stored.StartTimeSec;
    entry.StartTimeMil = stored.StartTimeMil;
    entry.LastTimeSec = stored.LastTimeSec;
    entry.LastTimeMil = stored.LastTimeMil;
    entry.Comment = stored.Comment;
    entry.DataVersion = stored.DataVersion;
    entry.RelationFiles = stored.RelationFiles;
}

} // namespace

std::string CZmdTable::GetListPath(const std::string& folder) const
{
    return WithoutTrailingSlashes(folder) + "/" + m_listName + ".tbl";
}

int CZmdTable::ListDataFiles(const std::string& folder, EntryList& list)
{
    const std::string base = WithoutTrailingSlashes(folder);
    int count = 0;
    for (const win::FileEntry& found : win::FindFiles(base + "/*." + m_extension)) {
        CZmdFindData entry;
        entry.SetFromFindData(found);
        entry.FilePath = base + "/" + found.name;
        list.push_back(std::move(entry));
        ++count;
    }
    return count;
}

BOOL CZmdTable::ReadCatalogue(const std::string& folder, EntryList& list)
{
    list.clear();
    IniFile ini;
    if (!win::FileExists(GetListPath(folder)) || !ini.Load(GetListPath(folder)))
        return FALSE;
    const int size = ini.GetInt(kInfoSection, "Size");
    for (int number = 1; number <= size; ++number) {
        const std::string section = FormatText("%s%06d", kRecordPrefix, number);
        if (ini.FindSection(section) == nullptr)
            break;
        CZmdFindData entry;
        ReadRecord(ini, section, folder, entry);
        list.push_back(std::move(entry));
    }
    return TRUE;
}

BOOL CZmdTable::WriteCatalogue(const std::string& folder, const EntryList& list)
{
    IniFile ini;
    ini.SetInt(kInfoSection, "Size", static_cast<int>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        WriteRecord(ini, FormatText("%s%06zu", kRecordPrefix, i + 1), list[i], folder);
    return ini.Save(GetListPath(folder), TRUE);
}

void CZmdTable::Refresh(const std::string& folder, EntryList& list)
{
    ListDataFiles(folder, list);
    EntryList stored;
    ReadCatalogue(folder, stored);
    EntryList kept;
    for (CZmdFindData& entry : list) {
        const auto match = std::find_if(stored.begin(), stored.end(),
            [&entry](const CZmdFindData& candidate) { return entry.IsSame(candidate) != FALSE; });
        if (match != stored.end())
            TakeOver(entry, *match);
        if ((match == stored.end() || entry.DataVersion == 0) && !entry.ReadDataFileInfo())
            continue;
        kept.push_back(std::move(entry));
    }
    list = std::move(kept);
}

int CZmdTable::CompareEntries(const CZmdFindData& a, const CZmdFindData& b, int key)
{
    int c = 0;
    switch (key) {
    case kByPath:
        return CompareNoCase(a.FilePath, b.FilePath);
    case kByStart:
        if ((c = Order(a.StartTimeSec, b.StartTimeSec)) == 0 && (c = Order(a.StartTimeMil, b.StartTimeMil)) == 0)
            c = CompareNoCase(a.FilePath, b.FilePath);
        return c;
    case kByCondition:
        return CompareNoCase(a.Condition, b.Condition);
    case kBySize:
        return Order(a.FileSize, b.FileSize);
    case kByComment:
        return CompareNoCase(a.GetCommentText(), b.GetCommentText());
    case kByTimes:
        if ((c = Order(a.StartTimeSec, b.StartTimeSec)) == 0 && (c = Order(a.StartTimeMil, b.StartTimeMil)) == 0
            && (c = Order(a.LastTimeSec, b.LastTimeSec)) == 0)
            c = Order(a.LastTimeMil, b.LastTimeMil);
        return c;
    default:
        return 0;
    }
}

void CZmdTable::Sort(EntryList& list, int key, BOOL descending)
{
    std::sort(list.begin(), list.end(), [key, descending](const CZmdFindData& a, const CZmdFindData& b) {
        const int c = CompareEntries(a, b, key);
        return descending ? c > 0 : c < 0;
    });
}

void CZmdTable::Reverse(EntryList& list)
{
    std::reverse(list.begin(), list.end());
}

BOOL CZmdTable::IsAbsolutePath(const std::string& name)
{
    // A drive ("C:") or a root; network names ("//host") begin with the root too.
    return (name.size() > 1 && name[1] == ':') || (!name.empty() && name.front() == '/');
}

std::string CZmdTable::JoinPath(const std::string& name, const std::string& folder)
{
    if (name.empty() || IsAbsolutePath(name))
        return name;
    return WithoutTrailingSlashes(folder) + "/" + name;
}
