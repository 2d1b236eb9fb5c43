#include "win/testing/DataDrop.h"

#include "win/frame/COleDropTarget.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/system/ClipboardFormats_p.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace win::testing {

namespace {

constexpr Qt::DropActions kAllActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

Qt::KeyboardModifiers Modifiers(DWORD keys)
{
    Qt::KeyboardModifiers modifiers;
    if (keys & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keys & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

DWORD EffectOf(const QDropEvent& event)
{
    if (!event.isAccepted())
        return DROPEFFECT_NONE;
    switch (event.dropAction()) {
    case Qt::CopyAction:
        return DROPEFFECT_COPY;
    case Qt::MoveAction:
        return DROPEFFECT_MOVE;
    case Qt::LinkAction:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}

QWidget* DropWidgetAt(CWnd& window, int x, int y)
{
    QWidget* client = WindowAccess::Client(window);
    if (client == nullptr)
        return nullptr;
    QWidget* target = client->childAt(x, y);
    if (target == nullptr)
        target = client;
    while (target != nullptr && !target->acceptDrops())
        target = target->parentWidget();
    return target;
}

DropOutcome Drag(CWnd& window, const std::vector<DraggedFormat>& formats, int x, int y, DWORD keys, bool drop)
{
    DropOutcome outcome;
    QWidget* target = DropWidgetAt(window, x, y);
    if (target == nullptr)
        return outcome;
    QMimeData data;
    for (const DraggedFormat& format : formats)
        WriteFormat(data, format.format, format.data);
    const QPoint at = target->mapFromGlobal(WindowAccess::Client(window)->mapToGlobal(QPoint(x, y)));
    const Qt::MouseButtons buttons = Qt::LeftButton;
    QDragEnterEvent enter(at, kAllActions, &data, buttons, Modifiers(keys));
    enter.ignore();
    QCoreApplication::sendEvent(target, &enter);
    outcome.enterEffect = EffectOf(enter);
    if (!enter.isAccepted())
        return outcome;
    QDragMoveEvent over(at, kAllActions, &data, buttons, Modifiers(keys));
    over.ignore();
    QCoreApplication::sendEvent(target, &over);
    outcome.overEffect = EffectOf(over);
    if (!drop || !over.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        return outcome;
    }
    QDropEvent dropped(QPointF(at), kAllActions, &data, buttons, Modifiers(keys));
    dropped.ignore();
    QCoreApplication::sendEvent(target, &dropped);
    outcome.dropped = true;
    outcome.accepted = dropped.isAccepted();
    outcome.dropEffect = EffectOf(dropped);
    return outcome;
}

} // namespace

void OfferForeignClipboard(const std::vector<ForeignData>& data)
{
    EnsureQtApplication();
    auto* mime = new QMimeData;
    for (const ForeignData& item : data)
        mime->setData(QString::fromStdString(item.mimeType),
            QByteArray(item.bytes.data(), static_cast<qsizetype>(item.bytes.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
}

DropOutcome DragDataOver(CWnd& window, const std::vector<DraggedFormat>& data, int x, int y, DWORD keys)
{
    return Drag(window, data, x, y, keys, false);
}

DropOutcome DropData(CWnd& window, const std::vector<DraggedFormat>& data, int x, int y, DWORD keys)
{
    return Drag(window, data, x, y, keys, true);
}

} // namespace win::testing
