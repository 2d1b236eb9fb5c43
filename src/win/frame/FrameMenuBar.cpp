#include "win/frame/FrameMenuBar_p.h"

#include "win/frame/CFrameWnd.h"
#include "win/frame/CMenu.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QMenu>
#include <QMenuBar>

namespace win {
namespace {

QString ToQt(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

} // namespace

FrameMenuBar::FrameMenuBar(CFrameWnd& frame)
    : m_frame(frame)
{
}

FrameMenuBar::~FrameMenuBar()
{
    if (m_bar)
        m_bar->deleteLater();
}

void FrameMenuBar::Fill(QMenu* target, CMenu* source)
{
    target->clear();
    const HWND frame = m_frame.GetSafeHwnd();
    for (const MenuItem& item : source->GetItems()) {
        if (item.separator) {
            target->addSeparator();
            continue;
        }
        if (item.popup) {
            QMenu* sub = target->addMenu(ToQt(item.text));
            sub->setEnabled(item.enabled);
            Fill(sub, item.popup.get());
            continue;
        }
        QAction* action = target->addAction(ToQt(item.text));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, [frame, id] {
            if (CWnd* wnd = CWnd::FromHandle(frame))
                wnd->SendMessage(WM_COMMAND, WPARAM(id), 0);
        });
    }
}

void FrameMenuBar::Show(CMenu* menu)
{
    if (menu == nullptr) {
        if (m_bar)
            m_bar->hide();
        return;
    }
    if (!m_bar) {
        QWidget* client = WindowAccess::Client(m_frame);
        if (client == nullptr)
            return;
        m_bar = new QMenuBar(client);
    }
    m_bar->clear();
    int index = 0;
    for (const MenuItem& item : menu->GetItems()) {
        if (!item.popup) {
            ++index;
            continue;
        }
        QMenu* popup = m_bar->addMenu(ToQt(item.text));
        const std::shared_ptr<CMenu> source = item.popup;
        const HWND frame = m_frame.GetSafeHwnd();
        const int position = index++;
        QObject::connect(popup, &QMenu::aboutToShow, [this, popup, source, frame, position] {
            CWnd* wnd = CWnd::FromHandle(frame);
            if (wnd == nullptr)
                return;
            source->PrepareForOwner(wnd, position);
            Fill(popup, source.get());
        });
        Fill(popup, source.get());
    }
    m_bar->show();
}

int FrameMenuBar::Place(const RECT& area)
{
    if (!m_bar || m_bar->isHidden())
        return 0;
    const int height = m_bar->sizeHint().height();
    m_bar->setGeometry(area.left, area.top, area.right - area.left, height);
    return height;
}

} // namespace win
