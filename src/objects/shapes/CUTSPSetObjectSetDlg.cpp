/*
 * Lets the user edit a set-point panel's rows, label font, colours and alignment in a modal
 * dialog. OnInitDialog binds the controls and fills them from the object. Until OK, the font and
 * text colour are held in members and the rest in the controls themselves. OnOK then gathers
 * everything and writes it to the object in one go, so Cancel has nothing to undo.
 */
#include "objects/shapes/CUTSPSetObjectSetDlg.h"

#include "core/DrawUtility.h"
#include "core/FontChoice.h"
#include "core/TextUtility.h"
#include "objects/shapes/CUTSPSetObject.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr int kReadOnlyCentred = 0x42;
constexpr int kCentred = 2;
constexpr int kAutoWidth = 0;
constexpr int kNameWidth = 240;
constexpr int kListFontHeight = 14;

win::DialogTemplate SetPointTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_UTSP_SET;
    dialog.caption = "UT制御";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 260;
    dialog.cy = 300;
    dialog.items = {
        { IDC_UTSP_LIST, ControlKind::ListCtrl, "", Units(7, 7, 246, 236),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER },
        { IDC_UTSP_FONT, ControlKind::PushButton, "フォント", Units(7, 250, 40, 14) },
        { IDC_UTSP_FONT_FACE, ControlKind::Edit, "", Units(50, 251, 100, 12), ES_READONLY | ES_AUTOHSCROLL },
        { IDC_UTSP_FONT_SIZE, ControlKind::Edit, "", Units(154, 251, 24, 12), ES_READONLY },
        { IDC_UTSP_BACK_COLOR, ControlKind::OwnerDrawButton, "文字の背景色", Units(183, 250, 70, 14) },
        { 0, ControlKind::Static, "配置", Units(7, 272, 20, 8) },
        { IDC_UTSP_ALIGNMENT, ControlKind::ComboBox, "", Units(30, 270, 50, 60), CBS_DROPDOWNLIST },
        { IDOK, ControlKind::PushButton, "OK", Units(146, 279, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(201, 279, 52, 14) },
    };
    return dialog;
}

} // namespace

// The object is held by reference and must outlive the dialog; font and text colour are copied so
// that the font choice does not touch it.
CUTSPSetObjectSetDlg::CUTSPSetObjectSetDlg(CUTSPSetObject& object, win::CWnd* parent)
    : CDialog(SetPointTemplate(), parent)
    , m_object(object)
    , m_font(object.Font)
    , m_textColour(object.StrColor)
{
}

// Ties the members to their windows and moves no values; OnInitDialog fills the controls and OnOK
// reads them.
void CUTSPSetObjectSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_UTSP_LIST, m_list);
    win::DDX_Control(pDX, IDC_UTSP_ALIGNMENT, m_alignment);
    win::DDX_Control(pDX, IDC_UTSP_BACK_COLOR, m_backColour);
}

BOOL CUTSPSetObjectSetDlg::OnInitDialog()
{
    // Comes first, because the list, the combo box and the colour button have no windows until the
    // exchange has bound them.
    CDialog::OnInitDialog();
    m_list.SetListFont(DefaultFixedPitchFont(kListFontHeight, FW_NORMAL));
    // The columns are added in the order of the Column enum, whose values FillRows and OnOK use to
    // address the cells.
    m_list.AddColumn("No.", kAutoWidth, kNumber, -1, kReadOnlyCentred);
    m_list.AddColumn("名称", kNameWidth, kName, -1, kReadOnlyCentred);
    m_list.AddColumn(" 初期値 ", kAutoWidth, kValue, -1, kCentred);
    m_list.CreateCellEditors();
    m_list.EnableContextMenu();
    // The order must match kLeft, kCentre and kRight (0, 1, 2), since the selected index is stored
    // as TitleAlignment without conversion.
    for (const char* alignment : { "左詰", "中央", "右詰" })
        m_alignment.AddString(alignment);
    m_alignment.SetCurSel(m_object.TitleAlignment);
    m_backColour.SetColor(m_object.BackColor);
    ShowFont();
    FillRows();
    m_list.FitToRows(0, 0, 0);
    return TRUE;
}

void CUTSPSetObjectSetDlg::FillRows()
{
    for (int row = 0; row < CEntryPanel::kRows; ++row) {
        // Each row gets its number, counted from 1, even where the object has fewer rows; those
        // keep empty name and value cells.
        m_list.SetCellText(row, kNumber, FormatText("%d", row + 1));
        if (row >= static_cast<int>(m_object.Rows.size()))
            continue;
        m_list.SetCellText(row, kName, m_object.Rows[static_cast<std::size_t>(row)].Label);
        m_list.SetCellText(row, kValue, m_object.Rows[static_cast<std::size_t>(row)].Value);
    }
}

void CUTSPSetObjectSetDlg::ShowFont()
{
    ShowFontFaceAndSize(*this, m_font, IDC_UTSP_FONT_FACE, IDC_UTSP_FONT_SIZE);
}

void CUTSPSetObjectSetDlg::ChooseFont()
{
    // The font and the text colour are both passed for changing, but the dialog has fields for the
    // face and size only, so a new colour is not shown here.
    if (ChooseFontWithColour(m_font, m_textColour, this))
        ShowFont();
}

BOOL CUTSPSetObjectSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_UTSP_FONT) {
        ChooseFont();
        return TRUE;
    }
    // The chosen colour stays in the button until OnOK reads it.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_UTSP_BACK_COLOR) {
        m_backColour.ChooseColor(this);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The rows end at the last labelled one; at least one stays.
void CUTSPSetObjectSetDlg::OnOK()
{
    // A failed exchange keeps the dialog open with the object unchanged.
    if (!UpdateData(TRUE))
        return;
    std::vector<SetPointRow> rows(CEntryPanel::kRows);
    for (int row = 0; row < CEntryPanel::kRows; ++row) {
        rows[static_cast<std::size_t>(row)].Label = m_list.GetItemText(row, kName);
        rows[static_cast<std::size_t>(row)].Value = m_list.GetItemText(row, kValue);
    }
    // Only the tail is cut, so gaps keep their row numbers: labels in rows 0 and 4 leave five
    // rows. A value typed below the last label is dropped with its row. The size test also keeps
    // back() from being called on an empty vector.
    while (rows.size() > 1 && rows.back().Label.empty())
        rows.pop_back();
    m_object.Rows = std::move(rows);
    m_object.Font = m_font;
    m_object.StrColor = m_textColour;
    m_object.BackColor = m_backColour.GetColor();
    // The index is negative when nothing is selected, as after opening with a stored alignment
    // outside 0 to 2; the object then keeps its old value.
    if (m_alignment.GetCurSel() >= 0)
        m_object.TitleAlignment = m_alignment.GetCurSel();
    EndDialog(IDOK);
}
