#include "win/kernel/Cursor.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/Cursor_p.h"
#include "win/kernel/WindowAccess_p.h"

#include <QCursor>
#include <QWidget>

namespace win {
namespace {

struct Shape {
    int id;
    Qt::CursorShape shape;
};

constexpr Shape kShapes[] = {
    { IDC_ARROW, Qt::ArrowCursor },
    { IDC_IBEAM, Qt::IBeamCursor },
    { IDC_WAIT, Qt::WaitCursor },
    { IDC_CROSS, Qt::CrossCursor },
    { IDC_UPARROW, Qt::UpArrowCursor },
    { IDC_SIZENWSE, Qt::SizeFDiagCursor },
    { IDC_SIZENESW, Qt::SizeBDiagCursor },
    { IDC_SIZEWE, Qt::SizeHorCursor },
    { IDC_SIZENS, Qt::SizeVerCursor },
    { IDC_SIZEALL, Qt::SizeAllCursor },
    { IDC_NO, Qt::ForbiddenCursor },
    { IDC_HAND, Qt::PointingHandCursor },
    { IDC_APPSTARTING, Qt::BusyCursor },
};

HCURSOR g_current = reinterpret_cast<HCURSOR>(std::intptr_t(IDC_ARROW));
POINT g_position;

} // namespace

int CursorShapeOf(HCURSOR cursor)
{
    for (const Shape& shape : kShapes) {
        if (reinterpret_cast<HCURSOR>(std::intptr_t(shape.id)) == cursor)
            return shape.shape;
    }
    return Qt::BlankCursor;
}

HCURSOR LoadStandardCursor(int id)
{
    for (const Shape& shape : kShapes) {
        if (shape.id == id)
            return reinterpret_cast<HCURSOR>(std::intptr_t(id));
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g_current;
    g_current = cursor;
    CWnd* target = CWnd::GetCapture();
    if (target == nullptr)
        target = WindowAccess::MouseWindow();
    if (QWidget* client = target != nullptr ? WindowAccess::Client(*target) : nullptr)
        client->setCursor(QCursor(Qt::CursorShape(CursorShapeOf(cursor))));
    return previous;
}

HCURSOR GetCursor()
{
    return g_current;
}

void NoteCursorPosition(const POINT& screen)
{
    g_position = screen;
}

BOOL GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return FALSE;
    *point = g_position;
    return TRUE;
}

} // namespace win
