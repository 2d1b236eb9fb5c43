#include "win/kernel/SystemCursors.h"

#include "win/kernel/Cursor_p.h"

#include <QCursor>
#include <QGuiApplication>

namespace win {
namespace {

HCURSOR g_arrow = nullptr;

} // namespace

BOOL SetSystemCursor(HCURSOR cursor, DWORD id)
{
    if (cursor == nullptr || id != OCR_NORMAL)
        return FALSE;
    const QCursor shown(Qt::CursorShape(CursorShapeOf(cursor)));
    if (g_arrow == nullptr)
        QGuiApplication::setOverrideCursor(shown);
    else
        QGuiApplication::changeOverrideCursor(shown);
    g_arrow = cursor;
    return TRUE;
}

void ReloadSystemCursors()
{
    if (g_arrow == nullptr)
        return;
    QGuiApplication::restoreOverrideCursor();
    g_arrow = nullptr;
}

HCURSOR GetSystemArrowCursor()
{
    return g_arrow != nullptr ? g_arrow : LoadStandardCursor(IDC_ARROW);
}

} // namespace win
