#include "win/kernel/DesktopWindow.h"

#include "win/kernel/QtApplication_p.h"

#include <QGuiApplication>
#include <QScreen>

namespace win {

RECT GetDesktopRect()
{
    EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return RECT {};
    const QRect area = screen->geometry();
    return RECT { area.left(), area.top(), area.left() + area.width(), area.top() + area.height() };
}

} // namespace win
