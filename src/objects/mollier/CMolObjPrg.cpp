#include "objects/mollier/CMolObjPrg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRetrieval.h"
#include "win/kernel/WindowPositions.h"

namespace {

win::DialogTemplate ProgressTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MOL_PROGRESS;
    dialog.caption = "演算処理中...";
    dialog.cx = 186;
    dialog.cy = 50;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.visible = false;
    dialog.items = {
        { IDC_MOL_PROGRESS_TEXT, win::ControlKind::Static, "XXXXXXXXXXXXXXXXXX", win::Units(7, 7, 172, 18) },
        { IDC_MOL_PROGRESS_BAR, win::ControlKind::Progress, "", win::Units(7, 30, 172, 12) },
    };
    return dialog;
}

std::string WithCrLf(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

} // namespace

CMolObjPrg::CMolObjPrg(win::CWnd* parent)
    : CDialog(ProgressTemplate(), parent)
{
}

CMolObjPrg::~CMolObjPrg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CMolObjPrg::Show(int show)
{
    if (GetSafeHwnd() == nullptr)
        return;
    ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_shown = show ? 1 : 0;
}

int CMolObjPrg::IsShown()
{
    return m_shown;
}

void CMolObjPrg::SetText(const std::string& text)
{
    if (GetSafeHwnd() != nullptr)
        SetDlgItemText(IDC_MOL_PROGRESS_TEXT, WithCrLf(text));
}

void CMolObjPrg::SetRange(int lower, int upper)
{
    m_progress.SetRange(static_cast<short>(lower), static_cast<short>(upper));
}

void CMolObjPrg::SetPos(int position)
{
    m_progress.SetPos(position);
}

void CMolObjPrg::PumpMessages()
{
    if (GetSafeHwnd() == nullptr)
        return;
    win::MSG msg;
    while (win::PeekWindowMessage(&msg, GetSafeHwnd(), win::PM_REMOVE))
        if (!PreTranslateMessage(&msg))
            win::DispatchMessage(msg);
}

BOOL CMolObjPrg::Create(win::CWnd* parent)
{
    return CDialog::Create(parent);
}

void CMolObjPrg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MOL_PROGRESS_BAR, m_progress);
    win::DDX_Control(pDX, IDC_MOL_PROGRESS_TEXT, m_text);
}

BOOL CMolObjPrg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Show(0);
    return TRUE;
}

// Enter and Escape leave the window up until the build ends it.
void CMolObjPrg::OnOK() { }

void CMolObjPrg::OnCancel() { }
