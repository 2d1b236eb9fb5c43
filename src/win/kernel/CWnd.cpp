#include "win/kernel/CWnd.h"
#include "win/kernel/EditorMessages.h"

#include "win/frame/DropFiles.h"
#include "win/ipc/MessagePort.h"
#include "win/ipc/PublishedWindows_p.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/Cursor_p.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard_p.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRetrieval_p.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollCodes_p.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/SessionMessages.h"
#include "win/kernel/TextMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/FontAccess_p.h"
#include "win/painting/Image.h"
#include "win/text/Cp932.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace win {
namespace {

constexpr const char* kHandleProperty = "zmoWindowHandle";
constexpr const char* kClassNameProperty = "zmoClassName";

// Handles of living windows. Handles are never reused, so a stale handle
// simply finds nothing.
std::mutex g_registryMutex;
std::unordered_map<HWND, CWnd*> g_registry;
std::atomic<std::uintptr_t> g_nextHandle { 0x100 };
HWND g_mouseWindow = nullptr;
HWND g_captureWindow = nullptr;

HWND NewHandle()
{
    return reinterpret_cast<HWND>(g_nextHandle.fetch_add(4));
}

void Register(HWND handle, CWnd* wnd)
{
    std::lock_guard lock(g_registryMutex);
    g_registry[handle] = wnd;
}

void Unregister(HWND handle)
{
    std::lock_guard lock(g_registryMutex);
    g_registry.erase(handle);
}

HWND HandleOfWidget(const QWidget* widget)
{
    const QVariant value = widget->property(kHandleProperty);
    return value.isValid() ? reinterpret_cast<HWND>(value.value<quintptr>()) : nullptr;
}

LPARAM PointParam(const QPoint& point)
{
    return MAKELPARAM(unsigned(point.x()), unsigned(point.y()));
}

UINT ButtonMessage(Qt::MouseButton button, UINT left, UINT right, UINT middle)
{
    if (button == Qt::RightButton)
        return right;
    if (button == Qt::MiddleButton)
        return middle;
    return left;
}

RECT ToRect(const QRect& rect)
{
    return RECT { rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height() };
}

// The local files of a drag, as cp932 paths.
std::vector<std::string> DroppedFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (data == nullptr)
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.push_back(Utf8ToCp932(url.toLocalFile().toStdString()));
    }
    return files;
}

// What the window manager's frame adds around a top-level window; the
// platform window knows it before the window is first shown.
QMargins FrameMargins(const QWidget* widget)
{
    if (widget->isWindow() && !widget->isVisible() && widget->windowHandle() != nullptr)
        return widget->windowHandle()->frameMargins();
    const QRect frame = widget->frameGeometry();
    const QRect inner = widget->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
        frame.bottom() - inner.bottom());
}

// A top-level window without a whole caption has no title bar and no frame
// of the window manager; its scroll bars follow the style too.
void ApplyTopLevelStyle(QWidget& widget, DWORD style)
{
    const bool wasVisible = widget.isVisible();
    const bool maximised = widget.isMaximized();
    widget.setWindowFlag(Qt::FramelessWindowHint, (style & WS_CAPTION) != WS_CAPTION);
    widget.setWindowFlag(Qt::WindowMinimizeButtonHint, (style & WS_MINIMIZEBOX) != 0);
    widget.setWindowFlag(Qt::WindowMaximizeButtonHint, (style & WS_MAXIMIZEBOX) != 0);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) {
        area->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    // Changing window flags hides a window.
    if (wasVisible && maximised)
        widget.showMaximized();
    else if (wasVisible)
        widget.show();
}

std::string FromQt(const QString& text)
{
    return Utf8ToCp932(text.toStdString());
}

QString ToQt(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

// The pre-translation of keystrokes: every key aimed at a widget of one of
// our windows is offered to the window chain once, before the widget sees it.
class KeyPreTranslator : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == nullptr || !IsFirstReceiver(widget) || widget->window()->windowType() == Qt::Popup)
            return false;
        CWnd* target = WindowAccess::FromWidget(widget);
        if (target == nullptr)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        MSG msg;
        msg.hwnd = target->GetSafeHwnd();
        msg.message = press ? WM_KEYDOWN : WM_KEYUP;
        msg.wParam = VirtualKeyFromToolkitKey(key->key());
        msg.lParam = KeyMessageParam(key, !press);
        // A modal loop that takes messages itself gets the keys, untranslated.
        if (IsRetrievingMessages()) {
            if (msg.wParam != 0)
                DeliverQueuedMessage(msg);
            return true;
        }
        if (msg.wParam != 0 && Offer(msg))
            return true;
        return press && OfferCharacters(msg, FromQt(key->text()));
    }

private:
    static bool Offer(MSG& msg)
    {
        CWinApp* app = AfxGetApp();
        return app != nullptr ? app->PreTranslateMessage(&msg) != FALSE : WalkPreTranslateTree(&msg) != FALSE;
    }

    // The characters a key press types follow as WM_CHAR, one per cp932 byte,
    // as the platform's translation of the key queues them.
    static bool OfferCharacters(MSG msg, const std::string& text)
    {
        bool handled = false;
        msg.message = WM_CHAR;
        for (const char c : text) {
            msg.wParam = WPARAM(static_cast<unsigned char>(c));
            handled = Offer(msg) || handled;
        }
        return handled;
    }

    // Unhandled key events travel on to the parents; only the first stage counts.
    static bool IsFirstReceiver(const QWidget* widget)
    {
        const QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            focus = widget->window()->focusWidget();
        return focus != nullptr ? focus == widget : widget->isWindow();
    }
};

// The widget of a window that is gone lives on until the toolkit's loop deletes it; disabled
// it can no longer take the keyboard focus, which keys would otherwise still follow.
void HideAndDelete(QWidget* widget)
{
    widget->setEnabled(false);
    widget->hide();
    widget->deleteLater();
}

bool QueuesItsOwnMouse(const CWnd& wnd);

// The pre-translation of mouse buttons on controls: as the platform's loop does with every queued input, a
// press, release or double click on a control is offered to the window chain (the control, its dialog or view,
// their parents) before the control sees it. Windows of the program's own drawing queue their mouse messages,
// which are offered as they are taken.
class ControlMousePreTranslator : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (widget == nullptr || IsRetrievingMessages() || widget->window()->windowType() == Qt::Popup
            || IsPassedOnToParent(mouse, widget))
            return false;
        m_last = mouse;
        m_lastType = type;
        m_lastWidget = widget;
        CWnd* control = WindowAccess::FromWidget(widget);
        QWidget* controlWidget = control != nullptr ? WindowAccess::Widget(*control) : nullptr;
        if (controlWidget == nullptr || controlWidget->isWindow() || QueuesItsOwnMouse(*control))
            return false;
        MSG msg;
        msg.hwnd = control->GetSafeHwnd();
        msg.message = MessageOf(mouse);
        if (msg.message == 0)
            return false;
        msg.wParam = MouseKeyFlags(mouse->buttons().toInt(), mouse->modifiers().toInt());
        // In the control's client coordinates: a list's rows start below its header.
        const QWidget* client = WindowAccess::Client(*control);
        msg.lParam = PointParam((client != nullptr ? client : controlWidget)
                ->mapFromGlobal(widget->mapToGlobal(mouse->position().toPoint())));
        CWinApp* app = AfxGetApp();
        const BOOL handled = app != nullptr ? app->PreTranslateMessage(&msg) : WalkPreTranslateTree(&msg);
        if (handled)
            event->accept();
        return handled != FALSE;
    }

private:
    // The toolkit hands an event nobody took on to the parents of its receiver: only the first receiver counts.
    bool IsPassedOnToParent(const QMouseEvent* mouse, const QWidget* widget) const
    {
        return mouse == m_last && mouse->type() == m_lastType && m_lastWidget && widget->isAncestorOf(m_lastWidget);
    }

    static UINT MessageOf(const QMouseEvent* mouse)
    {
        const bool dbl = mouse->type() == QEvent::MouseButtonDblClick;
        const bool press = mouse->type() == QEvent::MouseButtonPress;
        switch (mouse->button()) {
        case Qt::LeftButton:
            return dbl ? WM_LBUTTONDBLCLK : press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case Qt::RightButton:
            return dbl ? WM_RBUTTONDBLCLK : press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        case Qt::MiddleButton:
            return dbl ? WM_MBUTTONDBLCLK : press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        default:
            return 0;
        }
    }

    const QMouseEvent* m_last = nullptr;
    QEvent::Type m_lastType = QEvent::None;
    QPointer<QWidget> m_lastWidget;
};

void InstallKeyPreTranslator()
{
    static KeyPreTranslator* translator = nullptr;
    if (translator != nullptr)
        return;
    translator = new KeyPreTranslator;
    qApp->installEventFilter(translator);
    qApp->installEventFilter(new ControlMousePreTranslator);
}

void SetWidgetText(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable())
            combo->setEditText(text);
    } else
        widget->setWindowTitle(text);
}

QString WidgetText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    // A date and time picker: what it shows in its display format.
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    return widget->windowTitle();
}

// A combo box is as tall as its closed box: the height it is given is that of its open list, as on Windows, and
// the list opens in a popup of its own.
int ClosedComboHeight(const QWidget* widget, int height)
{
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo != nullptr ? std::min(height, combo->sizeHint().height()) : height;
}

} // namespace

struct CWnd::Impl {
    QPointer<QWidget> widget;
    HWND handle = nullptr;
    HWND parent = nullptr;
    UINT id = 0;
    DWORD style = 0;
    std::map<UINT_PTR, QPointer<QTimer>> timers;
    Image paintImage;
    RECT updateRect;
    bool eraseNeeded = true;
    // Areas validated since they were last invalidated: the next paint leaves them out.
    QRegion validated;
    // Areas invalidated and not painted since: a drawing shown outside WM_PAINT keeps them.
    QRegion invalid;
    // Whether WM_PAINT (or its erase) runs now.
    bool painting = false;
    COLORREF background = RGB(255, 255, 255);
    RemoteWindow published;
    CFont* font = nullptr;
    // The object SubclassWindow took the window from, given it back by UnsubclassWindow.
    CWnd* subclassedFrom = nullptr;
    // False for the part of a control (a combo box's edit), which the control's widget deletes.
    bool ownsWidget = true;

    QWidget* Client() const;
    void Withdraw();
    void PlaceInSiblingOrder(const CWnd* insertAfter);
    QScrollBar* Bar(int bar) const;
};

// The widget of a window of the program's own drawing: its viewport is the
// client area, and every event becomes a message to the window's procedure.
class WindowWidget : public QAbstractScrollArea {
public:
    explicit WindowWidget(QWidget* parent)
        : QAbstractScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        // Lays the viewport out at once: a window not shown yet maps its client area without the old frame.
        setViewportMargins(0, 0, 0, 0);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(true);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        ConnectBar(horizontalScrollBar(), WM_HSCROLL);
        ConnectBar(verticalScrollBar(), WM_VSCROLL);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        CWnd* wnd = Owner();
        if (wnd == nullptr)
            return;
        const HWND handle = wnd->GetSafeHwnd();
        Image& image = wnd->GetPaintImage();
        QRegion shown = std::exchange(wnd->m_impl->validated, QRegion());
        // A resized client area has nothing of its own to show yet.
        if (image.Width() != viewport()->width() || image.Height() != viewport()->height())
            shown = QRegion();
        const QRegion left = event->region() - shown;
        // Taken off before WM_PAINT, which may invalidate again.
        wnd->m_impl->invalid -= event->region();
        if (left.isEmpty()) {
            Show(image, event->region());
            return;
        }
        const QRect area = left.boundingRect();
        Prepare(wnd, area);
        wnd->m_impl->painting = true;
        if (Take(wnd->m_impl->eraseNeeded))
            Send(WM_ERASEBKGND, 0, 0);
        if (CWnd::FromHandle(handle) == nullptr)
            return;
        Send(WM_PAINT, 0, 0);
        if (CWnd::FromHandle(handle) == nullptr)
            return;
        wnd->m_impl->painting = false;
        Show(image, event->region());
    }

    // Rectangle by rectangle: under a clip of many rectangles the toolkit would copy the image span by span.
    void Show(const Image& image, const QRegion& area)
    {
        if (image.IsEmpty())
            return;
        const QImage view(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(),
            image.Width() * 4, QImage::Format_RGB32);
        QPainter painter(viewport());
        for (const QRect& rect : area) {
            painter.setClipRect(rect);
            painter.drawImage(rect.topLeft(), view, rect);
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        if (CWnd* wnd = Owner())
            wnd->m_impl->eraseNeeded = true;
        if (isWindow() && isMinimized())
            return;
        SendSize();
    }

    // Minimising and restoring change no size here, yet the window hears of them as on the platform.
    void changeEvent(QEvent* event) override
    {
        QAbstractScrollArea::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || !isWindow())
            return;
        const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        if (isMinimized())
            Send(WM_SIZE, SIZE_MINIMIZED, 0);
        else if (wasMinimized)
            SendSize();
    }

    void showEvent(QShowEvent* event) override
    {
        QAbstractScrollArea::showEvent(event);
        ApplyMinimumTrackSize();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        Mouse(ButtonMessage(event->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN), event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        Mouse(ButtonMessage(event->button(), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP), event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        Mouse(ButtonMessage(event->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK), event);
    }
    void mouseMoveEvent(QMouseEvent* event) override { Mouse(WM_MOUSEMOVE, event); }
    // After the right button (or the menu key): the window's menu request, at the screen point or -1 from the keyboard.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        const LPARAM point
            = event->reason() == QContextMenuEvent::Keyboard ? LPARAM(-1) : PointParam(event->globalPos());
        Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(HandleOfWidget(this)), point);
        event->accept();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const WPARAM keys = MouseKeyFlags(event->buttons().toInt(), event->modifiers().toInt());
        const QPoint screen = event->globalPosition().toPoint();
        Queue(WM_MOUSEWHEEL, MAKEWPARAM(unsigned(keys), unsigned(event->angleDelta().y())), PointParam(screen));
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const UINT vk = VirtualKeyFromToolkitKey(event->key());
        if (vk != 0)
            Send(WM_KEYDOWN, vk, KeyMessageParam(event, false));
        for (const char c : FromQt(event->text()))
            Send(WM_CHAR, WPARAM(static_cast<unsigned char>(c)), KeyMessageParam(event, false));
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        const UINT vk = VirtualKeyFromToolkitKey(event->key());
        if (vk != 0)
            Send(WM_KEYUP, vk, KeyMessageParam(event, true));
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractScrollArea::focusInEvent(event);
        Send(WM_SETFOCUS, 0, 0);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QAbstractScrollArea::focusOutEvent(event);
        Send(WM_KILLFOCUS, 0, 0);
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!DroppedFiles(event->mimeData()).empty())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (!DroppedFiles(event->mimeData()).empty())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        std::vector<std::string> files = DroppedFiles(event->mimeData());
        if (files.empty())
            return;
        event->acceptProposedAction();
        const QPoint at = event->position().toPoint();
        const HDROP drop = CreateDropHandle(std::move(files), POINT { at.x(), at.y() });
        Send(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        DragFinish(drop);
    }
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        Send(WM_CLOSE, 0, 0);
    }
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

public:
    bool IsResizable() const
    {
        const CWnd* wnd = Owner();
        return isWindow() && wnd != nullptr && (wnd->m_impl->style & WS_THICKFRAME);
    }

    // The smallest client size of a resizable top-level window, from its WM_GETMINMAXINFO.
    QSize MinimumTrackSize()
    {
        if (!IsResizable())
            return QSize(0, 0);
        const QMargins frame = FrameMargins(this);
        const QSize outer = size().grownBy(frame);
        MINMAXINFO info;
        info.ptMaxSize = POINT { outer.width(), outer.height() };
        info.ptMaxTrackSize = POINT { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
        Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return QSize(std::max<int>(info.ptMinTrackSize.x - frame.left() - frame.right(), 0),
            std::max<int>(info.ptMinTrackSize.y - frame.top() - frame.bottom(), 0));
    }

    void ApplyMinimumTrackSize()
    {
        if (IsResizable())
            setMinimumSize(MinimumTrackSize());
    }

private:
    CWnd* Owner() const { return CWnd::FromHandle(HandleOfWidget(this)); }

    void SendSize()
    {
        const WPARAM type = isWindow() && isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        const QSize size = viewport()->size();
        Send(WM_SIZE, type, MAKELPARAM(unsigned(size.width()), unsigned(size.height())));
    }

    static bool Take(bool& flag)
    {
        const bool was = flag;
        flag = false;
        return was;
    }

    void Prepare(CWnd* wnd, const QRect& area)
    {
        const QSize size = viewport()->size();
        Image& image = wnd->GetPaintImage();
        if (image.Width() != size.width() || image.Height() != size.height()) {
            image = Image(size.width(), size.height(), wnd->m_impl->background);
            wnd->m_impl->eraseNeeded = true;
        }
        wnd->m_impl->updateRect = ToRect(area);
    }

    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        CWnd* wnd = Owner();
        return wnd != nullptr ? WindowAccess::CallWindowProc(*wnd, message, wParam, lParam) : 0;
    }

    // Input arrives as a queued message would: pre-translated, then dispatched.
    void Queue(UINT message, WPARAM wParam, LPARAM lParam)
    {
        MSG msg;
        msg.hwnd = HandleOfWidget(this);
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        DeliverQueuedMessage(msg);
    }

    void Mouse(UINT message, QMouseEvent* event)
    {
        g_mouseWindow = HandleOfWidget(this);
        const QPoint screen = event->globalPosition().toPoint();
        NoteCursorPosition(POINT { screen.x(), screen.y() });
        if (message == WM_MOUSEMOVE)
            Send(WM_SETCURSOR, WPARAM(g_mouseWindow), MAKELPARAM(1, WM_MOUSEMOVE));
        // The area hands on the viewport's events in viewport (client) coordinates.
        const QPoint client = event->position().toPoint();
        Queue(message, MouseKeyFlags(event->buttons().toInt(), event->modifiers().toInt()), PointParam(client));
        event->accept();
    }

    void ConnectBar(QScrollBar* bar, UINT message)
    {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, message](int action) {
            const int code = ScrollCodeOfSliderAction(action);
            if (code < 0)
                return;
            Send(message, MAKEWPARAM(unsigned(code), unsigned(bar->sliderPosition())), 0);
            // As on the platform, the bar moves where the window puts it, except while dragged.
            if (code != SB_THUMBTRACK)
                bar->setSliderPosition(bar->value());
        });
        connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, message] {
            Send(message, MAKEWPARAM(SB_THUMBPOSITION, unsigned(bar->sliderPosition())), 0);
            Send(message, SB_ENDSCROLL, 0);
        });
    }
};

namespace {

bool QueuesItsOwnMouse(const CWnd& wnd)
{
    return dynamic_cast<const WindowWidget*>(WindowAccess::Widget(wnd)) != nullptr;
}

} // namespace

QWidget* CWnd::Impl::Client() const
{
    if (auto* own = dynamic_cast<WindowWidget*>(widget.data()))
        return own->viewport();
    // A list's client area is the area of its rows, below its header.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget.data()))
        return view->viewport();
    return widget;
}

void CWnd::Impl::Withdraw()
{
    if (published)
        WithdrawWindowHandle(published);
    published = RemoteWindow();
}

QScrollBar* CWnd::Impl::Bar(int bar) const
{
    // A scroll-bar control is its own bar.
    if (bar == SB_CTL)
        return qobject_cast<QScrollBar*>(widget.data());
    auto* own = dynamic_cast<WindowWidget*>(widget.data());
    if (own == nullptr)
        return nullptr;
    return bar == SB_HORZ ? own->horizontalScrollBar() : own->verticalScrollBar();
}

CWnd* WindowAccess::MouseWindow()
{
    return CWnd::FromHandle(g_mouseWindow);
}

QWidget* WindowAccess::Widget(const CWnd& wnd)
{
    return wnd.m_impl->widget;
}

CWnd* WindowAccess::FromWidget(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (CWnd* wnd = CWnd::FromHandle(HandleOfWidget(widget)))
            return wnd;
    }
    return nullptr;
}

QWidget* WindowAccess::OwnerWidget(const CWnd* wnd)
{
    QWidget* widget = wnd != nullptr ? Widget(*wnd) : nullptr;
    return widget != nullptr ? widget->window() : nullptr;
}

QWidget* WindowAccess::Client(const CWnd& wnd)
{
    return wnd.m_impl->widget ? wnd.m_impl->Client() : nullptr;
}

QWidget* WindowAccess::NewWindowWidget(QWidget* parent)
{
    return new WindowWidget(parent);
}

void WindowAccess::RecordFont(CWnd& wnd, CFont* font)
{
    wnd.m_impl->font = font;
}

void WindowAccess::Attach(CWnd& wnd, QWidget* widget, CWnd* parent, UINT id, DWORD style)
{
    InstallKeyPreTranslator();
    EnsureMessageQueue();
    CWnd::Impl& d = *wnd.m_impl;
    d.widget = widget;
    d.handle = NewHandle();
    d.parent = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    d.id = id;
    d.style = style;
    widget->setProperty(kHandleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(d.handle)));
    Register(d.handle, &wnd);
}

void WindowAccess::AttachPart(CWnd& part, QWidget* widget, const char* className, CWnd& control, UINT id)
{
    Attach(part, widget, &control, id, WS_CHILD | WS_VISIBLE);
    part.m_impl->ownsWidget = false;
    widget->setProperty(kClassNameProperty, QString::fromLatin1(className));
}

std::string WindowAccess::ClassName(const CWnd& wnd)
{
    const QWidget* widget = wnd.m_impl->widget;
    return widget != nullptr ? widget->property(kClassNameProperty).toString().toStdString() : std::string();
}

BOOL WindowAccess::AttachControl(CWnd& control, QWidget* widget, const char* className, const std::string& text,
    DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    QWidget* client = parent != nullptr ? Client(*parent) : nullptr;
    if (client == nullptr || control.m_impl->widget) {
        delete widget;
        return FALSE;
    }
    widget->setParent(client);
    Attach(control, widget, parent, id, style | WS_CHILD);
    widget->setProperty(kClassNameProperty, QString::fromLatin1(className));
    control.MoveWindow(rect, FALSE);
    if (!text.empty())
        SetWidgetText(widget, ToQt(text));
    widget->setEnabled(!(style & WS_DISABLED));
    widget->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

CWnd::CWnd()
    : m_impl(std::make_unique<Impl>())
{
}

CWnd::~CWnd()
{
    if (m_impl->handle == nullptr)
        return;
    m_impl->Withdraw();
    Unregister(m_impl->handle);
    if (m_impl->widget && m_impl->ownsWidget)
        HideAndDelete(m_impl->widget);
}

BOOL CWnd::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    EnsureQtApplication();
    if (m_impl->widget)
        return FALSE;
    const bool child = (style & WS_CHILD) != 0;
    if (child && (parent == nullptr || parent->m_impl->widget == nullptr))
        return FALSE;
    QWidget* parentWidget = nullptr;
    if (parent != nullptr)
        parentWidget = child ? parent->m_impl->Client() : parent->m_impl->widget->window();
    auto* widget = new WindowWidget(parentWidget);
    if (!child)
        widget->setWindowFlag(Qt::Window);
    WindowAccess::Attach(*this, widget, parent, id, style);
    widget->setWindowTitle(ToQt(text));
    if (style & WS_HSCROLL)
        widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (style & WS_VSCROLL)
        widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MoveWindow(rect, FALSE);
    const HWND handle = m_impl->handle;
    CREATESTRUCT cs;
    cs.hwndParent = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = style;
    cs.lpszName = text.c_str();
    if (WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (FromHandle(handle) != this)
        return FALSE;
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    if (style & WS_VISIBLE)
        widget->show();
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_impl->handle == nullptr || !m_impl->widget)
        return FALSE;
    const HWND handle = m_impl->handle;
    WindowProc(WM_DESTROY, 0, 0);
    if (!m_impl->widget)
        return TRUE;
    m_impl->Withdraw();
    // Children first lose their handles, so nothing reaches them any more.
    std::vector<CWnd*> children;
    for (QWidget* childWidget : m_impl->widget->findChildren<QWidget*>()) {
        CWnd* childWnd = FromHandle(HandleOfWidget(childWidget));
        if (childWnd != nullptr && childWnd != this) {
            WindowAccess::CallWindowProc(*childWnd, WM_DESTROY, 0, 0);
            childWnd->m_impl->Withdraw();
            Unregister(childWnd->m_impl->handle);
            childWnd->m_impl->handle = nullptr;
            childWnd->m_impl->widget = nullptr;
            children.push_back(childWnd);
        }
    }
    if (g_captureWindow == handle)
        ReleaseCapture();
    for (auto& [id, timer] : m_impl->timers) {
        if (timer)
            timer->stop();
    }
    m_impl->timers.clear();
    Unregister(handle);
    QWidget* widget = m_impl->widget;
    m_impl->widget = nullptr;
    m_impl->handle = nullptr;
    HideAndDelete(widget);
    // Deepest first: a window that deletes itself may own the windows inside it.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        (*child)->PostNcDestroy();
    PostNcDestroy();
    return TRUE;
}

void CWnd::PostNcDestroy() { }

HWND CWnd::GetSafeHwnd() const
{
    return m_impl->handle;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    std::lock_guard lock(g_registryMutex);
    const auto found = g_registry.find(hwnd);
    return found != g_registry.end() ? found->second : nullptr;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (parent == nullptr || m_impl->widget)
        return FALSE;
    CWnd* former = parent->GetDlgItem(int(id));
    if (former == nullptr)
        return FALSE;
    if (former == this)
        return TRUE;
    std::swap(m_impl, former->m_impl);
    Register(m_impl->handle, this);
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    CWnd* former = FromHandle(hwnd);
    if (former == nullptr || former == this || m_impl->widget)
        return FALSE;
    std::swap(m_impl, former->m_impl);
    m_impl->subclassedFrom = former;
    Register(m_impl->handle, this);
    PreSubclassWindow();
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    CWnd* former = std::exchange(m_impl->subclassedFrom, nullptr);
    const HWND handle = m_impl->handle;
    if (former == nullptr || handle == nullptr)
        return nullptr;
    std::swap(m_impl, former->m_impl);
    Register(handle, former);
    return handle;
}

void CWnd::PreSubclassWindow() { }

UINT CWnd::GetDlgCtrlID() const
{
    return m_impl->id;
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(m_impl->parent);
}

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* wnd = this;
    while (CWnd* parent = wnd->GetParent()) {
        if (!(wnd->GetStyle() & WS_CHILD))
            break;
        wnd = parent;
    }
    return const_cast<CWnd*>(wnd);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_impl->widget)
        return nullptr;
    for (QWidget* childWidget : m_impl->widget->findChildren<QWidget*>()) {
        CWnd* childWnd = FromHandle(HandleOfWidget(childWidget));
        if (childWnd != nullptr && childWnd->m_impl->parent == m_impl->handle && childWnd->m_impl->id == UINT(id))
            return childWnd;
    }
    return nullptr;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    STYLESTRUCT change;
    change.styleOld = m_impl->style;
    change.styleNew = (m_impl->style & ~remove) | add;
    if (change.styleNew == change.styleOld)
        return FALSE;
    m_impl->style = change.styleNew;
    if (m_impl->widget && !(change.styleNew & WS_CHILD))
        ApplyTopLevelStyle(*m_impl->widget, change.styleNew);
    SendMessage(WM_STYLECHANGED, WPARAM(GWL_STYLE), reinterpret_cast<LPARAM>(&change));
    return TRUE;
}

DWORD CWnd::GetStyle() const
{
    DWORD style = m_impl->style & ~(WS_VISIBLE | WS_DISABLED);
    if (m_impl->widget && m_impl->widget->isVisible())
        style |= WS_VISIBLE;
    if (m_impl->widget && !m_impl->widget->isEnabled())
        style |= WS_DISABLED;
    return style;
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!m_impl->widget) {
        *rect = RECT {};
        return;
    }
    const QWidget* widget = m_impl->widget;
    if (widget->isWindow()) {
        *rect = ToRect(widget->geometry().marginsAdded(FrameMargins(widget)));
        return;
    }
    *rect = ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

void CWnd::GetClientRect(RECT* rect) const
{
    const QWidget* client = m_impl->widget ? m_impl->Client() : nullptr;
    *rect = client != nullptr ? RECT { 0, 0, client->width(), client->height() } : RECT {};
    // A hidden window's viewport follows its size only once shown: compute it.
    const auto* own = dynamic_cast<const WindowWidget*>(m_impl->widget.data());
    if (own == nullptr || own->isVisible())
        return;
    QSize size = own->size();
    if (own->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rwidth() -= own->verticalScrollBar()->sizeHint().width();
    if (own->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rheight() -= own->horizontalScrollBar()->sizeHint().height();
    *rect = RECT { 0, 0, std::max(size.width(), 0), std::max(size.height(), 0) };
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!m_impl->widget)
        return;
    QWidget* widget = m_impl->widget;
    if (widget->isWindow()) {
        // The size is the outer one, frame included, as GetWindowRect answers it.
        widget->move(x, y);
        widget->resize(QSize(std::max(width, 0), std::max(height, 0)).shrunkBy(FrameMargins(widget)).expandedTo(QSize(0, 0)));
    } else
        widget->setGeometry(x, y, std::max(width, 0), ClosedComboHeight(widget, std::max(height, 0)));
    if (repaint)
        widget->update();
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CWnd::ClientToScreen(POINT* point) const
{
    if (const QWidget* client = m_impl->widget ? m_impl->Client() : nullptr) {
        const QPoint global = client->mapToGlobal(QPoint(point->x, point->y));
        *point = POINT { global.x(), global.y() };
    }
}

void CWnd::ScreenToClient(POINT* point) const
{
    if (const QWidget* client = m_impl->widget ? m_impl->Client() : nullptr) {
        const QPoint local = client->mapFromGlobal(QPoint(point->x, point->y));
        *point = POINT { local.x(), local.y() };
    }
}

void CWnd::ClientToScreen(RECT* rect) const
{
    POINT topLeft { rect->left, rect->top };
    POINT bottomRight { rect->right, rect->bottom };
    ClientToScreen(&topLeft);
    ClientToScreen(&bottomRight);
    *rect = RECT { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y };
}

void CWnd::ScreenToClient(RECT* rect) const
{
    POINT topLeft { rect->left, rect->top };
    POINT bottomRight { rect->right, rect->bottom };
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    *rect = RECT { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y };
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    QWidget* widget = m_impl->widget;
    if (widget == nullptr)
        return;
    QRect area;
    CWnd* owner = alternateOwner != nullptr ? alternateOwner : GetParent();
    if (owner != nullptr && owner->m_impl->widget != nullptr && owner->m_impl->widget->isVisible())
        area = owner->m_impl->widget->window()->frameGeometry();
    else if (const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    const QSize size = widget->frameGeometry().size();
    QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
    if (!widget->isWindow())
        topLeft = widget->parentWidget()->mapFromGlobal(topLeft);
    widget->move(topLeft);
}

const CWnd CWnd::wndTop;

// A child's place among its siblings: null is the top, as HWND_TOP; else
// directly behind insertAfter, which the tab order follows as well.
void CWnd::Impl::PlaceInSiblingOrder(const CWnd* insertAfter)
{
    if (insertAfter == nullptr || insertAfter == &wndTop) {
        widget->raise();
        return;
    }
    QWidget* previous = insertAfter->m_impl->widget.data();
    if (previous == nullptr)
        return;
    if (previous->parentWidget() != widget->parentWidget())
        return;
    widget->stackUnder(previous);
    // The toolkit moves a container alone; its controls follow it one by one.
    std::vector<QWidget*> chain { widget.data() };
    for (QWidget* next = widget->nextInFocusChain(); next != widget && widget->isAncestorOf(next);
         next = next->nextInFocusChain())
        chain.push_back(next);
    // Widgets that take no focus have no place in the toolkit's tab order.
    for (QWidget* next : chain) {
        if (next->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    QWidget* widget = m_impl->widget;
    if (widget == nullptr)
        return FALSE;
    if (!(flags & SWP_NOZORDER)) {
        if (!widget->isWindow())
            m_impl->PlaceInSiblingOrder(insertAfter);
        else if (insertAfter == &wndTop)
            widget->raise();
    }
    if (!(flags & SWP_NOSIZE)) {
        QSize size(std::max(cx, 0), std::max(cy, 0));
        if (widget->isWindow()) {
            const QMargins frame = FrameMargins(widget);
            size = size.shrunkBy(frame).expandedTo(QSize(0, 0));
            if (auto* own = dynamic_cast<WindowWidget*>(widget))
                size = size.expandedTo(own->MinimumTrackSize());
        }
        widget->resize(size);
    }
    if (!(flags & SWP_NOMOVE))
        widget->move(x, y);
    if (flags & SWP_SHOWWINDOW)
        widget->show();
    if (flags & SWP_HIDEWINDOW)
        widget->hide();
    if (!(flags & SWP_NOREDRAW))
        widget->update();
    RECT now;
    GetWindowRect(&now);
    if (!widget->isWindow() && GetParent() != nullptr)
        GetParent()->ScreenToClient(&now);
    WINDOWPOS pos;
    pos.hwnd = m_impl->handle;
    pos.x = now.left;
    pos.y = now.top;
    pos.cx = now.right - now.left;
    pos.cy = now.bottom - now.top;
    pos.flags = flags;
    WindowProc(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL CWnd::ShowWindow(int command)
{
    QWidget* widget = m_impl->widget;
    if (widget == nullptr)
        return FALSE;
    const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        widget->showNormal();
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();
        break;
    default:
        widget->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_impl->widget && m_impl->widget->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    QWidget* widget = m_impl->widget;
    if (widget == nullptr)
        return FALSE;
    const BOOL wasDisabled = widget->isEnabled() ? FALSE : TRUE;
    widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_impl->widget && m_impl->widget->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::SetForegroundWindow()
{
    QWidget* widget = m_impl->widget;
    if (widget == nullptr)
        return FALSE;
    widget->window()->raise();
    widget->window()->activateWindow();
    return TRUE;
}

void CWnd::SetWindowText(const std::string& text)
{
    if (!m_impl->widget)
        return;
    SetWidgetText(m_impl->widget, ToQt(text));
    if (m_impl->published)
        CMessagePort::Instance().SetWindowTitle(m_impl->published, text);
}

void CWnd::DragAcceptFiles(BOOL accept)
{
    QWidget* widget = m_impl->widget;
    if (widget == nullptr)
        return;
    widget->setAcceptDrops(accept != FALSE);
    if (auto* own = dynamic_cast<WindowWidget*>(widget))
        own->viewport()->setAcceptDrops(accept != FALSE);
}

BOOL CWnd::PublishWindow(const std::string& className)
{
    if (!m_impl->widget || (m_impl->style & WS_CHILD) || className.empty())
        return FALSE;
    m_impl->Withdraw();
    m_impl->published = PublishWindowHandle(m_impl->handle, className, GetWindowText());
    return m_impl->published ? TRUE : FALSE;
}

RemoteWindow CWnd::GetRemoteWindow() const
{
    return m_impl->published;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    const QWidget* widget = m_impl->widget;
    if (widget == nullptr || !widget->isWindow() || placement == nullptr)
        return FALSE;
    *placement = WINDOWPLACEMENT {};
    if (widget->isMinimized())
        placement->showCmd = SW_SHOWMINIMIZED;
    else if (widget->isMaximized())
        placement->showCmd = SW_SHOWMAXIMIZED;
    else
        placement->showCmd = SW_SHOWNORMAL;
    // The restored rectangle of the whole window, its frame included.
    const QRect normal = widget->isMinimized() || widget->isMaximized() ? widget->normalGeometry() : widget->geometry();
    placement->rcNormalPosition = ToRect(normal.marginsAdded(FrameMargins(widget)));
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    QWidget* widget = m_impl->widget;
    if (widget == nullptr || !widget->isWindow() || placement == nullptr)
        return FALSE;
    if (widget->isMinimized() || widget->isMaximized())
        widget->showNormal();
    const RECT& rect = placement->rcNormalPosition;
    const QRect outer(
        rect.left, rect.top, std::max<LONG>(rect.right - rect.left, 0), std::max<LONG>(rect.bottom - rect.top, 0));
    widget->setGeometry(outer.marginsRemoved(FrameMargins(widget)));
    ShowWindow(int(placement->showCmd));
    return TRUE;
}

std::string CWnd::GetWindowText() const
{
    return m_impl->widget ? FromQt(WidgetText(m_impl->widget)) : std::string();
}

void CWnd::GetWindowText(std::string& text) const
{
    text = GetWindowText();
}

int CWnd::GetWindowTextLength() const
{
    return int(GetWindowText().size());
}

namespace {

// The window may be gone when the user-interface thread comes to it: it is looked up by its handle there.
void InvalidateFromOtherThread(HWND hwnd, const RECT* rect, BOOL erase)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    const bool whole = rect == nullptr;
    const RECT area = whole ? RECT {} : *rect;
    QMetaObject::invokeMethod(
        app,
        [hwnd, whole, area, erase] {
            if (CWnd* wnd = CWnd::FromHandle(hwnd))
                wnd->InvalidateRect(whole ? nullptr : &area, erase);
        },
        Qt::QueuedConnection);
}

} // namespace

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    // From another thread the area is marked once the user-interface thread comes to it.
    if (!IsUiThread()) {
        InvalidateFromOtherThread(GetSafeHwnd(), rect, erase);
        return;
    }
    QWidget* client = m_impl->widget ? m_impl->Client() : nullptr;
    if (client == nullptr)
        return;
    if (erase)
        m_impl->eraseNeeded = true;
    if (rect == nullptr) {
        m_impl->validated = QRegion();
        m_impl->invalid = QRegion(client->rect());
        client->update();
        return;
    }
    const QRect area(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    m_impl->validated -= area;
    m_impl->invalid += area & client->rect();
    client->update(area);
}

void CWnd::ValidateRect(const RECT* rect)
{
    QWidget* client = m_impl->widget ? m_impl->Client() : nullptr;
    if (client == nullptr)
        return;
    if (rect == nullptr) {
        m_impl->validated = QRegion(client->rect());
        m_impl->invalid = QRegion();
        return;
    }
    const QRect area(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    m_impl->validated += area;
    m_impl->invalid -= area;
}

void WindowAccess::ShowClientDrawing(CWnd& wnd)
{
    QWidget* client = wnd.m_impl->widget ? wnd.m_impl->Client() : nullptr;
    if (client == nullptr)
        return;
    wnd.m_impl->validated += QRegion(client->rect()) - wnd.m_impl->invalid;
    client->update();
}

void CWnd::UpdateWindow()
{
    if (QWidget* client = m_impl->widget ? m_impl->Client() : nullptr)
        client->repaint();
}

RECT CWnd::GetUpdateRect() const
{
    return m_impl->painting ? m_impl->updateRect : ToRect(m_impl->invalid.boundingRect());
}

Image& CWnd::GetPaintImage()
{
    return m_impl->paintImage;
}

void CWnd::SetBackgroundColor(COLORREF color)
{
    m_impl->background = color;
    Invalidate(TRUE);
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

CFont* CWnd::GetFont() const
{
    if (m_impl->font != nullptr || !(m_impl->style & WS_CHILD))
        return m_impl->font;
    const CWnd* parent = GetParent();
    return parent != nullptr ? parent->GetFont() : nullptr;
}

SIZE CWnd::MeasureText(const std::string& text, int wrapWidth) const
{
    if (!m_impl->widget)
        return SIZE {};
    const QFontMetrics metrics(m_impl->widget->font());
    const QString value = ToQt(text);
    if (wrapWidth <= 0)
        return SIZE { metrics.horizontalAdvance(value), metrics.height() };
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, value);
    return SIZE { bounds.width(), bounds.height() };
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs)
{
    QWidget* widget = m_impl->widget;
    if (widget == nullptr || id == 0)
        return 0;
    QPointer<QTimer>& timer = m_impl->timers[id];
    if (!timer) {
        timer = new QTimer(widget);
        timer->setTimerType(Qt::PreciseTimer);
        const HWND handle = m_impl->handle;
        QObject::connect(timer, &QTimer::timeout, widget, [handle, id] {
            MSG msg;
            msg.hwnd = handle;
            msg.message = WM_TIMER;
            msg.wParam = id;
            DispatchMessage(msg);
        });
    }
    timer->start(int(elapseMs > 0 ? elapseMs : 1));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    const auto found = m_impl->timers.find(id);
    if (found == m_impl->timers.end())
        return FALSE;
    if (QTimer* timer = found->second) {
        timer->stop();
        timer->deleteLater();
    }
    m_impl->timers.erase(found);
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return win::SendMessage(m_impl->handle, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return win::PostMessage(m_impl->handle, message, wParam, lParam);
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_impl->widget)
        m_impl->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    // Without a window manager no window may be active: the modal one then holds the focus.
    const QWidget* focus = QApplication::focusWidget();
    for (const QWidget* window : { QApplication::activeModalWidget(), QApplication::activeWindow() }) {
        if (focus == nullptr && window != nullptr)
            focus = window->focusWidget();
    }
    return WindowAccess::FromWidget(focus);
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    if (previous != nullptr && previous != this)
        ReleaseCapture();
    if (m_impl->widget) {
        m_impl->Client()->grabMouse();
        g_captureWindow = m_impl->handle;
    }
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(g_captureWindow);
}

BOOL ReleaseCapture()
{
    CWnd* holder = CWnd::FromHandle(g_captureWindow);
    const HWND handle = g_captureWindow;
    g_captureWindow = nullptr;
    if (holder == nullptr)
        return TRUE;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    WindowAccess::CallWindowProc(*holder, WM_CAPTURECHANGED, 0, LPARAM(handle));
    NoticeCaptureLost(handle);
    return TRUE;
}

BOOL CWnd::SetScrollInfo(int bar, const SCROLLINFO& info, BOOL redraw)
{
    QScrollBar* scroll = m_impl->Bar(bar);
    if (scroll == nullptr)
        return FALSE;
    if (info.fMask & SIF_PAGE)
        scroll->setPageStep(int(info.nPage));
    if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
        const int minPos = (info.fMask & SIF_RANGE) ? info.nMin : scroll->minimum();
        const int maxPos = (info.fMask & SIF_RANGE) ? info.nMax : scroll->maximum() + scroll->pageStep() - 1;
        const int page = scroll->pageStep();
        scroll->setRange(minPos, std::max(minPos, maxPos - std::max(page - 1, 0)));
        if (bar != SB_CTL) {
            auto* own = static_cast<QAbstractScrollArea*>(m_impl->widget.data());
            const Qt::ScrollBarPolicy policy
                = maxPos - minPos + 1 > page ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
            if (bar == SB_HORZ)
                own->setHorizontalScrollBarPolicy(policy);
            else
                own->setVerticalScrollBarPolicy(policy);
        }
    }
    if (info.fMask & SIF_POS)
        scroll->setValue(info.nPos);
    if (redraw)
        scroll->update();
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const
{
    const QScrollBar* scroll = m_impl->Bar(bar);
    if (scroll == nullptr)
        return FALSE;
    info->fMask = mask;
    info->nMin = scroll->minimum();
    info->nPage = UINT(scroll->pageStep());
    info->nMax = scroll->maximum() + std::max(scroll->pageStep() - 1, 0);
    info->nPos = scroll->value();
    info->nTrackPos = scroll->sliderPosition();
    return TRUE;
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw)
{
    QScrollBar* scroll = m_impl->Bar(bar);
    if (scroll == nullptr)
        return 0;
    const int previous = scroll->value();
    scroll->setValue(pos);
    if (redraw)
        scroll->update();
    return previous;
}

int CWnd::GetScrollPos(int bar) const
{
    const QScrollBar* scroll = m_impl->Bar(bar);
    return scroll != nullptr ? scroll->value() : 0;
}

void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minPos;
    info.nMax = maxPos;
    SetScrollInfo(bar, info, redraw);
}

void CWnd::GetScrollRange(int bar, int* minPos, int* maxPos) const
{
    SCROLLINFO info;
    GetScrollInfo(bar, &info, SIF_RANGE);
    *minPos = info.nMin;
    *maxPos = info.nMax;
}

void CWnd::ShowScrollBar(int bar, BOOL show)
{
    auto* own = dynamic_cast<WindowWidget*>(m_impl->widget.data());
    if (own == nullptr)
        return;
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == SB_HORZ)
        own->setHorizontalScrollBarPolicy(policy);
    else
        own->setVerticalScrollBarPolicy(policy);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        // A control's notice goes back to the control first; what it handles goes no further.
        CWnd* control = FromHandle(reinterpret_cast<HWND>(lParam));
        if (control != nullptr && control != this && control->GetParent() == this
            && control->SendMessage(WM_REFLECT_BASE + WM_COMMAND, wParam, lParam) != 0)
            return 0;
        return OnCommand(wParam, lParam) ? 0 : 1;
    }
    case WM_NOTIFY: {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        return result;
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ERASEBKGND:
        m_impl->paintImage.Fill(m_impl->updateRect, m_impl->background);
        return 1;
    case WM_DRAWITEM: {
        // Owner-drawn controls draw themselves unless the parent did.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (CWnd* control = FromHandle(item != nullptr ? item->hwndItem : nullptr))
            control->SendMessage(WM_REFLECT_BASE + WM_DRAWITEM, wParam, lParam);
        return TRUE;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (CWnd* control = item != nullptr ? GetDlgItem(int(item->CtlID)) : nullptr)
            control->SendMessage(WM_REFLECT_BASE + WM_MEASUREITEM, wParam, lParam);
        return TRUE;
    }
    case WM_SETFONT: {
        m_impl->font = reinterpret_cast<CFont*>(wParam);
        QWidget* widget = m_impl->widget;
        if (widget != nullptr && m_impl->font != nullptr && m_impl->font->GetSafeHandle())
            widget->setFont(FontAccess::Resolve(m_impl->font->GetDescription()));
        if (widget != nullptr && lParam != 0)
            widget->update();
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetFont());
    case WM_SETTEXT:
        SetWindowText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case WM_GETTEXTLENGTH:
        return GetWindowTextLength();
    case WM_SETCURSOR:
        if (m_impl->widget)
            m_impl->Client()->unsetCursor();
        return FALSE;
    default:
        return 0;
    }
}

BOOL CWnd::OnUpdateCommandUI(CCmdUI*)
{
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void NotifyParent(HWND control, UINT code)
{
    CWnd* wnd = CWnd::FromHandle(control);
    CWnd* parent = wnd != nullptr ? wnd->GetParent() : nullptr;
    if (parent != nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(wnd->GetDlgCtrlID(), code), LPARAM(control));
}

LRESULT NotifyParent(HWND control, NMHDR& header)
{
    CWnd* wnd = CWnd::FromHandle(control);
    CWnd* parent = wnd != nullptr ? wnd->GetParent() : nullptr;
    if (parent == nullptr)
        return 0;
    header.hwndFrom = control;
    header.idFrom = wnd->GetDlgCtrlID();
    return parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

} // namespace win
