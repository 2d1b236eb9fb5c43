#include "objects/mollier/MolIsoRange.h"

#include "core/OperationLog.h"

#include <cmath>

MolIsoRange::MolIsoRange(double from, double to, double step)
    : m_from(from)
    , m_to(to)
    , m_step(step)
{
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step == 0) {
        m_limit = Limit::Refused;
        return;
    }
    // The quotient is rounded to a double before it is truncated: -4 to 4 by 0.4 gives 21 lines. It
    // may overflow to an infinity, which counts as too many lines or none.
    const double quotient = (to - from) / step;
    const double whole = std::trunc(quotient);
    if (whole < 0)
        return;
    if (whole >= kMaxLines) {
        m_limit = Limit::Cut;
        m_count = kMaxLines;
        return;
    }
    m_count = static_cast<int>(whole) + 1;
}

void MolIsoRange::LogLimit(const char* family) const
{
    if (m_limit == Limit::Refused)
        WriteLog("モリエル線図の%sは範囲（開始 %g、終了 %g、増分 %g）から本数が決まらないため描きません\n", family,
            m_from, m_to, m_step);
    else if (m_limit == Limit::Cut)
        WriteLog("モリエル線図の%sは範囲（開始 %g、終了 %g、増分 %g）では多すぎるため %d 本まで描きます\n", family,
            m_from, m_to, m_step, kMaxLines);
}
