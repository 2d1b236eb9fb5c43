#include "win/frame/FrameMenuBar_p.h"

#include "win/frame/CFrameWnd.h"
#include "win/frame/CMenu.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace win {
namespace {

QString ToQt(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

void TellMenuSelect(HWND frame, UINT id, UINT flags)
{
    if (CWnd* wnd = CWnd::FromHandle(frame))
        wnd->SendMessage(WM_MENUSELECT, MAKEWPARAM(id, flags), 0);
}

// The source's items as the target's actions; a chosen one is the frame's command, and the one under the
// pointer is told to the frame as the platform tells it.
void Fill(QMenu* target, CMenu* source, HWND frame)
{
    target->clear();
    for (const MenuItem& item : source->GetItems()) {
        if (item.separator) {
            target->addSeparator();
            continue;
        }
        if (item.popup) {
            QMenu* sub = target->addMenu(ToQt(item.text));
            sub->setEnabled(item.enabled);
            QObject::connect(
                sub->menuAction(), &QAction::hovered, [frame] { TellMenuSelect(frame, 0, MF_POPUP | MF_HILITE); });
            Fill(sub, item.popup.get(), frame);
            continue;
        }
        QAction* action = target->addAction(ToQt(item.text));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setData(QVariant(item.id));
        const UINT id = item.id;
        const UINT state = (item.enabled ? 0U : MF_GRAYED) | (item.checked ? MF_CHECKED : 0U) | MF_HILITE;
        QObject::connect(action, &QAction::hovered, [frame, id, state] { TellMenuSelect(frame, id, state); });
        QObject::connect(action, &QAction::triggered, [frame, id] {
            if (CWnd* wnd = CWnd::FromHandle(frame))
                wnd->SendMessage(WM_COMMAND, WPARAM(id), 0);
        });
    }
}

} // namespace

struct FrameMenuBar::Impl {
    QPointer<QMenuBar> bar;
};

FrameMenuBar::FrameMenuBar(CFrameWnd& frame)
    : m_frame(frame)
    , m_impl(std::make_unique<Impl>())
{
}

FrameMenuBar::~FrameMenuBar()
{
    if (m_impl->bar)
        m_impl->bar->deleteLater();
}

void FrameMenuBar::Show(CMenu* menu)
{
    if (menu == nullptr) {
        if (m_impl->bar)
            m_impl->bar->hide();
        return;
    }
    if (!m_impl->bar) {
        QWidget* client = WindowAccess::Client(m_frame);
        if (client == nullptr)
            return;
        m_impl->bar = new QMenuBar(client);
    }
    m_impl->bar->clear();
    int index = 0;
    for (const MenuItem& item : menu->GetItems()) {
        if (!item.popup) {
            ++index;
            continue;
        }
        QMenu* popup = m_impl->bar->addMenu(ToQt(item.text));
        const std::shared_ptr<CMenu> source = item.popup;
        const HWND frame = m_frame.GetSafeHwnd();
        const int position = index++;
        QObject::connect(popup, &QMenu::aboutToShow, [popup, source, frame, position] {
            CWnd* wnd = CWnd::FromHandle(frame);
            if (wnd == nullptr)
                return;
            source->PrepareForOwner(wnd, position);
            Fill(popup, source.get(), frame);
        });
        QObject::connect(popup, &QMenu::aboutToHide, [frame] { TellMenuSelect(frame, 0, kMenuClosedFlags); });
        Fill(popup, source.get(), frame);
    }
    m_impl->bar->show();
}

int FrameMenuBar::Place(const RECT& area)
{
    if (!m_impl->bar || m_impl->bar->isHidden())
        return 0;
    const int height = m_impl->bar->sizeHint().height();
    m_impl->bar->setGeometry(area.left, area.top, area.right - area.left, height);
    return height;
}

} // namespace win
