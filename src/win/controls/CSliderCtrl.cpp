/*
 * Puts a Qt slider behind the track-bar interface. Create builds the slider, attaches it to the
 * window and connects its signals, so that user moves reach the parent as scroll messages. No
 * position, range or step is stored in the control object: the other methods find the slider
 * through the window on each call and read or set it there. Without a slider the getters return 0
 * and the setters change nothing.
 */
#include "win/controls/CSliderCtrl.h"

#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollCodes_p.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowAccess_p.h"

#include <QKeyEvent>
#include <QSlider>

#include <algorithm>

namespace win {
namespace {

// The keys step as a track bar's do: Left, Up and Page Up toward the start,
// Right, Down and Page Down toward the end, Home and End to the ends.
class TrackBar : public QSlider {
public:
    using QSlider::QSlider;

protected:
    // QSlider by itself takes Up and Page Up toward the maximum, so the mapped keys are handled
    // here and the others are left to it. triggerAction emits actionTriggered, which is how a key
    // press reaches the parent. With a page of 20, Page Up at 50 goes to 30.
    void keyPressEvent(QKeyEvent* event) override
    {
        const SliderAction action = ActionOfKey(event->key());
        if (action == SliderNoAction) {
            QSlider::keyPressEvent(event);
            return;
        }
        triggerAction(action);
        setValue(sliderPosition());
        event->accept();
    }

private:
    static SliderAction ActionOfKey(int key)
    {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return SliderSingleStepSub;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return SliderPageStepSub;
        case Qt::Key_PageDown:
            return SliderPageStepAdd;
        case Qt::Key_Home:
            return SliderToMinimum;
        case Qt::Key_End:
            return SliderToMaximum;
        default:
            return SliderNoAction;
        }
    }
};

// Null when the window has no widget of this kind, for instance before Create; callers test for
// it.
QSlider* SliderOf(const CWnd& window)
{
    return qobject_cast<QSlider*>(WindowAccess::Widget(window));
}

// The handle is resolved again for each message, since the window may have gone while an earlier
// one was being handled.
void SliderCtrlTell(HWND handle, UINT message, int code, int position)
{
    CWnd* self = CWnd::FromHandle(handle);
    CWnd* parent = self != nullptr ? self->GetParent() : nullptr;
    if (parent != nullptr)
        parent->SendMessage(message, MAKEWPARAM(unsigned(code), unsigned(position)), LPARAM(handle));
}

} // namespace

BOOL CSliderCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* slider = new TrackBar((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    // The tick position also records that the slider has automatic ticks: SetTicFreq and
    // GetNumTics test it instead of the style.
    if (style & TBS_AUTOTICKS) {
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
    }
    if (!WindowAccess::AttachControl(*this, slider, "msctls_trackbar32", text, style, rect, parent, id))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    const UINT message = (style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    // The slider has taken the action's position when it says so; the parent learns the new one.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider, handle, message](int action) {
        const int code = ScrollCodeOfSliderAction(action);
        // A negative code stands for an action that has no scroll message, so the parent is not
        // told of it.
        if (code >= 0)
            SliderCtrlTell(handle, message, code, slider->sliderPosition());
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [slider, handle, message] {
        // The final position goes first and the end of tracking last, so a parent that acts on the
        // end code has already had the position.
        SliderCtrlTell(handle, message, SB_THUMBPOSITION, slider->sliderPosition());
        SliderCtrlTell(handle, message, SB_ENDSCROLL, slider->sliderPosition());
    });
    return TRUE;
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw)
{
    QSlider* slider = SliderOf(*this);
    if (slider == nullptr)
        return;
    // The earlier state is put back afterwards, so a slider whose updates were already off does
    // not get them switched on here.
    const bool wasUpdating = slider->updatesEnabled();
    slider->setUpdatesEnabled(redraw != FALSE);
    // An upper end below the lower one collapses the range onto the lower end: 10 and 5 give 10 to
    // 10. Qt then pulls the value into the new range.
    slider->setRange(minimum, std::max(minimum, maximum));
    slider->setUpdatesEnabled(wasUpdating);
}

int CSliderCtrl::GetRangeMin() const
{
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->maximum() : 0;
}

int CSliderCtrl::SetLineSize(int size)
{
    QSlider* slider = SliderOf(*this);
    if (slider == nullptr)
        return 0;
    const int previous = slider->singleStep();
    slider->setSingleStep(size);
    return previous;
}

int CSliderCtrl::GetLineSize() const
{
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->singleStep() : 0;
}

int CSliderCtrl::SetPageSize(int size)
{
    QSlider* slider = SliderOf(*this);
    if (slider == nullptr)
        return 0;
    const int previous = slider->pageStep();
    slider->setPageStep(size);
    return previous;
}

int CSliderCtrl::GetPageSize() const
{
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->pageStep() : 0;
}

void CSliderCtrl::SetTicFreq(int frequency)
{
    QSlider* slider = SliderOf(*this);
    // The floor of 1 keeps the interval usable as the divisor in GetNumTics; a frequency of 0
    // marks every position.
    if (slider != nullptr && slider->tickPosition() != QSlider::NoTicks)
        slider->setTickInterval(std::max(frequency, 1));
}

int CSliderCtrl::GetNumTics() const
{
    const QSlider* slider = SliderOf(*this);
    if (slider == nullptr || slider->tickPosition() == QSlider::NoTicks)
        return 0;
    // From 0 to 100 at an interval of 30 this gives 3 + 1 + 1 = 5 marks, at 0, 30, 60, 90 and 100.
    // At 20 there is no remainder, so it gives 5 + 1 = 6.
    const int span = slider->maximum() - slider->minimum();
    const int interval = slider->tickInterval();
    // The end mark stands even where the span is no multiple of the interval.
    return span / interval + 1 + (span % interval != 0 ? 1 : 0);
}

void CSliderCtrl::SetPos(int position)
{
    // setValue bounds the position to the range and does not emit actionTriggered, which is why a
    // move by the program sends the parent nothing.
    if (QSlider* slider = SliderOf(*this))
        slider->setValue(position);
}

// Where the thumb stands, also while the parent hears of a move not yet taken as the value.
int CSliderCtrl::GetPos() const
{
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->sliderPosition() : 0;
}

} // namespace win
