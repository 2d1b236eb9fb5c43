/*
 * Reads the primary screen's depth through Qt, which needs its application object first; 32
 * without a screen.
 */
#include "win/painting/DisplayDepth.h"

#include "win/kernel/QtApplication_p.h"

#include <QGuiApplication>
#include <QScreen>

namespace win {

int GetDisplayBitsPerPixel()
{
    EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 32;
}

} // namespace win
