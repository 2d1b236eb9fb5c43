/*
 * Stands in for the user of windows and dialogs. Tests queue scripts and answers in one shared
 * Script; the functions in the scripting namespace take them from the front, in the order queued,
 * and append a record of what was asked. A queued answer comes first, even on a desktop with a
 * user; without one, a real user gets the dialog, and on a platform without a user it is noted as
 * unanswered. The acting functions send Qt events or call widget methods directly, so their
 * effects have happened by the time they return. Reset empties this state between tests.
 */
#include "win/testing.h"

#include "win/dialogs/CDialog.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard_p.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <thread>

namespace win {
namespace {

struct FileAnswer {
    bool ok;
    std::vector<std::string> paths;
};
struct FolderAnswer {
    bool ok;
    std::string folder;
};
struct ColorAnswer {
    bool ok;
    COLORREF color;
    std::optional<std::array<COLORREF, 16>> customColors;
};

// The deques hold what tests have queued and shrink from the front as dialogs use them up; the
// vectors only grow until Reset. Each kind of dialog has its own queue, so an answer for a file
// dialog is never used up by a message box.
struct Script {
    std::deque<std::function<void(CDialog&)>> dialogs;
    std::deque<int> boxAnswers;
    std::deque<FileAnswer> fileAnswers;
    std::deque<FolderAnswer> folderAnswers;
    std::deque<ColorAnswer> colorAnswers;
    std::vector<testing::MessageBoxRecord> boxes;
    std::vector<testing::FileDialogRecord> fileDialogs;
    std::vector<testing::FolderDialogRecord> folderDialogs;
    std::vector<testing::ColorDialogRecord> colorDialogs;
    std::vector<std::string> unanswered;
};

// The one state behind both namespaces, built on first use. Nothing locks it, so callers need to
// stay on one thread.
Script& TheScript()
{
    static Script script;
    return script;
}

// The text is kept in cp932, as the program passes it, and converted to UTF-8 only for standard
// error.
void Unanswered(const std::string& what)
{
    std::fprintf(stderr, "UNANSWERED %s\n", Cp932ToUtf8(what).c_str());
    TheScript().unanswered.push_back(what);
}

int DefaultAnswer(UINT type)
{
    // The mask drops icon and default-button flags, so a yes/no box with a warning icon still
    // gives IDNO.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

// Gives null, with a line on standard error, when the id has no control or the control has no
// widget. qobject_cast passes null through, so a wrong id makes the acting functions do nothing
// instead of crashing the test.
QWidget* ControlWidget(const CWnd& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr || WindowAccess::Widget(*control) == nullptr) {
        std::fprintf(stderr, "testing: no control %d\n", id);
        return nullptr;
    }
    return WindowAccess::Widget(*control);
}

// sendEvent delivers at once, without the event queue, so the press is fully handled before the
// release is sent.
void SendKey(QWidget* target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

namespace scripting {

bool HasUser()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Returning false hands the box back to the caller to show to a real user; in that case answer is
// untouched and no record is kept.
bool InterceptMessageBox(const std::string& text, const std::string& caption, UINT type, int& answer)
{
    Script& script = TheScript();
    // The scripted flag is taken before the queue is popped, since the last answer leaves it
    // empty. The answer in the record starts at 0 and is filled in below.
    testing::MessageBoxRecord record { text, caption, type, 0, !script.boxAnswers.empty() };
    if (record.scripted) {
        answer = script.boxAnswers.front();
        script.boxAnswers.pop_front();
    } else if (!HasUser()) {
        answer = DefaultAnswer(type);
        Unanswered("message box: " + caption + ": " + text);
    } else
        return false;
    record.answer = answer;
    script.boxes.push_back(record);
    return true;
}

bool RunDialogScript(CDialog& dialog)
{
    Script& script = TheScript();
    if (script.dialogs.empty())
        return false;
    // The script is moved out and removed before it runs. A further dialog opened by the script
    // then takes the next script in the queue, not this one again, and the function stays alive
    // even if the script queues more or calls Reset.
    const std::function<void(CDialog&)> run = std::move(script.dialogs.front());
    script.dialogs.pop_front();
    run(dialog);
    return true;
}

void ReportUnanswered(const CDialog& dialog, const char* what)
{
    Unanswered("dialog " + std::to_string(dialog.GetTemplate().id) + " " + dialog.GetTemplate().caption + ": " + what);
}

void ReportUnanswered(const std::string& what)
{
    Unanswered(what);
}

// Unlike a message box, a file dialog is recorded before it is decided who answers, so one left to
// a real user also appears, with scripted false. An unanswered dialog sets ok to false and leaves
// paths as they were.
bool InterceptFileDialog(const FileDialogCall& call, bool& ok, std::vector<std::string>& paths)
{
    Script& script = TheScript();
    testing::FileDialogRecord record { call.open, call.title, call.filter, call.initialFolder, call.initialName,
        call.flags, call.detailView, !script.fileAnswers.empty(), call.shownTexts };
    script.fileDialogs.push_back(record);
    if (record.scripted) {
        ok = script.fileAnswers.front().ok;
        paths = script.fileAnswers.front().paths;
        script.fileAnswers.pop_front();
        return true;
    }
    if (HasUser())
        return false;
    Unanswered("file dialog: " + call.title);
    ok = false;
    return true;
}

// Follows the same order as the file dialog: record first, then the queued answer, then the user,
// and a cancel last. The folder is written only from a queued answer.
bool InterceptFolderDialog(const std::string& title, const std::string& initialFolder, bool& ok, std::string& folder)
{
    Script& script = TheScript();
    script.folderDialogs.push_back({ title, initialFolder, !script.folderAnswers.empty() });
    if (!script.folderAnswers.empty()) {
        ok = script.folderAnswers.front().ok;
        folder = script.folderAnswers.front().folder;
        script.folderAnswers.pop_front();
        return true;
    }
    if (HasUser())
        return false;
    Unanswered("folder dialog: " + title);
    ok = false;
    return true;
}

bool InterceptColorDialog(const ColorDialogCall& call, bool& ok, COLORREF& color, COLORREF (&customColors)[16])
{
    Script& script = TheScript();
    testing::ColorDialogRecord record;
    record.initial = call.initial;
    record.flags = call.flags;
    // The offered colours are copied into the record before an answer can overwrite the caller's
    // array, so the record shows what the dialog was opened with.
    std::copy(std::begin(call.customColors), std::end(call.customColors), record.offeredCustomColors.begin());
    record.scripted = !script.colorAnswers.empty();
    script.colorDialogs.push_back(record);
    if (record.scripted) {
        const ColorAnswer answer = script.colorAnswers.front();
        script.colorAnswers.pop_front();
        ok = answer.ok;
        color = answer.color;
        // Without custom colours in the answer the caller's sixteen stay as they are. They are
        // written even when ok is false, so a test can cancel the dialog and still change them.
        if (answer.customColors)
            std::copy(answer.customColors->begin(), answer.customColors->end(), customColors);
        return true;
    }
    if (HasUser())
        return false;
    Unanswered("colour dialog");
    ok = false;
    return true;
}

} // namespace scripting

namespace testing {

void ScriptNextDialog(std::function<void(CDialog&)> script)
{
    TheScript().dialogs.push_back(std::move(script));
}

// Empties the field directly and then types the new text key by key. With an empty text only the
// clearing happens. An editable combo box is cleared through its inner line edit.
void SetText(CWnd& dialog, int id, const std::string& text)
{
    QWidget* widget = ControlWidget(dialog, id);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit() != nullptr)
        widget = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->clear();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->clear();
    Type(dialog, id, text);
}

// Sends each character as a key press and release, so validators and key filters of the control
// see it as they would see typing. The text goes in at the cursor; what is already there stays.
void Type(CWnd& dialog, int id, const std::string& text)
{
    QWidget* widget = ControlWidget(dialog, id);
    // The keys go to the inner line edit of an editable combo box; a combo box without one gets
    // them itself.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit() != nullptr)
        widget = combo->lineEdit();
    if (widget == nullptr)
        return;
    const QString value = QString::fromStdString(Cp932ToUtf8(text));
    // A line feed becomes the Return key and a carriage return is dropped, so a CR LF pair gives
    // one Return. Other characters carry key code 0 and only their text.
    for (const QChar c : value) {
        if (c == QLatin1Char('\n'))
            SendKey(widget, Qt::Key_Return, QStringLiteral("\r"));
        else if (c != QLatin1Char('\r'))
            SendKey(widget, 0, QString(c));
    }
}

void Click(CWnd& dialog, int id)
{
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget(dialog, id))) {
        // A disabled button is left alone, as it would be under a user's mouse.
        if (button->isEnabled())
            button->click();
    }
}

void SetCheck(CWnd& dialog, int id, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget(dialog, id))) {
        // Clicks only when the state differs, so the program gets the click notification of a real
        // change and none when the box already stands as wanted. A click would otherwise toggle it
        // the wrong way.
        if (button->isChecked() != checked)
            button->click();
    }
}

void ChooseComboItem(CWnd& dialog, int id, int index)
{
    if (auto* combo = qobject_cast<QComboBox*>(ControlWidget(dialog, id))) {
        combo->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
        // hand. It also comes when the index was already current, as when a user picks the same
        // item again.
        QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, index));
    }
}

void ChooseListItem(CWnd& dialog, int id, int index)
{
    if (auto* list = qobject_cast<QListWidget*>(ControlWidget(dialog, id)))
        list->setCurrentRow(index);
}

// Translates one message into a Qt mouse event and sends it to the client widget itself, not to a
// child under the point. A message not listed in the switch is sent as a move.
void SendMouse(CWnd& window, UINT message, int x, int y, WPARAM keys)
{
    QWidget* client = WindowAccess::Client(window);
    if (client == nullptr)
        return;
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        type = QEvent::MouseButtonPress;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        type = QEvent::MouseButtonRelease;
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        type = QEvent::MouseButtonDblClick;
        break;
    default:
        break;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK)
        button = Qt::LeftButton;
    else if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK)
        button = Qt::RightButton;
    else if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP || message == WM_MBUTTONDBLCLK)
        button = Qt::MiddleButton;
    // Qt separates the button that caused the event from those held during it. The first comes
    // from message, the second from keys alone: WM_LBUTTONDOWN with MK_LBUTTON and MK_SHIFT gives
    // left as the cause, left as held, and the Shift modifier. Without MK_LBUTTON the press
    // reports no held button.
    Qt::MouseButtons buttons;
    if (keys & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (keys & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (keys & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    Qt::KeyboardModifiers modifiers;
    if (keys & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keys & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    const QPointF local(x, y);
    QMouseEvent event(type, local, client->mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(client, &event);
}

void PressKey(CWnd& window, UINT virtualKey)
{
    QWidget* widget = WindowAccess::Widget(window);
    if (widget == nullptr)
        return;
    QWidget* target = widget->window()->focusWidget();
    // Falls back to the window's own widget when nothing has the focus.
    if (target == nullptr || !widget->window()->isAncestorOf(target))
        target = widget;
    // Text controls insert the event's text, not its key code, so keys that produce a character
    // need one. Letters come out in lower case, as without Shift: 'A' gives "a". Keys such as the
    // arrows send an empty text.
    QString text;
    if (virtualKey == VK_RETURN)
        text = QStringLiteral("\r");
    else if (virtualKey == VK_ESCAPE)
        text = QStringLiteral("\x1b");
    else if (virtualKey == VK_SPACE || (virtualKey >= '0' && virtualKey <= '9'))
        text = QChar(char16_t(virtualKey));
    else if (virtualKey >= 'A' && virtualKey <= 'Z')
        text = QChar(char16_t(virtualKey - 'A' + 'a'));
    SendKey(target, ToolkitKeyFromVirtualKey(virtualKey), text);
}

std::string GetText(const CWnd& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    // An id without a control reads as an empty text, the same as a control that is empty.
    return control != nullptr ? control->GetWindowText() : std::string();
}

void DropFiles(CWnd& window, const std::vector<std::string>& paths, int x, int y)
{
    QWidget* client = WindowAccess::Client(window);
    if (client == nullptr)
        return;
    QWidget* target = client->childAt(x, y);
    if (target == nullptr)
        target = client;
    // Climbs from the innermost child at the point to the first widget that accepts drops; if none
    // up to the top does, nothing is sent.
    while (target != nullptr && !target->acceptDrops())
        target = target->parentWidget();
    if (target == nullptr)
        return;
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(Cp932ToUtf8(path))));
    data.setUrls(urls);
    // The point is given in the client's coordinates but the event needs the target's, so it goes
    // by way of the screen. For a child at (10, 20) in the client, a drop at (15, 25) arrives at
    // (5, 5).
    const QPointF at = target->mapFromGlobal(client->mapToGlobal(QPointF(x, y)));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A target that refuses the drag on entering never gets the drop, just as in a real drag.
    if (!enter.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

void PumpMessages(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The time is measured on the steady clock, so a change of the system time does not stretch
    // it. The one-millisecond sleep, taken when a pass reports nothing done, keeps the wait from
    // using a whole processor. A time of 0 processes nothing.
    while (std::chrono::steady_clock::now() < end) {
        if (!ProcessPendingMessages())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Answers queue up: two calls before the code under test runs serve its first and second box in
// that order. One that is never used waits for a later box until Reset.
void AnswerNextMessageBox(int answer)
{
    TheScript().boxAnswers.push_back(answer);
}

// A reference to the live list, not a copy: boxes shown later appear in it, and Reset empties it.
// References to single records do not outlast either.
const std::vector<MessageBoxRecord>& MessageBoxes()
{
    return TheScript().boxes;
}

void AnswerNextFileDialog(bool ok, std::vector<std::string> paths)
{
    TheScript().fileAnswers.push_back({ ok, std::move(paths) });
}

const std::vector<FileDialogRecord>& FileDialogs()
{
    return TheScript().fileDialogs;
}

void AnswerNextFolderDialog(bool ok, const std::string& folder)
{
    TheScript().folderAnswers.push_back({ ok, folder });
}

const std::vector<FolderDialogRecord>& FolderDialogs()
{
    return TheScript().folderDialogs;
}

void AnswerNextColorDialog(bool ok, COLORREF color, std::optional<std::array<COLORREF, 16>> customColors)
{
    TheScript().colorAnswers.push_back({ ok, color, customColors });
}

const std::vector<ColorDialogRecord>& ColorDialogs()
{
    return TheScript().colorDialogs;
}

const std::vector<std::string>& Unanswered()
{
    return TheScript().unanswered;
}

void Reset()
{
    // Assigning a fresh Script drops unused scripts and answers as well as the records, so
    // leftovers of one test cannot answer a dialog of the next.
    TheScript() = Script {};
    ClearPopupMenus();
    ClearFontDialogs();
    ClearPrintDialogs();
    // A closed main window leaves its quit request behind; the next test's loops would end at once.
    ConsumeQuitRequest();
}

Image RenderWindow(const CWnd& wnd)
{
    QWidget* widget = WindowAccess::Widget(wnd);
    if (widget == nullptr)
        return Image();
    // A window that was never shown may still lack its style and layout, so both are applied
    // before the picture is taken; otherwise controls could appear at stale places.
    widget->ensurePolished();
    for (QLayout* layout : widget->findChildren<QLayout*>())
        layout->activate();
    // Format_RGB32 takes four bytes a pixel, which the row copy below relies on.
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Image image(shot.width(), shot.height());
    // Row y starts y times width pixels into the target: in an image 100 wide, row 2 starts at
    // pixel 200.
    for (int y = 0; y < shot.height(); ++y)
        std::memcpy(image.Bits() + std::size_t(y) * shot.width(), shot.constScanLine(y), std::size_t(shot.width()) * 4);
    return image;
}

} // namespace testing
} // namespace win
