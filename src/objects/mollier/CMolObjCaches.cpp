// The cache files of computed lines: one per chart beside the layout files,
// named by the layout and the chart's stamp (the viewer keeps a copy of its
// own), and in the CO2 table mode one per fluid and quality in the data
// folder, made by the CO2 table tool.

#include "objects/mollier/CMolObj.h"

#include "app/CEnvironmentSettings.h"
#include "app/MolLayoutCacheFiles.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "objects/mollier/MolCacheFile.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

// The viewer keeps caches of its own, so that its work never changes the measurement program's.
std::string CMolObj::LayoutCacheKind() const
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr && host->IsViewerProgram() ? kMolViewerCacheKind : "";
}

std::string CMolObj::LayoutCachePath(const std::string& kind) const
{
    const CGraphLayout* onFile = CGraphLayout::LayoutOnFile();
    const CGraphLayout* layout = onFile != nullptr ? onFile : CurrentLayout();
    if (layout == nullptr)
        return std::string();
    const std::string name = layout->GetLayoutName();
    if (!IsMolCacheLayoutName(name)) {
        WriteLog("モリエル線図のキャッシュにレイアウト名 %s を使いません\n", name.c_str());
        return std::string();
    }
    return MolLayoutCachePath(GetProgramFolder(), name, kind, DatFile);
}

int CMolObj::LoadLayoutCache()
{
    if (DatFile.empty())
        return 1;
    const std::string kind = LayoutCacheKind();
    const std::string path = LayoutCachePath(kind);
    if (path.empty())
        return 0;
    if (!kind.empty() && !win::FileExists(path)) {
        const std::string measured = LayoutCachePath("");
        if (win::FileExists(measured) && !win::CopyFile(measured, path, true))
            WriteLog("モリエル線図のキャッシュ %s を %s へ複写できません\n", measured.c_str(), path.c_str());
    }
    return ReadCacheFile(path);
}

int CMolObj::SaveLayoutCache()
{
    if (DatFile.empty())
        return 1;
    const std::string path = LayoutCachePath(LayoutCacheKind());
    return path.empty() ? 0 : WriteCacheFile(path);
}

int CMolObj::ReadCacheFile(const std::string& path)
{
    win::File file;
    std::string bytes;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone, win::FileCreation::OpenExisting)
        || !file.ReadToEnd(bytes))
        return 0;
    if (!MolCacheFile::Read(bytes, *this)) {
        WriteLog("モリエル線図のキャッシュ %s は壊れているため読みません\n", path.c_str());
        return 0;
    }
    return 1;
}

int CMolObj::WriteCacheFile(const std::string& path)
{
    int error = 0;
    if (win::WriteFileAtomically(path, MolCacheFile::Write(*this), &error))
        return 1;
    WriteLog("モリエル線図のキャッシュ %s を書けません：%s\n", path.c_str(), win::ErrorText(error).c_str());
    return 0;
}

int CMolObj::LoadFluidCache()
{
    CFrameHost* host = GetFrameHost();
    if (host == nullptr)
        return 0;
    if (FldName.find_first_of("/\\") != std::string::npos) {
        WriteLog("モリエル線図のキャッシュに物性名 %s を使いません\n", FldName.c_str());
        return 0;
    }
    return ReadCacheFile(host->Settings().DataPath + "/" + MolCacheFile::FluidCacheName(FldName, Quality));
}
