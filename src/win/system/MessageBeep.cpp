#include "win/system/MessageBeep.h"

#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WinTypes.h"

#include <QApplication>

namespace win {

BOOL MessageBeep(UINT)
{
    EnsureQtApplication();
    QApplication::beep();
    return TRUE;
}

} // namespace win
