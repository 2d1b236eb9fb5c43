/*
 * Lets a control choose its own background colour by asking it just before each paint.
 * AskControlColor hangs a filter on the widget; at a paint event the filter sends the reflected
 * colour message and copies the brush's colour into the palette. The paint itself then goes on as
 * usual.
 */
#include "win/controls/ControlColor_p.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/painting/CBrush.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace win {
namespace {

class ColorRequest : public QObject {
public:
    ColorRequest(QWidget* widget, UINT message)
        : QObject(widget)
        , m_widget(widget)
        , m_message(message)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        CWnd* wnd = WindowAccess::FromWidget(m_widget);
        if (wnd == nullptr)
            return false;
        const auto* brush = reinterpret_cast<const CBrush*>(wnd->SendMessage(WM_REFLECT_BASE + m_message, 0, 0));
        // No brush leaves the palette as it stands, including a colour set by an earlier answer.
        if (brush == nullptr || brush->GetSafeHandle() == nullptr)
            return false;
        const COLORREF color = brush->GetColor();
        const QColor wanted(GetRValue(color), GetGValue(color), GetBValue(color));
        QPalette palette = m_widget->palette();
        // Only a change is set, so the repaint it asks for does not ask again.
        if (palette.color(QPalette::Base) != wanted || palette.color(QPalette::Button) != wanted) {
            // Both roles are set because Qt fills text fields and lists from Base and push buttons
            // from Button.
            palette.setColor(QPalette::Base, wanted);
            palette.setColor(QPalette::Button, wanted);
            m_widget->setPalette(palette);
        }
        return false;
    }

private:
    QWidget* m_widget;
    UINT m_message;
};

} // namespace

void AskControlColor(QWidget* widget, UINT message)
{
    widget->installEventFilter(new ColorRequest(widget, message));
}

} // namespace win
