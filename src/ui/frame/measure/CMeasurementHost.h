#pragma once
// What the measurement build's main frame needs of the application object
// beyond the shared frame's host: how its engine runs, where the engine's
// users find it, and the model, files and services a measurement works on.
// The application implements it; tests fake it.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CAlarmInfo;
class CAllLogger;
class CCalc;
class CConditionInfoAll;
class CDataMem;
class CEnvironmentSettings;
class CGetBuffer;
class CMeasurementRun;
class COperatorLock;
class CSamplingThread;
class CSharedMemoryBlock;
class CV4Logger;
class CZmDataFile;

namespace win {
class CWnd;
}

class CMeasurementHost {
public:
    virtual ~CMeasurementHost() = default;

    // The engine simulates its instruments.
    virtual BOOL IsEngineSimulated() const = 0;
    virtual BOOL IsMonitorInstance() const = 0;
    // The frame's engine, for the output requests of the alarm table; null
    // once the frame has let it go.
    virtual void SetAcquisitionEngine(CSamplingThread* engine) = 0;
    virtual CSamplingThread* GetAcquisitionEngine() const = 0;

    virtual BOOL IsMeasuring() const = 0;
    virtual void SetMeasuring(BOOL measuring) = 0;

    // The model objects of the run; null before start-up made them.
    virtual CConditionInfoAll* GetCurrentCondition() = 0;
    virtual CAllLogger* GetDeviceList() = 0;
    virtual CZmDataFile* GetDataFile() = 0;
    virtual CDataMem* GetDataStore() = 0;
    virtual CDataMem* GetLastValueStore() = 0;
    virtual CAlarmInfo* GetAlarmTable() = 0;
    virtual CGetBuffer& DisplayScan() = 0;
    virtual CSharedMemoryBlock& SharedMemory() = 0;
    virtual CEnvironmentSettings& Settings() = 0;
    // The values of a measurement the application keeps for the others.
    virtual CMeasurementRun& MeasurementRun() = 0;

    virtual const std::string& GetProgramFolder() const = 0;
    virtual int GetInstanceNumber() const = 0;
    // "-SW": the first instance starts its monitor instance while measuring.
    virtual BOOL IsSecondMonitorSwitch() const = 0;
    // "-MS" in MiB, 0 when not given.
    virtual int GetRecordStoreSize() const = 0;
    virtual std::string GetMeasureProgramName() const = 0;
    virtual std::string GetServerProgramName() const = 0;
    virtual BOOL IsServerRunning() const = 0;

    virtual std::unique_ptr<CCalc> CreateCalc() = 0;
    virtual CV4Logger* CreateLogger(int kind) = 0;
    virtual std::string MakeDataFileName(INT64 time) const = 0;
    virtual std::string MakeDateFolderName(int splitType, INT64 time) const = 0;
    // The date sub-folder mode of the data files; 0 none.
    virtual int GetDateFolderMode() const = 0;
    virtual void ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines) = 0;
    virtual void SetPresetMessages(const std::vector<std::string>& texts) = 0;
    // The previous-value file: whether one is chosen, and its loading.
    virtual BOOL HasLastValueFile() const = 0;
    virtual BOOL LoadLastValueFile() = 0;
    virtual std::string GetDataFilePath() const = 0;
    virtual void SetDataFilePath(const std::string& path) = 0;
    virtual void SetAlarmFileNumber(int number) = 0;
    virtual void ClearAlarmLatch() = 0;
    virtual int PlayAlarmSound() = 0;
    virtual BOOL CheckAdminMode(BOOL queryOnly) = 0;
    // The condition selection dialog, modal over the main window.
    virtual void RunConditionSelection() = 0;
    // The alarm value change of the running condition; TRUE when it ended with OK.
    virtual BOOL RunAlarmChangeList() = 0;
    // The alarm and message histories of the running condition, modal.
    virtual void RunAlarmHistory() = 0;
    virtual void RunMessageHistory() = 0;
    // The preset-message dialog over the texts; TRUE with the edited texts.
    virtual BOOL RunPresetMessageDialog(std::vector<std::string>& texts) = 0;
    // The free message: on OK it becomes preset text 0 and a history entry.
    virtual BOOL EnterFreeMessage() = 0;
    virtual BOOL SaveCurrentLayout(const char* name) = 0;
    // The end of a playback of a recorded file: the data folder and the
    // engine's simulation setting of start-up come back.
    virtual void EndSimulation() = 0;
    // Set by the drawing of a printout; the views are not updated meanwhile.
    virtual BOOL IsDrawingSuspended() const = 0;
    virtual BOOL IsLayoutChangeMode() const = 0;
    // The operator password and administrator mode.
    virtual COperatorLock& OperatorLock() = 0;
    virtual void SaveSettings() = 0;
    // The environment settings dialog; TRUE when its OK stored new values.
    // lock: a measurement runs, so the data folder stays.
    virtual BOOL RunEnvironmentDialog(BOOL lock, win::CWnd* parent) = 0;
    // Raised while the start-up layout's objects are attached.
    virtual void SetLoadingBootLayout(BOOL loading) = 0;

    // The message bar: text index (0 the free message, 1 to 5 the presets)
    // becomes the given text; a history entry with text index; the message
    // another program left in its exchange file into the history.
    virtual void SetPresetMessage(int index, const std::string& text) = 0;
    virtual BOOL AddPresetMessage(int index) = 0;
    virtual BOOL TakeRemoteMessage() = 0;
    // The viewer's file name in the program folder.
    virtual std::string GetViewerProgramName() const = 0;
    // The expression editor over the condition; TRUE on OK with the edited lines in text.
    virtual BOOL EditConstants(CConditionInfoAll* condition, std::string* text) = 0;
    // The data-file selection dialog; TRUE with the chosen file.
    virtual BOOL RunFileSelection(std::string& path) = 0;
    virtual void SetLastValueFileName(const std::string& path) = 0;
};

// The running program's host; null when the application object is none.
CMeasurementHost* GetMeasurementHost();
