#include "win/controls/CButton.h"

#include "win/controls/ControlMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/DibLimits.h"
#include "win/painting/Image.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

namespace win {
namespace {

constexpr char kImageProperty[] = "zmoButtonImage";

// A button whose face its parent (or its own DrawItem) draws.
class OwnerDrawnButton : public QPushButton {
protected:
    // A window region takes the mouse only inside it, also for input given to the button directly.
    bool hitButton(const QPoint& pos) const override
    {
        return mask().isEmpty() ? QPushButton::hitButton(pos) : mask().contains(pos);
    }

    // Only the part to be painted gets a face of its own, a button of any size costing no more than its parent
    // shows; the owner draws in the button's coordinates all the same.
    void paintEvent(QPaintEvent* event) override
    {
        CWnd* wnd = WindowAccess::FromWidget(this);
        CWnd* parent = wnd != nullptr ? wnd->GetParent() : nullptr;
        const QRect painted = event->rect() & rect();
        if (parent == nullptr || painted.isEmpty()
            || std::uint64_t(painted.width()) * std::uint64_t(painted.height()) > kMaxDibPixels)
            return;
        Image face(painted.width(), painted.height(), RGB(240, 240, 240));
        CDC dc(face);
        dc.SetViewportOrg(-painted.left(), -painted.top());
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = wnd->GetDlgCtrlID();
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState
            = (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        item.hwndItem = wnd->GetSafeHwnd();
        item.pDC = &dc;
        item.rcItem = RECT { 0, 0, width(), height() };
        parent->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        const QImage view(reinterpret_cast<const uchar*>(face.Bits()), face.Width(), face.Height(), face.Width() * 4,
            QImage::Format_RGB32);
        QPainter(this).drawImage(painted.topLeft(), view);
    }
};

} // namespace

BOOL CButton::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    const DWORD kind = style & BS_TYPEMASK;
    QWidget* widget = nullptr;
    switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* box = new QCheckBox;
        box->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
        widget = box;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        widget = new QRadioButton;
        break;
    case BS_GROUPBOX:
        widget = new QGroupBox;
        break;
    default: {
        auto* button = kind == BS_OWNERDRAW ? new OwnerDrawnButton : new QPushButton;
        // The dialog decides what Enter presses, not the toolkit.
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    }
    if (!WindowAccess::AttachControl(*this, widget, "Button", text, style, rect, parent, id))
        return FALSE;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const HWND handle = GetSafeHwnd();
        QObject::connect(button, &QAbstractButton::clicked, button, [handle] { NotifyParent(handle, BN_CLICKED); });
    }
    return TRUE;
}

int CButton::GetCheck() const
{
    if (const auto* box = qobject_cast<const QCheckBox*>(WindowAccess::Widget(*this))) {
        switch (box->checkState()) {
        case Qt::Checked:
            return BST_CHECKED;
        case Qt::PartiallyChecked:
            return BST_INDETERMINATE;
        default:
            return BST_UNCHECKED;
        }
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(WindowAccess::Widget(*this)))
        return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    if (auto* box = qobject_cast<QCheckBox*>(WindowAccess::Widget(*this))) {
        box->setCheckState(check == BST_CHECKED ? Qt::Checked
                : check == BST_INDETERMINATE    ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(WindowAccess::Widget(*this));
    if (button == nullptr || !button->isCheckable())
        return;
    // An exclusive group refuses to clear its checked button; the platform does not.
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive && check == BST_UNCHECKED)
        group->setExclusive(false);
    button->setChecked(check == BST_CHECKED);
    if (exclusive && check == BST_UNCHECKED)
        group->setExclusive(true);
}

UINT CButton::GetButtonStyle() const
{
    return GetStyle() & BS_TYPEMASK;
}

void CButton::DrawItem(DRAWITEMSTRUCT*) { }

CBitmap* CButton::SetBitmap(CBitmap* bitmap)
{
    return reinterpret_cast<CBitmap*>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

CBitmap* CButton::GetBitmap() const
{
    return reinterpret_cast<CBitmap*>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0));
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_REFLECT_BASE + WM_DRAWITEM) {
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    // The bitmap is kept by the widget, so it stays with the window when another object takes it over.
    if ((message == BM_SETIMAGE || message == BM_GETIMAGE) && wParam == IMAGE_BITMAP) {
        QWidget* widget = WindowAccess::Widget(*this);
        if (widget == nullptr)
            return 0;
        const LRESULT previous = LRESULT(widget->property(kImageProperty).toULongLong());
        if (message == BM_SETIMAGE) {
            widget->setProperty(kImageProperty, QVariant::fromValue<qulonglong>(qulonglong(lParam)));
            widget->update();
        }
        return previous;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace win
