// Window regions: the toolkit's widget mask clips both the painting and the mouse.
#include "win/kernel/CWnd.h"

#include "win/kernel/WindowAccess_p.h"
#include "win/painting/CRgn.h"
#include "win/painting/PaintAccess_p.h"

#include <QRegion>
#include <QVariant>
#include <QWidget>

namespace win {
namespace {

constexpr char kRegionProperty[] = "zmoWindowRegion";

// An empty mask means none to the toolkit; a pixel outside the widget shows nothing.
const QRegion& NothingVisible()
{
    static const QRegion outside(-1, -1, 1, 1);
    return outside;
}

} // namespace

int CWnd::SetWindowRgn(const CRgn* region, BOOL redraw)
{
    QWidget* widget = WindowAccess::Widget(*this);
    if (widget == nullptr)
        return FALSE;
    if (region == nullptr) {
        widget->clearMask();
        widget->setProperty(kRegionProperty, QVariant());
    } else {
        const QRegion& pixels = PaintAccess::Region(*region);
        widget->setMask(pixels.isEmpty() ? NothingVisible() : pixels);
        widget->setProperty(kRegionProperty, QVariant::fromValue(pixels));
    }
    if (redraw)
        widget->update();
    return TRUE;
}

int CWnd::GetWindowRgn(CRgn* region) const
{
    const QWidget* widget = WindowAccess::Widget(*this);
    const QVariant kept = widget != nullptr ? widget->property(kRegionProperty) : QVariant();
    if (region == nullptr || !kept.isValid())
        return ERROR;
    const QRegion pixels = kept.value<QRegion>();
    PaintAccess::SetRegion(*region, pixels);
    return pixels.isEmpty() ? NULLREGION : pixels.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace win
