#include "win/kernel/CWnd.h"

#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QWidget>

namespace win {
namespace {

bool Matches(const char* wanted, const std::string& actual)
{
    return wanted == nullptr || CompareMultibyteNoCase(wanted, actual) == 0;
}

} // namespace

HWND FindWindowEx(HWND parent, HWND childAfter, const char* className, const char* windowName)
{
    const CWnd* owner = CWnd::FromHandle(parent);
    const QWidget* client = owner != nullptr ? WindowAccess::Client(*owner) : nullptr;
    if (client == nullptr)
        return nullptr;
    bool searching = childAfter == nullptr;
    for (const QWidget* widget : client->findChildren<QWidget*>()) {
        const CWnd* child = WindowAccess::FromWidget(widget);
        if (child == nullptr || child == owner || WindowAccess::Widget(*child) != widget
            || child->GetParent() != owner)
            continue;
        if (!searching) {
            searching = child->GetSafeHwnd() == childAfter;
            continue;
        }
        if (Matches(className, WindowAccess::ClassName(*child)) && Matches(windowName, child->GetWindowText()))
            return child->GetSafeHwnd();
    }
    return nullptr;
}

} // namespace win
