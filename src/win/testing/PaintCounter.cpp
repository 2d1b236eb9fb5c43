#include "win/testing/PaintCounter.h"

#include "win/kernel/WindowAccess_p.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

namespace win::testing {

struct PaintCounter::Impl : QObject {
    QPointer<QWidget> painted;
    int count = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == painted)
            ++count;
        return false;
    }
};

PaintCounter::PaintCounter(const CWnd& wnd)
    : m_impl(std::make_unique<Impl>())
{
    // A window of the program's own drawing paints in its client widget.
    m_impl->painted = WindowAccess::Client(wnd);
    if (m_impl->painted)
        m_impl->painted->installEventFilter(m_impl.get());
}

PaintCounter::~PaintCounter()
{
    if (m_impl->painted)
        m_impl->painted->removeEventFilter(m_impl.get());
}

int PaintCounter::Count() const
{
    return m_impl->count;
}

} // namespace win::testing
