#include "win/controls/StaticColor_p.h"

#include "win/controls/CStatic.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/painting/CBrush.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace win {
namespace {

const CBrush* AnsweredBrush(CWnd& label)
{
    const LPARAM handle = reinterpret_cast<LPARAM>(label.GetSafeHwnd());
    LRESULT answer = 0;
    if (CWnd* parent = label.GetParent())
        answer = parent->SendMessage(WM_CTLCOLORSTATIC, 0, handle);
    if (answer == 0)
        answer = label.SendMessage(WM_REFLECT_BASE + WM_CTLCOLORSTATIC, 0, handle);
    const auto* brush = reinterpret_cast<const CBrush*>(answer);
    return brush != nullptr && brush->GetSafeHandle() != nullptr ? brush : nullptr;
}

class StaticColorRequest : public QObject {
public:
    explicit StaticColorRequest(QWidget* label)
        : QObject(label)
        , m_label(label)
    {
    }

    // The fill goes first; the label's own painting draws its text over it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        CWnd* wnd = WindowAccess::FromWidget(m_label);
        const CBrush* brush = wnd != nullptr ? AnsweredBrush(*wnd) : nullptr;
        if (brush == nullptr)
            return false;
        const COLORREF color = brush->GetColor();
        QPainter(m_label).fillRect(m_label->rect(), QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        return false;
    }

private:
    QWidget* m_label;
};

} // namespace

void AskStaticColor(QWidget* label)
{
    label->installEventFilter(new StaticColorRequest(label));
}

} // namespace win
