/*
 * Manages the stored measurement conditions, each a set of files that share the condition's name.
 * FillList reads the names from m_condition into m_names and the list box, and each command starts
 * from the selected name and rebuilds the list once files have changed. Editing and adding run a
 * dialog that the application object creates and deletes, while copying and deleting work on the
 * files directly. While a measurement runs, the buttons for adding, copying and deleting are
 * hidden.
 */
#include "app/services/CConditionSelectDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "app/services/CLoggerDlg.h"
#include "app/services/CVexa95App.h"
#include "core/ControlUtility.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "win/dialogs/CDataExchange.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

namespace {

// The condition's main file: CopyName takes a name as used when this file exists, and
// DeleteSelected gives up when it cannot be removed.
constexpr char kConditionExtension[] = ".chn";
// The order matters: DeleteSelected removes only the first kind, CopySelected copies both.
constexpr const char* kLayoutExtensions[] = { ".dpg", ".dpe" };

win::DialogTemplate SelectTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_CONDITION_SELECT;
    dialog.caption = "計測条件選択";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 260;
    dialog.cy = 170;
    constexpr int x = 198;
    constexpr int w = 55;
    dialog.items = {
        { 2000, ControlKind::Static, "計測条件", Units(7, 7, 60, 10) },
        { IDC_CONDITION_SELECT_LIST, ControlKind::ListBox, "", Units(7, 19, 184, 144), WS_VSCROLL | WS_HSCROLL },
        { IDC_CONDITION_SELECT_EDIT, ControlKind::PushButton, "設　　定", Units(x, 19, w, 14), BS_DEFPUSHBUTTON },
        { IDC_CONDITION_SELECT_ADD, ControlKind::PushButton, "追　　加", Units(x, 36, w, 14) },
        { IDC_CONDITION_SELECT_COPY, ControlKind::PushButton, "コピー", Units(x, 53, w, 14) },
        { IDC_CONDITION_SELECT_DELETE, ControlKind::PushButton, "削　　除", Units(x, 70, w, 14) },
        { IDC_CONDITION_SELECT_PRINT, ControlKind::PushButton, "印　　刷", Units(x, 87, w, 14), 0, 0, true },
        { IDOK, ControlKind::PushButton, "閉じる", Units(x, 149, w, 14) },
    };
    return dialog;
}

} // namespace

CConditionSelectDlg::CConditionSelectDlg(win::CWnd* parent)
    : CDialog(SelectTemplate(), parent)
    , m_condition(CreateConditionSet())
{
    // The factory may return null; the plain set stands in, so the other methods can use
    // m_condition unchecked.
    if (!m_condition)
        m_condition = std::make_unique<CConditionInfoAll>();
    // The condition, instrument and layout paths are all built from this folder.
    m_condition->SetFolder(GetProgramFolder());
}

// Defined here because the header only declares CConditionInfoAll, and unique_ptr needs the
// complete type to delete it.
CConditionSelectDlg::~CConditionSelectDlg() = default;

void CConditionSelectDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_CONDITION_SELECT_LIST, m_list);
}

BOOL CConditionSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CVexa95App* app = GetMeasurementApp();
    const BOOL inUse = app != nullptr && app->IsMeasuring();
    // Set in both cases, so that a mark left by an opening during a measurement is cleared by the
    // next one outside it.
    if (app != nullptr)
        app->SetConditionInUse(inUse);
    if (inUse) {
        for (int id : { IDC_CONDITION_SELECT_ADD, IDC_CONDITION_SELECT_COPY, IDC_CONDITION_SELECT_DELETE })
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    FillList(std::string());
    // FillList was given no name to select, so the first row is chosen here; in an empty list
    // nothing gets selected.
    m_list.SetCurSel(0);
    return TRUE;
}

void CConditionSelectDlg::FillList(const std::string& select)
{
    m_condition->ListConditions(m_names);
    m_list.ResetContent();
    int selected = -1;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const int item = m_list.AddString(m_names[i]);
        // The index into m_names travels with the row, so SelectedName finds the right name even
        // if the row's position differs from it.
        m_list.SetItemData(item, i);
        if (win::CompareMultibyteNoCase(m_names[i], select) == 0)
            selected = item;
    }
    SetListBoxHorizontalExtent(&m_list);
    // Still -1 when no name matched, which clears the selection.
    m_list.SetCurSel(selected);
}

BOOL CConditionSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_CONDITION_SELECT_LIST && code == LBN_DBLCLK) {
        SelectOnDoubleClick();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_CONDITION_SELECT_EDIT:
            EditSelected();
            return TRUE;
        case IDC_CONDITION_SELECT_ADD:
            RunConditionDialog(std::string());
            return TRUE;
        case IDC_CONDITION_SELECT_DELETE:
            DeleteSelected();
            return TRUE;
        case IDC_CONDITION_SELECT_COPY:
            CopySelected();
            return TRUE;
        case IDC_CONDITION_SELECT_PRINT:
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// An empty string means that nothing is selected; callers test for that.
std::string CConditionSelectDlg::SelectedName() const
{
    const int item = m_list.GetCurSel();
    if (item < 0)
        return std::string();
    const std::size_t index = m_list.GetItemData(item);
    return index < m_names.size() ? m_names[index] : std::string();
}

std::string CConditionSelectDlg::FilePath(const std::string& name, const char* extension) const
{
    return m_condition->GetFolder() + "/" + name + extension;
}

// Posts the edit button's command instead of calling EditSelected, so the modal dialog opens after
// the list box has finished with the double click. The high word of the posted value is 0, which
// is BN_CLICKED, so OnCommand treats it as a click.
void CConditionSelectDlg::SelectOnDoubleClick()
{
    // With no row selected, the last one is taken.
    if (m_list.GetCurSel() < 0 && m_list.GetCount() > 0)
        m_list.SetCurSel(m_list.GetCount() - 1);
    PostMessage(WM_COMMAND, IDC_CONDITION_SELECT_EDIT, 0);
}

void CConditionSelectDlg::EditSelected()
{
    std::string name = SelectedName();
    if (name.empty()) {
        // A single condition needs no selection; with none or several the user is asked to choose.
        if (m_names.size() != 1) {
            const CVexa95App* app = GetMeasurementApp();
            ShowMessageBox(
                this, "計測条件を選択してください。", app != nullptr ? app->GetProgramTitle() : std::string(), MB_OK);
            return;
        }
        name = m_names.front();
    }
    RunConditionDialog(name);
}

// An empty name comes from the add button. The dialog belongs to the application object and has to
// go back through DeleteObject(), after its title has been read for the new selection.
void CConditionSelectDlg::RunConditionDialog(const std::string& name)
{
    CVexa95App* app = GetMeasurementApp();
    CLoggerDlg* dialog = app != nullptr ? app->CreateConditionDialog(name) : nullptr;
    if (dialog == nullptr)
        return;
    if (dialog->DoModal() == IDOK)
        FillList(dialog->GetConditionTitle());
    app->DeleteObject(dialog);
}

void CConditionSelectDlg::DeleteSelected()
{
    const std::string name = SelectedName();
    if (name.empty())
        return;
    if (ShowMessageBox(this, FormatText("%s を削除します。よろしいですか？", name.c_str()), "確認",
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    const std::string path = FilePath(name, kConditionExtension);
    // The main file goes first: if it cannot be deleted, the method stops and the condition keeps
    // its other files.
    if (!win::DeleteFile(path)) {
        ShowMessageBox(
            this, FormatText("削除できません\n\nファイル：%s\n", path.c_str()), "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    // The ".dpe" layout stays.
    win::DeleteFile(FilePath(name, kLayoutExtensions[0]));
    // Each number is tried, so gaps in the numbering do not end the search early.
    for (int n = 1; n <= kMaxInstruments; ++n) {
        const std::string instrument = CAllLogger::GetLoggerFilePath(m_condition->GetFolder(), name, n);
        if (win::FileExists(instrument))
            win::DeleteFile(instrument);
    }
    FillList(std::string());
}

// Finds a name whose main file does not exist yet. For a source "A" it tries "コピー ～ A", then "コピー
// (2) ～ A", "コピー (3) ～ A" and so on.
std::string CConditionSelectDlg::CopyName(const std::string& source) const
{
    std::string candidate = FormatText("%s %s ", "コピー", "～") + source;
    for (int k = 2; win::FileExists(FilePath(candidate, kConditionExtension)); ++k)
        candidate = FormatText("%s (%d) %s ", "コピー", k, "～") + source;
    return candidate;
}

// A source that does not load is not copied: saving the set would write an
// empty condition under the new name.
void CConditionSelectDlg::CopySelected()
{
    const std::string source = SelectedName();
    if (source.empty())
        return;
    if (!m_condition->Load(source, false, nullptr) || m_condition->GetCondition() == nullptr) {
        WriteLog("計測条件をコピーできません。計測条件の読み込みに失敗しました。(%s)\n", source.c_str());
        FillList(std::string());
        return;
    }
    const std::string copy = CopyName(source);
    // Changed before the save, so that the copy is stored with its own name as title and not the
    // source's.
    m_condition->GetCondition()->Title = copy;
    if (!m_condition->Save(copy, nullptr))
        WriteLog("計測条件のコピーを保存できません。(%s)\n", copy.c_str());
    const std::string& folder = m_condition->GetFolder();
    for (int n = 1; n <= kMaxInstruments; ++n) {
        const std::string from = CAllLogger::GetLoggerFilePath(folder, source, n);
        if (win::FileExists(from) && !win::CopyFile(from, CAllLogger::GetLoggerFilePath(folder, copy, n), false))
            WriteLog("機器ファイルをコピーできません。(%s)\n", from.c_str());
    }
    for (const char* extension : kLayoutExtensions) {
        const std::string from = FilePath(source, extension);
        // With false, as in the Win32 function, an existing target is replaced. That can happen
        // for ".dpe", which DeleteSelected leaves behind, when a copy gets a name that was used
        // before.
        if (win::FileExists(from) && !win::CopyFile(from, FilePath(copy, extension), false))
            WriteLog("画面ファイルをコピーできません。(%s)\n", from.c_str());
    }
    FillList(copy);
}
