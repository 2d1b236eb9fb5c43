#include "win/kernel/IdleTicker_p.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace win {

struct IdleTicker::Timer {
    QTimer timer;
};

IdleTicker::IdleTicker() = default;
IdleTicker::~IdleTicker() = default;

void IdleTicker::SetPeriod(UINT periodMs)
{
    if (periodMs == 0) {
        m_timer.reset();
        m_period = 0;
        m_due = false;
        return;
    }
    if (QCoreApplication::instance() == nullptr || (m_timer && periodMs == m_period))
        return;
    if (!m_timer) {
        m_timer = std::make_unique<Timer>();
        m_timer->timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer->timer, &QTimer::timeout, [this] { m_due = true; });
    }
    m_timer->timer.start(int(periodMs));
    m_period = periodMs;
}

bool IdleTicker::TakeDue()
{
    return std::exchange(m_due, false);
}

} // namespace win
