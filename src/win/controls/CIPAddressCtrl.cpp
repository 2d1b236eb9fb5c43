#include "win/controls/CIPAddressCtrl.h"

#include "win/kernel/WindowAccess_p.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace win {

BOOL CIPAddressCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* edit = new QLineEdit;
    const QRegularExpression field(QStringLiteral("(25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9])?"));
    const QRegularExpression address(QStringLiteral("^%1(\\.%1){0,3}$").arg(field.pattern()));
    edit->setValidator(new QRegularExpressionValidator(address, edit));
    edit->setMaxLength(15);
    // The address is set with SetAddress; a caption text has no meaning here.
    (void)text;
    if (!WindowAccess::AttachControl(*this, edit, "SysIPAddress32", "", style, rect, parent, id))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    QObject::connect(edit, &QLineEdit::textEdited, edit, [handle] { NotifyParent(handle, EN_CHANGE); });
    return TRUE;
}

int CIPAddressCtrl::GetAddress(BYTE& field0, BYTE& field1, BYTE& field2, BYTE& field3) const
{
    BYTE* fields[] = { &field0, &field1, &field2, &field3 };
    const auto* edit = qobject_cast<const QLineEdit*>(WindowAccess::Widget(*this));
    const QStringList parts = edit != nullptr ? edit->text().split(QLatin1Char('.')) : QStringList();
    int filled = 0;
    for (int n = 0; n < 4; ++n) {
        const QString part = n < parts.size() ? parts[n] : QString();
        const int value = part.toInt();
        *fields[n] = BYTE(value >= 0 && value <= 255 ? value : 0);
        filled += part.isEmpty() ? 0 : 1;
    }
    return filled;
}

void CIPAddressCtrl::SetAddress(BYTE field0, BYTE field1, BYTE field2, BYTE field3)
{
    if (auto* edit = qobject_cast<QLineEdit*>(WindowAccess::Widget(*this)))
        edit->setText(QStringLiteral("%1.%2.%3.%4").arg(field0).arg(field1).arg(field2).arg(field3));
}

void CIPAddressCtrl::ClearAddress()
{
    if (auto* edit = qobject_cast<QLineEdit*>(WindowAccess::Widget(*this)))
        edit->clear();
}

} // namespace win
