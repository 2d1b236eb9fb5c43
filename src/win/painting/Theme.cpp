/*
 * Draws push buttons through the Qt style behind theme handles, and plain button frames through
 * DrawEdge without one. A handle comes from OpenThemeData, goes to the drawing calls and ends in
 * CloseThemeData. The global switch is consulted when a handle is opened, so handles already open
 * go on drawing after themes are turned off.
 */
#include "win/painting/Theme.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/PaintAccess_p.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <atomic>
#include <strings.h>

namespace win {

struct ThemeData {
    QWidget* widget = nullptr;
};

namespace {

std::atomic<bool> g_themesEnabled { true };

bool NamesButtonClass(const char* classList)
{
    // The whole string is compared, ignoring case, so a list of several class names does not
    // match.
    return classList != nullptr && strcasecmp(classList, "BUTTON") == 0;
}

QStyle::State StateOf(int state)
{
    QStyle::State flags = QStyle::State_None;
    if (state != PBS_DISABLED)
        flags |= QStyle::State_Enabled;
    if (state == PBS_PRESSED)
        flags |= QStyle::State_Sunken;
    else
        flags |= QStyle::State_Raised;
    if (state == PBS_HOT)
        flags |= QStyle::State_MouseOver;
    return flags;
}

} // namespace

void SetThemesEnabled(bool enabled)
{
    g_themesEnabled = enabled;
}

bool AreThemesEnabled()
{
    return g_themesEnabled;
}

HTHEME OpenThemeData(const CWnd* window, const char* classList)
{
    if (!g_themesEnabled || !NamesButtonClass(classList))
        return nullptr;
    // The caller owns the handle and gives it back through CloseThemeData. It holds a plain
    // pointer to the widget, which must still exist whenever DrawThemeBackground uses the handle.
    auto* theme = new ThemeData;
    theme->widget = window != nullptr ? WindowAccess::Widget(*window) : nullptr;
    return theme;
}

void CloseThemeData(HTHEME theme)
{
    delete theme;
}

// The style's button has rounded corners that show what lies below.
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int)
{
    return theme != nullptr && part == BP_PUSHBUTTON ? TRUE : FALSE;
}

void DrawThemeParentBackground(const CWnd*, CDC* dc, const RECT* rect)
{
    if (dc != nullptr && rect != nullptr)
        dc->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
}

void DrawThemeBackground(HTHEME theme, CDC* dc, int part, int state, const RECT* rect)
{
    if (theme == nullptr || dc == nullptr || rect == nullptr || part != BP_PUSHBUTTON)
        return;
    QPainter* painter = PaintAccess::Painter(*dc);
    if (painter == nullptr)
        return;
    QStyleOptionButton option;
    if (theme->widget != nullptr)
        option.initFrom(theme->widget);
    // The rectangle and state are set after initFrom, which fills in both from the widget and
    // would otherwise overwrite them.
    option.rect = PaintAccess::DeviceRect(*dc, *rect);
    option.state = StateOf(state);
    if (state == PBS_DEFAULTED)
        option.features |= QStyleOptionButton::DefaultButton;
    QStyle* style = theme->widget != nullptr ? theme->widget->style() : QApplication::style();
    painter->save();
    style->drawControl(QStyle::CE_PushButtonBevel, &option, painter, theme->widget);
    painter->restore();
}

BOOL DrawFrameControl(CDC* dc, RECT* rect, UINT type, UINT state)
{
    if (dc == nullptr || rect == nullptr || type != DFC_BUTTON || (state & 0x1F) != DFCS_BUTTONPUSH)
        return FALSE;
    // DrawEdge works on a copy because BF_ADJUST shrinks the rectangle it is given; the caller's
    // own changes only when DFCS_ADJUSTRECT asks for the inner area.
    RECT frame = *rect;
    const UINT edge = (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED;
    dc->DrawEdge(&frame, edge, BF_RECT | BF_MIDDLE | BF_ADJUST);
    if (state & DFCS_ADJUSTRECT)
        *rect = frame;
    return TRUE;
}

} // namespace win
