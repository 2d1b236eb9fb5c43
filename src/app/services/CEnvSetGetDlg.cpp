/*
 * Edits the application's environment settings in one dialog. OnInitDialog copies them into
 * members, the data exchange moves most of these to and from the controls, and only OnOK writes
 * them back, once the checks have passed. The background colour and the backup drive take their
 * own way: the colour lives in m_backColor and is painted by WindowProc, the drive is read from
 * its combo box. The alarm sound can be tried out here and plays in a loop, so both ways of
 * closing stop it.
 */
#include "app/services/CEnvSetGetDlg.h"

#include "acquisition/engine/CDeviceTypeTable.h"
#include "app/CEnvironmentSettings.h"
#include "app/services/CVexa95App.h"
#include "app/shared/CDataFolderCheck.h"
#include "core/CZmColorDialog.h"
#include "core/FileDialog.h"
#include "core/MessageBoxes.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CFileDialog.h"
#include "win/io/DriveFolder.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/system/Sound.h"
#include "win/text/Cp932.h"

namespace {

using win::Cell;
using win::ControlKind;

constexpr UINT kEnvSetGetDlgOpenTitle = 61440;
constexpr char kNoSelection[] = "なし";
constexpr char kEnvSetGetDlgWarning[] = "警告";
// The device kinds whose channels have the unit/channel number form.
constexpr int kDarwinKind = 6;
constexpr int kMx100Kind = 9;
constexpr int kMw100Kind = 10;

win::DialogTemplate EnvironmentTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_ENV_SET_GET;
    dialog.caption = "環境設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, ControlKind::Static, "データ格納パス", Cell(0, 0) },
        { IDC_ENV_DATA_PATH, ControlKind::Edit, "", Cell(0, 1, 1, 2), ES_AUTOHSCROLL },
        { IDC_ENV_BROWSE_DATA, ControlKind::PushButton, "参照", Cell(0, 3) },
        { IDC_ENV_CHANNEL_TYPE, ControlKind::CheckBox, "チャネル番号を ﾕﾆｯﾄ/ﾁｬﾈﾙ形式にする", Cell(1, 0, 1, 3) },
        { IDC_ENV_BACKUP_LABEL, ControlKind::Static, "バックアップドライブ", Cell(2, 0) },
        { IDC_ENV_BACKUP_DRIVE, ControlKind::ComboBox, "", Cell(2, 1), CBS_DROPDOWNLIST },
        { 0, ControlKind::Static, "バックグランドカラー", Cell(3, 0) },
        { IDC_ENV_BACK_COLOR, ControlKind::OwnerDrawButton, "", Cell(3, 1) },
        { IDC_ENV_CHOOSE_COLOR, ControlKind::PushButton, "更新", Cell(3, 2) },
        { IDC_ENV_BACK_PRINT, ControlKind::CheckBox, "印刷時に背景色で塗りつぶす", Cell(4, 0, 1, 3) },
        { 0, ControlKind::Static, "ファイル名作成パターン", Cell(5, 0) },
        { IDC_ENV_FILE_PATTERN, ControlKind::Edit, "", Cell(5, 1, 1, 2), ES_AUTOHSCROLL },
        { IDC_ENV_FILE_DELETE, ControlKind::CheckBox, "自動ファイル削除", Cell(6, 0) },
        { IDC_ENV_DELETE_DAYS, ControlKind::Edit, "", Cell(6, 1), ES_NUMBER },
        { 0, ControlKind::Static, "日間より古いファイルを削除", Cell(6, 2) },
        { IDC_ENV_AUTO_START, ControlKind::CheckBox, "起動時に自動で計測開始", Cell(7, 0, 1, 3) },
        { 0, ControlKind::Static, "シミュレーションインターバル", Cell(8, 0) },
        { IDC_ENV_SIMULATION_INTERVAL, ControlKind::Edit, "", Cell(8, 1), ES_NUMBER },
        { 0, ControlKind::Static, "ms", Cell(8, 2) },
        { IDC_ENV_TOOLBAR_TEXT, ControlKind::CheckBox, "ツールバーに文字を表示　（次回起動時に有効）",
            Cell(9, 0, 1, 3) },
        { IDC_ENV_MONITOR_START, ControlKind::CheckBox, "測定開始時に常にモニターモードにする", Cell(10, 0, 1, 3) },
        { IDC_ENV_PAGE_FOLLOW, ControlKind::CheckBox, "編集プログラムと表示ページを同期させる", Cell(11, 0, 1, 3) },
        { 0, ControlKind::Static, "アラーム音", Cell(12, 0) },
        { IDC_ENV_NO_SOUND, ControlKind::CheckBox, "なし", Cell(12, 1) },
        { IDC_ENV_SOUND_FILE, ControlKind::Edit, "", Cell(13, 0, 1, 3), ES_AUTOHSCROLL },
        { IDC_ENV_BROWSE_SOUND, ControlKind::PushButton, "参照", Cell(13, 3) },
        { IDC_ENV_PLAY_SOUND, ControlKind::PushButton, "再生", Cell(14, 2) },
        { IDC_ENV_STOP_SOUND, ControlKind::PushButton, "停止", Cell(14, 3) },
        { IDOK, ControlKind::PushButton, "OK", Cell(15, 2), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(15, 3) },
    };
    return dialog;
}

// The measurement application must exist before this is called, and so before the dialog is
// constructed, as its constructor reads the background colour through here.
CEnvironmentSettings& Settings()
{
    return GetMeasurementApp()->Settings();
}

void StopSound()
{
    // A null sound name stops the sound that is playing.
    win::PlaySound(nullptr, nullptr, 0);
}

} // namespace

// With lock set, the data folder can be seen but not changed: its controls are disabled, and OnOK
// keeps the stored path.
CEnvSetGetDlg::CEnvSetGetDlg(BOOL lock, win::CWnd* parent)
    : CDialog(EnvironmentTemplate(), parent)
    , m_lock(lock)
    , m_backColor(Settings().BackColor)
{
}

BOOL CEnvSetGetDlg::OnInitDialog()
{
    const CEnvironmentSettings& settings = Settings();
    // The members are loaded before the base class call, since that call runs the data exchange
    // that shows them; values set later would not reach the controls.
    m_dataPath = settings.DataPath;
    m_filePattern = settings.FileNamePattern;
    m_soundFile = settings.SoundFileName;
    m_channelType = settings.ChannelType;
    m_backPrint = settings.BackPrintColor;
    m_fileDelete = settings.FileDeleteFlag;
    m_deleteDays = settings.FileDeleteDays;
    m_autoStart = settings.AutoStart;
    m_simulationInterval = settings.SimulationInterval;
    m_toolBarText = settings.ToolBarStringEnable;
    m_monitorStart = settings.MonitorModeStart;
    m_pageFollow = settings.AfterPageDouki;
    m_noSound = settings.AlarmBeepNone;
    CDialog::OnInitDialog();
    FillBackupDrives();
    GetDlgItem(IDC_ENV_DATA_PATH)->EnableWindow(!m_lock);
    GetDlgItem(IDC_ENV_BROWSE_DATA)->EnableWindow(!m_lock);
    if (IsChannelTypeHidden())
        GetDlgItem(IDC_ENV_CHANNEL_TYPE)->ShowWindow(SW_HIDE);
    // Has to come after the base class call, because it reads the check boxes that the data
    // exchange has just set.
    UpdateEnables();
    return TRUE;
}

// Runs in both directions: from the members to the controls at the start, and back in OnOK.
// Between the two, the members do not follow what the user types, so the button handlers read the
// controls themselves.
void CEnvSetGetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_ENV_DATA_PATH, m_dataPath);
    win::DDX_Text(pDX, IDC_ENV_FILE_PATTERN, m_filePattern);
    win::DDX_Text(pDX, IDC_ENV_SOUND_FILE, m_soundFile);
    win::DDX_Check(pDX, IDC_ENV_CHANNEL_TYPE, m_channelType);
    win::DDX_Check(pDX, IDC_ENV_BACK_PRINT, m_backPrint);
    win::DDX_Check(pDX, IDC_ENV_FILE_DELETE, m_fileDelete);
    win::DDX_Text(pDX, IDC_ENV_DELETE_DAYS, m_deleteDays);
    win::DDX_Check(pDX, IDC_ENV_AUTO_START, m_autoStart);
    win::DDX_Text(pDX, IDC_ENV_SIMULATION_INTERVAL, m_simulationInterval);
    win::DDX_Check(pDX, IDC_ENV_TOOLBAR_TEXT, m_toolBarText);
    win::DDX_Check(pDX, IDC_ENV_MONITOR_START, m_monitorStart);
    win::DDX_Check(pDX, IDC_ENV_PAGE_FOLLOW, m_pageFollow);
    win::DDX_Check(pDX, IDC_ENV_NO_SOUND, m_noSound);
}

// Drive letters name folders here (ZMO_DRIVE_<X>); a letter without one is no drive.
void CEnvSetGetDlg::FillBackupDrives()
{
    // Without the option the label and the box are hidden and the box stays empty; TakeBackupDrive
    // tests the same bit and does not look at the box then.
    const BOOL offered = (GetMeasurementApp()->GetOptionBits() & kBackupDriveOption) != 0 ? TRUE : FALSE;
    GetDlgItem(IDC_ENV_BACKUP_LABEL)->ShowWindow(offered ? SW_SHOW : SW_HIDE);
    auto* drives = static_cast<win::CComboBox*>(GetDlgItem(IDC_ENV_BACKUP_DRIVE));
    drives->ShowWindow(offered ? SW_SHOW : SW_HIDE);
    if (!offered)
        return;
    // Must stay the first entry, because TakeBackupDrive reads index 0 as no drive.
    drives->AddString(kNoSelection);
    // A stored drive that is no longer offered falls back to "no drive". With folders for C and E
    // the entries are none, C: and E:, so a stored E selects 2 and a stored D selects 0.
    int selected = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (win::GetDriveFolder(letter).empty())
            continue;
        const int index = drives->AddString(FormatText("%c:", letter));
        if (letter == Settings().BackupDrive)
            selected = index;
    }
    drives->SetCurSel(selected);
}

// The check box is hidden only when the single-logger option is set and the first device is of
// none of the three kinds with unit/channel numbers. Without that option it is shown for every
// kind.
BOOL CEnvSetGetDlg::IsChannelTypeHidden() const
{
    if ((GetMeasurementApp()->GetOptionBits() & kSingleLoggerOption) == 0)
        return FALSE;
    const int kind = DeviceTypeTable().KindAt(0);
    return kind != kDarwinKind && kind != kMx100Kind && kind != kMw100Kind ? TRUE : FALSE;
}

// Asks the check boxes and not m_fileDelete and m_noSound, which keep their old values until OnOK.
// It runs at the start and after each click on one of the two boxes.
void CEnvSetGetDlg::UpdateEnables()
{
    GetDlgItem(IDC_ENV_DELETE_DAYS)->EnableWindow(IsDlgButtonChecked(IDC_ENV_FILE_DELETE) == BST_CHECKED);
    const BOOL sound = IsDlgButtonChecked(IDC_ENV_NO_SOUND) != BST_CHECKED ? TRUE : FALSE;
    for (int id : { IDC_ENV_SOUND_FILE, IDC_ENV_BROWSE_SOUND, IDC_ENV_PLAY_SOUND, IDC_ENV_STOP_SOUND })
        GetDlgItem(id)->EnableWindow(sound);
}

BOOL CEnvSetGetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_ENV_FILE_DELETE:
    case IDC_ENV_NO_SOUND:
        UpdateEnables();
        return TRUE;
    case IDC_ENV_BROWSE_DATA:
        OnBrowseDataFolder();
        return TRUE;
    case IDC_ENV_CHOOSE_COLOR:
        OnChooseColor();
        return TRUE;
    case IDC_ENV_BROWSE_SOUND:
        OnBrowseSound();
        return TRUE;
    case IDC_ENV_PLAY_SOUND:
        OnPlaySound();
        return TRUE;
    case IDC_ENV_STOP_SOUND:
        StopSound();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CEnvSetGetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The colour sample is an owner-drawn button, so the dialog has to paint it; TRUE reports the
    // message as handled.
    if (message == WM_DRAWITEM && wParam == IDC_ENV_BACK_COLOR) {
        auto* item = reinterpret_cast<win::DRAWITEMSTRUCT*>(lParam);
        item->pDC->FillSolidRect(&item->rcItem, m_backColor);
        return TRUE;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CEnvSetGetDlg::OnBrowseDataFolder()
{
    CDataFolderCheck::BrowseInto(*this, IDC_ENV_DATA_PATH);
}

void CEnvSetGetDlg::OnChooseColor()
{
    CZmColorDialog dialog(m_backColor, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_backColor = dialog.GetColor();
    // Makes the button send WM_DRAWITEM again, so that the new colour shows at once. The settings
    // get it only in OnOK.
    GetDlgItem(IDC_ENV_BACK_COLOR)->Invalidate();
}

void CEnvSetGetDlg::OnBrowseSound()
{
    // Pairs of description and pattern, each ended by a null character; the literal's own final
    // null closes the list. It has to stay a character array, as a conversion to a string would
    // stop at the first null.
    static const char kFilter[] = "Wave Files(*.wav)\0*.wav\0";
    std::string path;
    GetDlgItem(IDC_ENV_SOUND_FILE)->GetWindowText(path);
    // The chosen path goes only into the edit box; m_soundFile takes it over in OnOK.
    if (ShowFileDialog(path, kFilter, 1, kEnvSetGetDlgOpenTitle, OFN_HIDEREADONLY, TRUE))
        GetDlgItem(IDC_ENV_SOUND_FILE)->SetWindowText(path);
}

void CEnvSetGetDlg::OnPlaySound()
{
    std::string path;
    // Taken from the edit box, so a file can be heard before it is stored.
    GetDlgItem(IDC_ENV_SOUND_FILE)->GetWindowText(path);
    if (path.empty())
        return;
    if (!win::FileExists(path)) {
        Warn(FormatText("%s 警報音ファイルが存在しません。", path.c_str()));
        return;
    }
    // Returns at once and repeats the file until StopSound() is called, by the stop button or on
    // closing the dialog.
    win::PlaySound(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP);
}

void CEnvSetGetDlg::Warn(const std::string& text)
{
    ShowMessageBox(this, text, kEnvSetGetDlgWarning, MB_OK | MB_ICONWARNING);
}

void CEnvSetGetDlg::OnCancel()
{
    StopSound();
    CDialog::OnCancel();
}

void CEnvSetGetDlg::OnOK()
{
    StopSound();
    // Without administrator mode, or when an entry cannot be read, the dialog stays open and no
    // setting has changed.
    if (!GetMeasurementApp()->CheckAdminMode(FALSE) || !UpdateData(TRUE))
        return;
    // A locked dialog puts the stored path back over whatever the exchange has read from the
    // disabled box.
    if (m_lock)
        m_dataPath = Settings().DataPath;
    char drive = 0;
    std::string folder;
    // All checks run before anything is stored, so a refused entry leaves the settings whole and
    // the dialog open. They stop at the first failure, which keeps it to one complaint at a time.
    if (!TakeBackupDrive(drive) || !TakeDataFolder(folder) || !CheckSoundFile())
        return;
    StoreSettings(drive, folder);
    EndDialog(IDOK);
}

// Gives the drive letter, or 0 for none. FALSE means that the box had no selection and the user
// has been warned.
BOOL CEnvSetGetDlg::TakeBackupDrive(char& drive)
{
    if ((GetMeasurementApp()->GetOptionBits() & kBackupDriveOption) == 0) {
        // The box was never filled without the option, so the stored letter is passed through and
        // StoreSettings writes it back unchanged.
        drive = Settings().BackupDrive;
        return TRUE;
    }
    auto* drives = static_cast<win::CComboBox*>(GetDlgItem(IDC_ENV_BACKUP_DRIVE));
    const int selected = drives->GetCurSel();
    if (selected < 0) {
        Warn("バックアップドライブの指定に失敗しました。");
        return FALSE;
    }
    // The entries look like "E:", so the first character is the letter, here 'E'.
    drive = selected == 0 ? 0 : drives->GetLBText(selected)[0];
    return TRUE;
}

BOOL CEnvSetGetDlg::TakeDataFolder(std::string& folder)
{
    return CDataFolderCheck::TakeDataFolder(this, m_dataPath, folder);
}

// A missing file is refused only while the alarm sound is on; an empty name is accepted.
BOOL CEnvSetGetDlg::CheckSoundFile()
{
    if (m_noSound || m_soundFile.empty() || win::FileExists(m_soundFile))
        return TRUE;
    Warn(FormatText("%s 警報音ファイルが存在しません。", m_soundFile.c_str()));
    return FALSE;
}

// Called only from OnOK, after its checks. The data path comes from the folder that TakeDataFolder
// handed out, not from m_dataPath, which holds the text as entered.
void CEnvSetGetDlg::StoreSettings(char drive, const std::string& folder)
{
    CEnvironmentSettings& settings = Settings();
    settings.DataPath = folder;
    settings.BackColor = m_backColor;
    settings.BackPrintColor = m_backPrint;
    settings.ChannelType = m_channelType;
    settings.BackupDrive = drive;
    settings.FileDeleteFlag = m_fileDelete;
    settings.FileDeleteDays = m_deleteDays;
    settings.AutoStart = m_autoStart;
    settings.AlarmBeepNone = m_noSound;
    settings.SoundFileName = m_soundFile;
    settings.ToolBarStringEnable = m_toolBarText;
    settings.AfterPageDouki = m_pageFollow;
    settings.FileNamePattern = m_filePattern;
    settings.MonitorModeStart = m_monitorStart;
    // An interval below the minimum, 0 included, is raised to it without a message; larger ones
    // are kept.
    settings.SimulationInterval
        = m_simulationInterval < kMinSimulationInterval ? kMinSimulationInterval : m_simulationInterval;
}
