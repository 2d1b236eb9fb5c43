/*
 * Reads the colour at a screen point by grabbing a one-pixel image, from the screen under the
 * point or, on the offscreen platform, from the first suitable window of the program. The colour
 * is written only when TRUE is returned.
 */
#include "win/painting/ScreenPixel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace win {
namespace {

COLORREF ColourOf(const QImage& image)
{
    const QRgb pixel = image.pixel(0, 0);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The modal dialog first, then the active window, then the other windows from the newest.
std::vector<QWidget*> WindowsTopFirst()
{
    // The modal and active windows turn up again in the full list; the repeat is harmless, as the
    // search stops at the first window that yields a pixel.
    std::vector<QWidget*> windows;
    for (QWidget* window : { QApplication::activeModalWidget(), QApplication::activeWindow() }) {
        if (window != nullptr)
            windows.push_back(window);
    }
    const QWidgetList all = QApplication::topLevelWidgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        windows.push_back(*it);
    return windows;
}

BOOL ComposedWindowPixel(const QPoint& point, COLORREF* colour)
{
    for (QWidget* window : WindowsTopFirst()) {
        if (!window->isVisible() || !window->geometry().contains(point))
            continue;
        // grab takes the window's own coordinates, so the global point is mapped first.
        const QImage shot = window->grab(QRect(window->mapFromGlobal(point), QSize(1, 1))).toImage();
        if (shot.isNull())
            continue;
        *colour = ColourOf(shot);
        return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL GetScreenPixel(POINT point, COLORREF* colour)
{
    if (colour == nullptr)
        return FALSE;
    const QPoint at(point.x, point.y);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return ComposedWindowPixel(at, colour);
    QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr)
        return FALSE;
    const QRect area = screen->geometry();
    // The grab position is relative to the screen: on one that starts at x 1920, point 2000 is
    // read at 80.
    const QImage shot = screen->grabWindow(0, at.x() - area.x(), at.y() - area.y(), 1, 1).toImage();
    if (shot.isNull())
        return FALSE;
    *colour = ColourOf(shot);
    return TRUE;
}

} // namespace win
