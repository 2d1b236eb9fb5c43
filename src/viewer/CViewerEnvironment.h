#pragma once
// The viewer's environment settings: a settings file of its own beside the
// program, read into the settings record that the shared code reads, and the
// last viewed folder, which only the viewer keeps.

#include "app/CEnvironmentSettings.h"
#include "win/kernel/WinTypes.h"

#include <string>

class IniFile;

class CViewerEnvironment {
public:
    using StoreHook = CEnvironmentSettings::StoreHook;

    // The program name the settings file is named after.
    static constexpr char kProgramName[] = "ZelmoraViewer";

    // "<program folder>/ZelmoraViewer.ini".
    static std::string FilePath(const std::string& programFolder);

    // A missing or unreadable file gives the defaults. Reading sets the
    // settings-loaded flag that saving needs.
    void Load(const std::string& path, CEnvironmentSettings& settings, const StoreHook& afterRead = {});
    // Writes the viewer's keys into a new file; writes nothing before the
    // settings were loaded, so a start-up that failed early keeps the file.
    BOOL Save(const std::string& path, const CEnvironmentSettings& settings, const StoreHook& beforeWrite = {}) const;

    BOOL IsLoaded() const { return m_loaded ? TRUE : FALSE; }

    // "LastViewPath": where the data-file selection starts; the data folder
    // when the file has none.
    std::string LastViewPath;

private:
    bool m_loaded = false;
};
