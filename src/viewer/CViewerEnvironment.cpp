#include "viewer/CViewerEnvironment.h"

#include "core/IniFile.h"
#include "win/text/Cp932.h"

namespace {

constexpr char kEnvironment[] = "Environment";
constexpr char kLastViewPath[] = "LastViewPath";

constexpr CEnvironmentSettings::FunctionKeyDefault kDefaultFunctionKeys[] = {
    { 5, "前ページ" },
    { 6, "次ページ" },
};

} // namespace

std::string CViewerEnvironment::FilePath(const std::string& programFolder)
{
    return CEnvironmentSettings::EnvironmentFilePath(programFolder, kProgramName);
}

void CViewerEnvironment::Load(const std::string& path, CEnvironmentSettings& settings, const StoreHook& afterRead)
{
    IniFile ini;
    ini.Load(path);
    settings.ReadSharedKeys(ini);
    LastViewPath = win::ToSlashes(ini.GetStringDef(kEnvironment, kLastViewPath, settings.DataPath));
    settings.ReadFunctionKeys(ini, kDefaultFunctionKeys);
    if (afterRead)
        afterRead(ini);
    m_loaded = true;
}

BOOL CViewerEnvironment::Save(
    const std::string& path, const CEnvironmentSettings& settings, const StoreHook& beforeWrite) const
{
    if (!m_loaded)
        return FALSE;
    IniFile ini;
    settings.WriteSharedKeys(ini);
    ini.SetString(kEnvironment, kLastViewPath, LastViewPath);
    settings.WriteFunctionKeys(ini);
    if (beforeWrite)
        beforeWrite(ini);
    return ini.SaveAndClear(path, TRUE);
}
