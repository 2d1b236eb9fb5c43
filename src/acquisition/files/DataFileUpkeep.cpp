#include "acquisition/files/DataFileUpkeep.h"

#include "acquisition/files/CZmDataFile.h"
#include "core/OperationLog.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

constexpr std::size_t kCopyBlockBytes = 0x1000000;
constexpr char kExtension[] = ".SBD";

std::string UpperCased(const std::string& text)
{
    std::string result = text;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(result[i]);
        if (win::IsLeadByte(byte) && i + 1 < result.size()) {
            ++i;
            continue;
        }
        if (byte >= 'a' && byte <= 'z')
            result[i] = static_cast<char>(byte - 'a' + 'A');
    }
    return result;
}

int HighestAsideNumber(const std::string& dataFolder)
{
    int highest = 0;
    for (const win::FileEntry& entry : win::FindFiles(dataFolder + "/*(*).SBD")) {
        if (entry.isFolder)
            continue;
        const std::size_t open = entry.name.find('(');
        if (open != std::string::npos)
            highest = std::max(highest, std::atoi(entry.name.c_str() + open + 1));
    }
    return highest;
}

std::string TemporaryPath(const std::string& path)
{
    std::string temporary = path + ".tmp";
    while (win::FileExists(temporary))
        temporary += ".tmp";
    return temporary;
}

bool CopyRecords(win::File& source, win::File& target, long long bytes)
{
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBlockBytes]);
    if (!buffer)
        return false;
    while (bytes > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<long long>(bytes, kCopyBlockBytes));
        if (source.Read(buffer.get(), piece) != static_cast<long long>(piece) || !target.Write(buffer.get(), piece))
            return false;
        bytes -= static_cast<long long>(piece);
    }
    return true;
}

} // namespace

std::string MakeAsideDataFilePath(const std::string& path, const std::string& dataFolder)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash != std::string::npos ? path.substr(0, slash + 1) : std::string();
    std::string name = UpperCased(slash != std::string::npos ? path.substr(slash + 1) : path);
    const std::size_t extension = name.find(kExtension);
    if (extension != std::string::npos && extension > 0)
        name.erase(extension, sizeof kExtension - 1);
    return folder + name + "(" + std::to_string(HighestAsideNumber(dataFolder) + 1) + ")" + kExtension;
}

std::string MoveDataFileAside(const std::string& path, const std::string& dataFolder)
{
    const std::string aside = MakeAsideDataFilePath(path, dataFolder);
    return MoveDataFile(path, aside, false) ? aside : std::string();
}

bool MoveDataFile(const std::string& from, const std::string& to, bool replaceExisting)
{
    if (!win::MoveFile(from, to, replaceExisting))
        return false;
    const std::string journal = CSbdFile::SettingsJournalPath(from);
    const std::string target = CSbdFile::SettingsJournalPath(to);
    if (win::FileExists(journal)) {
        if (!win::MoveFile(journal, target, true))
            WriteLog("設定の控えを移せません [%s]\n", journal.c_str());
    } else if (win::FileExists(target) && !win::DeleteFile(target)) {
        WriteLog("設定の控えを削除できません [%s]\n", target.c_str());
    }
    return true;
}

int NormaliseDataFileForAppend(const std::string& path)
{
    CZmDataFile old;
    if (!old.Open(path, CZmDataFile::kModeRead))
        return -1;
    const std::string temporary = TemporaryPath(path);
    // The copy keeps the old file's start time and histories whole: a fresh file would drop the messages dated
    // before now.
    CZmDataFile fresh;
    if (!fresh.CreateCopyOf(temporary, old)) {
        old.Close();
        return -2;
    }
    const int count = old.GetRecordCount();
    win::File source;
    win::File target;
    int failure = 0;
    if (!source.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) || !source.Seek(old.GetDataOffset()))
        failure = -3;
    else if (!target.Open(temporary, win::FileAccess::ReadWrite, win::FileShare::DenyNone)
        || !target.Seek(fresh.GetDataOffset()))
        failure = -4;
    else if (!CopyRecords(source, target, static_cast<long long>(count) * old.GetRecordSize()))
        failure = -5;
    source.Close();
    target.Close();
    if (failure == 0)
        fresh.SetRecordCount(count);
    fresh.Close();
    old.Close();
    if (failure == 0 && !win::MoveFile(temporary, path, true))
        failure = -6;
    if (failure != 0) {
        win::DeleteFile(temporary);
        return failure;
    }
    return 1;
}
