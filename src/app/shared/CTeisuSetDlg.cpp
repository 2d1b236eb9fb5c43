/*
 * Lets the user edit a condition's calculation expressions as one text and returns the result
 * through the caller's string. Opening copies that string aside, fills the edit and lists the
 * condition's channels; a transfer turns the selected list lines into references and pastes them
 * into the edit. OK writes the text to the caller's string, then compiles and evaluates it, and
 * the dialog closes only when both report 0. Cancel puts the copy back. File loading and saving
 * touch the edit alone, so a loaded text reaches the caller only through OK.
 */
#include "app/shared/CTeisuSetDlg.h"

#include "acquisition/record/CGetBuffer.h"
#include "app/CRegistryProfile.h"
#include "app/ListDialogPlacement.h"
#include "app/shared/CVexa95AppBase.h"
#include "calc/CCalc.h"
#include "core/ControlUtility.h"
#include "core/FileDialog.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "ui/controls/ResizerMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/io/File.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/system/Clipboard.h"

#include <cstring>

namespace {

constexpr UINT kOpenTitle = 61440;
constexpr UINT kSaveTitle = 61441;
// Label and pattern alternate, each ended by a NUL. The literal's own closing NUL follows the last
// written one and forms the empty string that ends the list.
const char kLoadFilter[] = "テキストファイル(*.txt)\0*.txt\0全てのファイル(*.*)\0*.*\0";
const char kSaveFilter[] = "テキストファイル(*.txt)\0*.txt\0";
const char* const kOpenFailed = "ファイルのオープンに失敗しました。";
const char* const kError = "エラー";

win::DialogTemplate TeisuSetTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_TEISU_SET;
    dialog.caption = "演算式入力";
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.cx = 424;
    dialog.cy = 220;
    dialog.resizable = true;
    // Dialog units with margins of 7: the edit spans 7 to 257, the list 262 to 362 and the buttons
    // 367 to 417, hence the width of 424. ES_WANTRETURN lets Enter start a new line instead of
    // pressing the default OK button. The list must stay without LBS_SORT, because
    // InsertReferences takes a line's position as its channel index.
    dialog.items = {
        { IDC_TEISU_TEXT, ControlKind::Edit, "", Units(7, 7, 250, 206),
            ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL },
        { IDC_TEISU_CHANNELS, ControlKind::ListBox, "", Units(262, 7, 100, 206),
            LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(367, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(367, 24, 50, 14) },
        { IDC_TEISU_TRANSFER, ControlKind::PushButton, "転送", Units(367, 165, 50, 14) },
        { IDC_TEISU_LOAD, ControlKind::PushButton, "ﾌｧｲﾙ読込", Units(367, 182, 50, 14) },
        { IDC_TEISU_SAVE, ControlKind::PushButton, "ﾌｧｲﾙ保存", Units(367, 199, 50, 14) },
    };
    return dialog;
}

std::string WithoutTrailingSpace(std::string text)
{
    while (!text.empty() && std::strchr(" \t\r\n", text.back()) != nullptr)
        text.pop_back();
    return text;
}

// Yields one line more than there are line feeds: "a\n" gives "a" and an empty line, and an empty
// text gives one empty line. The loop still runs when start equals the size, or that last line
// would be lost. A CR before the LF stays on its line; CheckText removes it.
std::vector<std::string> SplitAtLineFeeds(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Every CR LF of the edit's text becomes the LF that text mode writes as CR LF.
std::string InTextMode(const std::string& text)
{
    std::string written;
    written.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n')
            written += '\r';
        written += text[i];
    }
    return written;
}

bool HasExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // The dot has to come after the last slash: in "/data.d/expr" the dot is at 5 and the slash at
    // 7, so there is no extension.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Calculation channels follow the measured ones and are numbered from one: with 20 measured
// channels, channel 20 is CH1 and channel 22 is CH3. Callers pass only channels at or past the
// measured count; below it the result would be 0 or negative.
int CalculationNumber(const CConditionInfoAll& condition, int channel)
{
    return channel - condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels) + 1;
}

} // namespace

CTeisuSetDlg::CTeisuSetDlg(CConditionInfoAll* condition, std::string* text, win::CWnd* parent)
    : CDialog(TeisuSetTemplate(), parent)
    , m_condition(condition)
    , m_text(text)
{
}

std::string CTeisuSetDlg::WithCrLf(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tests the source text, not the result, so an LF that has its CR gets no second one; an
        // LF at the very start gets one.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

std::string CTeisuSetDlg::ChannelReference(const CConditionInfoAll& condition, int channel)
{
    const std::string tag = condition.GetTagOrName(channel, false);
    if (!tag.empty())
        return tag;
    // Without a tag, a measured channel is named by its sequence number counted from one: sequence
    // number 4 gives "@5".
    if (channel < condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels))
        return FormatText("@%d", condition.GetSequenceNo(channel) + 1);
    return FormatText("CH%d", CalculationNumber(condition, channel));
}

std::string CTeisuSetDlg::ChannelLine(const CConditionInfoAll& condition, int channel)
{
    const CDispChannelInfo* info = condition.GetChannel(channel);
    if (info == nullptr)
        return std::string();
    std::string line;
    if (channel < condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels))
        line = FormatText(
            "%s:@%03d:%s", info->GetSequenceLabel().c_str(), info->SequenceChannelNo + 1, info->Title.c_str());
    else
        line = FormatText("%s:CH%-2d:%s", info->GetSequenceLabel().c_str(), CalculationNumber(condition, channel),
            info->Title.c_str());
    const std::string tag = condition.GetTagOrName(channel, false);
    if (!tag.empty())
        line += FormatText("(%s)", tag.c_str());
    return line;
}

void CTeisuSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_TEISU_CHANNELS, m_channelList);
    win::DDX_Control(pDX, IDC_TEISU_TEXT, m_edit);
}

BOOL CTeisuSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Kept with its trailing blanks, as OnCancel gives back exactly this copy.
    m_openingText = m_text != nullptr ? *m_text : std::string();
    AttachResizer();
    m_edit.SetTabStops(kTabStopUnits);
    FillChannelList();
    // The blank end of the text is replaced by a single line break, which leaves an empty last
    // line to type on. OnOK strips it again, so opening and accepting don't make the text grow.
    std::string text = WithoutTrailingSpace(m_openingText);
    if (!text.empty())
        text += "\r\n";
    m_edit.SetWindowText(text);
    RestoreLayout();
    return TRUE;
}

void CTeisuSetDlg::AttachResizer()
{
    m_resize.Attach(this);
    // The edit's 0.7 and the list's 0.3 add up to 1, and the list's first factor repeats the 0.7,
    // so the three have to change together.
    m_resize.AddControl(IDC_TEISU_TEXT, 0, 0, 0.7, 1, false);
    m_resize.AddControl(IDC_TEISU_CHANNELS, 0.7, 0, 0.3, 1, false);
    for (int id : { IDOK, IDCANCEL })
        m_resize.AddControl(id, 1, 0, 0, 0, false);
    for (int id : { IDC_TEISU_TRANSFER, IDC_TEISU_LOAD, IDC_TEISU_SAVE })
        m_resize.AddControl(id, 1, 1, 0, 0, false);
}

void CTeisuSetDlg::FillChannelList()
{
    m_channelList.ResetContent();
    if (m_condition == nullptr)
        return;
    const int total = m_condition->GetChannelCount(0);
    for (int channel = 0; channel < total; ++channel) {
        // InsertReferences relies on lines being added in channel order without gaps: the position
        // is the channel index, and the item data holds the sequence number instead. A channel
        // without information therefore still gets its line, an empty one.
        const int item = m_channelList.AddString(ChannelLine(*m_condition, channel));
        m_channelList.SetItemData(item, static_cast<DWORD_PTR>(m_condition->GetSequenceNo(channel)));
    }
    SetListBoxHorizontalExtent(&m_channelList);
}

void CTeisuSetDlg::RestoreLayout()
{
    if (CVexa95AppBase* app = GetApp())
        LoadDialogPlacement(app->Profile(), kPlacementSection, *this);
}

void CTeisuSetDlg::SaveLayout()
{
    CVexa95AppBase* app = GetApp();
    // Needs the window still to exist, so OnOK and OnCancel call it ahead of EndDialog.
    if (app != nullptr && GetSafeHwnd() != nullptr)
        SaveDialogPlacement(app->Profile(), kPlacementSection, *this);
}

void CTeisuSetDlg::InsertReferences()
{
    const int count = m_channelList.GetSelCount();
    if (count <= 0 || m_condition == nullptr)
        return;
    std::vector<int> items(static_cast<std::size_t>(count));
    const int taken = m_channelList.GetSelItems(count, items.data());
    std::string joined;
    for (int i = 0; i < taken; ++i) {
        if (!joined.empty())
            joined += ',';
        joined += ChannelReference(*m_condition, items[static_cast<std::size_t>(i)]);
    }
    // The references reach the edit through the clipboard, for example as "@1,@2,CH1", and replace
    // what it held.
    if (win::OpenClipboard()) {
        win::EmptyClipboard();
        win::SetClipboardData(CF_TEXT, joined);
        win::CloseClipboard();
    } else {
        WriteLog("演算式入力: クリップボードを開けません\n");
    }
    m_channelList.SetSel(-1, FALSE);
    m_edit.Paste();
    m_edit.SetFocus();
}

void CTeisuSetDlg::LoadTextFile()
{
    std::string path;
    if (!ShowFileDialog(path, kLoadFilter, 2, kOpenTitle, 0, TRUE, GetProgramFolder().c_str()))
        return;
    win::File file;
    std::string bytes;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) || !file.ReadToEnd(bytes)) {
        ShowMessageBox(this, kOpenFailed, kError, MB_OK | MB_ICONERROR);
        return;
    }
    // Replaces the whole content of the edit. A file may hold lone LFs, while a multi-line edit
    // breaks lines at CR LF.
    m_edit.SetWindowText(WithCrLf(bytes));
}

void CTeisuSetDlg::SaveTextFile()
{
    std::string path;
    if (!ShowFileDialog(path, kSaveFilter, 1, kSaveTitle, 0, FALSE, GetProgramFolder().c_str()))
        return;
    if (!HasExtension(path))
        path += ".txt";
    win::File file;
    if (!file.Open(path, win::FileAccess::Write, win::FileShare::DenyWrite, win::FileCreation::CreateAlways)) {
        ShowMessageBox(this, kOpenFailed, kError, MB_OK | MB_ICONERROR);
        return;
    }
    if (!file.Write(InTextMode(m_edit.GetWindowText())))
        WriteLog("演算式ファイル [%s] を書き込めません\n", path.c_str());
}

void CTeisuSetDlg::OnOK()
{
    const std::string text = WithoutTrailingSpace(m_edit.GetWindowText());
    // Written before the check: after a refusal the caller's string holds the refused text while
    // the dialog stays open, until another OK or a Cancel overwrites it.
    if (m_text != nullptr)
        *m_text = text;
    if (!CheckText(SplitAtLineFeeds(text)))
        return;
    SaveLayout();
    EndDialog(IDOK);
}

BOOL CTeisuSetDlg::CheckText(const std::vector<std::string>& split)
{
    CVexa95AppBase* app = GetApp();
    if (app == nullptr || m_condition == nullptr) {
        WriteLog("演算式入力: 演算式を確認できません\n");
        return FALSE;
    }
    // A copy, since the CRs are cut and the tags replaced for the calculator only; the text OnOK
    // has stored keeps its tags.
    std::vector<std::string> lines = split;
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    }
    std::unique_ptr<CCalc> calc = app->CreateCalc();
    calc->SetCheckMode(TRUE);
    app->ReplaceTagsInExpressions(m_condition, lines);
    const int measured = m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    std::vector<int> decimals;
    for (int channel = 0; channel < measured; ++channel)
        decimals.push_back(m_condition->GetChannel(channel)->GetFloatingPoint());
    int failed = calc->Compile(lines, measured, decimals.data(), app->GetDataStore(), GetSafeHwnd(), 0);
    // Zero means no error in both calls. Evaluate runs only on a text that compiled and finds the
    // errors that show up only when the expressions run on a scan.
    if (failed == 0) {
        CGetBuffer scan(ScanChannelsOf(*m_condition));
        failed = calc->Evaluate(
            &scan, measured, m_condition->GetChannelCount(CConditionInfoAll::kCalculationChannels), 0, 0, TRUE);
    }
    if (failed == 0)
        return TRUE;
    int line = 0;
    const std::string message = calc->GetErrorLine(&line);
    ShowMessageBox(
        this, FormatText("%d目行にエラーがあります。 %s", line + 1, message.c_str()), kError, MB_OK | MB_ICONERROR);
    return FALSE;
}

// A refused text never outlives a Cancel: the caller gets its own text back.
void CTeisuSetDlg::OnCancel()
{
    if (m_text != nullptr)
        *m_text = m_openingText;
    SaveLayout();
    EndDialog(IDCANCEL);
}

BOOL CTeisuSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // A double-click in the list takes the same path as the button and inserts whatever is
    // selected at that moment.
    if ((id == IDC_TEISU_TRANSFER && code == BN_CLICKED) || (id == IDC_TEISU_CHANNELS && code == LBN_DBLCLK)) {
        InsertReferences();
        return TRUE;
    }
    if (id == IDC_TEISU_LOAD && code == BN_CLICKED) {
        LoadTextFile();
        return TRUE;
    }
    if (id == IDC_TEISU_SAVE && code == BN_CLICKED) {
        SaveTextFile();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CTeisuSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    // The handle test covers a focus message that arrives before DoDataExchange has bound the
    // edit.
    if (message == WM_SETFOCUS && m_edit.GetSafeHwnd() != nullptr)
        m_edit.SetSel(-1, 0, TRUE);
    return CDialog::WindowProc(message, wParam, lParam);
}
