#pragma once
// The application object shared by every build: it owns the program-wide
// state for the whole run and is the hub of the services the other parts
// call.

#include "app/CCommandLineSwitches.h"
#include "app/CDeviceTypeTable.h"
#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/CRegistryProfile.h"
#include "app/EventCommandInfo.h"
#include "win/CWinApp.h"

#include <string>
#include <vector>

class CSharedMemoryBlock;
class IniFile;

class CVexa95App : public win::CWinApp {
public:
    static constexpr char kCompanyKey[] = "Kavrent";
    static constexpr char kProfileName[] = "Zelmora Ver4 Measure";
    static constexpr char kProgramName[] = "ZmoMeasure";

    CVexa95App();
    ~CVexa95App() override;

    void ParseCommandLine(const std::vector<std::string>& arguments);

    // The environment file and the operator password; the lock takes the
    // password and the administrator time-out.
    virtual void LoadSettings();
    virtual void SaveSettings();
    virtual void LoadViewRect();
    virtual void SaveViewRect();

    virtual void BuildEventCommandTable();
    void RegisterDeviceType(int kind, const std::string& name, DeviceDriverFactory factory);
    BOOL IsDeviceTypeRegistered(int kind) const;
    CV4Logger* CreateDeviceDriver(int kind) const;

    std::string MakeDataFileName(INT64 time) const { return m_settings.MakeDataFileName(time); }
    static void InitSamplingStartDefaults(SAMPLING_START_INFO& info) { ::InitSamplingStartDefaults(info); }

    std::string EnvironmentFilePath() const;
    std::string MonitorFilePath() const;

    // The class the main frame registers under; start-up appends the instance
    // number and, for a monitor instance, "-2nd".
    const std::string& GetWindowClassName() const { return m_windowClassName; }

    CEnvironmentSettings& Settings() { return m_settings; }
    CRegistryProfile& Profile() { return m_profile; }
    COperatorLock& OperatorLock() { return m_operatorLock; }

    // The lock test of every guarded action; with queryOnly it never asks.
    virtual BOOL CheckAdminMode(BOOL queryOnly);
    // Command 32877: asks for the password, or ends administrator mode at once.
    void OnAdminMode();
    BOOL OnUpdateAdminMode() const;
    // Command 32850: the password setting dialog; a new password also goes to
    // the shared block for the server program.
    void OnPasswordSetting();
    void SetSharedMemoryBlock(CSharedMemoryBlock* block) { m_sharedBlock = block; }
    const CCommandLineSwitches& Switches() const { return m_switches; }
    const std::vector<EventCommandInfo>& EventCommandsA() const { return m_eventCommandsA; }
    const std::vector<EventCommandInfo>& EventCommandsB() const { return m_eventCommandsB; }

    BOOL IsMonitorInstance() const { return m_monitorInstance ? TRUE : FALSE; }
    // Set by start-up when a first instance with the same number runs and "-ME" was given.
    void SetMonitorInstance(BOOL monitor);

    BYTE m_engineMode = 0;
    BYTE m_trace = 0;

protected:
    // Extension points of the settings files; empty here.
    virtual void OnLoadSettings(IniFile& ini);
    virtual void OnSaveSettings(IniFile& ini);
    virtual void OnLoadViewRect(IniFile& ini);
    virtual void OnSaveViewRect(IniFile& ini);

private:
    std::string m_programFolder;
    std::string m_windowClassName = "ZelmoraMeasure";
    CEnvironmentSettings m_settings;
    CRegistryProfile m_profile;
    COperatorLock m_operatorLock;
    CDeviceTypeTable m_deviceTypes;
    CCommandLineSwitches m_switches { std::vector<std::string> {} };
    std::vector<EventCommandInfo> m_eventCommandsA;
    std::vector<EventCommandInfo> m_eventCommandsB;
    bool m_monitorInstance = false;
    CSharedMemoryBlock* m_sharedBlock = nullptr;
};

// The program's application object (null before it is made).
CVexa95App* GetApp();
