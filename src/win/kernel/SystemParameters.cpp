#include "win/kernel/SystemParameters.h"

#include "win/kernel/QtApplication_p.h"
#include "win/painting/CFont.h"
#include "win/text/Cp932.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace win {

namespace {

BOOL GetWorkArea(void* value)
{
    EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (value == nullptr || screen == nullptr)
        return FALSE;
    const QRect area = screen->availableGeometry();
    *static_cast<RECT*>(value)
        = RECT { area.left(), area.top(), area.left() + area.width(), area.top() + area.height() };
    return TRUE;
}

int MenuBarHeight()
{
    EnsureQtApplication();
    QMenuBar bar;
    bar.addMenu(QStringLiteral("M"));
    return bar.sizeHint().height();
}

} // namespace

BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT)
{
    if (action == SPI_GETWORKAREA)
        return GetWorkArea(value);
    if (action != SPI_GETICONTITLELOGFONT || value == nullptr || param < sizeof(LOGFONT))
        return FALSE;
    // The Japanese desktop's 9-point proportional Gothic.
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    SetFaceName(font, Utf8ToCp932("ＭＳ Ｐゴシック"));
    *static_cast<LOGFONT*>(value) = font;
    return TRUE;
}

int GetSystemMetrics(int index)
{
    if (index == SM_CYMENU)
        return MenuBarHeight();
    if (index != SM_CXVSCROLL && index != SM_CYHSCROLL)
        return 0;
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace win
