/*
 * Edits the rows of a CWordWriteObject as cell text and turns them back into entries. OnInitDialog
 * builds the columns and writes Entries into the cells; WM_LISTEDIT_VALIDATE then sends a cell
 * through TidyCell, which puts it into its stored form. OnOK runs the way back: ReadRows parses
 * the cells, CheckLimits may refuse them, and only after that are Entries, Font and StrColor
 * replaced. Until then the cells hold the working state of the rows, and m_font and m_textColour
 * that of the lettering.
 */
#include "objects/shapes/CWordWriteObjectSetDlg.h"

#include "core/DrawUtility.h"
#include "core/FontChoice.h"
#include "core/TextUtility.h"
#include "objects/shapes/CWordWriteObject.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <cstdlib>

namespace {

using win::ControlKind;
using win::Units;

constexpr int kWordWriteObjectSetDlgReadOnlyCentred = 0x42;
constexpr int kChoiceCentred = 0x102;
constexpr int kWordWriteObjectSetDlgCentred = 2;
constexpr int kWordWriteObjectSetDlgAutoWidth = 0;
constexpr int kWordWriteObjectSetDlgNameWidth = 240;
constexpr int kWordWriteObjectSetDlgListFontHeight = 14;
constexpr char kWord[] = "WORD";
constexpr char kLongWord[] = "LWORD";
constexpr char kReal[] = "実数";

win::DialogTemplate WordWriteTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_WORD_WRITE_SET;
    dialog.caption = "ワード一括書き込み設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 470;
    dialog.cy = 300;
    // The layout keeps a margin of 7 units: the list ends at 7 + 456 = 463 = 470 - 7, as does the
    // cancel button at 411 + 52, whose lower edge is 279 + 14 = 293 = 300 - 7. Change cx or cy and
    // these positions have to follow.
    dialog.items = {
        { IDC_WORD_WRITE_LIST, ControlKind::ListCtrl, "", Units(7, 7, 456, 240),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER },
        { 0, ControlKind::Static,
            "データ型は、W (WORD)  L (LWORD) F (実数)を入力　　実数の場合は単位換算は行いません",
            Units(7, 252, 456, 8) },
        { IDC_WORD_WRITE_FONT, ControlKind::PushButton, "フォント", Units(7, 266, 40, 14) },
        { IDC_WORD_WRITE_FONT_FACE, ControlKind::Edit, "", Units(50, 267, 100, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_WORD_WRITE_FONT_SIZE, ControlKind::Edit, "", Units(154, 267, 24, 12), ES_READONLY },
        { IDC_WORD_WRITE_ALIGNMENT_LABEL, ControlKind::Static, "配置", Units(186, 269, 20, 8), 0, 0, true },
        { IDC_WORD_WRITE_ALIGNMENT, ControlKind::ComboBox, "", Units(208, 267, 50, 60), CBS_DROPDOWNLIST, 0,
            true },
        { IDC_WORD_WRITE_LOGGER_LABEL, ControlKind::Static, "ロガーNo.", Units(262, 269, 34, 8), 0, 0, true },
        { IDC_WORD_WRITE_LOGGER, ControlKind::ComboBox, "", Units(298, 267, 40, 60), CBS_DROPDOWNLIST, 0, true },
        { IDOK, ControlKind::PushButton, "OK", Units(356, 279, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(411, 279, 52, 14) },
    };
    return dialog;
}


// Stored types other than the three show as a word, which is what OK makes of them.
const char* TypeText(short type)
{
    switch (type) {
    case WordWriteEntry::kLongWord:
        return kLongWord;
    case WordWriteEntry::kReal:
        return kReal;
    default:
        return kWord;
    }
}

// Inverse of TypeText, by exact comparison with the same three constants; an empty or unknown text
// becomes a word.
short TypeOf(const std::string& text)
{
    if (text == kLongWord)
        return WordWriteEntry::kLongWord;
    if (text == kReal)
        return WordWriteEntry::kReal;
    return WordWriteEntry::kWord;
}

std::string UpperCase(const std::string& text)
{
    std::string upper = text;
    // Steps by whole characters, because the second byte of a double-byte character can lie in the
    // range a to z and changing it would turn it into another character.
    for (std::size_t i = 0; i < upper.size(); i += win::CharLength(upper, i)) {
        if (upper[i] >= 'a' && upper[i] <= 'z')
            upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
    }
    return upper;
}

// "d100" is D00100. A text that begins with a double-byte character stays as typed: its first byte alone would
// break the character (sending refuses such a device).
std::string DeviceText(const std::string& typed)
{
    // The text must not be empty, since front() is read here; TidyCell returns early on an empty
    // cell.
    const std::string upper = UpperCase(typed);
    if (win::IsLeadByte(static_cast<unsigned char>(upper.front())))
        return upper;
    // The first character is kept as the device letter and the rest is read as a decimal number,
    // padded to five digits: "m25" gives M00025.
    return FormatText("%c%05d", upper.front(), std::atoi(upper.c_str() + 1));
}

std::string TypeChoice(const std::string& typed)
{
    // The list's own choice for reals has to be caught first: it begins with neither L nor F and
    // would fall through to WORD below.
    if (typed == kReal)
        return typed;
    // Only the first letter decides: "l" and "lword" give LWORD, "f" gives the real type, and "w"
    // or anything else gives WORD. Like DeviceText, this needs a text that is not empty.
    const std::string upper = UpperCase(typed);
    if (upper.front() == 'L')
        return kLongWord;
    if (upper.front() == 'F')
        return kReal;
    return kWord;
}

// A blank cell counts as 0, and so does text that does not begin with a number.
double Number(const std::string& cell)
{
    return cell.empty() ? 0.0 : std::atof(cell.c_str());
}

} // namespace

// The font and colour are copied so that Cancel can simply drop them. The object is held by
// reference and must outlive the dialog.
CWordWriteObjectSetDlg::CWordWriteObjectSetDlg(CWordWriteObject& object, win::CWnd* parent)
    : CDialog(WordWriteTemplate(), parent)
    , m_object(object)
    , m_font(object.Font)
    , m_textColour(object.StrColor)
{
}

void CWordWriteObjectSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_WORD_WRITE_LIST, m_list);
}

BOOL CWordWriteObjectSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The columns are added before the type choices and the cell texts, which address them by the
    // column constants. FillRows comes last and writes into the finished list.
    m_list.SetListFont(DefaultFixedPitchFont(kWordWriteObjectSetDlgListFontHeight, FW_NORMAL));
    AddColumns();
    m_list.CreateCellEditors();
    m_list.EnableContextMenu();
    m_list.SetComboItems(kType, { kWord, kLongWord, kReal });
    ShowFont();
    FillRows();
    return TRUE;
}

void CWordWriteObjectSetDlg::AddColumns()
{
    m_list.AddColumn("No.", kWordWriteObjectSetDlgAutoWidth, kNumber, -1, kWordWriteObjectSetDlgReadOnlyCentred);
    m_list.AddColumn("名称", kWordWriteObjectSetDlgNameWidth, kName, -1, kWordWriteObjectSetDlgCentred);
    m_list.AddColumn(" ﾃﾞﾊﾞｲｽ ", kWordWriteObjectSetDlgAutoWidth, kDevice, -1, kWordWriteObjectSetDlgCentred);
    m_list.AddColumn("データ型", kWordWriteObjectSetDlgAutoWidth, kType, -1, kChoiceCentred);
    m_list.AddColumn("入力最小", kWordWriteObjectSetDlgAutoWidth, kInMin, -1, kWordWriteObjectSetDlgCentred);
    m_list.AddColumn("入力最大", kWordWriteObjectSetDlgAutoWidth, kInMax, -1, kWordWriteObjectSetDlgCentred);
    m_list.AddColumn("出力最小", kWordWriteObjectSetDlgAutoWidth, kOutMin, -1, kWordWriteObjectSetDlgCentred);
    m_list.AddColumn("出力最大", kWordWriteObjectSetDlgAutoWidth, kOutMax, -1, kWordWriteObjectSetDlgCentred);
    m_list.AddColumn(" 初期値 ", kWordWriteObjectSetDlgAutoWidth, kValue, -1, kWordWriteObjectSetDlgCentred);
}

void CWordWriteObjectSetDlg::FillRows()
{
    // Rows without an entry get just their number and the type WORD, so that the type cell of an
    // unused row is not blank. The list shows row + 1, while Entries is indexed from 0.
    for (int row = 0; row < CEntryPanel::kRows; ++row) {
        m_list.SetCellText(row, kNumber, FormatText("%d", row + 1));
        if (row < static_cast<int>(m_object.Entries.size()))
            ShowRow(row, m_object.Entries[static_cast<std::size_t>(row)]);
        else
            m_list.SetCellText(row, kType, kWord);
    }
}

void CWordWriteObjectSetDlg::ShowRow(int row, const WordWriteEntry& entry)
{
    m_list.SetCellText(row, kName, entry.Name);
    m_list.SetCellText(row, kDevice, entry.Device);
    m_list.SetCellText(row, kType, TypeText(entry.DataType));
    m_list.SetCellText(row, kInMin, FormatText("%g", entry.InMin));
    m_list.SetCellText(row, kInMax, FormatText("%g", entry.InMax));
    // Reals are written without unit conversion, so their output limits stay blank whatever the
    // entry holds; ReadRows then reads those blanks as 0.
    const bool real = entry.DataType == WordWriteEntry::kReal;
    m_list.SetCellText(row, kOutMin, real ? std::string() : FormatText("%g", entry.OutMin));
    m_list.SetCellText(row, kOutMax, real ? std::string() : FormatText("%g", entry.OutMax));
    m_list.SetCellText(row, kValue, entry.Value);
}

void CWordWriteObjectSetDlg::ShowFont()
{
    ShowFontFaceAndSize(*this, m_font, IDC_WORD_WRITE_FONT_FACE, IDC_WORD_WRITE_FONT_SIZE);
}

void CWordWriteObjectSetDlg::ChooseFont()
{
    // A new choice goes into the dialog's copies and the two display fields; the object gets it in
    // OnOK.
    if (ChooseFontWithColour(m_font, m_textColour, this))
        ShowFont();
}

LRESULT CWordWriteObjectSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LISTEDIT_VALIDATE)
        return CDialog::WindowProc(message, wParam, lParam);
    // The list packs the cell into lParam: row in the low word, column in the high word. Row 3,
    // column 2 arrives as 0x00020003.
    TidyCell(LOWORD(lParam), HIWORD(lParam));
    return 0;
}

BOOL CWordWriteObjectSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_WORD_WRITE_FONT && HIWORD(wParam) == BN_CLICKED) {
        ChooseFont();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CWordWriteObjectSetDlg::TidyCell(int row, int column)
{
    // An empty cell stays empty, which also keeps DeviceText and TypeChoice from reading the first
    // character of an empty string.
    const std::string text = m_list.GetItemText(row, column);
    if (text.empty())
        return;
    switch (column) {
    case kDevice:
        m_list.SetCellText(row, column, DeviceText(text));
        break;
    case kType:
        m_list.SetCellText(row, column, TypeChoice(text));
        break;
    case kOutMin:
    case kOutMax:
        // Output limits are whole numbers, so "12.7" becomes "12"; in a row of the real type the
        // cell is cleared, as ShowRow does. The row's type cell is read as it stands at this
        // moment.
        m_list.SetCellText(
            row, column, m_list.GetItemText(row, kType) == kReal ? std::string() : FormatText("%d", std::atoi(text.c_str())));
        break;
    default:
        break;
    }
}

std::vector<WordWriteEntry> CWordWriteObjectSetDlg::ReadRows() const
{
    // Returns kRows entries, blank rows included, so that an entry's index equals its list row.
    // OnOK trims the unused tail.
    std::vector<WordWriteEntry> rows(CEntryPanel::kRows);
    for (int row = 0; row < CEntryPanel::kRows; ++row) {
        WordWriteEntry& entry = rows[static_cast<std::size_t>(row)];
        entry.Name = m_list.GetItemText(row, kName);
        entry.Device = m_list.GetItemText(row, kDevice);
        entry.DataType = TypeOf(m_list.GetItemText(row, kType));
        entry.InMin = Number(m_list.GetItemText(row, kInMin));
        entry.InMax = Number(m_list.GetItemText(row, kInMax));
        entry.OutMin = Number(m_list.GetItemText(row, kOutMin));
        entry.OutMax = Number(m_list.GetItemText(row, kOutMax));
        entry.Value = m_list.GetItemText(row, kValue);
    }
    return rows;
}

bool CWordWriteObjectSetDlg::CheckLimits(const std::vector<WordWriteEntry>& rows)
{
    for (const WordWriteEntry& entry : rows) {
        // Rows without a name or a device are let through unchecked, and reals have no conversion
        // that could need limits.
        if (entry.Name.empty() || entry.Device.empty() || entry.DataType == WordWriteEntry::kReal)
            continue;
        // Equal limits leave a range of zero width that cannot be scaled. Two blank cells both
        // read as 0 and are refused as well. The output pair is tested first, so a row with both
        // pairs equal gets the output message.
        const char* fault = entry.OutMin == entry.OutMax ? "出力最小、最大値の設定が正しくありません。"
            : entry.InMin == entry.InMax                 ? "入力最小、最大値の設定が正しくありません。"
                                                         : nullptr;
        if (fault != nullptr) {
            win::MessageBox(GetSafeHwnd(), fault, "警告", MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

void CWordWriteObjectSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    std::vector<WordWriteEntry> rows = ReadRows();
    // Returning without EndDialog leaves the dialog open with the cells as typed, and the object
    // is still untouched.
    if (!CheckLimits(rows))
        return;
    // Only the unused tail goes: with rows 1 and 3 filled, three entries remain and the blank
    // second one keeps row 3 in its place. A name or a device alone is enough to keep a row. At
    // least one entry is left even when the whole list is blank.
    while (rows.size() > 1 && rows.back().Name.empty() && rows.back().Device.empty())
        rows.pop_back();
    m_object.Entries = std::move(rows);
    m_object.Font = m_font;
    m_object.StrColor = m_textColour;
    m_object.LoggerNo = 0;
    EndDialog(IDOK);
}
