/*
 * Shows a tip for one tool window through Qt's tool tips, asking that window for the text each
 * time. Create only records the parent and style; AddTool, which needs it done first, puts an
 * event filter on the tool's widget. From there a tip starts either with Qt's own tip event or
 * with TTM_UPDATE, and both paths take their text from RequestText.
 */
#include "win/controls/CToolTipCtrl.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace win {

// Shows the tool's text when the toolkit asks for a tip over the tool's widget.
struct CToolTipCtrl::Watcher : QObject {
    explicit Watcher(const CToolTipCtrl& owner)
        : m_owner(owner)
    {
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Other events pass on untouched. A tip event is consumed in both branches below, which
        // keeps the widget from handling it as well.
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        const std::string text = m_owner.RequestText();
        if (widget == nullptr || text.empty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        // The text arrives in cp932, while QString::fromStdString expects UTF-8. The auto-pop
        // delay becomes the time the tip is displayed.
        QToolTip::showText(help->globalPos(), QString::fromStdString(Cp932ToUtf8(text)), widget, QRect(),
            m_owner.GetDelayTime(TTDT_AUTOPOP));
        return true;
    }

    // The owner must outlive the watcher, which its destructor ensures by deleting it.
    const CToolTipCtrl& m_owner;
    // Becomes null when the widget is destroyed, so a tool that goes before the tip is not touched
    // again.
    QPointer<QWidget> watched;
};

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl()
{
    // The watcher has no QObject parent, so it is owned and deleted here.
    if (m_watcher != nullptr && m_watcher->watched)
        m_watcher->watched->removeEventFilter(m_watcher);
    delete m_watcher;
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // A second call fails, since a recorded parent is what marks the control as created.
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || IsCreated())
        return FALSE;
    m_parent = parent->GetSafeHwnd();
    m_style = style;
    return TRUE;
}

void CToolTipCtrl::SetDelayTime(UINT kind, int milliseconds)
{
    if (kind == TTDT_RESHOW)
        m_reshow = milliseconds;
    else if (kind == TTDT_AUTOPOP)
        m_autoPop = milliseconds;
    else if (kind == TTDT_INITIAL)
        m_initial = milliseconds;
}

int CToolTipCtrl::GetDelayTime(UINT kind) const
{
    if (kind == TTDT_RESHOW)
        return m_reshow;
    if (kind == TTDT_AUTOPOP)
        return m_autoPop;
    return kind == TTDT_INITIAL ? m_initial : 0;
}

BOOL CToolTipCtrl::AddTool(CWnd* window)
{
    QWidget* widget = window != nullptr ? WindowAccess::Client(*window) : nullptr;
    if (!IsCreated() || widget == nullptr)
        return FALSE;
    m_tool = window->GetSafeHwnd();
    if (m_watcher == nullptr)
        m_watcher = new Watcher(*this);
    // There is one tool at a time: a new one takes the filter from the last, and adding the same
    // window twice leaves a single filter.
    if (m_watcher->watched)
        m_watcher->watched->removeEventFilter(m_watcher);
    m_watcher->watched = widget;
    widget->installEventFilter(m_watcher);
    return TRUE;
}

void CToolTipCtrl::Pop()
{
    if (m_watcher != nullptr && m_watcher->watched && QToolTip::isVisible())
        QToolTip::hideText();
}

LRESULT CToolTipCtrl::SendMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message == TTM_RELAYEVENT) {
        // The point is kept for a later TTM_UPDATE; until one is relayed, an updated tip shows at
        // 0, 0.
        if (const auto* msg = reinterpret_cast<const MSG*>(lParam))
            m_relayed = msg->pt;
        return 0;
    }
    if (message != TTM_UPDATE || m_watcher == nullptr || !m_watcher->watched)
        return 0;
    const std::string text = RequestText();
    if (text.empty()) {
        QToolTip::hideText();
        return 0;
    }
    QToolTip::showText(QPoint(m_relayed.x, m_relayed.y), QString::fromStdString(Cp932ToUtf8(text)), m_watcher->watched,
        QRect(), GetDelayTime(TTDT_AUTOPOP));
    return 0;
}

std::string CToolTipCtrl::RequestText() const
{
    CWnd* tool = CWnd::FromHandle(m_tool);
    if (tool == nullptr)
        return std::string();
    // The question goes to the tool window itself, though hwndFrom names the parent. The send is
    // synchronous, so the answer is written into this local structure before it is read.
    NMTTDISPINFO info;
    info.hdr.hwndFrom = m_parent;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(m_tool);
    info.hdr.code = TTN_NEEDTEXT;
    tool->SendMessage(WM_NOTIFY, WPARAM(0), reinterpret_cast<LPARAM>(&info));
    return info.szText;
}

} // namespace win
