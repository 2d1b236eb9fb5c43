/*
 * Carries one string through a small dialog built from an in-memory template, with DoDataExchange
 * moving it between m_text and the edit box and OnInitDialog applying the caption, which must
 * therefore be set before the dialog opens.
 */
#include "ui/controls/CStringInput.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

win::DialogTemplate StringInputTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_STRING_INPUT;
    dialog.caption = "入力";
    dialog.cx = 234;
    dialog.cy = 49;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 10;
    // The edit and Cancel both end at 227 (7 + 220 and 177 + 50), leaving 7 of the 234 width as
    // the right margin.
    dialog.items = {
        { IDC_STRING_INPUT_TEXT, ControlKind::Edit, "", Units(7, 7, 220, 14), ES_AUTOHSCROLL | WS_TABSTOP },
        { IDOK, ControlKind::PushButton, "OK", Units(118, 28, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP },
        { IDCANCEL, ControlKind::PushButton, "ｷｬﾝｾﾙ", Units(177, 28, 50, 14), WS_TABSTOP },
    };
    return dialog;
}

} // namespace

CStringInput::CStringInput(const char* text, win::CWnd* parent)
    : CDialog(StringInputTemplate(), parent)
    , m_text(text != nullptr ? text : "")
{
}

void CStringInput::SetCaption(const std::string& caption)
{
    m_caption = caption;
}

std::string CStringInput::GetText() const
{
    return m_text;
}

BOOL CStringInput::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_caption.empty())
        SetWindowText(m_caption);
    return TRUE;
}

void CStringInput::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_STRING_INPUT_TEXT, m_text);
    // The length check must directly follow the transfer of the same control, which is the one it
    // reports on.
    win::DDV_MaxChars(pDX, m_text, kMaxChars);
}
