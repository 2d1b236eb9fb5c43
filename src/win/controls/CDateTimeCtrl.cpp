#include "win/controls/CDateTimeCtrl.h"

#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

namespace win {
namespace {

QString DisplayFormat(DWORD style)
{
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return QStringLiteral("H:mm:ss");
    if (style & DTS_LONGDATEFORMAT)
        return QStringLiteral("yyyy年M月d日");
    return QStringLiteral("yyyy/MM/dd");
}

SYSTEMTIME ToSystemTime(const QDateTime& value)
{
    SYSTEMTIME time;
    const QDate date = value.date();
    const QTime clock = value.time();
    time.wYear = WORD(date.year());
    time.wMonth = WORD(date.month());
    time.wDayOfWeek = WORD(date.dayOfWeek() % 7);
    time.wDay = WORD(date.day());
    time.wHour = WORD(clock.hour());
    time.wMinute = WORD(clock.minute());
    time.wSecond = WORD(clock.second());
    time.wMilliseconds = WORD(clock.msec());
    return time;
}

} // namespace

BOOL CDateTimeCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* edit = new QDateTimeEdit(QDateTime::currentDateTime());
    edit->setDisplayFormat(DisplayFormat(style));
    edit->setCalendarPopup(!(style & DTS_UPDOWN) && (style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT);
    if (!WindowAccess::AttachControl(*this, edit, "SysDateTimePick32", text, style, rect, parent, id))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [handle](const QDateTime& value) {
        NMDATETIMECHANGE info;
        info.hdr.code = DTN_DATETIMECHANGE;
        info.dwFlags = GDT_VALID;
        info.st = ToSystemTime(value);
        NotifyParent(handle, info.hdr);
    });
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME& time) const
{
    const auto* edit = qobject_cast<const QDateTimeEdit*>(WindowAccess::Widget(*this));
    if (edit == nullptr)
        return GDT_NONE;
    time = ToSystemTime(edit->dateTime());
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME& time)
{
    auto* edit = qobject_cast<QDateTimeEdit*>(WindowAccess::Widget(*this));
    const QDate date(time.wYear, time.wMonth, time.wDay);
    const QTime clock(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    if (edit == nullptr || !date.isValid() || !clock.isValid())
        return FALSE;
    const QSignalBlocker blocker(edit);
    edit->setDateTime(QDateTime(date, clock));
    return TRUE;
}

BOOL CDateTimeCtrl::SetFormat(const std::string& format)
{
    auto* edit = qobject_cast<QDateTimeEdit*>(WindowAccess::Widget(*this));
    if (edit == nullptr)
        return FALSE;
    QString qtFormat = QString::fromStdString(Cp932ToUtf8(format));
    qtFormat.replace(QStringLiteral("tt"), QStringLiteral("AP"));
    edit->setDisplayFormat(qtFormat);
    return TRUE;
}

} // namespace win
