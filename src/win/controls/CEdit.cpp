#include "win/controls/CEdit.h"

#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>

namespace win {
namespace {

constexpr const char* kLimitProperty = "zmoLimitBytes";

// EN_SETFOCUS and EN_KILLFOCUS from the widget's focus changes.
class FocusNotifier : public QObject {
public:
    FocusNotifier(QObject* parent, HWND control)
        : QObject(parent)
        , m_control(control)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            NotifyParent(m_control, EN_SETFOCUS);
        else if (event->type() == QEvent::FocusOut)
            NotifyParent(m_control, EN_KILLFOCUS);
        return false;
    }

private:
    HWND m_control;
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
    const std::string bytes = Utf8ToCp932(line->text().toStdString());
    if (bytes.size() <= limit)
        return;
    const int cursor = line->cursorPosition();
    line->setText(QString::fromStdString(Cp932ToUtf8(TruncateBytes(bytes, limit))));
    line->setCursorPosition(std::min(cursor, int(line->text().size())));
}

} // namespace

BOOL CEdit::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    QWidget* widget = nullptr;
    if (style & ES_MULTILINE) {
        auto* plain = new QPlainTextEdit;
        plain->setReadOnly(style & ES_READONLY);
        plain->setTabChangesFocus(true);
        widget = plain;
    } else {
        auto* line = new QLineEdit;
        line->setReadOnly(style & ES_READONLY);
        if (style & ES_PASSWORD)
            line->setEchoMode(QLineEdit::Password);
        if (style & ES_NUMBER)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        if ((style & 0x3) == ES_CENTER)
            line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if ((style & 0x3) == ES_RIGHT)
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        widget = line;
    }
    if (!WindowAccess::AttachControl(*this, widget, text, style, rect, parent, id))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    widget->installEventFilter(new FocusNotifier(widget, handle));
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(line, &QLineEdit::textEdited, line, [line] { EnforceLimit(line); });
        QObject::connect(line, &QLineEdit::textChanged, line, [handle] { NotifyParent(handle, EN_CHANGE); });
    } else {
        auto* plain = static_cast<QPlainTextEdit*>(widget);
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [handle] { NotifyParent(handle, EN_CHANGE); });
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
    return limit != 0 ? limit : 30000;
}

void CEdit::SetSel(int start, int end, BOOL)
{
    if (auto* line = qobject_cast<QLineEdit*>(WindowAccess::Widget(*this))) {
        const int length = int(line->text().size());
        if (start < 0) {
            line->deselect();
            return;
        }
        const int last = end < 0 || end > length ? length : end;
        line->setSelection(std::min(start, length), last - std::min(start, length));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(WindowAccess::Widget(*this))) {
        QTextCursor cursor = plain->textCursor();
        const int length = plain->document()->characterCount() - 1;
        cursor.setPosition(std::clamp(start, 0, length));
        cursor.setPosition(end < 0 || end > length ? length : end, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (const auto* line = qobject_cast<const QLineEdit*>(WindowAccess::Widget(*this))) {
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
