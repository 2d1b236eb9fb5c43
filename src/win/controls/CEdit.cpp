/*
 * Presents a Qt text widget as an edit control: a `QPlainTextEdit` with ES_MULTILINE, otherwise a
 * `QLineEdit`. `Create` picks the widget, attaches it and then connects its signals, focus changes
 * and input to window messages and EN_ notifications. The methods find the widget again on each
 * call and branch on its kind, and the EM_ messages in `WindowProc` end in the same methods. Limit
 * and margins are kept as properties of the widget. Callers pass cp932 text, the widget holds
 * Unicode, and positions count the widget's characters, not bytes.
 */
#include "win/controls/CEdit.h"

#include "win/controls/ControlColor_p.h"
#include "win/controls/ControlInput_p.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextBlock>

namespace win {
namespace {

// An unset property reads as 0, which stands for no limit.
constexpr const char* kLimitProperty = "zmoLimitBytes";
// Both margins in one number, left in the low word and right in the high word.
constexpr const char* kMarginsProperty = "zmoMargins";

// A text changed, by the user or the program: EN_UPDATE, then EN_CHANGE, as the platform tells it.
void NotifyTextChange(HWND edit)
{
    NotifyParent(edit, EN_UPDATE);
    // The parent's EN_UPDATE handler may destroy the edit, so the handle is looked up again before
    // the second notice.
    if (CWnd::FromHandle(edit) != nullptr)
        NotifyParent(edit, EN_CHANGE);
}

// The multi-line edit's widget, with its margins and its own handling of routed input.
class EditBox : public QPlainTextEdit {
public:
    bool Handle(QObject* target, QEvent* event)
    {
        // Qt delivers mouse, wheel and paint events to the viewport, and these have an entry of
        // their own. The qualified calls go straight to the base class, past the event filters.
        return target == viewport() ? viewportEvent(event) : QPlainTextEdit::event(event);
    }
    void SetMargins(int left, int right) { setViewportMargins(left, 0, right, 0); }
    // Counts paragraphs from 0, as `GetLineCount` does; a wrapped paragraph is one line.
    int FirstVisibleLine() const { return firstVisibleBlock().blockNumber(); }
};

// EN_SETFOCUS and EN_KILLFOCUS from the widget's focus changes.
class FocusNotifier : public QObject {
public:
    // Owned by the widget it watches, which `eventFilter` also relies on to find the edit.
    FocusNotifier(QObject* parent, HWND control)
        : QObject(parent)
        , m_control(control)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* plain = qobject_cast<QPlainTextEdit*>(parent());
            // Runs before EN_SETFOCUS, so a selection the parent makes in its handler stands. A
            // `QLineEdit` selects its text on Tab by itself.
            if (plain != nullptr && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
                plain->selectAll();
            NotifyParent(m_control, EN_SETFOCUS);
        } else if (event->type() == QEvent::FocusOut) {
            // The control hears of the loss before its parent does.
            TellLostFocus();
            NotifyParent(m_control, EN_KILLFOCUS);
        }
        // The event is only watched; the widget still has to handle it to show or hide its caret.
        return false;
    }

private:
    // WM_KILLFOCUS names the window that has the focus now.
    void TellLostFocus() const
    {
        const CWnd* now = nullptr;
        // The focus may be in an inner Qt widget that has no `CWnd`, so the search climbs to the
        // nearest parent with one. It ends with null when no widget of the application has the
        // focus.
        for (const QWidget* widget = QApplication::focusWidget(); widget != nullptr && now == nullptr;
             widget = widget->parentWidget())
            now = WindowAccess::FromWidget(widget);
        if (CWnd* wnd = CWnd::FromHandle(m_control))
            wnd->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(now != nullptr ? now->GetSafeHwnd() : nullptr), 0);
    }

    HWND m_control;
};

// A single-line edit whose own handling of an input can be run past the filters that route it.
class LineBox : public QLineEdit {
public:
    bool Handle(QEvent* event) { return QLineEdit::event(event); }
};

UINT LimitOf(const QWidget* widget)
{
    return widget != nullptr ? widget->property(kLimitProperty).toUInt() : 0;
}

// What the user typed beyond the limit is cut at a character boundary.
void EnforceLimit(QLineEdit* line)
{
    const UINT limit = LimitOf(line);
    if (limit == 0)
        return;
    // Measured in cp932, where a kanji takes two bytes: with a limit of 4, three kanji make 6
    // bytes and the first two stay.
    const std::string bytes = Utf8ToCp932(line->text().toStdString());
    if (bytes.size() <= limit)
        return;
    const int cursor = line->cursorPosition();
    // `setText` does not emit textEdited, so this does not call itself again. It does move the
    // cursor to the end, which is why the position is put back, held within the shorter text.
    line->setText(QString::fromStdString(Cp932ToUtf8(TruncateBytes(bytes, limit))));
    line->setCursorPosition(std::min(cursor, int(line->text().size())));
}

} // namespace

BOOL CEdit::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    QWidget* widget = nullptr;
    if (style & ES_MULTILINE) {
        auto* plain = new EditBox;
        plain->setReadOnly(style & ES_READONLY);
        // Tab moves on to the next control and types no tab character.
        plain->setTabChangesFocus(true);
        widget = plain;
    } else {
        auto* line = new LineBox;
        line->setReadOnly(style & ES_READONLY);
        if (style & ES_PASSWORD)
            line->setEchoMode(QLineEdit::Password);
        // The pattern also accepts an empty text, so the field can be cleared. Qt applies a
        // validator to typing, not to `setText`.
        if (style & ES_NUMBER)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        // The alignment is a value in the low two bits, not a set of flags, so both bits are
        // compared at once.
        if ((style & 0x3) == ES_CENTER)
            line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if ((style & 0x3) == ES_RIGHT)
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        widget = line;
    }
    // The text signals are connected only after this, so text set while attaching sends no
    // EN_UPDATE or EN_CHANGE.
    if (!WindowAccess::AttachControl(*this, widget, "Edit", text, style, rect, parent, id))
        return FALSE;
    // The lambdas below keep the handle and not this object; `NotifyTextChange` looks the window
    // up from it.
    const HWND handle = GetSafeHwnd();
    widget->installEventFilter(new FocusNotifier(widget, handle));
    AskControlColor(widget, WM_CTLCOLOREDIT);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // textEdited leaves out `setText`, so the limit cuts typing but not a text the program
        // sets that way.
        QObject::connect(line, &QLineEdit::textEdited, line, [line] { EnforceLimit(line); });
        QObject::connect(line, &QLineEdit::textChanged, line, [handle] { NotifyTextChange(handle); });
        // Holds because this branch is reached only with the `LineBox` made above.
        auto* box = static_cast<LineBox*>(line);
        // An edit keeps the keys it does not use; they do not go on to the window around it.
        RouteWidgetInput(box, kInputKeys | kInputLeftButton, [box](QObject*, QEvent* event) {
            box->Handle(event);
            event->accept();
            return true;
        });
    } else {
        auto* plain = static_cast<EditBox*>(widget);
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [handle] { NotifyTextChange(handle); });
        // Events for the edit and for its viewport both arrive here; `Handle` tells them apart by
        // the target.
        RouteControlInput(plain, kInputKeys | kInputWheel | kInputSize,
            [plain](QObject* target, QEvent* event) { return plain->Handle(target, event); });
        RouteScrollBar(plain->verticalScrollBar(), WM_VSCROLL);
    }
    return TRUE;
}

void CEdit::SetLimitText(UINT maxBytes)
{
    if (QWidget* widget = WindowAccess::Widget(*this))
        widget->setProperty(kLimitProperty, maxBytes);
}

UINT CEdit::GetLimitText() const
{
    const UINT limit = LimitOf(WindowAccess::Widget(*this));
    // No limit is reported as 30000 and not as 0, so storing this value back sets a real limit.
    return limit != 0 ? limit : 30000;
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    auto* plain = qobject_cast<QPlainTextEdit*>(WindowAccess::Widget(*this));
    if (plain == nullptr || !noScroll) {
        SetSelection(start, end);
        return;
    }
    // `setTextCursor` scrolls the caret into view, so both scroll positions are saved before the
    // selection and put back after it.
    const int vertical = plain->verticalScrollBar()->value();
    const int horizontal = plain->horizontalScrollBar()->value();
    SetSelection(start, end);
    plain->verticalScrollBar()->setValue(vertical);
    plain->horizontalScrollBar()->setValue(horizontal);
}

void CEdit::SetSelection(int start, int end)
{
    if (auto* line = qobject_cast<QLineEdit*>(WindowAccess::Widget(*this))) {
        const int length = int(line->text().size());
        if (start < 0) {
            line->deselect();
            return;
        }
        const int last = end < 0 || end > length ? length : end;
        // Qt wants a start and a length. In a text of 5, (2, -1) becomes start 2 and length 3, and
        // (9, 12) an empty selection at 5. With (4, 1) the length is -3, which selects backwards
        // and leaves the caret at 1.
        line->setSelection(std::min(start, length), last - std::min(start, length));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(WindowAccess::Widget(*this))) {
        QTextCursor cursor = plain->textCursor();
        if (start < 0) {
            cursor.clearSelection();
            plain->setTextCursor(cursor);
            return;
        }
        // The count includes the document's closing paragraph mark: "abc" counts 4, and 3 is the
        // last position.
        const int length = plain->document()->characterCount() - 1;
        // Qt refuses a position outside the document, hence the clamp. This call sets the anchor;
        // the next one moves only the caret.
        cursor.setPosition(std::clamp(start, 0, length));
        cursor.setPosition(end < 0 || end > length ? length : end, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (const auto* line = qobject_cast<const QLineEdit*>(WindowAccess::Widget(*this))) {
        // `selectionStart` is -1 without a selection, so the caret stands for both ends then.
        start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        end = line->hasSelectedText() ? line->selectionEnd() : start;
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(WindowAccess::Widget(*this))) {
        start = plain->textCursor().selectionStart();
        end = plain->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(const std::string& text)
{
    const QString value = QString::fromStdString(Cp932ToUtf8(text));
    if (auto* line = qobject_cast<QLineEdit*>(WindowAccess::Widget(*this)))
        line->insert(value);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(WindowAccess::Widget(*this)))
        plain->insertPlainText(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    if (auto* line = qobject_cast<QLineEdit*>(WindowAccess::Widget(*this)))
        line->setReadOnly(readOnly != FALSE);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(WindowAccess::Widget(*this)))
        plain->setReadOnly(readOnly != FALSE);
    else
        return FALSE;
    return TRUE;
}

int CEdit::GetLineCount() const
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(WindowAccess::Widget(*this)))
        return plain->document()->blockCount();
    return 1;
}

} // namespace win

namespace win {

int CEdit::GetFirstVisibleLine() const
{
    // `EditBox` has no meta-object of its own, so `qobject_cast` could not tell it from its base.
    if (const auto* plain = dynamic_cast<const EditBox*>(WindowAccess::Widget(*this)))
        return plain->FirstVisibleLine();
    return 0;
}

void CEdit::SetMargins(UINT left, UINT right)
{
    QWidget* widget = WindowAccess::Widget(*this);
    if (widget == nullptr)
        return;
    // Kept beside the widget's own margins so that `GetMargins` can answer for both kinds: left 4
    // and right 6 give 0x00060004.
    widget->setProperty(kMarginsProperty, uint(MAKELPARAM(left, right)));
    if (auto* plain = dynamic_cast<EditBox*>(widget))
        plain->SetMargins(int(left), int(right));
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setTextMargins(int(left), 0, int(right), 0);
}

DWORD CEdit::GetMargins() const
{
    const QWidget* widget = WindowAccess::Widget(*this);
    return widget != nullptr ? DWORD(widget->property(kMarginsProperty).toUInt()) : 0;
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    RunControlDefault(*this, message);
    switch (message) {
    case EM_SETMARGINS: {
        const DWORD now = GetMargins();
        // A side whose flag is missing keeps its stored value. From left 4 and right 6,
        // EC_LEFTMARGIN with a low word of 8 gives 8 and 6.
        const UINT left = (wParam & EC_LEFTMARGIN) ? LOWORD(std::uintptr_t(lParam)) : LOWORD(now);
        const UINT right = (wParam & EC_RIGHTMARGIN) ? HIWORD(std::uintptr_t(lParam)) : HIWORD(now);
        SetMargins(left, right);
        return 0;
    }
    case EM_GETMARGINS:
        return LRESULT(GetMargins());
    case EM_SETSEL:
        // The message does not scroll the text. The casts bring a -1 from the sender back as -1.
        SetSel(int(wParam), int(lParam), TRUE);
        return 0;
    case EM_GETFIRSTVISIBLELINE:
        return GetFirstVisibleLine();
    case EM_GETLINECOUNT:
        return GetLineCount();
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

} // namespace win
