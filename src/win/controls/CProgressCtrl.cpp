/*
 * Presents a QProgressBar as a msctls_progress32 control. Range and position live in the Qt widget
 * and the step in a dynamic property on it, so the methods look the widget up on each call.
 * Without a widget, setters change nothing and the results are 0.
 */
#include "win/controls/CProgressCtrl.h"

#include "win/kernel/WindowAccess_p.h"

#include <QProgressBar>

namespace win {
namespace {

constexpr const char* kStepProperty = "zmoStep";

// An unset property yields an invalid QVariant, so the step is 10 until SetStep stores one.
int StepOf(const QWidget* widget)
{
    const QVariant step = widget->property(kStepProperty);
    return step.isValid() ? step.toInt() : 10;
}

} // namespace

BOOL CProgressCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return WindowAccess::AttachControl(*this, bar, "msctls_progress32", text, style, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper)
{
    if (auto* bar = qobject_cast<QProgressBar*>(WindowAccess::Widget(*this)))
        bar->setRange(lower, upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    const auto* bar = qobject_cast<const QProgressBar*>(WindowAccess::Widget(*this));
    lower = bar != nullptr ? bar->minimum() : 0;
    upper = bar != nullptr ? bar->maximum() : 0;
}

int CProgressCtrl::SetPos(int pos)
{
    auto* bar = qobject_cast<QProgressBar*>(WindowAccess::Widget(*this));
    if (bar == nullptr)
        return 0;
    // Qt resets a bar whose value falls outside a new range to below the minimum; callers see the
    // minimum instead.
    const int previous = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
    // QProgressBar ignores out-of-range values, so clamp first.
    bar->setValue(std::clamp(pos, bar->minimum(), bar->maximum()));
    return previous;
}

int CProgressCtrl::GetPos() const
{
    const auto* bar = qobject_cast<const QProgressBar*>(WindowAccess::Widget(*this));
    return bar != nullptr ? std::max(bar->value(), bar->minimum()) : 0;
}

// Stops at the range ends, unlike StepIt, which wraps.
int CProgressCtrl::OffsetPos(int delta)
{
    return SetPos(GetPos() + delta);
}

int CProgressCtrl::SetStep(int step)
{
    QWidget* bar = WindowAccess::Widget(*this);
    if (bar == nullptr)
        return 0;
    const int previous = StepOf(bar);
    bar->setProperty(kStepProperty, step);
    return previous;
}

int CProgressCtrl::StepIt()
{
    auto* bar = qobject_cast<QProgressBar*>(WindowAccess::Widget(*this));
    if (bar == nullptr)
        return 0;
    const int previous = GetPos();
    int next = previous + StepOf(bar);
    // In 0..100, 95 plus 10 wraps to 5; an overshoot longer than the range is clamped below.
    if (next > bar->maximum())
        next = bar->minimum() + (next - bar->maximum());
    bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
    return previous;
}

} // namespace win
