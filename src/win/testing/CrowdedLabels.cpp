#include "win/testing/CrowdedLabels.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace win::testing {
namespace {

std::string ProgramText(const QString& text)
{
    return Utf8ToCp932(text.toStdString());
}

// In the dialog's coordinates.
QRect PlaceInDialog(const QWidget& widget, const QWidget& dialog)
{
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

std::string PlaceText(const QRect& place)
{
    return std::to_string(place.x()) + "," + std::to_string(place.y()) + " " + std::to_string(place.width()) + "x"
        + std::to_string(place.height());
}

} // namespace

std::vector<std::string> CrowdedLabels(const CWnd& dialog)
{
    std::vector<std::string> crowded;
    QWidget* top = WindowAccess::Widget(dialog);
    if (top == nullptr)
        return crowded;
    QApplication::processEvents();
    std::vector<QWidget*> controls;
    // The controls: widgets of windows of their own, group boxes aside (they frame the others).
    for (QWidget* child : top->findChildren<QWidget*>()) {
        const CWnd* owner = WindowAccess::FromWidget(child);
        if (owner == nullptr || owner == &dialog || WindowAccess::Widget(*owner) != child || child->isWindow()
            || !child->isVisibleTo(top) || qobject_cast<QGroupBox*>(child) != nullptr)
            continue;
        controls.push_back(child);
    }
    for (QWidget* widget : controls) {
        const auto* label = qobject_cast<QLabel*>(widget);
        if (label == nullptr || label->text().isEmpty())
            continue;
        const QString shown = QString(label->text()).remove(QLatin1Char('&'));
        const int needed = label->fontMetrics().horizontalAdvance(shown);
        if (!label->wordWrap() && needed > label->contentsRect().width())
            crowded.push_back(ProgramText(shown) + ": " + std::to_string(needed) + " pixels of text in "
                + std::to_string(label->contentsRect().width()));
        const QRect place = PlaceInDialog(*label, *top);
        for (QWidget* other : controls) {
            if (other == widget || other->isAncestorOf(widget) || widget->isAncestorOf(other))
                continue;
            const QRect otherPlace = PlaceInDialog(*other, *top);
            if (place.intersects(otherPlace)) {
                const auto* otherLabel = qobject_cast<QLabel*>(other);
                const CWnd* otherWindow = WindowAccess::FromWidget(other);
                crowded.push_back(ProgramText(shown) + ": lies over "
                    + (otherLabel != nullptr ? ProgramText(otherLabel->text())
                                             : ProgramText(other->metaObject()->className()))
                    + " (id " + std::to_string(otherWindow != nullptr ? otherWindow->GetDlgCtrlID() : 0) + "), "
                    + PlaceText(place) + " over " + PlaceText(otherPlace));
            }
        }
    }
    return crowded;
}

} // namespace win::testing
