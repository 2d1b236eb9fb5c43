/*
 * Gives access to single settings in an ini file by loading the whole file into a temporary
 * IniFile on each call, so the object itself keeps nothing but the path. Both writers meet in
 * WriteProfileString, which loads the file, changes one entry and saves the result.
 */
#include "app/CRegistryProfile.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "win/io/UserConfigFolder.h"

CRegistryProfile::CRegistryProfile(const std::string& companyKey, const std::string& applicationName)
    : m_path(ProfilePath(companyKey, applicationName))
{
}

std::string CRegistryProfile::ProfilePath(const std::string& companyKey, const std::string& applicationName)
{
    return win::GetUserConfigFolder() + "/" + companyKey + "/" + applicationName + ".ini";
}

std::string CRegistryProfile::GetProfileString(
    const std::string& section, const std::string& entry, const std::string& def)
{
    IniFile profile;
    profile.Load(m_path);
    return profile.GetStringDef(section, entry, def);
}

int CRegistryProfile::GetProfileInt(const std::string& section, const std::string& entry, int def)
{
    IniFile profile;
    profile.Load(m_path);
    return profile.GetInt(section, entry, def);
}

BOOL CRegistryProfile::WriteProfileString(
    const std::string& section, const std::string& entry, const std::string& value)
{
    // ProfilePath puts a slash before the file name, so the search finds one; "cfg/Maker/App.ini"
    // gives the folder "cfg/Maker".
    const std::string folder = m_path.substr(0, m_path.rfind('/'));
    if (!CreateFolderPath(folder)) {
        WriteLog("プロファイルのフォルダを作成できません [%s]\n", folder.c_str());
        return FALSE;
    }
    IniFile profile;
    // The existing entries are loaded before the change, so that they are in the object being
    // saved.
    profile.Load(m_path);
    profile.SetString(section, entry, value);
    return profile.SaveAndClear(m_path);
}

BOOL CRegistryProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    return WriteProfileString(section, entry, FormatText("%d", value));
}
