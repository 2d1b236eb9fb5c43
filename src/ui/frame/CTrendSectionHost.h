#pragma once
// What the trend's section statistics window needs of the program's
// application object: the current condition, the data store, the settings
// with the data folder and the profile. The application implements it;
// tests fake it.

class CConditionInfoAll;
class CDataMem;
class CEnvironmentSettings;
class CRegistryProfile;

class CTrendSectionHost {
public:
    virtual ~CTrendSectionHost() = default;

    // Null while no condition is loaded or no store is made.
    virtual CConditionInfoAll* GetCurrentCondition() = 0;
    virtual CDataMem* GetDataStore() = 0;
    virtual CEnvironmentSettings& Settings() = 0;
    virtual CRegistryProfile& Profile() = 0;
};

// The running program's host; null when the application object is none.
CTrendSectionHost* GetTrendSectionHost();
