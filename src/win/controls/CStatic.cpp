/*
 * Creates a static text as a word-wrapped, top-aligned Qt label whose alignment and frame come
 * from the style bits, or as a plain window when it is owner-drawn.
 */
#include "win/controls/CStatic.h"

#include "win/controls/StaticColor_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"

#include <QLabel>

namespace win {

BOOL CStatic::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // An owner-drawn static paints itself on WM_PAINT, as any window does.
    if ((style & SS_TYPEMASK) == SS_OWNERDRAW)
        return CWnd::Create(text, style, rect, parent, id);
    auto* label = new QLabel;
    label->setWordWrap(true);
    Qt::Alignment horizontal = Qt::AlignLeft;
    // The low two bits pick the alignment; a value other than centre or right stays left-aligned.
    if ((style & 0x3) == SS_CENTER)
        horizontal = Qt::AlignHCenter;
    else if ((style & 0x3) == SS_RIGHT)
        horizontal = Qt::AlignRight;
    label->setAlignment(horizontal | Qt::AlignTop);
    if (style & SS_SUNKEN)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (!WindowAccess::AttachControl(*this, label, "Static", text, style, rect, parent, id))
        return FALSE;
    // Reached only by an attached label; the owner-drawn branch returned earlier and does not ask
    // for this colour.
    AskStaticColor(label);
    return TRUE;
}

} // namespace win
