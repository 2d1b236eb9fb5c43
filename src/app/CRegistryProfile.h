#pragma once
// The application's settings profile (company key and application name): an
// ini file "<company>/<application name>.ini" in the user's configuration
// folder. Every read sees the file as it is now and every write goes to the
// file at once, so two processes of the user share one profile.

#include "win/kernel/WinTypes.h"

#include <string>

class CRegistryProfile {
public:
    CRegistryProfile(const std::string& companyKey, const std::string& applicationName);

    static std::string ProfilePath(const std::string& companyKey, const std::string& applicationName);
    const std::string& GetPath() const { return m_path; }

    // An absent or empty entry gives the default.
    std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& def = "");
    int GetProfileInt(const std::string& section, const std::string& entry, int def);
    // FALSE when the profile could not be written (logged).
    BOOL WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);
    BOOL WriteProfileInt(const std::string& section, const std::string& entry, int value);

private:
    std::string m_path;
};
