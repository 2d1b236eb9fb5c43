#include "win/dialogs/CDialog.h"

#include "win/controls/CButton.h"
#include "win/controls/CEdit.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/DialogLayout_p.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/ModalOwner_p.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/FontMapper.h"
#include "win/text/Cp932.h"

#include <QAbstractEventDispatcher>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace win {
namespace {

constexpr COLORREF kDialogBackground = RGB(240, 240, 240);

QFont DialogFont(const DialogTemplate& dialogTemplate)
{
    QFont font(QString::fromStdString(FontMapper::MapFace(dialogTemplate.fontName, false)));
    // Points at the platform's 96 pixels per inch.
    font.setPixelSize(std::max(1, (dialogTemplate.pointSize * 96 + 36) / 72));
    return font;
}

bool WantsReturn(const CWnd* wnd)
{
    return wnd != nullptr && qobject_cast<const QPlainTextEdit*>(WindowAccess::Widget(*wnd)) != nullptr
        && (wnd->GetStyle() & ES_WANTRETURN);
}

// A control that answers DLGC_WANTALLKEYS handles Enter and Escape itself.
bool WantsAllKeys(CWnd* wnd)
{
    return wnd != nullptr && (wnd->SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
}

// The next (or previous) control that takes the focus by Tab, after the focused one.
void MoveFocusByTab(QWidget* dialog, bool previous)
{
    QWidget* focus = dialog->focusWidget();
    QWidget* next = focus != nullptr ? focus : dialog;
    do {
        next = previous ? next->previousInFocusChain() : next->nextInFocusChain();
    } while (next != focus && next != nullptr
        && !(dialog->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(dialog)
            && next->isEnabled()));
    if (next != nullptr && next != focus)
        next->setFocus(previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool IsPushButton(const CWnd* wnd)
{
    return wnd != nullptr && qobject_cast<const QPushButton*>(WindowAccess::Widget(*wnd)) != nullptr;
}

} // namespace

struct CDialog::State {
    DialogTemplate dialogTemplate;
    CFont font;
    std::vector<std::unique_ptr<CWnd>> controls;
    UINT defaultId = IDOK;
    int result = IDCANCEL;
    bool ended = false;
    bool modal = false;
};

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : m_pParentWnd(parent)
    , m_state(std::make_unique<State>())
{
    m_state->dialogTemplate = dialogTemplate;
    for (const DialogItem& item : dialogTemplate.items) {
        if (item.kind == ControlKind::PushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_state->defaultId = UINT(item.id);
    }
}

CDialog::~CDialog()
{
    if (GetSafeHwnd() != nullptr)
        CWnd::DestroyWindow();
}

BOOL CDialog::CreateDialogWindow(CWnd* parent)
{
    EnsureQtApplication();
    if (GetSafeHwnd() != nullptr)
        return FALSE;
    const DialogTemplate& dialogTemplate = m_state->dialogTemplate;
    if (dialogTemplate.style & WS_CHILD)
        return CreatePageWindow(parent);
    // Without a parent the dialog belongs to the main window, and to the modal dialog in front of it, as on the
    // platform: so it opens in front of the window the user works in and is modal to it.
    WatchModalBlocking();
    QWidget* widget = WindowAccess::NewWindowWidget(ModalSafeOwner(parent));
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (dialogTemplate.resizable) {
        flags |= Qt::WindowMaximizeButtonHint;
        style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    }
    widget->setWindowFlags(flags);
    // The platform window exists from here, so the window's frame counts before it shows, as on the platform.
    widget->winId();
    WindowAccess::Attach(*this, widget, parent, dialogTemplate.id, style);
    widget->setWindowTitle(QString::fromStdString(Cp932ToUtf8(dialogTemplate.caption)));
    BuildFromTemplate();
    CenterWindow();
    return TRUE;
}

// A page lives in the parent's client area, where the parent places it.
BOOL CDialog::CreatePageWindow(CWnd* parent)
{
    QWidget* client = parent != nullptr ? WindowAccess::Client(*parent) : nullptr;
    if (client == nullptr)
        return FALSE;
    QWidget* widget = WindowAccess::NewWindowWidget(client);
    // The page's controls take the focus, never the page itself.
    widget->setFocusPolicy(Qt::NoFocus);
    const DialogTemplate& dialogTemplate = m_state->dialogTemplate;
    WindowAccess::Attach(*this, widget, parent, dialogTemplate.id, (dialogTemplate.style | WS_CHILD) & ~WS_VISIBLE);
    BuildFromTemplate();
    return TRUE;
}

void CDialog::BuildFromTemplate()
{
    const DialogTemplate& dialogTemplate = m_state->dialogTemplate;
    QWidget* widget = WindowAccess::Widget(*this);
    widget->setFont(DialogFont(dialogTemplate));
    m_state->font.CreatePointFont(dialogTemplate.pointSize * 10, dialogTemplate.fontName.c_str());
    WindowAccess::RecordFont(*this, &m_state->font);
    SetBackgroundColor(kDialogBackground);
    m_state->controls.clear();
    BuildDialogControls(*this, dialogTemplate, m_state->controls);
    m_state->ended = false;
    m_state->result = IDCANCEL;
}

INT_PTR CDialog::DoModal()
{
    if (!CreateDialogWindow(m_pParentWnd))
        return -1;
    m_state->modal = true;
    const HWND handle = GetSafeHwnd();
    // Before the dialog starts: one that shows itself while it starts (a restored placement) is modal
    // from its first showing, and the window manager is told so. Modality set on a shown window blocks
    // nothing and never reaches the window manager.
    WindowAccess::Widget(*this)->setWindowModality(Qt::ApplicationModal);
    WindowProc(WM_INITDIALOG, 0, 0);
    if (!m_state->ended && IsWindow(handle)) {
        FitDialogToControls(*this);
        QWidget* widget = WindowAccess::Widget(*this);
        widget->show();
        widget->raise();
        widget->activateWindow();
        const bool scripted = scripting::RunDialogScript(*this);
        if (!m_state->ended && IsWindow(handle) && !scripting::HasUser()) {
            scripting::ReportUnanswered(*this, scripted ? "left open by its script" : "shown without a script");
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            if (!m_state->ended)
                EndDialog(IDCANCEL);
        }
    }
    while (!m_state->ended && IsWindow(handle) && !IsQuitRequested()) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    m_state->modal = false;
    const int result = m_state->result;
    if (IsWindow(handle))
        CWnd::DestroyWindow();
    return result;
}

BOOL CDialog::Create(CWnd* parent)
{
    if (parent != nullptr)
        m_pParentWnd = parent;
    if (!CreateDialogWindow(m_pParentWnd))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    WindowProc(WM_INITDIALOG, 0, 0);
    if (!IsWindow(handle))
        return FALSE;
    FitDialogToControls(*this);
    const DialogTemplate& dialogTemplate = m_state->dialogTemplate;
    const bool page = (dialogTemplate.style & WS_CHILD) != 0;
    if ((page ? (dialogTemplate.style & WS_VISIBLE) != 0 : dialogTemplate.visible) && !m_state->ended)
        WindowAccess::Widget(*this)->show();
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_state->result = result;
    m_state->ended = true;
    if (!m_state->modal && WindowAccess::Widget(*this) != nullptr)
        WindowAccess::Widget(*this)->hide();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) { }

void CDialog::SetDefID(UINT id)
{
    m_state->defaultId = id;
}

UINT CDialog::GetDefID() const
{
    return m_state->defaultId;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control == nullptr)
        return;
    control->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(control))
        edit->SetSel(0, -1);
}

BOOL CDialog::IsModal() const
{
    return m_state->modal ? TRUE : FALSE;
}

const DialogTemplate& CDialog::GetTemplate() const
{
    return m_state->dialogTemplate;
}

std::vector<int> CDialog::GetRadioGroup(int firstId) const
{
    std::vector<int> ids;
    const std::vector<DialogItem>& items = m_state->dialogTemplate.items;
    bool inGroup = false;
    for (const DialogItem& item : items) {
        if (!inGroup) {
            inGroup = item.id == firstId && item.kind == ControlKind::RadioButton;
            if (inGroup)
                ids.push_back(item.id);
            continue;
        }
        if (item.style & WS_GROUP)
            break;
        if (item.kind == ControlKind::RadioButton)
            ids.push_back(item.id);
    }
    return ids;
}

void CDialog::SetDlgItemText(int id, const std::string& text)
{
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(int id) const
{
    const CWnd* control = GetDlgItem(id);
    return control != nullptr ? control->GetWindowText() : std::string();
}

void CDialog::CheckDlgButton(int id, int check)
{
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id)))
        button->SetCheck(check);
}

UINT CDialog::IsDlgButtonChecked(int id) const
{
    const auto* button = dynamic_cast<const CButton*>(GetDlgItem(id));
    return button != nullptr ? UINT(button->GetCheck()) : 0;
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // A page's keys are its host dialog's, as for the platform's control-parent pages.
    if (msg->message != WM_KEYDOWN || (m_state->dialogTemplate.style & WS_CHILD))
        return FALSE;
    CWnd* target = CWnd::FromHandle(msg->hwnd);
    if ((msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) && target != this && WantsAllKeys(target))
        return FALSE;
    if (msg->wParam == VK_ESCAPE) {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        if (cancel == nullptr || cancel->IsWindowEnabled())
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(cancel ? cancel->GetSafeHwnd() : nullptr));
        return TRUE;
    }
    if (msg->wParam == VK_RETURN) {
        if (WantsReturn(target))
            return FALSE;
        const UINT id = IsPushButton(target) && target->GetParent() == this ? target->GetDlgCtrlID() : GetDefID();
        CWnd* button = GetDlgItem(int(id));
        if (button != nullptr && !button->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button ? button->GetSafeHwnd() : nullptr));
        return TRUE;
    }
    return FALSE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_CLOSE:
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_NEXTDLGCTL:
        if (QWidget* dialog = WindowAccess::Widget(*this); dialog != nullptr && !lParam)
            MoveFocusByTab(dialog, wParam != 0);
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    if (LOWORD(wParam) == IDOK) {
        OnOK();
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

} // namespace win
