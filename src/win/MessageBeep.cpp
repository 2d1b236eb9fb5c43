#include "win/MessageBeep.h"

#include "win/QtApplication.h"

#include <QApplication>

namespace win {

BOOL MessageBeep(UINT)
{
    EnsureQtApplication();
    QApplication::beep();
    return TRUE;
}

} // namespace win
