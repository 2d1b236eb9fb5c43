/*
 * Edits one picture object through a working copy, so Cancel has nothing to undo in the object.
 * The file name, resize mode and flags sit in controls until OnOK, while the transparent colour
 * and the rows of display conditions go into the copy at once. The list control mirrors the copy's
 * LevelInfos: list row and vector index are the same number, and each handler that changes the
 * vector refills the list. OnOK reads the controls, lets TakeFile check and store the picture,
 * then assigns the whole copy to the real object.
 */
#include "objects/shapes/CBitMapDlg.h"

#include "core/DrawUtility.h"
#include "core/FileDialog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/BitmapLevelInfo.h"
#include "objects/shapes/CBitMapLevelSetDlg.h"
#include "objects/shapes/CBitMapObject.h"
#include "objects/shapes/PictureObjectAccess.h"
#include "objects/shapes/PicturePaths.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CFileDialog.h"
#include "win/dialogs/MessageBox.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/ImageImporters.h"

#include <algorithm>
#include <utility>

namespace {

using win::ControlKind;
using win::Units;

constexpr UINT kBitMapDlgOpenTitleId = 61440;
constexpr int kListFontHeight = 14;
constexpr int kColourColumnFormat = CListCtrlEx::kColorColumn | LVCFMT_CENTER;
constexpr char kPastedFolder[] = "Clip";

// Column numbers for SetRow; their order has to match the calls in AddColumns, which number the
// columns by counting up.
enum Column { kChannelNo, kChannelName, kMode, kMinimum, kMaximum, kFrom, kTo };

// The section of display conditions, which the start-up page goes without.
constexpr int kBitMapDlgConditionControls[] = { IDC_BITMAP_SET_GROUP, IDC_BITMAP_SET_CONDITIONS, IDC_BITMAP_SET_LIST,
    IDC_BITMAP_SET_ADD, IDC_BITMAP_SET_CHANGE, IDC_BITMAP_SET_DELETE, IDC_BITMAP_SET_UP, IDC_BITMAP_SET_DOWN };

// The condition section lies below everything else, from y 82 down, and HideConditions cuts the
// window off at the top of its group box. OK and Cancel end at 76 and so stay visible; a control
// placed under the section would be lost on the start-up page.
win::DialogTemplate BitMapSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_BITMAP_SET;
    dialog.caption = "図形表示 設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 330;
    dialog.cy = 238;
    dialog.items = {
        { 0, ControlKind::Static, "ファイル名", Units(7, 9, 40, 8) },
        { IDC_BITMAP_SET_FILE, ControlKind::Edit, "", Units(50, 7, 220, 12), ES_AUTOHSCROLL },
        { IDC_BITMAP_SET_BROWSE, ControlKind::PushButton, "参照", Units(276, 6, 47, 14) },
        { IDC_BITMAP_SET_STRETCH, ControlKind::RadioButton, "サイズ可変", Units(7, 27, 60, 10), WS_GROUP },
        { IDC_BITMAP_SET_KEEP_ASPECT, ControlKind::RadioButton, "縦横比固定", Units(72, 27, 60, 10) },
        { IDC_BITMAP_SET_PICTURE_SIZE, ControlKind::RadioButton, "サイズ固定", Units(137, 27, 60, 10) },
        { IDC_BITMAP_SET_TRANSPARENT, ControlKind::CheckBox, "透過", Units(7, 45, 40, 10), WS_GROUP },
        { IDC_BITMAP_SET_TRANS_COLOR, ControlKind::OwnerDrawButton, "", Units(50, 43, 40, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(214, 62, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(271, 62, 52, 14) },
        { IDC_BITMAP_SET_GROUP, ControlKind::GroupBox, "", Units(7, 82, 316, 150) },
        { IDC_BITMAP_SET_CONDITIONS, ControlKind::CheckBox, "表示条件設定", Units(14, 92, 70, 10) },
        { IDC_BITMAP_SET_LIST, ControlKind::ListCtrl, "", Units(14, 106, 246, 120),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER },
        { IDC_BITMAP_SET_ADD, ControlKind::PushButton, "追加", Units(266, 106, 50, 14) },
        { IDC_BITMAP_SET_CHANGE, ControlKind::PushButton, "変更", Units(266, 124, 50, 14) },
        { IDC_BITMAP_SET_DELETE, ControlKind::PushButton, "削除", Units(266, 142, 50, 14) },
        { IDC_BITMAP_SET_UP, ControlKind::PushButton, "上移動", Units(266, 160, 50, 14) },
        { IDC_BITMAP_SET_DOWN, ControlKind::PushButton, "下移動", Units(266, 178, 50, 14) },
    };
    return dialog;
}

// Turns a/b// into a/b. A text of slashes alone becomes empty, which Browse then treats like an
// unset name.
std::string WithoutTrailingSeparators(std::string text)
{
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

// Gives what precedes the last slash, so a/b.bmp yields a; without a slash the result is empty.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

CBitMapDlg::CBitMapDlg(CBitMapObject& picture, win::CWnd* parent)
    : CDialog(BitMapSetTemplate(), parent)
    , m_picture(picture)
    , m_copy(MakeObjectWorkingCopy(picture))
{
}

// Defined here because the header only forward-declares CBitMapObject, and unique_ptr needs the
// full type to delete it.
CBitMapDlg::~CBitMapDlg() = default;

void CBitMapDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_BITMAP_SET_LIST, m_list);
    win::DDX_Control(pDX, IDC_BITMAP_SET_TRANS_COLOR, m_transColour);
    win::DDX_Text(pDX, IDC_BITMAP_SET_FILE, m_file);
    win::DDX_Radio(pDX, IDC_BITMAP_SET_STRETCH, m_resizeMode);
    win::DDX_Check(pDX, IDC_BITMAP_SET_TRANSPARENT, m_transEnable);
    win::DDX_Check(pDX, IDC_BITMAP_SET_CONDITIONS, m_dispFlag);
}

BOOL CBitMapDlg::OnInitDialog()
{
    const CBitMapObject& copy = *m_copy;
    m_file = copy.FileName;
    m_resizeMode = copy.ResizeMode;
    m_transEnable = copy.TransEnable;
    m_dispFlag = copy.DispFlag;
    // Sends the fields above to the controls and binds the members, so the assignments must
    // precede it and all work on m_list and m_transColour must follow.
    CDialog::OnInitDialog();
    if (IsPastedPictureName(copy.FileName)) {
        GetDlgItem(IDC_BITMAP_SET_FILE)->EnableWindow(FALSE);
        GetDlgItem(IDC_BITMAP_SET_BROWSE)->EnableWindow(FALSE);
    }
    m_list.SetListFont(DefaultFixedPitchFont(kListFontHeight, FW_NORMAL));
    AddColumns();
    if (shape_access::IsMakingStartupPage())
        HideConditions();
    m_transColour.SetColor(copy.TransColor);
    m_transColour.EnableWindow(m_transEnable ? TRUE : FALSE);
    FillList();
    EnableConditions();
    return TRUE;
}

void CBitMapDlg::AddColumns()
{
    int column = 0;
    // Width 0 keeps the channel number out of sight while its column still counts as 0 for SetRow.
    m_list.AddColumn("ChNo", 0, column++, LVCFMT_CENTER);
    m_list.AddColumn("Ch名称", 127, column++, LVCFMT_LEFT);
    m_list.AddColumn("モード", 72, column++, LVCFMT_CENTER);
    m_list.AddColumn("最小値", 80, column++, LVCFMT_RIGHT);
    m_list.AddColumn("最大値", 80, column++, LVCFMT_RIGHT);
    m_list.AddColumn("変更前", 64, column++, kColourColumnFormat);
    m_list.AddColumn("変更後", 64, column, kColourColumnFormat);
}

// The dialog ends where the section began.
void CBitMapDlg::HideConditions()
{
    for (int id : kBitMapDlgConditionControls)
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    RECT group {};
    RECT window {};
    // Both rectangles are in screen coordinates, so their difference is the height from the
    // window's top edge, title bar included: a window top of 100 and a group top of 280 give a
    // height of 180.
    GetDlgItem(IDC_BITMAP_SET_GROUP)->GetWindowRect(&group);
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, group.top - window.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

// Rebuilding also drops the selection, which only the two move handlers bring back, through
// RefillSelecting.
void CBitMapDlg::FillList()
{
    m_list.DeleteAllItems();
    for (std::size_t row = 0; row < m_copy->LevelInfos.size(); ++row)
        SetRow(m_copy->LevelInfos[row], static_cast<int>(row));
}

void CBitMapDlg::SetRow(const BitmapLevelInfo& row, int index)
{
    const CConditionInfoAll* condition = picture_access::CurrentCondition();
    m_list.SetCellText(index, kChannelNo, condition != nullptr ? condition->GetChannelLabel(row.ChanIdx) : "");
    m_list.SetCellText(index, kChannelName, condition != nullptr ? condition->GetTitle(row.ChanIdx) : "");
    m_list.SetCellText(index, kMode, row.Mode == BitmapLevelInfo::kHide ? "非表示" : "色変換");
    // %g shows six significant digits, so 1234567 appears as 1.23457e+06; the value in the copy
    // keeps its precision.
    m_list.SetCellText(index, kMinimum, FormatText("%g", row.MinVal));
    m_list.SetCellText(index, kMaximum, FormatText("%g", row.MaxVal));
    m_list.SetCellText(index, kFrom, std::string());
    m_list.SetCellText(index, kTo, std::string());
    m_list.SetCellColor(index, kFrom, row.M1Map.from);
    m_list.SetCellColor(index, kTo, row.M1Map.to);
}

// Takes the state from the check box itself, as m_dispFlag is not refreshed until OnOK. Unticking
// leaves the rows in the copy, so OK still assigns them.
void CBitMapDlg::EnableConditions()
{
    const BOOL enable = IsDlgButtonChecked(IDC_BITMAP_SET_CONDITIONS) ? TRUE : FALSE;
    for (int id : { IDC_BITMAP_SET_LIST, IDC_BITMAP_SET_ADD, IDC_BITMAP_SET_CHANGE, IDC_BITMAP_SET_DELETE,
             IDC_BITMAP_SET_UP, IDC_BITMAP_SET_DOWN })
        GetDlgItem(id)->EnableWindow(enable);
}

BOOL CBitMapDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && OnButton(LOWORD(wParam)))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Returns false for ids it does not know, OK and Cancel among them, so that OnCommand passes them
// to the base class.
bool CBitMapDlg::OnButton(int id)
{
    switch (id) {
    case IDC_BITMAP_SET_TRANSPARENT:
        m_transColour.EnableWindow(IsDlgButtonChecked(IDC_BITMAP_SET_TRANSPARENT) ? TRUE : FALSE);
        return true;
    case IDC_BITMAP_SET_TRANS_COLOR:
        if (m_transColour.ChooseColor(this))
            m_copy->TransColor = m_transColour.GetColor();
        return true;
    case IDC_BITMAP_SET_CONDITIONS:
        EnableConditions();
        return true;
    case IDC_BITMAP_SET_BROWSE:
        Browse();
        return true;
    case IDC_BITMAP_SET_ADD:
        OnAdd();
        return true;
    case IDC_BITMAP_SET_CHANGE:
        OnChange();
        return true;
    case IDC_BITMAP_SET_DELETE:
        OnDelete();
        return true;
    case IDC_BITMAP_SET_UP:
        OnMoveUp();
        return true;
    case IDC_BITMAP_SET_DOWN:
        OnMoveDown();
        return true;
    default:
        return false;
    }
}

BOOL CBitMapDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_BITMAP_SET_LIST && header->code == NM_DBLCLK) {
        // Posted, not called, so the edit dialog opens after the list has finished with the
        // double-click. It takes the same path as the change button, and OnChange ignores it when
        // no row is selected.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_BITMAP_SET_CHANGE, BN_CLICKED), 0);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// An empty name starts in the data folder; another in the folder of its picture.
void CBitMapDlg::Browse()
{
    const std::string text = WithoutTrailingSeparators(GetDlgItemText(IDC_BITMAP_SET_FILE));
    std::string path = text.empty() ? std::string() : GetPictureFullPath(text);
    const std::string folder = text.empty() ? GetPictureDataFolder() + "/" : FolderOf(path);
    int count = 0;
    const std::string filter = win::GetImporterFilterString(
        "All Image Files", win::kExcludeIconImporters | win::kExcludeOtherImporters, &count);
    if (!ShowFileDialog(path, filter.c_str(), count, kBitMapDlgOpenTitleId,
            OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, TRUE, folder.c_str())
        || path.empty())
        return;
    // Only the text changes here; checking and copying the file wait for TakeFile.
    SetDlgItemText(IDC_BITMAP_SET_FILE, GetPictureRelativePath(path));
}

// The numbers double as indexes into LevelInfos. The handlers rely on ascending order: they take
// front() as the topmost row and back() as the lowest.
std::vector<int> CBitMapDlg::SelectedRows() const
{
    std::vector<int> rows;
    m_list.GetSelectedItems(rows);
    return rows;
}

bool CBitMapDlg::EditRow(BitmapLevelInfo& row)
{
    CBitMapLevelSetDlg dialog(row, this);
    return dialog.DoModal() == IDOK;
}

// The first selected row serves as the pattern for the new one, which goes to the end; with
// nothing selected it starts from defaults. With 15 rows one more can be added, with 16 the
// warning appears.
void CBitMapDlg::OnAdd()
{
    std::vector<BitmapLevelInfo>& rows = m_copy->LevelInfos;
    if (rows.size() >= kMaxRows) {
        win::MessageBox(GetSafeHwnd(), FormatText("%ld 件以上登録できません。", static_cast<long>(kMaxRows)), "警告",
            MB_OK | MB_ICONWARNING);
        return;
    }
    const std::vector<int> selected = SelectedRows();
    BitmapLevelInfo row = selected.empty() ? BitmapLevelInfo() : rows[static_cast<std::size_t>(selected.front())];
    if (!EditRow(row))
        return;
    rows.push_back(row);
    FillList();
}

// With several rows selected, only the topmost is edited. The work is done on a copy of it, so a
// cancelled dialog leaves the row as it was.
void CBitMapDlg::OnChange()
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty())
        return;
    BitmapLevelInfo& target = m_copy->LevelInfos[static_cast<std::size_t>(selected.front())];
    BitmapLevelInfo row = target;
    if (!EditRow(row))
        return;
    target = row;
    FillList();
}

void CBitMapDlg::OnDelete()
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()
        || win::MessageBox(GetSafeHwnd(), "選択項目を削除しますか？", "確認",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
            != IDYES)
        return;
    std::vector<BitmapLevelInfo>& rows = m_copy->LevelInfos;
    // Goes from the last row back, so that erasing does not shift rows still to be erased. With 1
    // and 3 selected, erasing 1 first would turn row 3 into row 2.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        rows.erase(rows.begin() + *row);
    FillList();
}

// Nothing moves when the top row is part of the selection, even if other selected rows have room
// above them.
void CBitMapDlg::OnMoveUp()
{
    std::vector<int> selected = SelectedRows();
    std::vector<BitmapLevelInfo>& rows = m_copy->LevelInfos;
    if (selected.empty() || selected.size() == rows.size() || selected.front() == 0)
        return;
    // Topmost first: with A B C D and rows 1 and 2 selected, the swaps give B A C D, then B C A D.
    // The reference updates selected too, which ends as 0 and 1, ready for reselecting.
    for (int& row : selected) {
        std::swap(rows[static_cast<std::size_t>(row)], rows[static_cast<std::size_t>(row - 1)]);
        --row;
    }
    RefillSelecting(selected, selected.front() - 1);
}

void CBitMapDlg::OnMoveDown()
{
    std::vector<int> selected = SelectedRows();
    std::vector<BitmapLevelInfo>& rows = m_copy->LevelInfos;
    if (selected.empty() || selected.size() == rows.size() || selected.back() == static_cast<int>(rows.size()) - 1)
        return;
    // Lowest first: A B C D with rows 1 and 2 selected gives A B D C, then A D B C. Starting from
    // the top would carry B down twice and push C up.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        std::swap(rows[static_cast<std::size_t>(*row)], rows[static_cast<std::size_t>(*row + 1)]);
        ++*row;
    }
    RefillSelecting(selected, selected.back() + 1);
}

// shown: a row next to the moved ones that comes into view; past the ends it is the moved row itself.
void CBitMapDlg::RefillSelecting(const std::vector<int>& rows, int shown)
{
    FillList();
    for (int row : rows)
        m_list.SetItemSelected(row, TRUE);
    // A shown of -1 becomes 0, and one past the end becomes the last row. The inner max keeps the
    // upper bound from falling to -1 on an empty list, for which clamp is undefined.
    m_list.EnsureVisible(std::clamp(shown, 0, std::max(m_list.GetItemCount() - 1, 0)));
}

void CBitMapDlg::Fail(const std::string& text)
{
    win::MessageBox(GetSafeHwnd(), text, "エラー", MB_OK | MB_ICONERROR);
    GotoDlgCtrl(GetDlgItem(IDC_BITMAP_SET_FILE));
}

// A pasted picture keeps its file; another must exist and, from outside the data folder, is copied into it.
bool CBitMapDlg::TakeFile()
{
    if (IsPastedPictureName(m_copy->FileName))
        return true;
    if (m_file.empty()) {
        Fail("イメージファイルを設定してください。");
        return false;
    }
    const std::string path = GetPictureFullPath(m_file);
    if (!win::FileExists(path)) {
        Fail(FormatText("イメージファイルにアクセスできません。\n%s", path.c_str()));
        return false;
    }
    m_copy->FileName = KeepPictureInDataFolder(path, kPastedFolder);
    return true;
}

void CBitMapDlg::OnOK()
{
    // The order counts: TakeFile uses m_file, which UpdateData fills. If either fails, the dialog
    // stays open and the real object is unchanged.
    if (!UpdateData(TRUE) || !TakeFile())
        return;
    CBitMapObject& copy = *m_copy;
    copy.ResizeMode = m_resizeMode;
    copy.TransEnable = m_transEnable;
    copy.TransColor = m_transColour.GetColor();
    copy.DispFlag = m_dispFlag;
    m_picture.Assign(copy);
    EndDialog(IDOK);
}
