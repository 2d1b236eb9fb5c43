/*
 * Shows a small modeless notice that a caller can keep alive during its own work by pumping
 * messages. The constructor and setters store values; Open creates the window, and OnInitDialog
 * applies the stored values, sizes the window and shows it at once or after a delay. Closing by
 * the user runs through OnCloseButton, which can post a message to the owner and sets m_closed,
 * the flag that ends Wait. The owner is kept as a window handle and looked up again when needed.
 */
#include "core/CModeressDlg.h"

#include "core/ControlUtility.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/TickCount.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <thread>

namespace {

win::DialogTemplate NoticeTemplate()
{
    win::DialogTemplate notice;
    notice.id = IDD_MODERESS;
    notice.cx = 220;
    notice.cy = 43;
    notice.fontName = "ＭＳ Ｐゴシック";
    notice.pointSize = 12;
    notice.visible = false;
    notice.items = {
        { IDC_MODERESS_TEXT, win::ControlKind::Static, "messages...", win::Units(5, 5, 210, 15), SS_CENTER },
        { IDC_MODERESS_CLOSE, win::ControlKind::PushButton, "閉じる", win::Units(85, 25, 50, 14), 0, 0, true },
    };
    return notice;
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

} // namespace

CModeressDlg::CModeressDlg(const std::string& caption, const std::string& text, BOOL closeButton, win::CWnd* owner)
    : CDialog(NoticeTemplate(), owner)
    , m_owner(owner != nullptr ? owner->GetSafeHwnd() : nullptr)
    , m_caption(caption)
    , m_text(text)
    , m_closeButton(closeButton)
{
}

// Changes only the visible control, not m_text: without a window the call does nothing, and the
// next Open shows the stored text again. The window is not refitted to the new text.
void CModeressDlg::SetMessageText(const std::string& text)
{
    if (m_message.GetSafeHwnd() != nullptr)
        m_message.SetWindowText(text);
}

// Read when the window is created, so a change takes effect at the next Open; 0 shows the notice
// immediately.
void CModeressDlg::SetShowDelay(DWORD milliseconds)
{
    m_showDelay = milliseconds;
}

void CModeressDlg::PumpMessages()
{
    ::PumpMessages(this);
}

void CModeressDlg::Wait(DWORD milliseconds)
{
    const DWORD start = win::GetTickCount();
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 0x20,
    // or 32 ms. A click on the close button ends the wait early.
    while (!m_closed && DWORD(win::GetTickCount() - start) < milliseconds) {
        PumpMessages();
        // Gives up the processor between pumps; the wait can therefore run a few milliseconds
        // over.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void CModeressDlg::SetCloseButton(BOOL show, const char* buttonText, UINT message, WPARAM wParam, LPARAM lParam)
{
    ShowCloseButton(show);
    SetCloseButtonText(buttonText);
    SetCloseMessage(message, wParam, lParam);
}

void CModeressDlg::ShowCloseButton(BOOL show)
{
    // The flag also decides whether OnCloseButton reacts at all, so it is kept even while no
    // window exists.
    m_closeButton = show;
    if (m_close.GetSafeHwnd() != nullptr)
        m_close.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CModeressDlg::SetCloseButtonText(const char* text)
{
    if (text == nullptr)
        return;
    m_closeButtonText = text;
    if (m_close.GetSafeHwnd() != nullptr)
        m_close.SetWindowText(m_closeButtonText);
}

// A message of 0 means that closing notifies nobody.
void CModeressDlg::SetCloseMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_closeMessage = message;
    m_closeWParam = wParam;
    m_closeLParam = lParam;
}

// Enlarges the window when m_text needs more room than the template gives, and never shrinks it.
// The text is measured at the control's present width, and the extra size goes to both window and
// text control.
void CModeressDlg::FitToText()
{
    if (GetSafeHwnd() == nullptr || m_message.GetSafeHwnd() == nullptr)
        return;
    RECT textRect;
    m_message.GetWindowRect(&textRect);
    ScreenToClient(&textRect);
    const SIZE needed = m_message.MeasureText(m_text, Width(textRect));
    const int extraWidth = std::max(0, int(needed.cx) - Width(textRect));
    const int extraHeight = std::max(0, int(needed.cy) - Height(textRect));
    if (extraWidth == 0 && extraHeight == 0)
        return;
    RECT window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, Width(window) + extraWidth, Height(window) + extraHeight);
    m_message.MoveWindow(textRect.left, textRect.top, Width(textRect) + extraWidth, Height(textRect) + extraHeight);
    RECT button;
    m_close.GetWindowRect(&button);
    ScreenToClient(&button);
    // Half the extra width keeps the button centred, and the full extra height keeps it below the
    // text: 20 more units of width move it 10 to the right.
    m_close.MoveWindow(button.left + extraWidth / 2, button.top + extraHeight, Width(button), Height(button));
}

// A null caption, text or owner keeps the earlier one, while closeButton is replaced each time.
// Opening again destroys the present window first, so OnInitDialog runs afresh with the new
// values.
BOOL CModeressDlg::Open(const char* caption, const char* text, BOOL closeButton, win::CWnd* owner)
{
    if (caption != nullptr)
        m_caption = caption;
    if (text != nullptr)
        m_text = text;
    m_closeButton = closeButton;
    if (owner != nullptr) {
        m_owner = owner->GetSafeHwnd();
        m_pParentWnd = owner;
    }
    // Cleared before the window is created; otherwise a notice closed earlier would make Wait
    // return at once and OnCloseButton ignore clicks.
    m_closed = FALSE;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    return Create(win::CWnd::FromHandle(m_owner));
}

BOOL CModeressDlg::DestroyWindow()
{
    // A delay still running is cancelled with the window it would have shown.
    if (m_delayTimer != 0) {
        KillTimer(m_delayTimer);
        m_delayTimer = 0;
    }
    // Done while the notice still exists, so that activation goes to the owner and not to
    // whichever window the system picks.
    if (win::CWnd* owner = win::CWnd::FromHandle(m_owner))
        owner->SetForegroundWindow();
    return CDialog::DestroyWindow();
}

BOOL CModeressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Comes before the button's area is cut off below, because it may move the button down.
    FitToText();
    SetWindowText(m_caption);
    m_close.ShowWindow(m_closeButton ? SW_SHOW : SW_HIDE);
    m_close.SetWindowText(m_closeButtonText);
    if (m_showDelay > 0)
        m_delayTimer = SetTimer(kModeressDelayTimer, m_showDelay);
    else
        ShowNow();
    m_message.SetWindowText(m_text);
    if (!m_closeButton) {
        // The button's area is not shown.
        RECT button;
        m_close.GetWindowRect(&button);
        ScreenToClient(&button);
        RECT window;
        GetWindowRect(&window);
        RECT client;
        GetClientRect(&client);
        // Removes everything from the button's top to the client area's bottom and keeps the
        // frame: a window 120 high with a client height of 90 and the button at 55 becomes 85.
        MoveWindow(window.left, window.top, Width(window), Height(window) - client.bottom + button.top);
    }
    return TRUE;
}

void CModeressDlg::ShowNow()
{
    CenterWindow();
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

// Empty so that the default OK handling, such as the Enter key, does not close the notice.
void CModeressDlg::OnOK() { }

// Escape and the system close follow the button's rules, so they do nothing while the notice has
// no close button.
void CModeressDlg::OnCancel()
{
    OnCloseButton();
}

void CModeressDlg::OnCloseButton()
{
    if (!m_closeButton || m_closed)
        return;
    // Set before the window goes, so a second close request is ignored and a running Wait stops.
    m_closed = TRUE;
    // The owner may have been destroyed in the meantime, hence the check. Posting lets this notice
    // finish closing before the owner's handler runs on the same thread.
    if (m_closeMessage != 0 && win::IsWindow(m_owner))
        win::PostMessage(m_owner, m_closeMessage, m_closeWParam, m_closeLParam);
    DestroyWindow();
}

void CModeressDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MODERESS_TEXT, m_message);
    win::DDX_Control(pDX, IDC_MODERESS_CLOSE, m_close);
}

LRESULT CModeressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kModeressDelayTimer) {
        // A window timer repeats until killed; this one must fire once. Zeroing m_delayTimer keeps
        // DestroyWindow from killing it again.
        KillTimer(kModeressDelayTimer);
        m_delayTimer = 0;
        ShowNow();
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_MODERESS_CLOSE && HIWORD(wParam) == BN_CLICKED) {
        OnCloseButton();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
