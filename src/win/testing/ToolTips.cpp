#include "win/testing/ToolTips.h"

#include "win/text/Cp932.h"

#include <QToolTip>

namespace win::testing {

std::string ShownToolTipText()
{
    if (!QToolTip::isVisible())
        return std::string();
    return Utf8ToCp932(QToolTip::text().toStdString());
}

void HideToolTip()
{
    QToolTip::hideText();
}

} // namespace win::testing
