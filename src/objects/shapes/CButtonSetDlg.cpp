#include "objects/shapes/CButtonSetDlg.h"

#include "core/FileDialog.h"
#include "core/FontChoice.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "objects/shapes/ButtonPicturePath.h"
#include "objects/shapes/CButtonObject.h"
#include "objects/shapes/CButtonTypeSetDlg.h"
#include "objects/shapes/CLevelListDlg.h"
#include "objects/shapes/LevelDialogFlags.h"
#include "ui/controls/CSelectFolderDialog.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/LevelDialogCreators.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CFileDialog.h"
#include "win/dialogs/CFontDialog.h"
#include "win/dialogs/MessageBox.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

using win::ControlKind;
using win::Units;

constexpr UINT kOpenTitleId = 61440;
constexpr std::uint32_t kBrowsedTextEvents = EventCommandInfo::kTextIsFolder | EventCommandInfo::kTextIsFile;

win::DialogTemplate ButtonSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_BUTTON_SET;
    dialog.caption = "イベントボタン 設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 300;
    dialog.cy = 236;
    dialog.items = {
        { 0, ControlKind::Static, "イベント", Units(7, 9, 40, 8) },
        { IDC_BUTTON_SET_EVENT, ControlKind::ComboBox, "", Units(50, 7, 130, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDC_BUTTON_SET_DESCRIPTION, ControlKind::Static, "", Units(7, 24, 286, 18) },
        { 0, ControlKind::Static, "表示文字", Units(7, 48, 40, 8) },
        { IDC_BUTTON_SET_LABEL, ControlKind::Edit, "", Units(50, 46, 180, 12), ES_AUTOHSCROLL },
        { IDC_BUTTON_SET_3D, ControlKind::CheckBox, "3D", Units(236, 47, 24, 10) },
        { IDC_BUTTON_SET_MULTILINE, ControlKind::CheckBox, "複数行", Units(262, 47, 34, 10) },
        { IDC_BUTTON_SET_PARAM1_LABEL, ControlKind::Static, "", Units(7, 66, 40, 8) },
        { IDC_BUTTON_SET_PARAM1, ControlKind::Edit, "", Units(50, 64, 60, 12), ES_AUTOHSCROLL },
        { IDC_BUTTON_SET_PARAM2_LABEL, ControlKind::Static, "", Units(120, 66, 40, 8) },
        { IDC_BUTTON_SET_PARAM2, ControlKind::Edit, "", Units(163, 64, 60, 12), ES_AUTOHSCROLL },
        { IDC_BUTTON_SET_CHOICES, ControlKind::ComboBox, "", Units(163, 64, 130, 150),
            CBS_DROPDOWNLIST | WS_VSCROLL, 0, true },
        { IDC_BUTTON_SET_TEXT_LABEL, ControlKind::Static, "", Units(7, 84, 40, 8), 0, 0, true },
        { IDC_BUTTON_SET_TEXT, ControlKind::Edit, "", Units(50, 82, 200, 12), ES_AUTOHSCROLL, 0, true },
        { IDC_BUTTON_SET_TEXT_BROWSE, ControlKind::PushButton, "参照", Units(254, 81, 40, 14), 0, 0, true },
        { IDC_BUTTON_SET_FONT, ControlKind::PushButton, "フォント", Units(7, 102, 40, 14) },
        { IDC_BUTTON_SET_FONT_FACE, ControlKind::Edit, "", Units(50, 103, 100, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_BUTTON_SET_FONT_SIZE, ControlKind::Edit, "", Units(154, 103, 24, 12), ES_READONLY },
        { IDC_BUTTON_SET_COLOR, ControlKind::OwnerDrawButton, "ボタンの色", Units(186, 102, 60, 14) },
        { 0, ControlKind::Static, "画像", Units(7, 124, 40, 8) },
        { IDC_BUTTON_SET_PICTURE, ControlKind::Edit, "", Units(50, 122, 200, 12), ES_AUTOHSCROLL },
        { IDC_BUTTON_SET_PICTURE_BROWSE, ControlKind::PushButton, "参照", Units(254, 121, 40, 14) },
        { IDC_BUTTON_SET_SHAPE, ControlKind::PushButton, "形", Units(7, 142, 60, 14) },
        { IDC_BUTTON_SET_LEVELS, ControlKind::PushButton, "表示条件設定", Units(72, 142, 70, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(186, 214, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(242, 214, 52, 14) },
    };
    return dialog;
}

CGraphLayout* CurrentLayout()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentLayout() : nullptr;
}

std::string PageTitle(int page)
{
    const CGraphLayout* layout = CurrentLayout();
    return layout != nullptr ? layout->GetPageTitle(page) : std::string();
}

int PageCount()
{
    const CGraphLayout* layout = CurrentLayout();
    return layout != nullptr ? layout->GetPageCount() : 0;
}

bool IsPageDisplay(const EventCommandInfo& entry)
{
    return entry.Message == CVexa95View::kShowPageMessage;
}

int DefaultEventIndex(const std::vector<EventCommandInfo>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].ParameterBits & EventCommandInfo::kPreselected)
            return static_cast<int>(i);
    }
    return 0;
}

// The program of a command line: the quoted part, or the part before the first blank.
std::string ProgramPart(const std::string& text)
{
    if (!text.empty() && text.front() == '"') {
        const std::size_t end = text.find('"', 1);
        return text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
    return text.substr(0, text.find(' '));
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The part of the folder below the program folder; false when it lies elsewhere. Folder names
// are compared whole, so a sibling whose name merely begins like the program folder is elsewhere.
bool BelowProgramFolder(const std::string& folder, const std::string& programFolder, std::string& below)
{
    const std::size_t length = programFolder.size();
    if (folder.size() < length || win::CompareMultibyteNoCase(folder.substr(0, length), programFolder) != 0)
        return false;
    if (folder.size() == length) {
        below.clear();
        return true;
    }
    if (folder[length] != '/')
        return false;
    below = folder.substr(length + 1);
    return true;
}

std::string TrimmedFolder(const std::string& folder)
{
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return trimmed;
}

} // namespace

CButtonSetDlg::CButtonSetDlg(CButtonObject& button, bool newObject, win::CWnd* parent)
    : CDialog(ButtonSetTemplate(), parent)
    , m_button(button)
    , m_work(MakeObjectWorkingCopy(button))
    , m_newObject(newObject)
{
}

CButtonSetDlg::~CButtonSetDlg() = default;

void CButtonSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_BUTTON_SET_EVENT, m_events);
    win::DDX_Control(pDX, IDC_BUTTON_SET_CHOICES, m_choices);
    win::DDX_Control(pDX, IDC_BUTTON_SET_COLOR, m_faceColour);
    win::DDX_Text(pDX, IDC_BUTTON_SET_LABEL, m_label);
    win::DDX_Check(pDX, IDC_BUTTON_SET_3D, m_raised);
    win::DDX_Check(pDX, IDC_BUTTON_SET_MULTILINE, m_multiLine);
    win::DDX_Text(pDX, IDC_BUTTON_SET_PARAM1, m_param1);
    win::DDX_Text(pDX, IDC_BUTTON_SET_PARAM2, m_param2);
    win::DDX_Text(pDX, IDC_BUTTON_SET_TEXT, m_text);
    win::DDX_Text(pDX, IDC_BUTTON_SET_PICTURE, m_picture);
}

BOOL CButtonSetDlg::OnInitDialog()
{
    CButtonObject& work = *m_work;
    if (m_newObject)
        work.EventIndex = DefaultEventIndex(work.GetEventList());
    const EventCommandInfo* entry = ChosenEvent();
    m_label = work.Label;
    if (m_label.empty())
        m_label = entry != nullptr ? entry->Name : work.EventName;
    m_raised = work.Raised3d;
    m_multiLine = work.TextMode;
    m_param1 = work.Param1;
    m_param2 = work.Param2;
    m_text = work.StrData;
    m_picture = work.BitmapFile;
    CDialog::OnInitDialog();
    FillEvents();
    m_events.SetCurSel(work.EventIndex);
    SetDlgItemText(IDC_BUTTON_SET_DESCRIPTION, entry != nullptr ? entry->Help : std::string());
    FillChoices();
    m_faceColour.SetColor(work.FaceColor);
    ShowParameterControls(entry, false);
    ShowTextControls(entry);
    ShowFontText();
    return TRUE;
}

const EventCommandInfo* CButtonSetDlg::ChosenEvent() const
{
    return m_work->GetEvent();
}

void CButtonSetDlg::FillEvents()
{
    m_events.ResetContent();
    for (const EventCommandInfo& entry : m_work->GetEventList())
        m_events.AddString(entry.Name);
}

void CButtonSetDlg::FillChoices()
{
    m_choices.ResetContent();
    const EventCommandInfo* entry = ChosenEvent();
    if (entry == nullptr || !(entry->ParameterBits & EventCommandInfo::kPageFromList))
        return;
    if (IsPageDisplay(*entry)) {
        for (int page = 0; page < PageCount(); ++page) {
            const std::string title = PageTitle(page);
            m_choices.AddString(FormatText("%2d. ", page + 1) + (title.empty() ? std::string("ﾍﾟｰｼﾞ") : title));
        }
    } else {
        std::vector<std::string> items;
        SplitFields(entry->Spare, "\t", items);
        for (const std::string& item : items)
            m_choices.AddString(item);
    }
    m_choices.SetCurSel(static_cast<int>(m_work->ComboIndex));
}

// zeroDisabled: an edit that the event leaves disabled shows 0.
void CButtonSetDlg::ShowParameterControls(const EventCommandInfo* entry, bool zeroDisabled)
{
    win::CWnd* first = GetDlgItem(IDC_BUTTON_SET_PARAM1);
    win::CWnd* second = GetDlgItem(IDC_BUTTON_SET_PARAM2);
    const std::uint32_t bits = entry != nullptr ? entry->ParameterBits : 0;
    const bool takesFirst = (bits & EventCommandInfo::kTakesNumber) != 0;
    const bool takesSecond = (bits & EventCommandInfo::kTakesPage) != 0;
    const bool fromList = takesSecond && (bits & EventCommandInfo::kPageFromList) != 0;
    first->EnableWindow(takesFirst ? TRUE : FALSE);
    second->EnableWindow(takesSecond ? TRUE : FALSE);
    if (zeroDisabled && !takesFirst)
        SetDlgItemText(IDC_BUTTON_SET_PARAM1, "0");
    if (zeroDisabled && !takesSecond)
        SetDlgItemText(IDC_BUTTON_SET_PARAM2, "0");
    if (zeroDisabled && fromList)
        m_choices.SetCurSel(m_work->Param2);
    second->ShowWindow(fromList ? SW_HIDE : SW_SHOW);
    m_choices.ShowWindow(fromList ? SW_SHOW : SW_HIDE);
    SetDlgItemText(IDC_BUTTON_SET_PARAM1_LABEL, entry != nullptr ? entry->NumberLabel : std::string());
    SetDlgItemText(IDC_BUTTON_SET_PARAM2_LABEL, entry != nullptr ? entry->PageLabel : std::string());
    // A command names itself: the first number is not needed.
    if (entry != nullptr && entry->Message == WM_COMMAND && entry->Command != 0) {
        first->EnableWindow(FALSE);
        SetDlgItemText(IDC_BUTTON_SET_PARAM1, "0");
    }
}

void CButtonSetDlg::ShowTextControls(const EventCommandInfo* entry)
{
    const std::uint32_t bits = entry != nullptr ? entry->ParameterBits : 0;
    const int showText = (bits & EventCommandInfo::kTextEvents) ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_BUTTON_SET_TEXT)->ShowWindow(showText);
    GetDlgItem(IDC_BUTTON_SET_TEXT_LABEL)->ShowWindow(showText);
    GetDlgItem(IDC_BUTTON_SET_TEXT_BROWSE)->ShowWindow((bits & kBrowsedTextEvents) ? SW_SHOW : SW_HIDE);
    if (showText == SW_SHOW)
        SetDlgItemText(IDC_BUTTON_SET_TEXT_LABEL, entry->TextLabel);
}

void CButtonSetDlg::ShowFontText()
{
    ShowFontFaceAndSize(*this, m_work->Font, IDC_BUTTON_SET_FONT_FACE, IDC_BUTTON_SET_FONT_SIZE);
}

void CButtonSetDlg::OnEventChanged()
{
    const int chosen = m_events.GetCurSel();
    if (chosen < 0)
        return;
    m_work->EventIndex = chosen;
    const EventCommandInfo* entry = ChosenEvent();
    FillChoices();
    ShowParameterControls(entry, true);
    SetDlgItemText(IDC_BUTTON_SET_DESCRIPTION, entry != nullptr ? entry->Help : std::string());
    ShowTextControls(entry);
    if (entry == nullptr)
        return;
    if (IsPageDisplay(*entry)) {
        const std::string title = PageTitle(0);
        SetDlgItemText(IDC_BUTTON_SET_LABEL, title.empty() ? std::string("1.ﾍﾟｰｼﾞ") : title);
    } else
        SetDlgItemText(IDC_BUTTON_SET_LABEL, entry->Name);
}

void CButtonSetDlg::OnChoiceChanged()
{
    if (!GetDlgItemText(IDC_BUTTON_SET_LABEL).empty())
        return;
    const int page = m_choices.GetCurSel();
    if (page < 0)
        return;
    const std::string title = PageTitle(page);
    SetDlgItemText(IDC_BUTTON_SET_LABEL, title.empty() ? FormatText("%d.ﾍﾟｰｼﾞ", page + 1) : title);
}

BOOL CButtonSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_BUTTON_SET_EVENT && code == CBN_SELCHANGE) {
        OnEventChanged();
        return TRUE;
    }
    if (id == IDC_BUTTON_SET_CHOICES && code == CBN_SELCHANGE) {
        OnChoiceChanged();
        return TRUE;
    }
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

bool CButtonSetDlg::OnButton(int id)
{
    switch (id) {
    case IDC_BUTTON_SET_COLOR:
        ChooseColour();
        return true;
    case IDC_BUTTON_SET_FONT:
        ChooseFont();
        return true;
    case IDC_BUTTON_SET_SHAPE:
        ChooseShape();
        return true;
    case IDC_BUTTON_SET_LEVELS:
        EditLevels();
        return true;
    case IDC_BUTTON_SET_PICTURE_BROWSE:
        BrowsePicture();
        return true;
    case IDC_BUTTON_SET_TEXT_BROWSE:
        BrowseText();
        return true;
    default:
        return false;
    }
}

void CButtonSetDlg::ChooseColour()
{
    if (m_faceColour.ChooseColor(this))
        m_work->FaceColor = m_faceColour.GetColor();
}

// The font dialog's colour is the label's.
void CButtonSetDlg::ChooseFont()
{
    win::CFontDialog dialog(&m_work->Font, CF_SCREENFONTS | CF_EFFECTS, this);
    dialog.m_cf.rgbColors = m_work->TextColor;
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&m_work->Font);
    m_work->TextColor = dialog.GetColor();
    ShowFontText();
}

void CButtonSetDlg::ChooseShape()
{
    CButtonTypeSetDlg dialog(m_work->ButtonType, this);
    if (dialog.DoModal() == IDOK)
        m_work->ButtonType = dialog.GetShape();
}

void CButtonSetDlg::EditLevels()
{
    const std::unique_ptr<CLevelListDlg> dialog(NewLevelListDialog(m_work->Levels, kLevelDisable, this));
    if (dialog)
        dialog->DoModal();
}

// A picture from elsewhere is copied into the program folder (an existing file of that name is
// kept) and named there, so the layout does not depend on where it came from.
void CButtonSetDlg::BrowsePicture()
{
    std::string path = ButtonPicturePath(GetDlgItemText(IDC_BUTTON_SET_PICTURE));
    const std::string filter = std::string("bitmap(*.bmp)") + '\0' + "*.bmp" + '\0';
    if (!ShowFileDialog(path, filter.c_str(), 1, kOpenTitleId,
            OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, TRUE))
        return;
    const std::string programFolder = TrimmedFolder(GetProgramFolder());
    const std::string name = NameOf(path);
    std::string below;
    if (BelowProgramFolder(FolderOf(path), programFolder, below)) {
        SetDlgItemText(IDC_BUTTON_SET_PICTURE, below.empty() ? name : below + "/" + name);
        return;
    }
    const std::string copy = programFolder + "/" + name;
    if (!win::FileExists(copy) && !win::CopyFile(path, copy, true))
        WriteLog("ボタンの画像をコピーできません [%s] → [%s]\n", path.c_str(), copy.c_str());
    SetDlgItemText(IDC_BUTTON_SET_PICTURE, name);
}

void CButtonSetDlg::BrowseText()
{
    const EventCommandInfo* entry = ChosenEvent();
    if (entry == nullptr)
        return;
    if (entry->ParameterBits & EventCommandInfo::kTextIsFolder)
        BrowseFolder();
    else if (entry->ParameterBits & EventCommandInfo::kTextIsFile)
        BrowseFile();
}

void CButtonSetDlg::BrowseFolder()
{
    CSelectFolderDialog dialog(GetSafeHwnd(), 0, nullptr, 0);
    if (dialog.BrowseFrom(GetDlgItemText(IDC_BUTTON_SET_TEXT).c_str()) != 1)
        return;
    std::vector<char> chosen(kMaxFolderLength + 1, '\0');
    if (dialog.GetSelection(chosen.data(), kMaxFolderLength, 1) > 0)
        SetDlgItemText(IDC_BUTTON_SET_TEXT, chosen.data());
}

void CButtonSetDlg::BrowseFile()
{
    std::string path = ProgramPart(GetDlgItemText(IDC_BUTTON_SET_TEXT));
    const std::string filter = std::string("全てのファイル(*.*)") + '\0' + "*.*" + '\0';
    if (ShowFileDialog(path, filter.c_str(), 1, kOpenTitleId, OFN_ENABLESIZING | OFN_HIDEREADONLY, TRUE))
        SetDlgItemText(IDC_BUTTON_SET_TEXT, path);
}

void CButtonSetDlg::Warn(const std::string& text)
{
    win::MessageBox(GetSafeHwnd(), text, "警告", MB_OK | MB_ICONWARNING);
}

void CButtonSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int chosen = m_events.GetCurSel();
    if (chosen < 0) {
        Warn("イベントを選択してください");
        return;
    }
    CButtonObject& work = *m_work;
    work.EventIndex = chosen;
    const EventCommandInfo& entry = work.GetEventList()[static_cast<std::size_t>(chosen)];
    work.EventName = entry.Name;
    work.Param1 = m_param1;
    work.Param2 = m_param2;
    work.TextMode = m_multiLine;
    work.Raised3d = m_raised;
    const int choice = m_choices.GetCurSel();
    if ((entry.ParameterBits & EventCommandInfo::kPageFromList) && choice >= 0) {
        work.Param2 = choice;
        work.ComboIndex = static_cast<UINT>(choice);
    }
    work.Label = m_label;
    work.EventMessage = entry.Message;
    work.StrData = m_text;
    work.BitmapFile = m_picture;
    m_button.Assign(work);
    EndDialog(IDOK);
}
