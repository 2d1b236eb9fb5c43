#pragma once
// The environment settings dialog: data folder, backup drive, page colour,
// channel numbers, automatic deletion, start on launch, simulation interval,
// tool-bar texts, page following, file-name pattern, monitor mode and alarm
// sound. The application's settings change only on a valid OK that the
// operator lock allows; while measuring the data folder stays as it is.

#include "win/dialogs/CDialog.h"

#include <string>

constexpr UINT IDD_ENV_SET_GET = 654;
constexpr int IDC_ENV_DATA_PATH = 3100;
constexpr int IDC_ENV_BROWSE_DATA = 2720;
constexpr int IDC_ENV_CHANNEL_TYPE = 3101;
constexpr int IDC_ENV_BACKUP_LABEL = 3102;
constexpr int IDC_ENV_BACKUP_DRIVE = 3103;
constexpr int IDC_ENV_BACK_COLOR = 3104;
constexpr int IDC_ENV_CHOOSE_COLOR = 3105;
constexpr int IDC_ENV_BACK_PRINT = 3106;
constexpr int IDC_ENV_FILE_PATTERN = 4072;
constexpr int IDC_ENV_FILE_DELETE = 3109;
constexpr int IDC_ENV_DELETE_DAYS = 3110;
constexpr int IDC_ENV_AUTO_START = 3112;
constexpr int IDC_ENV_SIMULATION_INTERVAL = 3119;
constexpr int IDC_ENV_TOOLBAR_TEXT = 3113;
constexpr int IDC_ENV_MONITOR_START = 4401;
constexpr int IDC_ENV_PAGE_FOLLOW = 3950;
constexpr int IDC_ENV_NO_SOUND = 3114;
constexpr int IDC_ENV_SOUND_FILE = 3115;
constexpr int IDC_ENV_BROWSE_SOUND = 3116;
constexpr int IDC_ENV_PLAY_SOUND = 3117;
constexpr int IDC_ENV_STOP_SOUND = 3118;

class CEnvSetGetDlg : public win::CDialog {
public:
    // The build option under which the backup drive is offered.
    static constexpr UINT kBackupDriveOption = 0x4;
    // The build option under which the channel-number form may be hidden.
    static constexpr UINT kSingleLoggerOption = 0x8;
    static constexpr int kMinSimulationInterval = 10;

    // lock: a measurement runs, so the data folder cannot change.
    explicit CEnvSetGetDlg(BOOL lock, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    COLORREF GetBackColor() const { return m_backColor; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillBackupDrives();
    BOOL IsChannelTypeHidden() const;
    void UpdateEnables();
    void OnBrowseDataFolder();
    void OnChooseColor();
    void OnBrowseSound();
    void OnPlaySound();
    // FALSE keeps the dialog open; the user was told.
    BOOL TakeBackupDrive(char& drive);
    BOOL TakeDataFolder(std::string& folder);
    BOOL CheckSoundFile();
    void Warn(const std::string& text);
    void StoreSettings(char drive, const std::string& folder);

    BOOL m_lock;
    COLORREF m_backColor;
    std::string m_dataPath;
    std::string m_filePattern;
    std::string m_soundFile;
    int m_channelType = 0;
    int m_backPrint = 0;
    int m_fileDelete = 0;
    int m_deleteDays = 0;
    int m_autoStart = 0;
    int m_simulationInterval = 0;
    int m_toolBarText = 0;
    int m_monitorStart = 0;
    int m_pageFollow = 0;
    int m_noSound = 0;
};
