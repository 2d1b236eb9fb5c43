#include "win/testing/ControlInput.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowAccess_p.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace win::testing {
namespace {

QAbstractSlider::SliderAction SliderAction(int code)
{
    switch (code) {
    case SB_LINEUP:
        return QAbstractSlider::SliderSingleStepSub;
    case SB_LINEDOWN:
        return QAbstractSlider::SliderSingleStepAdd;
    case SB_PAGEUP:
        return QAbstractSlider::SliderPageStepSub;
    case SB_PAGEDOWN:
        return QAbstractSlider::SliderPageStepAdd;
    case SB_TOP:
        return QAbstractSlider::SliderToMinimum;
    case SB_BOTTOM:
        return QAbstractSlider::SliderToMaximum;
    default:
        return QAbstractSlider::SliderNoAction;
    }
}

// Where the user's mouse meets a control: a scrolling control's viewport.
QWidget* MouseTarget(CWnd& control)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(WindowAccess::Widget(control)))
        return area->viewport();
    return WindowAccess::Client(control);
}

} // namespace

void SendWheel(CWnd& control, int delta)
{
    QWidget* client = MouseTarget(control);
    if (client == nullptr)
        return;
    const QPointF at(client->width() / 2.0, client->height() / 2.0);
    QWheelEvent event(at, client->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &event);
}

void ScrollBarAction(CWnd& control, int bar, int code)
{
    if (bar == SB_CTL) {
        if (auto* own = qobject_cast<QAbstractSlider*>(WindowAccess::Widget(control)))
            own->triggerAction(SliderAction(code));
        return;
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(WindowAccess::Widget(control));
    if (area == nullptr)
        return;
    QScrollBar* scroll = bar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
    scroll->triggerAction(SliderAction(code));
}

void DragSliderThumb(CWnd& control, int position)
{
    auto* slider = qobject_cast<QAbstractSlider*>(WindowAccess::Widget(control));
    if (slider == nullptr)
        return;
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
}

void SendContextMenu(CWnd& control, int x, int y)
{
    QWidget* client = MouseTarget(control);
    if (client == nullptr)
        return;
    const QPoint at(x, y);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, client->mapToGlobal(at));
    QApplication::sendEvent(client, &event);
}

void FocusByTab(CWnd& control)
{
    if (QWidget* widget = WindowAccess::Widget(control)) {
        widget->window()->activateWindow();
        widget->setFocus(Qt::TabFocusReason);
    }
}

void DrainMessages()
{
    while (ProcessPendingMessages()) { }
}

} // namespace win::testing
