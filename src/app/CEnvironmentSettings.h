#pragma once
// The environment settings that the shared code reads, and those of the
// measurement program: its settings file beside the program, the operator
// password in the profile, and the window placement file of a monitor
// instance. The viewer reads its own file into the same record.

#include "app/SAMPLING_START_INFO.h"
#include "win/kernel/WinTypes.h"

#include <functional>
#include <span>
#include <string>

class CRegistryProfile;
class IniFile;

class CEnvironmentSettings {
public:
    // Lets a build read or write keys of its own in the open store.
    using StoreHook = std::function<void(IniFile&)>;

    static constexpr int kCustomColorCount = 16;
    static constexpr int kFunctionKeyCount = 12;

    // The command of a function key whose stored name is empty.
    struct FunctionKeyDefault {
        int index;
        const char* command;
    };

    // "<program folder>/<program name>.ini".
    static std::string EnvironmentFilePath(const std::string& programFolder, const std::string& programName);
    // The environment file's name with "2nd" appended to its base name.
    static std::string MonitorFilePath(const std::string& environmentFilePath);

    CEnvironmentSettings();

    // A missing or unreadable file gives the defaults. Reading sets the
    // settings-loaded flag that both writers need.
    void LoadSettings(const std::string& path, CRegistryProfile& profile, const StoreHook& afterRead = {});
    // Writes nothing before the settings were loaded or in a monitor instance.
    BOOL SaveSettings(const std::string& path, CRegistryProfile& profile, const StoreHook& beforeWrite = {});
    void LoadViewRect(const std::string& path, const StoreHook& afterRead = {});
    BOOL SaveViewRect(const std::string& path, const StoreHook& beforeWrite = {});

    // The number (1 for F1) of the first function key assigned the start of
    // a measurement, for the waiting display "(F%d:開始)"; 0 when none is.
    int GetStartFunctionKey() const;

    // The name of a new data file starting at the time (seconds since 1970).
    std::string MakeDataFileName(INT64 time) const;

    // The keys both programs keep with the same meaning: the colours,
    // folders, window placements, list styles and text conversion of
    // "Environment", the page size of "WindowSize" and the active title.
    void ReadSharedKeys(IniFile& ini);
    void WriteSharedKeys(IniFile& ini) const;
    // "Event%d" of "FuncKey" for F1 to F12; an empty name takes its key's default.
    void ReadFunctionKeys(IniFile& ini, std::span<const FunctionKeyDefault> defaults);
    void WriteFunctionKeys(IniFile& ini) const;

    BOOL IsLoaded() const { return m_loaded ? TRUE : FALSE; }
    void SetMonitorInstance(BOOL monitor) { m_monitorInstance = monitor != FALSE; }

    // Section "Environment".
    std::string DataPath;
    COLORREF CustomColors[kCustomColorCount];
    char BackupDrive = 0; // 0: no backup drive
    COLORREF BackColor = RGB(255, 255, 255);
    std::string SoundFileName;
    int AlarmBeepNone = 0;
    int AfterPageDouki = 0;
    int AdminTimeOut = 10;
    std::string FileNamePattern = "YYYYMMDDhhmmss";
    int MonitorModeStart = 0;
    int FileDeleteFlag = 0;
    int FileDeleteDays = 10;
    int BackPrintColor = 0;
    int ChannelType = 0;
    int AutoStart = 0;
    int DataListTimeType = 0;
    int DataListColumnType = 0;
    RECT ViewWindowRect {};
    int ViewWindowMax = 0;
    RECT MainWindowRect {};
    int MainWindowMax = 0;
    std::string CsvDefaultPath;
    int ToolBarStringEnable = 0;
    int SimulationInterval = 100;
    BOOL ErrorRetry = FALSE;
    int ErrorRetryNum = 0;
    int TextConvNo = 0;
    int TextConvTitle = 1;
    int TextConvTag = 0;
    int TextConvTime = 0;

    // Section "WindowSize".
    long PageWidth = 800;
    long PageHeight = 600;

    // Section "SamplingInfo".
    SAMPLING_START_INFO SamplingStart;
    std::string ActiveTitle;

    // Section "FuncKey": the command names of F1 to F12.
    std::string FunctionKeyEvents[kFunctionKeyCount];

    // The profile's "ZelmoraVer"; never logged.
    std::string OperatorPassword;

    // Monitor-instance file only.
    int SecondPageNo = 0;
    int WindowStyle = 0;

private:
    void ReadMeasurementKeys(IniFile& ini);
    void ReadSamplingInfo(IniFile& ini);
    void ReadEarlierSamplingInfo(IniFile& ini);
    void WriteMeasurementKeys(IniFile& ini) const;
    void WriteSamplingInfo(IniFile& ini) const;
    void ReadOperatorPassword(CRegistryProfile& profile);
    BOOL WriteOperatorPassword(CRegistryProfile& profile) const;

    bool m_loaded = false;
    bool m_monitorInstance = false;
};
