/*
 * Sends a Qt widget's input through its control's window procedure before the widget handles it.
 * InputRouter filters the events, turns each into one or more messages and hands them to Deliver,
 * which keeps a Pending entry on a shared stack while the procedure runs. When a message gets as
 * far as its base handling, RunControlDefault finds that entry and runs the widget's own handling,
 * at most once per input. If that never happens the input is swallowed. Focus changes and the
 * start of a composition are only announced, and the widget handles them regardless.
 */
#include "win/controls/ControlInput_p.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard_p.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/ScrollCodes_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace win {
namespace {

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// An input on its way through a control's procedure: the messages whose
// base handling runs the widget's own handling of it.
struct Pending {
    HWND control = nullptr;
    // The messages that may trigger run; another message sent while this input is pending does
    // not.
    std::vector<UINT> defaults;
    std::function<void()> run;
    // Set by RunControlDefault and read after delivery, to tell whether the procedure let the
    // input through.
    bool ran = false;
};

// Innermost last: the widget's handling of one input may route another.
std::vector<Pending*> g_pending;
// The focus as the last change left it: while a widget hears that it gains
// the focus, this is still the widget it came from.
QPointer<QWidget> g_focus;

void TrackFocus()
{
    static bool tracking = false;
    // Without an application nothing is marked as tracked, so a later call can still make the
    // connection. Once made, it is not repeated.
    if (tracking || qApp == nullptr)
        return;
    tracking = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { g_focus = now; });
}

LPARAM PointParam(QPoint point)
{
    // Each coordinate takes 16 bits, so a negative one must be read back as signed: -1, 5 becomes
    // 0x0005FFFF.
    return MAKELPARAM(unsigned(point.x()), unsigned(point.y()));
}

// Delivers the messages of one input; true when the widget's handling ran.
bool Deliver(HWND control, const std::vector<Message>& messages, std::vector<UINT> defaults, std::function<void()> run)
{
    Pending pending;
    pending.control = control;
    pending.defaults = std::move(defaults);
    pending.run = std::move(run);
    // The entry lives on this call's stack frame; it is popped before returning, and nested
    // deliveries pop theirs first, so the innermost input is at the back.
    g_pending.push_back(&pending);
    for (const Message& message : messages) {
        // Looked up again for each message, because handling one may destroy the window; the
        // remaining messages are then dropped.
        CWnd* wnd = CWnd::FromHandle(control);
        if (wnd == nullptr)
            break;
        WindowAccess::CallWindowProc(*wnd, message.message, message.wParam, message.lParam);
    }
    g_pending.pop_back();
    return pending.ran;
}

class InputRouter : public QObject {
public:
    InputRouter(QWidget* area, QWidget* mouseTarget, unsigned inputs, EventHandling handling)
        : QObject(area)
        , m_area(area)
        , m_mouseTarget(mouseTarget)
        , m_inputs(inputs)
        , m_handling(std::move(handling))
    {
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        // For a scroll area, keys, focus, composition and size count on the area, and mouse, wheel
        // and context menu on its viewport. A mouse event that Qt passes on from the viewport to
        // the area is thus not routed twice. For a plain widget both tests hold.
        const bool onArea = target == m_area;
        const bool onViewport = target == m_mouseTarget;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return onArea && (m_inputs & kInputKeys) && Key(target, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return onViewport && Mouse(target, static_cast<QMouseEvent*>(event));
        case QEvent::InputMethod:
            return onArea && (m_inputs & kInputComposition) && Composition(static_cast<QInputMethodEvent*>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return onArea && (m_inputs & kInputFocus) && Focus(event->type() == QEvent::FocusIn);
        case QEvent::ContextMenu:
            return onViewport && (m_inputs & kInputContextMenu) && ContextMenu(target, event);
        case QEvent::Wheel:
            return onViewport && (m_inputs & kInputWheel) && Wheel(target, static_cast<QWheelEvent*>(event));
        case QEvent::Resize:
            return onArea && (m_inputs & kInputSize) && Size(target, static_cast<QResizeEvent*>(event));
        default:
            return false;
        }
    }

private:
    HWND Control() const
    {
        const CWnd* wnd = WindowAccess::FromWidget(m_area);
        return wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
    }

    bool Route(QObject* target, QEvent* event, const std::vector<Message>& messages, std::vector<UINT> defaults)
    {
        const HWND control = Control();
        // Without a window or a message the filter lets the event go on to the widget as usual.
        if (control == nullptr || messages.empty())
            return false;
        const bool ran
            = Deliver(control, messages, std::move(defaults), [this, target, event] { m_handling(target, event); });
        // Accepting a swallowed event keeps Qt from offering it to the parent widget.
        if (!ran)
            event->accept();
        // The widget's handling has either run inside Deliver or been refused, so the event must
        // not reach the widget again.
        return true;
    }

    bool Key(QObject* target, QKeyEvent* event)
    {
        const bool press = event->type() == QEvent::KeyPress;
        const UINT vk = VirtualKeyFromToolkitKey(event->key());
        std::vector<Message> messages;
        if (vk != 0)
            messages.push_back({ press ? WM_KEYDOWN : WM_KEYUP, vk, KeyMessageParam(event, !press) });
        if (press) {
            // One WM_CHAR goes out for each cp932 byte, so a double-byte character arrives as two
            // messages. The cast to unsigned char keeps bytes above 0x7F from being sign-extended
            // in wParam.
            for (const char c : Utf8ToCp932(event->text().toStdString()))
                messages.push_back({ WM_CHAR, WPARAM(static_cast<unsigned char>(c)), KeyMessageParam(event, false) });
        }
        if (messages.empty())
            return false;
        // A press of A gives WM_KEYDOWN and then WM_CHAR, and either can run the widget's
        // handling; the second finds it done. To stop the key, a procedure must keep both from the
        // base.
        return Route(target, event, messages, { WM_KEYDOWN, WM_KEYUP, WM_CHAR });
    }

    bool Mouse(QObject* target, QMouseEvent* event)
    {
        UINT message = 0;
        if (event->type() == QEvent::MouseButtonDblClick && event->button() == Qt::LeftButton
            && (m_inputs & kInputDoubleClicks))
            message = WM_LBUTTONDBLCLK;
        else if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::RightButton
            && (m_inputs & kInputRightButton))
            message = WM_RBUTTONDOWN;
        else if (m_inputs & kInputLeftButton)
            message = LeftButtonMessage(event);
        // Buttons and clicks that were not asked for go straight to the widget. That includes a
        // left double click without kInputDoubleClicks, for which LeftButtonMessage gives 0.
        if (message == 0)
            return false;
        const WPARAM keys = MouseKeyFlags(event->buttons().toInt(), event->modifiers().toInt());
        return Route(target, event, { { message, keys, PointParam(event->position().toPoint()) } }, { message });
    }

    // The first text composed starts a composition; the widget's own handling follows.
    bool Composition(const QInputMethodEvent* event)
    {
        const bool composing = !event->preeditString().isEmpty();
        // Composing "k" and then "ka" announces one start. An empty preedit text, as after a
        // commit, resets the flag so that the next text starts anew.
        const bool starts = composing && !m_composing;
        m_composing = composing;
        const HWND control = Control();
        if (starts && control != nullptr) {
            if (CWnd* wnd = CWnd::FromHandle(control))
                wnd->SendMessage(WM_IME_STARTCOMPOSITION, 0, 0);
        }
        return false;
    }

    static UINT LeftButtonMessage(const QMouseEvent* event)
    {
        // Moves are reported whether or not a button is held; the key flags in wParam tell which.
        if (event->type() == QEvent::MouseMove)
            return WM_MOUSEMOVE;
        if (event->button() != Qt::LeftButton)
            return 0;
        return event->type() == QEvent::MouseButtonPress  ? WM_LBUTTONDOWN
            : event->type() == QEvent::MouseButtonRelease ? WM_LBUTTONUP
                                                          : 0;
    }
    // wParam names the window on the other side of the change; the widget's own handling follows.
    bool Focus(bool gained)
    {
        const HWND control = Control();
        if (control == nullptr)
            return false;
        // On a loss Qt has already made the new widget its focusWidget. On a gain focusChanged has
        // not been emitted yet, so g_focus still names the old one.
        const CWnd* other = WindowOf(gained ? g_focus.data() : QApplication::focusWidget());
        const WPARAM wParam = reinterpret_cast<WPARAM>(other != nullptr ? other->GetSafeHwnd() : nullptr);
        if (CWnd* wnd = CWnd::FromHandle(control))
            wnd->SendMessage(gained ? WM_SETFOCUS : WM_KILLFOCUS, wParam, 0);
        return false;
    }
    static const CWnd* WindowOf(const QWidget* widget)
    {
        // The focus may be on an inner widget that is no window of its own, so the nearest
        // ancestor with one is named.
        for (; widget != nullptr; widget = widget->parentWidget()) {
            if (const CWnd* wnd = WindowAccess::FromWidget(widget))
                return wnd;
        }
        return nullptr;
    }

    bool ContextMenu(QObject* target, QEvent* event)
    {
        // Context menu and wheel messages carry screen coordinates, unlike the mouse messages,
        // whose point is relative to the target widget.
        const QPoint screen = static_cast<QContextMenuEvent*>(event)->globalPos();
        const WPARAM window = reinterpret_cast<WPARAM>(Control());
        return Route(target, event, { { WM_CONTEXTMENU, window, PointParam(screen) } }, { WM_CONTEXTMENU });
    }

    bool Wheel(QObject* target, QWheelEvent* event)
    {
        const WPARAM keys = MouseKeyFlags(event->buttons().toInt(), event->modifiers().toInt());
        // Qt counts 120 to a wheel notch, as the platform does. A notch toward the user is -120,
        // which stands as 0xFF88 in the high word.
        const WPARAM wParam = MAKEWPARAM(unsigned(keys), unsigned(event->angleDelta().y()));
        const LPARAM lParam = PointParam(event->globalPosition().toPoint());
        return Route(target, event, { { WM_MOUSEWHEEL, wParam, lParam } }, { WM_MOUSEWHEEL });
    }

    bool Size(QObject* target, QResizeEvent* event)
    {
        const QSize size = event->size();
        const LPARAM lParam = MAKELPARAM(unsigned(size.width()), unsigned(size.height()));
        return Route(target, event, { { WM_SIZE, SIZE_RESTORED, lParam } }, { WM_SIZE });
    }

    QWidget* m_area;
    // The viewport of a scroll area, else the widget itself.
    QWidget* m_mouseTarget;
    unsigned m_inputs;
    EventHandling m_handling;
    bool m_composing = false;
};

} // namespace

void RouteControlInput(QAbstractScrollArea* widget, unsigned inputs, EventHandling handling)
{
    if (inputs & kInputFocus)
        TrackFocus();
    // Qt sends input method events only to widgets with this attribute.
    if (inputs & kInputComposition)
        widget->setAttribute(Qt::WA_InputMethodEnabled);
    // The area owns the router, and the same router filters the viewport too, so both share one
    // composition state.
    auto* router = new InputRouter(widget, widget->viewport(), inputs, std::move(handling));
    widget->installEventFilter(router);
    widget->viewport()->installEventFilter(router);
}

void RouteWidgetInput(QWidget* widget, unsigned inputs, EventHandling handling)
{
    if (inputs & kInputFocus)
        TrackFocus();
    widget->installEventFilter(new InputRouter(widget, widget, inputs, std::move(handling)));
}

void RouteScrollBar(QScrollBar* bar, UINT message)
{
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, message](int action) {
        const int code = ScrollCodeOfSliderAction(action);
        const CWnd* wnd = WindowAccess::FromWidget(bar);
        if (code < 0 || wnd == nullptr)
            return;
        // The message carries the position the bar is about to take. The lParam is 0 because the
        // bar belongs to the window itself; a separate scroll-bar control sends its handle there.
        const WPARAM wParam = MAKEWPARAM(unsigned(code), unsigned(bar->sliderPosition()));
        const bool ran = Deliver(wnd->GetSafeHwnd(), { { message, wParam, 0 } }, { message },
            [bar] { bar->setValue(bar->sliderPosition()); });
        // A procedure that keeps the message from its base keeps the bar where it is.
        if (!ran)
            bar->setSliderPosition(bar->value());
    });
}

void RunControlDefault(const CWnd& control, UINT message)
{
    // With no input on its way, as when the program itself sends the message, there is no widget
    // handling to run.
    if (g_pending.empty())
        return;
    Pending& pending = *g_pending.back();
    // Control and message must both match, since a procedure may send messages to other controls,
    // or other messages to this one, while the input is pending.
    if (pending.ran || pending.control != control.GetSafeHwnd()
        || std::find(pending.defaults.begin(), pending.defaults.end(), message) == pending.defaults.end())
        return;
    // Set before the call, so that a message sent from within the widget's handling cannot run it
    // a second time.
    pending.ran = true;
    pending.run();
}

} // namespace win
