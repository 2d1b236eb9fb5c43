#include "win/dialogs/DialogLayout_p.h"

#include "win/controls/CButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CEdit.h"
#include "win/controls/CGridCtrl.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/CListBox.h"
#include "win/controls/CListCtrl.h"
#include "win/controls/CProgressCtrl.h"
#include "win/controls/CSliderCtrl.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/controls/CStatic.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QWidget>

#include <map>

namespace win {
namespace {

// The platform's dialog units: a quarter of the font's average character
// width across, an eighth of its height down.
struct DialogUnits {
    int baseX = 6;
    int baseY = 13;

    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const int width
            = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        baseX = (width / 26 + 1) / 2;
        baseY = metrics.height();
    }

    int X(int units) const { return (units * baseX + 2) / 4; }
    int Y(int units) const { return (units * baseY + 4) / 8; }
    RECT Rect(const Placement& place) const
    {
        return RECT { X(place.x), Y(place.y), X(place.x + place.cx), Y(place.y + place.cy) };
    }
};

std::unique_ptr<CWnd> MakeControl(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Static:
        return std::make_unique<CStatic>();
    case ControlKind::Edit:
        return std::make_unique<CEdit>();
    case ControlKind::ComboBox:
        return std::make_unique<CComboBox>();
    case ControlKind::ListBox:
        return std::make_unique<CListBox>();
    case ControlKind::ListCtrl:
        return std::make_unique<CListCtrl>();
    case ControlKind::Spin:
        return std::make_unique<CSpinButtonCtrl>();
    case ControlKind::Progress:
        return std::make_unique<CProgressCtrl>();
    case ControlKind::Slider:
        return std::make_unique<CSliderCtrl>();
    case ControlKind::DateTime:
        return std::make_unique<CDateTimeCtrl>();
    case ControlKind::IpAddress:
        return std::make_unique<CIPAddressCtrl>();
    case ControlKind::Grid:
        return std::make_unique<CGridCtrl>();
    default:
        return std::make_unique<CButton>();
    }
}

DWORD ControlStyle(const DialogItem& item)
{
    DWORD style = item.style | WS_CHILD;
    if (!item.hidden)
        style |= WS_VISIBLE;
    const DWORD buttonType = item.style & BS_TYPEMASK;
    switch (item.kind) {
    case ControlKind::GroupBox:
        return (style & ~BS_TYPEMASK) | BS_GROUPBOX;
    case ControlKind::CheckBox:
        return buttonType != 0 ? style : style | BS_AUTOCHECKBOX;
    case ControlKind::RadioButton:
        return (style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
    case ControlKind::OwnerDrawButton:
        return (style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    case ControlKind::PushButton:
        return (style & ~BS_TYPEMASK) | (buttonType == BS_DEFPUSHBUTTON ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    default:
        return style;
    }
}

bool UsesGrid(const DialogTemplate& dialogTemplate)
{
    for (const DialogItem& item : dialogTemplate.items) {
        if (item.place.grid)
            return true;
    }
    return false;
}

QGridLayout* GridOf(QWidget* container)
{
    if (auto* grid = qobject_cast<QGridLayout*>(container->layout()))
        return grid;
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    return grid;
}

} // namespace

SIZE DialogUnitsToPixels(const CWnd& window, int cx, int cy)
{
    const QWidget* widget = WindowAccess::Widget(window);
    const DialogUnits units(widget != nullptr ? widget->font() : QFont());
    return SIZE { units.X(cx), units.Y(cy) };
}

void BuildDialogControls(
    CDialog& dialog, const DialogTemplate& dialogTemplate, std::vector<std::unique_ptr<CWnd>>& controls)
{
    QWidget* client = WindowAccess::Client(dialog);
    const DialogUnits units(WindowAccess::Widget(dialog)->font());
    const bool grid = UsesGrid(dialogTemplate);
    std::map<int, QWidget*> groups;
    QButtonGroup* radioGroup = nullptr;
    CWnd* previous = nullptr;
    for (const DialogItem& item : dialogTemplate.items) {
        std::unique_ptr<CWnd> control = MakeControl(item.kind);
        const RECT rect = grid ? RECT {} : units.Rect(item.place);
        if (!control->Create(item.text, ControlStyle(item), rect, &dialog, UINT(item.id)))
            continue;
        QWidget* widget = WindowAccess::Widget(*control);
        if (grid) {
            const auto group = groups.find(item.group);
            QWidget* container = group != groups.end() ? group->second : client;
            GridOf(container)->addWidget(
                widget, item.place.y, item.place.x, std::max(item.place.cy, 1), std::max(item.place.cx, 1));
            if (item.place.minCx > 0 || item.place.minCy > 0)
                widget->setMinimumSize(units.X(item.place.minCx), units.Y(item.place.minCy));
        }
        if (item.kind == ControlKind::GroupBox)
            groups[item.id] = widget;
        if (item.style & WS_GROUP)
            radioGroup = nullptr;
        if (item.kind == ControlKind::RadioButton) {
            if (radioGroup == nullptr)
                radioGroup = new QButtonGroup(WindowAccess::Widget(dialog));
            auto* button = static_cast<QAbstractButton*>(widget);
            button->setAutoExclusive(false);
            radioGroup->addButton(button);
        }
        if (item.kind == ControlKind::Spin && (item.style & UDS_AUTOBUDDY) && previous != nullptr)
            static_cast<CSpinButtonCtrl*>(control.get())->SetBuddy(previous);
        previous = control.get();
        controls.push_back(std::move(control));
    }
    QWidget* window = WindowAccess::Widget(dialog);
    if (!grid && dialogTemplate.cx > 0 && dialogTemplate.cy > 0) {
        window->resize(units.X(dialogTemplate.cx), units.Y(dialogTemplate.cy));
    } else if (client->layout() != nullptr) {
        const QSize hint = client->layout()->sizeHint();
        const QSize wanted(
            std::max(hint.width(), units.X(dialogTemplate.cx)), std::max(hint.height(), units.Y(dialogTemplate.cy)));
        window->setMinimumSize(client->layout()->minimumSize());
        window->resize(wanted);
    }
}

void FitDialogToControls(CDialog& dialog)
{
    QWidget* client = WindowAccess::Client(dialog);
    QWidget* window = WindowAccess::Widget(dialog);
    if (client == nullptr || window == nullptr || qobject_cast<QGridLayout*>(client->layout()) == nullptr)
        return;
    // The initialisation filled lists and captions: the groups' grids learn their controls' sizes first.
    for (QGroupBox* group : client->findChildren<QGroupBox*>()) {
        if (QLayout* inner = group->layout()) {
            inner->invalidate();
            inner->activate();
            group->updateGeometry();
        }
    }
    client->layout()->invalidate();
    client->layout()->activate();
    const QSize needed = client->layout()->minimumSize().expandedTo(window->minimumSize());
    window->setMinimumSize(needed);
    if (window->width() < needed.width() || window->height() < needed.height())
        window->resize(window->size().expandedTo(needed));
}

} // namespace win
