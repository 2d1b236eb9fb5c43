/*
 * Deletes files in the program folder that layouts no longer need. Pictures are judged by
 * searching the raw text of the layout files, Mollier data files by comparing names with a list
 * from the caller. Both paths collect what is in use first and then delete one file at a time
 * through DeleteLogged. The program folder must be set beforehand, since all paths are built from
 * it.
 */
#include "app/shared/CLayoutFileServices.h"

#include "app/MolLayoutCacheFiles.h"
#include "core/OperationLog.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <utility>

namespace {

// A plain substring search, so a name that is part of a longer one also counts as mentioned:
// "$1.bmp" is found in "$1.bmp2". The doubt favours keeping the file.
bool Mentions(const std::vector<std::string>& texts, const std::string& name)
{
    return std::any_of(
        texts.begin(), texts.end(), [&](const std::string& text) { return text.find(name) != std::string::npos; });
}

// The length is tested first, so a text shorter than the prefix is refused without a comparison.
// The cut is made in bytes.
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size()
        && win::CompareMultibyteNoCase(std::string_view(text).substr(0, prefix.size()), prefix) == 0;
}

// A failed deletion is logged and not reported to the caller, so the loops go on with the next
// file.
void DeleteLogged(const std::string& path)
{
    if (win::DeleteFile(path))
        WriteLog("未使用ファイルを削除しました %s\n", path.c_str());
    else
        WriteLog("ファイルを削除できません %s\n", path.c_str());
}

} // namespace

CLayoutFileServices::CLayoutFileServices(std::string programFolder)
    : m_programFolder(std::move(programFolder))
{
}

BOOL CLayoutFileServices::ReadLayoutTexts(std::vector<std::string>& texts) const
{
    // After a failure the list holds the texts read before the unreadable file, so a caller that
    // deletes must look at the result.
    texts.clear();
    for (const win::FileEntry& entry : win::FindFiles(m_programFolder + "/*.dp*")) {
        if (entry.isFolder)
            continue;
        win::File file;
        std::string text;
        if (!file.OpenWithRetries(m_programFolder + "/" + entry.name, win::FileAccess::Read, win::FileShare::DenyNone,
                win::FileCreation::OpenExisting)
            || !file.ReadToEnd(text)) {
            WriteLog("レイアウトファイルを読めません %s\n", entry.name.c_str());
            return FALSE;
        }
        // Without a zero byte find gives npos, and substr then keeps the whole text.
        texts.push_back(text.substr(0, text.find('\0')));
    }
    return TRUE;
}

BOOL CLayoutFileServices::IsReferencedByLayout(const std::string& text) const
{
    std::vector<std::string> texts;
    ReadLayoutTexts(texts);
    return Mentions(texts, text) ? TRUE : FALSE;
}

void CLayoutFileServices::ClearClipFolder() const
{
    const std::string clip = m_programFolder + "/Clip";
    const std::vector<win::FileEntry> pictures = win::FindFiles(clip + "/$*");
    // With no candidates there is no need to read the layouts at all.
    if (pictures.empty())
        return;
    std::vector<std::string> texts;
    if (!ReadLayoutTexts(texts))
        return;
    for (const win::FileEntry& picture : pictures) {
        // Names with a slash are passed over, so the deletion stays directly inside the Clip
        // folder.
        const bool plainName = picture.name.find('/') == std::string::npos;
        if (!picture.isFolder && plainName && !Mentions(texts, picture.name))
            DeleteLogged(clip + "/" + picture.name);
    }
}

void CLayoutFileServices::DeleteUnusedMollierFiles(
    const std::string& layoutName, const std::vector<std::string>& dataNames) const
{
    // The name becomes part of a search pattern for deletion, so it is checked before any path is
    // built from it.
    if (!IsMolCacheLayoutName(layoutName)) {
        WriteLog("モリエル線図ファイルの整理でレイアウト名 %s を拒否しました\n", layoutName.c_str());
        return;
    }
    // Files beginning with this stem belong to the viewer kind; they match the search pattern
    // below too and have to be skipped.
    const std::string viewPrefix = MolLayoutCacheStem(layoutName, kMolViewerCacheKind);
    std::vector<std::string> keep;
    for (const std::string& name : dataNames) {
        // Empty data names are dropped. If none remain, all matching files except folders and
        // viewer files are deleted.
        if (!name.empty())
            keep.push_back(MolLayoutCacheName(layoutName, "", name));
    }
    for (const win::FileEntry& candidate : win::FindFiles(MolLayoutCachePath(m_programFolder, layoutName, "", "*"))) {
        if (candidate.isFolder || StartsWithNoCase(candidate.name, viewPrefix))
            continue;
        // Whole names are compared without regard to case, so a file that differs from a kept name
        // just in case is kept.
        const bool used = std::any_of(keep.begin(), keep.end(),
            [&](const std::string& name) { return win::CompareMultibyteNoCase(candidate.name, name) == 0; });
        if (!used)
            DeleteLogged(m_programFolder + "/" + candidate.name);
    }
}
