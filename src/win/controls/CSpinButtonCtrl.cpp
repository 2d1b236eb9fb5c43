/*
 * Implements an up-down control as two arrow buttons over a position that can be mirrored in a
 * buddy window. A click goes through the window handle to Step, which asks the parent first, then
 * stores the new position with SetPos32 and reports it as a scroll message. Range, position, style
 * and buddy live in the SpinWidget, so the methods do nothing or return zero or null without one.
 * With UDS_SETBUDDYINT the buddy's text takes precedence over the stored position when it is read.
 */
#include "win/controls/CSpinButtonCtrl.h"

#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace win {
namespace {

// The spin's state lives with its widget, so any object of the window reads it.
class SpinWidget : public QWidget {
public:
    int lower = 0;
    int upper = 100;
    int pos = 0;
    DWORD style = 0;
    // Kept as a handle and resolved at each use, so no pointer to the buddy's object is held.
    HWND buddy = nullptr;

    SpinWidget()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        up = Arrow(Qt::UpArrow);
        down = Arrow(Qt::DownArrow);
        layout->addWidget(up);
        layout->addWidget(down);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }

    QToolButton* up;
    QToolButton* down;

    QSize sizeHint() const override { return QSize(18, 24); }

private:
    QToolButton* Arrow(Qt::ArrowType type)
    {
        auto* button = new QToolButton(this);
        button->setArrowType(type);
        // A held arrow emits clicked repeatedly, and each click is a full Step with its own
        // question to the parent.
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Pressing an arrow leaves the keyboard focus where it is, for example in the buddy.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
};

// Orders the two ends first, because the range may be inverted and std::clamp needs its low bound
// not above its high one.
int Clamp(const SpinWidget& spin, int value)
{
    return std::clamp(value, std::min(spin.lower, spin.upper), std::max(spin.lower, spin.upper));
}

} // namespace

BOOL CSpinButtonCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* spin = new SpinWidget;
    spin->style = style;
    if (!WindowAccess::AttachControl(*this, spin, "msctls_updown32", text, style, rect, parent, id))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    // Captures the handle, not the object, so a click finds whichever object holds the window at
    // that moment.
    auto step = [handle](int direction) {
        if (auto* self = static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(handle)))
            self->Step(direction);
    };
    QObject::connect(spin->up, &QToolButton::clicked, spin, [step] { step(+1); });
    QObject::connect(spin->down, &QToolButton::clicked, spin, [step] { step(-1); });
    return TRUE;
}

void CSpinButtonCtrl::Step(int direction)
{
    auto* spin = dynamic_cast<SpinWidget*>(WindowAccess::Widget(*this));
    if (spin == nullptr || spin->lower == spin->upper)
        return;
    // An inverted range counts down with the up arrow, as on the platform.
    const int delta = spin->upper > spin->lower ? direction : -direction;
    // Read through GetPos32, so a number typed into an integer buddy is the starting point of the
    // step.
    const int current = GetPos32();
    NMUPDOWN info;
    info.hdr.code = UDN_DELTAPOS;
    info.iPos = current;
    info.iDelta = delta;
    const HWND handle = GetSafeHwnd();
    // A nonzero answer refuses the step. The handler may also have destroyed the window, so the
    // handle must still lead to this object before any member or the widget is touched again.
    if (NotifyParent(handle, info.hdr) != 0 || CWnd::FromHandle(handle) != this)
        return;
    // The delta is read back from the structure, so the parent can change the size of the step as
    // well as refuse it.
    int next = current + info.iDelta;
    const int low = std::min(spin->lower, spin->upper);
    const int high = std::max(spin->lower, spin->upper);
    // With a range of 0 to 10, a step up from 10 gives 11: wrapping goes to 0, otherwise it stays
    // at 10. A step down from 0 wraps to 10.
    if (next < low || next > high)
        next = (spin->style & UDS_WRAP) ? (next < low ? high : low) : Clamp(*spin, next);
    SetPos32(next);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, unsigned(next)), LPARAM(handle));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    if (auto* spin = dynamic_cast<SpinWidget*>(WindowAccess::Widget(*this))) {
        spin->lower = lower;
        spin->upper = upper;
        // The position is pulled into the new range at once, but the buddy's text is not rewritten
        // here.
        spin->pos = Clamp(*spin, spin->pos);
    }
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    const auto* spin = dynamic_cast<const SpinWidget*>(WindowAccess::Widget(*this));
    lower = spin != nullptr ? spin->lower : 0;
    upper = spin != nullptr ? spin->upper : 0;
}

int CSpinButtonCtrl::SetPos32(int pos)
{
    auto* spin = dynamic_cast<SpinWidget*>(WindowAccess::Widget(*this));
    if (spin == nullptr)
        return 0;
    // This is the stored position, which can differ from a number typed into the buddy since the
    // last call.
    const int previous = spin->pos;
    spin->pos = Clamp(*spin, pos);
    CWnd* buddy = GetBuddy();
    if (buddy != nullptr && (spin->style & UDS_SETBUDDYINT))
        buddy->SetWindowText(std::to_string(spin->pos));
    return previous;
}

int CSpinButtonCtrl::GetPos32() const
{
    const auto* spin = dynamic_cast<const SpinWidget*>(WindowAccess::Widget(*this));
    if (spin == nullptr)
        return 0;
    // With an integer buddy the buddy's text is the position.
    const CWnd* buddy = GetBuddy();
    if (buddy != nullptr && (spin->style & UDS_SETBUDDYINT)) {
        try {
            // stoi takes the leading number, so "12 px" reads as 12, and 500 in a range of 0 to
            // 100 reads as 100. Text with no number, or one too large for an int, throws, and the
            // stored position is used.
            return Clamp(*spin, std::stoi(buddy->GetWindowText()));
        } catch (const std::exception&) {
            return spin->pos;
        }
    }
    return spin->pos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    auto* spin = dynamic_cast<SpinWidget*>(WindowAccess::Widget(*this));
    if (spin == nullptr)
        return nullptr;
    CWnd* previous = CWnd::FromHandle(spin->buddy);
    spin->buddy = buddy != nullptr ? buddy->GetSafeHwnd() : nullptr;
    return previous;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    const auto* spin = dynamic_cast<const SpinWidget*>(WindowAccess::Widget(*this));
    return spin != nullptr ? CWnd::FromHandle(spin->buddy) : nullptr;
}

} // namespace win
