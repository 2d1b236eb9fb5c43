// The edit's clipboard paste and tab stops.

#include "win/controls/CEdit.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/system/Clipboard.h"

#include <QFontMetrics>
#include <QPlainTextEdit>

namespace win {

void CEdit::Paste()
{
    std::string text;
    if (IsClipboardFormatAvailable(CF_TEXT) && GetClipboardData(CF_TEXT, text))
        ReplaceSel(text);
}

BOOL CEdit::SetTabStops(int dialogUnits)
{
    auto* plain = qobject_cast<QPlainTextEdit*>(WindowAccess::Widget(*this));
    if (plain == nullptr || dialogUnits <= 0)
        return FALSE;
    // The platform's horizontal dialog unit: a quarter of the font's average character width.
    const QFontMetrics metrics(plain->font());
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int baseX = (width / 26 + 1) / 2;
    plain->setTabStopDistance(qreal(dialogUnits * baseX) / 4);
    return TRUE;
}

} // namespace win
