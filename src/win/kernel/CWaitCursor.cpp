#include "win/kernel/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace win {
namespace {

// The user-interface thread only.
int g_depth = 0;

} // namespace

CWaitCursor::CWaitCursor()
{
    ++g_depth;
    if (qGuiApp != nullptr)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    --g_depth;
    if (qGuiApp != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

bool CWaitCursor::IsShown()
{
    return g_depth > 0;
}

} // namespace win
