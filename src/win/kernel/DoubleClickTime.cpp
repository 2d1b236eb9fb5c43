#include "win/kernel/DoubleClickTime.h"

#include "win/kernel/QtApplication_p.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace win {

UINT GetDoubleClickTime()
{
    EnsureQtApplication();
    return static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace win
