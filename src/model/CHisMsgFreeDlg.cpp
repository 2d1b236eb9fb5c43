/*
 * Shows a dialog for editing one message text and, when the caller passes a time above 0, its date
 * and time. The caller sets text and title before the dialog opens; OnInitDialog copies them into
 * the controls and OnOK copies the input back. Only OnOK changes the stored message and time, so
 * after a cancel the getters return what was set before.
 */
#include "model/CHisMsgFreeDlg.h"

#include "core/TextUtility.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <ctime>

namespace {

// Pixels the text moves up when no time is shown.
constexpr int kTextRaise = 8;

win::DialogTemplate FreeMessageTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_HIS_MSG_FREE;
    dialog.caption = "フリー メッセージ";
    dialog.cx = 260;
    dialog.cy = 110;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    // ES_WANTRETURN makes Enter start a new line in the text instead of pressing the default OK
    // button, and DTS_UPDOWN gives the picker spin arrows in place of a drop-down calendar.
    dialog.items = {
        { IDC_HIS_MSG_FREE_TIME, win::ControlKind::DateTime, "", win::Units(7, 7, 110, 12), DTS_UPDOWN },
        { IDC_HIS_MSG_FREE_TEXT, win::ControlKind::Edit, "", win::Units(7, 23, 246, 62),
            ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL },
        { IDOK, win::ControlKind::PushButton, "OK", win::Units(145, 91, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Units(203, 91, 50, 14) },
    };
    return dialog;
}

} // namespace

// The time is in whole seconds, while CHisMsgDat::TimeMil is in milliseconds, so callers convert
// between them.
CHisMsgFreeDlg::CHisMsgFreeDlg(INT64 time, win::CWnd* parent)
    : CDialog(FreeMessageTemplate(), parent)
    , m_time(time)
{
}

void CHisMsgFreeDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_HIS_MSG_FREE_TEXT, m_textEdit);
    win::DDX_Control(pDX, IDC_HIS_MSG_FREE_TIME, m_timePicker);
}

BOOL CHisMsgFreeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    m_textEdit.SetWindowText(m_message);
    // OnOK uses the same test, so a hidden picker is never read and a time of 0 stays 0.
    if (m_time > 0) {
        m_timePicker.SetFormat("yyyy/MM/dd  HH:mm:ss");
        m_timePicker.SetTime(LocalSystemTimeOf(m_time));
    } else {
        HideTime();
    }
    return TRUE;
}

void CHisMsgFreeDlg::HideTime()
{
    m_timePicker.ShowWindow(SW_HIDE);
    RECT place {};
    m_textEdit.GetWindowRect(&place);
    // GetWindowRect gives screen coordinates, but MoveWindow places a child relative to the client
    // area of its parent. Only the top edge changes by kTextRaise; width and height stay.
    ScreenToClient(&place);
    m_textEdit.MoveWindow(place.left, place.top - kTextRaise, place.right - place.left, place.bottom - place.top);
}

void CHisMsgFreeDlg::OnOK()
{
    m_message = m_textEdit.GetWindowText();
    if (m_time > 0) {
        SYSTEMTIME chosen {};
        m_timePicker.GetTime(chosen);
        // The picker delivers separate date and time fields, which are joined into seconds again;
        // a fraction of a second cannot come back from here.
        m_time = MakeTime64(chosen.wYear, chosen.wMonth, chosen.wDay, chosen.wHour, chosen.wMinute, chosen.wSecond);
    }
    EndDialog(IDOK);
}
