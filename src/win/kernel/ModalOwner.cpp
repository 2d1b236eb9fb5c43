#include "win/kernel/ModalOwner_p.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/WindowAccess_p.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace win {
namespace {

constexpr const char* kBlockedProperty = "zmoBlockedByModal";

// The toolkit tells a window when a modal window starts and stops refusing it input.
class ModalBlockingWatcher : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
            if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget->isWindow())
                widget->setProperty(kBlockedProperty, event->type() == QEvent::WindowBlocked);
        }
        return false;
    }
};

// True when owner is the window or is owned by it, however many owners lie between.
bool IsOwnedBy(const QWidget* window, const QWidget* owner)
{
    for (const QWidget* w = window; w != nullptr; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == owner)
            return true;
    }
    return false;
}

} // namespace

void WatchModalBlocking()
{
    static ModalBlockingWatcher* watcher = nullptr;
    if (watcher != nullptr || qApp == nullptr)
        return;
    watcher = new ModalBlockingWatcher;
    qApp->installEventFilter(watcher);
}

QWidget* ModalSafeOwner(const CWnd* given)
{
    const CWinApp* app = AfxGetApp();
    const CWnd* wnd = given != nullptr ? given : app != nullptr ? app->m_pMainWnd : nullptr;
    QWidget* owner = WindowAccess::OwnerWidget(wnd);
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || (owner != nullptr && IsOwnedBy(owner, modal)))
        return owner;
    return modal;
}

bool IsBlockedByModal(const QWidget* window)
{
    return window != nullptr && window->window()->property(kBlockedProperty).toBool();
}

} // namespace win
