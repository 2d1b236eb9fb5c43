/*
 * Edits one text box in a modal dialog built from an in-memory template. The look is worked on in
 * m_look, a copy, while the text stays in the edit control; OnOK writes both back to the
 * CTextDisp. Opening runs the other way: the data exchange fills the check boxes, then the lines
 * and the look controls are shown. Commands go to m_controls first, and a change of transparency
 * also updates the scroll box.
 */
#include "objects/shapes/CTextObject.h"

#include "core/TextUtility.h"
#include "objects/shapes/CTextDisp.h"
#include "objects/shapes/LevelDialogFlags.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeLevels.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr char kTrailingBlanks[] = " \t\r";

win::DialogTemplate TextObjectTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_TEXT_OBJECT;
    dialog.caption = "テキスト表示";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 258;
    dialog.cy = 212;
    dialog.items = {
        { IDC_TEXT_OBJECT_LINES, ControlKind::Edit, "", Units(7, 7, 244, 78),
            ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL },
    };
    TextBoxControls::AddItems(dialog, 7, 93);
    // The row below the shared controls follows kHeight, but the 3D box at y 155 and the dialog
    // height of 212 are fixed and need checking when kHeight changes.
    const int y = 93 + TextBoxControls::kHeight;
    dialog.items.insert(dialog.items.end(),
        {
            { IDC_TEXT_OBJECT_TEXT_3D, ControlKind::CheckBox, "3Dテキスト", Units(118, 155, 60, 10) },
            { IDC_TEXT_OBJECT_SCROLL, ControlKind::CheckBox, "スクロール表示", Units(7, y, 70, 10) },
            { IDC_TEXT_OBJECT_LEVELS, ControlKind::PushButton, "表示条件設定", Units(84, y - 2, 70, 14) },
            { IDOK, ControlKind::PushButton, "OK", Units(141, y + 18, 52, 14), BS_DEFPUSHBUTTON },
            { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(199, y + 18, 52, 14) },
        });
    return dialog;
}

// Line ends go between lines only: "a" and "b" give "a\r\nb", so no empty last line appears when
// the text is split again.
std::string JoinedWithLineEnds(const std::vector<std::string>& lines)
{
    std::string joined;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (line > 0)
            joined += "\r\n";
        joined += lines[line];
    }
    return joined;
}

} // namespace

// The edit ends its lines with CR LF; as line feeds alone they let a quoted line end right at the separator that
// the split expects after its closing quote.
std::vector<std::string> SplitTextLines(const std::string& edited)
{
    std::string text;
    for (std::size_t pos = 0; pos < edited.size(); ++pos) {
        // Drops a carriage return only when a line feed follows; a lone one is copied.
        if (edited[pos] != '\r' || pos + 1 >= edited.size() || edited[pos + 1] != '\n')
            text += edited[pos];
    }
    std::vector<std::string> lines;
    SplitFields(text, "\n", lines);
    // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole line is erased. For "ab \t" it gives 1 and erasing starts at 2.
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(kTrailingBlanks) + 1);
    return lines;
}

CTextObject::CTextObject(CTextDisp& text, win::CWnd* parent)
    : CDialog(TextObjectTemplate(), parent)
    , m_text(text)
    , m_look(text)
    , m_controls(*this, m_look)
{
}

void CTextObject::DoDataExchange(win::CDataExchange* pDX)
{
    m_controls.Bind(pDX);
    win::DDX_Check(pDX, IDC_TEXT_OBJECT_TEXT_3D, m_text3D);
    win::DDX_Check(pDX, IDC_TEXT_OBJECT_SCROLL, m_look.Scroll);
}

BOOL CTextObject::OnInitDialog()
{
    // Set before the base call, whose data exchange puts the member into the check box.
    m_text3D = m_text.Text3D;
    CDialog::OnInitDialog();
    if (shape_access::IsMakingStartupPage()) {
        shape_dialogs::ShowControl(*this, IDC_TEXT_OBJECT_LEVELS, false);
        shape_dialogs::ShowControl(*this, IDC_TEXT_OBJECT_SCROLL, false);
    }
    ShowLines();
    m_controls.Show();
    // Needed at opening too, so a text that is already transparent starts with scrolling off and
    // disabled.
    OnTransparency();
    return TRUE;
}

void CTextObject::ShowLines()
{
    SetDlgItemText(IDC_TEXT_OBJECT_LINES, JoinedWithLineEnds(m_text.Lines));
}

// A transparent text cannot scroll.
void CTextObject::OnTransparency()
{
    const bool transparent = m_look.NonClear != 0;
    shape_dialogs::EnableControl(*this, IDC_TEXT_OBJECT_SCROLL, !transparent);
    // The copy and the box are both cleared, because the exchange in OnOK reads the box back into
    // m_look.Scroll.
    if (transparent) {
        m_look.Scroll = 0;
        CheckDlgButton(IDC_TEXT_OBJECT_SCROLL, 0);
    }
}

BOOL CTextObject::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_controls.OnCommand(wParam)) {
        if (LOWORD(wParam) == IDC_TEXT_BOX_TRANSPARENT)
            OnTransparency();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_TEXT_OBJECT_LEVELS && HIWORD(wParam) == BN_CLICKED) {
        shape_levels::EditList(m_text.Levels, kLevelText | kLevelBlink, this);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTextObject::OnOK()
{
    // Runs before anything is written, so a failed exchange leaves the dialog open and the
    // object's text and look unchanged.
    if (!UpdateData(TRUE))
        return;
    m_text.Lines = SplitTextLines(GetDlgItemText(IDC_TEXT_OBJECT_LINES));
    m_controls.TakeFrame();
    m_controls.TakeAlignment();
    // Assigns the TextBoxLook base alone, which is why Lines and Text3D have their own
    // assignments.
    static_cast<TextBoxLook&>(m_text) = m_look;
    m_text.Text3D = m_text3D;
    EndDialog(IDOK);
}
