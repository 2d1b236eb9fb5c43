/*
 * Turns the toolkit's drag and drop events on a window's client widget into calls of the target's
 * virtual handlers. Register installs Impl as an event filter on that widget. For an enter or a
 * move, the filter wraps the event's MIME data, asks OnDragEnter or OnDragOver for an effect and
 * translates the answer into a drop action. The latest answer is kept between events, because it
 * decides whether a drop reaches OnDrop or ends as a leave. Revoke takes the filter off and frees
 * the target for another Register.
 */
#include "win/frame/COleDropTarget.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/Keyboard_p.h"
#include "win/kernel/LayerLog.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/system/ClipboardFormats_p.h"

#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace win {

namespace {

constexpr DWORD kAltKey = 0x0020;

// Borrows the event's MIME data without owning them. The object lives on the stack for one event,
// so a handler must not keep the pointer after it returns.
class MimeDataObject : public COleDataObject {
public:
    explicit MimeDataObject(const QMimeData* data) : m_data(data) { }

    BOOL IsDataAvailable(UINT format) const override
    {
        return m_data != nullptr && HasFormat(*m_data, format) ? TRUE : FALSE;
    }
    BOOL GetData(UINT format, std::string& data) const override
    {
        return m_data != nullptr && ReadFormat(*m_data, format, data) ? TRUE : FALSE;
    }

private:
    const QMimeData* m_data;
};

DWORD KeyState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    DWORD keys = DWORD(MouseKeyFlags(buttons.toInt(), modifiers.toInt()));
    if (modifiers & Qt::AltModifier)
        keys |= kAltKey;
    return keys;
}

// The toolkit's action of an effect; link before copy before move when several are asked.
Qt::DropAction ActionOf(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    // An answer of 3 (copy and move together) ends here as a copy, because the event takes a
    // single action.
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    return Qt::IgnoreAction;
}

} // namespace

struct COleDropTarget::Impl : QObject {
    COleDropTarget* owner = nullptr;
    CWnd* wnd = nullptr;
    // Becomes null by itself when the widget is destroyed, so Revoke does not touch a dead widget.
    QPointer<QWidget> client;
    DROPEFFECT lastEffect = DROPEFFECT_NONE;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != client.data())
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // The toolkit's enter event derives from its move event, so one cast serves both.
            Drag(static_cast<QDragMoveEvent*>(event), event->type() == QEvent::DragEnter);
            return true;
        case QEvent::DragLeave:
            lastEffect = DROPEFFECT_NONE;
            owner->OnDragLeave(wnd);
            return true;
        case QEvent::Drop:
            Drop(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

    void Drag(QDragMoveEvent* event, bool entering)
    {
        MimeDataObject data(event->mimeData());
        const QPoint at = event->position().toPoint();
        const DWORD keys = KeyState(event->modifiers(), event->buttons());
        lastEffect = entering ? owner->OnDragEnter(wnd, &data, keys, POINT { at.x(), at.y() })
                              : owner->OnDragOver(wnd, &data, keys, POINT { at.x(), at.y() });
        const Qt::DropAction action = ActionOf(lastEffect);
        if (action != Qt::IgnoreAction) {
            event->setDropAction(action);
            event->accept();
        } else if (entering) {
            // Taken all the same, so that the drag keeps asking as it moves.
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
        } else {
            // A refused move does not end the drag: a later move to another point can still be
            // accepted.
            event->ignore();
        }
    }

    void Drop(QDropEvent* event)
    {
        // Taken and cleared before a handler runs, so the next drag starts from none whichever way
        // this one ends.
        const DROPEFFECT effect = lastEffect;
        lastEffect = DROPEFFECT_NONE;
        if (effect == DROPEFFECT_NONE) {
            event->ignore();
            owner->OnDragLeave(wnd);
            return;
        }
        MimeDataObject data(event->mimeData());
        const QPoint at = event->position().toPoint();
        // The handler gets the effect as it was answered, perhaps several bits, while the toolkit
        // is told the one action ActionOf picks.
        if (owner->OnDrop(wnd, &data, effect, POINT { at.x(), at.y() })) {
            event->setDropAction(ActionOf(effect));
            event->accept();
        } else {
            event->ignore();
        }
    }
};

COleDropTarget::COleDropTarget() : m_impl(std::make_unique<Impl>())
{
    m_impl->owner = this;
}

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* wnd)
{
    if (wnd == nullptr || m_impl->wnd != nullptr)
        return FALSE;
    QWidget* client = WindowAccess::Client(*wnd);
    if (client == nullptr) {
        LayerLog("drop target: the window has no widget");
        return FALSE;
    }
    m_impl->wnd = wnd;
    m_impl->client = client;
    // Without this the widget would get no drag events for the filter to see.
    client->setAcceptDrops(true);
    client->installEventFilter(m_impl.get());
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_impl->client)
        m_impl->client->removeEventFilter(m_impl.get());
    m_impl->client = nullptr;
    m_impl->wnd = nullptr;
    m_impl->lastEffect = DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

// Its answer replaces the one from OnDragEnter, so a class that overrides only OnDragEnter is back
// to a refusal at the first move.
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) { }

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, POINT)
{
    return FALSE;
}

} // namespace win
