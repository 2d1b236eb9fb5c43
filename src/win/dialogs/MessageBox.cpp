/*
 * Builds a Qt message box from the platform's type bits and turns the clicked button back into the
 * platform's result. Each group of bits is masked out on its own: icon, button set, default button
 * and topmost. A script hook may answer first, in which case no box is made. The application's
 * form only supplies the owner and the caption.
 */
#include "win/dialogs/MessageBox.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/ModalOwner_p.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace win {
namespace {

QString ToQt(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSpec {
    int result;
    const char* text;
    QMessageBox::ButtonRole role;
};

// The buttons in the platform's order, which the default button's index counts on. An unlisted set
// becomes a lone OK, so the list is never empty and size() - 1 cannot wrap.
std::vector<ButtonSpec> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return { { IDOK, "OK", QMessageBox::AcceptRole }, { IDCANCEL, "キャンセル", QMessageBox::RejectRole } };
    case MB_YESNO:
        return { { IDYES, "はい(&Y)", QMessageBox::YesRole }, { IDNO, "いいえ(&N)", QMessageBox::NoRole } };
    case MB_YESNOCANCEL:
        return { { IDYES, "はい(&Y)", QMessageBox::YesRole }, { IDNO, "いいえ(&N)", QMessageBox::NoRole },
            { IDCANCEL, "キャンセル", QMessageBox::RejectRole } };
    default:
        return { { IDOK, "OK", QMessageBox::AcceptRole } };
    }
}

} // namespace

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    EnsureQtApplication();
    // The default caption is converted to cp932 because the hook gets it and ToQt expects it in
    // that form.
    const std::string shownCaption = caption.empty() ? Utf8ToCp932("エラー") : caption;
    int answer = 0;
    if (scripting::InterceptMessageBox(text, shownCaption, type, answer))
        return answer;
    WatchModalBlocking();
    QWidget* parent = ModalSafeOwner(CWnd::FromHandle(owner));
    if (parent == nullptr)
        parent = QApplication::activeWindow();
    QMessageBox box(IconOf(type), ToQt(shownCaption), ToQt(text), QMessageBox::NoButton, parent);
    const std::vector<ButtonSpec> buttons = ButtonsOf(type);
    std::map<QAbstractButton*, int> results;
    // The labels are UTF-8 literals, unlike the cp932 texts, so they do not go through ToQt.
    for (const ButtonSpec& spec : buttons)
        results[box.addButton(QString::fromUtf8(spec.text), spec.role)] = spec.result;
    // The default's number sits in bits 8 and up: MB_DEFBUTTON2 (0x100) gives index 1. A number
    // past the end is held to the last button, so a third default on Yes/No falls on No.
    const std::size_t defaultIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    // The map is ordered by pointer, not by place in the box, so the default is matched by its
    // result, which is unique within a set.
    for (const auto& [button, result] : results) {
        if (result == buttons[defaultIndex].result)
            box.setDefaultButton(static_cast<QPushButton*>(button));
        if (result == IDCANCEL || (buttons.size() == 1))
            box.setEscapeButton(button);
    }
    if (type & (MB_TOPMOST | MB_SYSTEMMODAL))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    // The lookup fails when the box closed without a button that was added above.
    const auto found = results.find(box.clickedButton());
    if (found != results.end())
        return found->second;
    // Closed by the caption's button: what Escape would give.
    for (const ButtonSpec& spec : buttons) {
        if (spec.result == IDCANCEL)
            return IDCANCEL;
    }
    // Without a Cancel only the lone OK and Yes/No are left, and Yes/No counts as No.
    return buttons.size() == 1 ? IDOK : IDNO;
}

int AfxMessageBox(const std::string& text, UINT type)
{
    // With no application or no main window the owner is null; an empty name gets the default
    // caption.
    const CWinApp* app = AfxGetApp();
    const CWnd* main = app != nullptr ? app->m_pMainWnd : nullptr;
    const std::string caption = app != nullptr ? app->GetAppName() : std::string();
    return MessageBox(main != nullptr ? main->GetSafeHwnd() : nullptr, text, caption, type);
}

} // namespace win
