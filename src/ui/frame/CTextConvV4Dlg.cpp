#include "ui/frame/CTextConvV4Dlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "core/MessageBoxes.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "ui/controls/CSelectFolderDialog.h"
#include "ui/controls/ResizerMessages.h"
#include "ui/frame/CTextConvHost.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr UINT kBrowseFlags = 0x41;
constexpr std::size_t kFolderTextLimit = 260;
constexpr int kChosenFolderSize = 259;
constexpr int kFullPathKind = 1;

win::DialogTemplate TextConvTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_TEXT_CONV;
    dialog.caption = "テキスト変換";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 330;
    dialog.cy = 208;
    dialog.resizable = true;
    dialog.items = {
        { IDC_TEXT_CONV_CHANNELS, ControlKind::ListBox, "", Units(7, 7, 150, 194),
            LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL },
        { IDC_TEXT_CONV_START_LABEL, ControlKind::Static, "開始日時", Units(165, 7, 60, 10) },
        { IDC_TEXT_CONV_START, ControlKind::DateTime, "", Units(165, 18, 110, 12), DTS_UPDOWN },
        { IDC_TEXT_CONV_END_LABEL, ControlKind::Static, "終了日時", Units(165, 34, 60, 10) },
        { IDC_TEXT_CONV_END, ControlKind::DateTime, "", Units(165, 45, 110, 12), DTS_UPDOWN },
        { IDC_TEXT_CONV_THIN, ControlKind::CheckBox, "間引き", Units(165, 63, 40, 10) },
        { IDC_TEXT_CONV_THIN_SECONDS, ControlKind::Edit, "", Units(208, 62, 40, 12), ES_NUMBER | ES_AUTOHSCROLL },
        { IDC_TEXT_CONV_THIN_UNIT, ControlKind::Static, "秒", Units(252, 63, 14, 10) },
        { IDC_TEXT_CONV_FOLDER_LABEL, ControlKind::Static, "格納パス", Units(165, 80, 60, 10) },
        { IDC_TEXT_CONV_FOLDER, ControlKind::Edit, "", Units(165, 91, 130, 12), ES_AUTOHSCROLL },
        { IDC_TEXT_CONV_BROWSE, ControlKind::PushButton, "...", Units(298, 91, 20, 12) },
        { IDC_TEXT_CONV_NAME_LABEL, ControlKind::Static, "ファイル名", Units(165, 107, 60, 10) },
        { IDC_TEXT_CONV_NAME, ControlKind::Edit, "", Units(165, 118, 153, 12), ES_AUTOHSCROLL },
        { IDC_TEXT_CONV_TITLE_GROUP, ControlKind::GroupBox, "タイトル行", Units(165, 134, 153, 34) },
        { IDC_TEXT_CONV_NUMBER_ROW, ControlKind::CheckBox, "ﾁｬﾈﾙ番号", Units(171, 145, 70, 10) },
        { IDC_TEXT_CONV_TITLE_ROW, ControlKind::CheckBox, "ﾁｬﾈﾙ名称", Units(245, 145, 70, 10) },
        { IDC_TEXT_CONV_TAG_ROW, ControlKind::CheckBox, "ﾀｸﾞ名称", Units(171, 156, 70, 10) },
        { IDC_TEXT_CONV_ELAPSED, ControlKind::CheckBox, "時間項目を経過時間にする", Units(165, 172, 153, 10) },
        { IDOK, ControlKind::PushButton, "変換", Units(213, 187, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(268, 187, 50, 14) },
    };
    return dialog;
}

// The same local minute at the given second.
INT64 AtSecond(INT64 seconds, int second)
{
    const std::tm local = LocalTimeOf(seconds);
    return MakeTime64(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second);
}

std::string FormatLocalTime(INT64 seconds, const char* format)
{
    const std::tm local = LocalTimeOf(seconds);
    char text[64] = {};
    std::strftime(text, sizeof(text), format, &local);
    return text;
}

// Whole characters only: a trail byte is never taken for one of the refused characters.
bool HasRefusedCharacter(const std::string& text, const char* refused)
{
    for (std::size_t pos = 0; pos < text.size(); pos += win::CharLength(text, pos)) {
        if (text[pos] != '\0' && win::CharLength(text, pos) == 1 && std::strchr(refused, text[pos]) != nullptr)
            return true;
    }
    return false;
}

std::string ListedCharacters(const char* characters)
{
    std::string listed;
    for (const char* c = characters; *c != '\0'; ++c) {
        listed += *c;
        listed += ' ';
    }
    return listed;
}

// "\" of a typed Windows form becomes "/" first, whole-character.
std::string WithoutTrailingSeparators(const std::string& typed)
{
    std::string folder = win::ToSlashes(typed);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string FolderOf(const std::string& path)
{
    const std::string slashed = win::ToSlashes(path);
    const std::size_t slash = slashed.find_last_of('/');
    return slash == std::string::npos ? std::string() : slashed.substr(0, slash);
}

std::string TitleOf(const std::string& path)
{
    const std::string slashed = win::ToSlashes(path);
    const std::size_t slash = slashed.find_last_of('/');
    std::string name = slash == std::string::npos ? slashed : slashed.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

constexpr char kFolderRefused[] = "*?\"'<>|";
constexpr char kNameRefused[] = "\\/:*?\"<>|";

} // namespace

CTextConvV4Dlg::CTextConvV4Dlg(
    CConditionInfoAll* condition, INT64 firstTime, INT64 lastTime, const std::string& sourcePath, win::CWnd* parent)
    : CDialog(TextConvTemplate(), parent)
    , m_condition(condition)
    , m_firstTime(firstTime)
    , m_lastTime(lastTime)
    , m_sourcePath(sourcePath)
{
}

void CTextConvV4Dlg::SetFolder(const std::string& folder)
{
    m_folder = folder;
}

void CTextConvV4Dlg::SetFileName(const std::string& name)
{
    m_fileName = name;
}

void CTextConvV4Dlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_TEXT_CONV_CHANNELS, m_channelList);
    win::DDX_Control(pDX, IDC_TEXT_CONV_START, m_startPicker);
    win::DDX_Control(pDX, IDC_TEXT_CONV_END, m_endPicker);
    win::DDX_Check(pDX, IDC_TEXT_CONV_NUMBER_ROW, m_numberRow);
    win::DDX_Check(pDX, IDC_TEXT_CONV_TITLE_ROW, m_nameRow);
    win::DDX_Check(pDX, IDC_TEXT_CONV_TAG_ROW, m_tagRow);
}

BOOL CTextConvV4Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetupResizer();
    FillChannels();
    ShowPeriod();
    CheckDlgButton(IDC_TEXT_CONV_THIN, BST_UNCHECKED);
    SetDlgItemText(IDC_TEXT_CONV_THIN_SECONDS, "");
    UpdateThinningControls();
    ShowDefaultNames();
    ShowRememberedSwitches();
    LoadPlacement();
    return TRUE;
}

void CTextConvV4Dlg::SetupResizer()
{
    m_resize.Attach(this);
    m_resize.AddControl(IDC_TEXT_CONV_CHANNELS, 0, 0, 1, 1, false);
    for (const win::DialogItem& item : GetTemplate().items) {
        if (item.id != IDC_TEXT_CONV_CHANNELS)
            m_resize.AddControl(item.id, 1, 0, 0, 0, false);
    }
}

void CTextConvV4Dlg::FillChannels()
{
    if (CTextConvHost* host = GetTextConvHost())
        host->FillChannelListBox(m_condition, &m_channelList, false);
    for (int item = 0; item < m_channelList.GetCount(); ++item)
        m_channelList.SetSel(item, TRUE);
}

void CTextConvV4Dlg::ShowPeriod()
{
    for (win::CDateTimeCtrl* picker : { &m_startPicker, &m_endPicker })
        picker->SetFormat("yyyy/MM/dd HH:mm");
    m_startPicker.SetTime(LocalSystemTimeOf(m_firstTime));
    m_endPicker.SetTime(LocalSystemTimeOf(m_lastTime));
}

void CTextConvV4Dlg::UpdateThinningControls()
{
    const BOOL on = IsDlgButtonChecked(IDC_TEXT_CONV_THIN) == BST_CHECKED ? TRUE : FALSE;
    for (int id : { IDC_TEXT_CONV_THIN_SECONDS, IDC_TEXT_CONV_THIN_UNIT }) {
        if (win::CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    }
}

void CTextConvV4Dlg::ShowDefaultNames()
{
    std::string folder;
    std::string name;
    if (m_sourcePath.empty()) {
        CTextConvHost* host = GetTextConvHost();
        folder = WithoutTrailingSeparators(host != nullptr ? host->Settings().DataPath : std::string()) + "/CSV";
        name = FormatLocalTime(m_firstTime, "%Y%m%d%H%M") + ".CSV";
    } else {
        folder = WithoutTrailingSeparators(FolderOf(m_sourcePath)) + "/CSV";
        name = TitleOf(m_sourcePath) + ".CSV";
    }
    SetDlgItemText(IDC_TEXT_CONV_FOLDER, m_folder.empty() ? folder : m_folder);
    SetDlgItemText(IDC_TEXT_CONV_NAME, m_fileName.empty() ? name : m_fileName);
}

void CTextConvV4Dlg::ShowRememberedSwitches()
{
    if (CTextConvHost* host = GetTextConvHost()) {
        const CEnvironmentSettings& settings = host->Settings();
        m_numberRow = settings.TextConvNo != 0 ? 1 : 0;
        m_nameRow = settings.TextConvTitle != 0 ? 1 : 0;
        m_tagRow = settings.TextConvTag != 0 ? 1 : 0;
        m_elapsedTime = settings.TextConvTime != 0 ? 1 : 0;
    }
    UpdateData(FALSE);
    CheckDlgButton(IDC_TEXT_CONV_ELAPSED, m_elapsedTime ? BST_CHECKED : BST_UNCHECKED);
}

// The placement's rectangle, so that a rectangle read back places the window
// where it was saved.
void CTextConvV4Dlg::LoadPlacement()
{
    CTextConvHost* host = GetTextConvHost();
    if (host == nullptr)
        return;
    CRegistryProfile& profile = host->Profile();
    WINDOWPLACEMENT placement;
    GetWindowPlacement(&placement);
    RECT& rect = placement.rcNormalPosition;
    rect.top = profile.GetProfileInt(kPlacementSection, "Window.Top", rect.top);
    rect.bottom = profile.GetProfileInt(kPlacementSection, "Window.Bottom", rect.bottom);
    rect.left = profile.GetProfileInt(kPlacementSection, "Window.Left", rect.left);
    rect.right = profile.GetProfileInt(kPlacementSection, "Window.Right", rect.right);
    SetWindowPlacement(&placement);
}

void CTextConvV4Dlg::SavePlacement()
{
    CTextConvHost* host = GetTextConvHost();
    if (host == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRegistryProfile& profile = host->Profile();
    WINDOWPLACEMENT placement;
    GetWindowPlacement(&placement);
    const RECT& rect = placement.rcNormalPosition;
    profile.WriteProfileInt(kPlacementSection, "Window.Top", rect.top);
    profile.WriteProfileInt(kPlacementSection, "Window.Bottom", rect.bottom);
    profile.WriteProfileInt(kPlacementSection, "Window.Left", rect.left);
    profile.WriteProfileInt(kPlacementSection, "Window.Right", rect.right);
}

void CTextConvV4Dlg::OnBrowse()
{
    const std::string start = win::TruncateBytes(GetDlgItemText(IDC_TEXT_CONV_FOLDER), kFolderTextLimit);
    CSelectFolderDialog chooser(GetSafeHwnd(), kBrowseFlags, nullptr, 0);
    if (chooser.BrowseFrom(start.c_str()) != 1)
        return;
    char chosen[kChosenFolderSize + 1] = {};
    chooser.GetSelection(chosen, kChosenFolderSize, kFullPathKind);
    SetDlgItemText(IDC_TEXT_CONV_FOLDER, chosen);
}

void CTextConvV4Dlg::OnOK()
{
    if (!UpdateData(TRUE) || !CheckPeriod())
        return;
    const std::string thinning = GetDlgItemText(IDC_TEXT_CONV_THIN_SECONDS);
    m_thinningSeconds = IsDlgButtonChecked(IDC_TEXT_CONV_THIN) == BST_CHECKED ? std::atoi(thinning.c_str()) : 0;
    if (m_thinningSeconds < 0)
        m_thinningSeconds = 0;
    m_elapsedTime = IsDlgButtonChecked(IDC_TEXT_CONV_ELAPSED) == BST_CHECKED ? 1 : 0;
    if (!CheckChannels() || !CheckFolder() || !CheckFileName())
        return;
    RememberSwitches();
    SavePlacement();
    EndDialog(IDOK);
}

void CTextConvV4Dlg::OnCancel()
{
    SavePlacement();
    CDialog::OnCancel();
}

INT64 CTextConvV4Dlg::PickerTime(const win::CDateTimeCtrl& picker, int second) const
{
    SYSTEMTIME time {};
    picker.GetTime(time);
    return MakeTime64(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, second);
}

BOOL CTextConvV4Dlg::CheckPeriod()
{
    m_startTime = PickerTime(m_startPicker, 0);
    m_endTime = PickerTime(m_endPicker, 59);
    const INT64 first = AtSecond(m_firstTime, 0);
    const INT64 last = AtSecond(m_lastTime, 59);
    if (m_startTime < first || m_endTime > last) {
        const char* format = "%Y/%m/%d %H:%M:%S";
        Warn(FormatText("%s - %s の期間で指定してください。", FormatLocalTime(first, format).c_str(),
                 FormatLocalTime(last, format).c_str()),
            0);
        return FALSE;
    }
    if (m_startTime > m_endTime) {
        Warn("指定期間が反転しています。", 0);
        return FALSE;
    }
    return TRUE;
}

BOOL CTextConvV4Dlg::CheckChannels()
{
    const int count = m_channelList.GetSelCount();
    if (count == LB_ERR) {
        Warn("チャネル選択取得に失敗しました。", 0);
        return FALSE;
    }
    if (count == 0) {
        Warn("チャネルを選択してください。", IDC_TEXT_CONV_CHANNELS);
        return FALSE;
    }
    std::vector<int> items(static_cast<std::size_t>(count));
    const int got = m_channelList.GetSelItems(count, items.data());
    m_channels.clear();
    for (int i = 0; i < got; ++i)
        m_channels.push_back(static_cast<std::int32_t>(m_channelList.GetItemData(items[static_cast<std::size_t>(i)])));
    return TRUE;
}

BOOL CTextConvV4Dlg::CheckFolder()
{
    const std::string typed = GetDlgItemText(IDC_TEXT_CONV_FOLDER);
    if (typed.empty()) {
        Warn("出力フォルダを指定してください。", IDC_TEXT_CONV_FOLDER);
        return FALSE;
    }
    const std::string folder = WithoutTrailingSeparators(typed);
    if (HasRefusedCharacter(folder, kFolderRefused)) {
        Warn(FormatText("フォルダ名に不正な文字が使用されています。\n\n%s\n", ListedCharacters(kFolderRefused).c_str()),
            IDC_TEXT_CONV_FOLDER);
        return FALSE;
    }
    if (!win::FolderExists(folder)) {
        const int answer
            = ShowMessageBox(this, FormatText("%s\nフォルダが見つかりません。フォルダを作成しますか？", folder.c_str()),
                "確認", MB_OKCANCEL | MB_ICONQUESTION);
        if (answer != IDOK)
            return FALSE;
        if (!CreateFolderPath(folder)) {
            ShowMessageBox(
                this, FormatText("%s\nフォルダの作成に失敗しました。", folder.c_str()), "エラー", MB_OK | MB_ICONERROR);
            GotoDlgCtrl(GetDlgItem(IDC_TEXT_CONV_FOLDER));
            return FALSE;
        }
    }
    m_folder = folder;
    return TRUE;
}

BOOL CTextConvV4Dlg::CheckFileName()
{
    std::string name = GetDlgItemText(IDC_TEXT_CONV_NAME);
    if (name.empty()) {
        Warn("ファイル名を指定してください。", IDC_TEXT_CONV_NAME);
        return FALSE;
    }
    if (HasRefusedCharacter(name, kNameRefused)) {
        Warn(FormatText("ファイル名に不正な文字が使用されています。\n\n%s\n", ListedCharacters(kNameRefused).c_str()),
            IDC_TEXT_CONV_NAME);
        return FALSE;
    }
    if (name.find('.') == std::string::npos)
        name += ".csv";
    if (win::FileExists(m_folder + "/" + name)) {
        const int answer
            = ShowMessageBox(this, FormatText("%s\n同じ名前のファイルが存在します。\n上書きしますか？", name.c_str()),
                "確認", MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            GotoDlgCtrl(GetDlgItem(IDC_TEXT_CONV_NAME));
            return FALSE;
        }
    }
    m_fileName = name;
    return TRUE;
}

void CTextConvV4Dlg::RememberSwitches()
{
    CTextConvHost* host = GetTextConvHost();
    if (host == nullptr)
        return;
    CEnvironmentSettings& settings = host->Settings();
    settings.TextConvNo = m_numberRow;
    settings.TextConvTitle = m_nameRow;
    settings.TextConvTag = m_tagRow;
    settings.TextConvTime = m_elapsedTime;
}

void CTextConvV4Dlg::Warn(const std::string& text, int focusId)
{
    if (focusId != 0)
        GotoDlgCtrl(GetDlgItem(focusId));
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
}

BOOL CTextConvV4Dlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_TEXT_CONV_BROWSE:
        OnBrowse();
        return TRUE;
    case IDC_TEXT_CONV_THIN:
        UpdateThinningControls();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CTextConvV4Dlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}
