#include "app/shared/CAlarmLevelServices.h"

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace {

// An inverted scale (Max not above Min) turns the comparisons round.
bool ValueBeyond(const CDispChannelInfo& info, int level, double value, bool upper)
{
    const bool inverted = !(info.Max > info.Min);
    const double limit = info.AlarmValue[level];
    return upper != inverted ? value >= limit : value <= limit;
}

} // namespace

CAlarmLevelServices::CAlarmLevelServices()
    : m_order(kLevels)
{
    std::iota(m_order.begin(), m_order.end(), 0);
}

void CAlarmLevelServices::InitAlarmLevelOrder(int type)
{
    static const int kFirstLevelsOfType1[] = { 0, 3, 1, 2 };
    static const int kFirstLevelsOfType2[] = { 0, 3, 2, 1 };
    m_order.assign(kLevels, 0);
    std::iota(m_order.begin(), m_order.end(), 0);
    if (type == 1)
        std::copy(std::begin(kFirstLevelsOfType1), std::end(kFirstLevelsOfType1), m_order.begin());
    else if (type == 2)
        std::copy(std::begin(kFirstLevelsOfType2), std::end(kFirstLevelsOfType2), m_order.begin());
}

void CAlarmLevelServices::RaiseAlarmLatch(int channel, int level)
{
    m_latched = 1;
    m_latchedChannel = channel;
    m_latchedLevel = level;
}

void CAlarmLevelServices::ClearAlarmLatch()
{
    m_latched = 0;
}

const CDispChannelInfo* CAlarmLevelServices::ChannelOf(int channel) const
{
    if (!m_condition || channel < 0 || channel >= m_condition->GetChannelCount(0))
        return nullptr;
    return m_condition->GetChannel(channel);
}

bool CAlarmLevelServices::LimitExceeded(const CDispChannelInfo& info, int level, double value, int status) const
{
    const int kind = info.AlarmKind[level];
    if (IsUpperLimit(kind))
        return status == kStatusOver || ValueBeyond(info, level, value, true);
    if (IsLowerLimit(kind))
        return status == kStatusUnder || ValueBeyond(info, level, value, false);
    return false;
}

BOOL CAlarmLevelServices::GetChannelAlarm(int channel, COLORREF* colour, int level) const
{
    const CDispChannelInfo* info = ChannelOf(channel);
    if (!info || !m_scan || level < 0 || level >= kLevels)
        return FALSE;
    const BYTE* statusByte = m_scan->GetChannelStatusByte(channel);
    const bool on = statusByte
        ? ((*statusByte >> level) & 1) != 0
        : LimitExceeded(*info, level, m_scan->GetChannelValue(channel), m_scan->GetChannelStatus(channel));
    if (on && colour)
        *colour = info->AlarmColor[level];
    return on ? TRUE : FALSE;
}

int CAlarmLevelServices::GetChannelAlarmLevel(int channel, COLORREF* colour, short* kind) const
{
    const CDispChannelInfo* info = ChannelOf(channel);
    if (!info || !m_scan)
        return 0;
    const int status = m_scan->GetChannelStatus(channel);
    if (status == kStatusSkipped || status == kStatusNoData)
        return 0;
    for (int level : m_order) {
        if (GetChannelAlarm(channel, colour, level)) {
            if (kind)
                *kind = info->AlarmKind[level];
            return level + 1;
        }
    }
    return 0;
}

BOOL CAlarmLevelServices::IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded) const
{
    const CDispChannelInfo* info = ChannelOf(channel);
    if (!info || !recorded)
        return FALSE;
    if (const BYTE* statusByte = recorded->GetChannelStatusByte(channel))
        return *statusByte != 0 ? TRUE : FALSE;
    for (int level : m_order) {
        const int kind = info->AlarmKind[level];
        if ((IsUpperLimit(kind) && ValueBeyond(*info, level, value, true))
            || (IsLowerLimit(kind) && ValueBeyond(*info, level, value, false)))
            return TRUE;
    }
    return FALSE;
}

int CAlarmLevelServices::FirstAlarmLevelOf(int channel, unsigned mask) const
{
    if (!m_table && !m_scanAlarms)
        return -1;
    for (int level : m_order) {
        if (((mask >> level) & 1u) == 0)
            continue;
        const bool on = m_scanAlarms ? GetChannelAlarm(channel, nullptr, level) != FALSE
                                     : m_table->IsAlarmOn(channel, level);
        if (on)
            return level;
    }
    return -1;
}

COLORREF CAlarmLevelServices::AlarmColorOf(int channel, int level) const
{
    const CDispChannelInfo* info = ChannelOf(channel);
    return info && level >= 0 && level < kLevels ? info->AlarmColor[level] : 0;
}

double CAlarmLevelServices::DisplayValue(int channel) const
{
    return m_scan ? m_scan->GetChannelValue(channel) : CGetBuffer::kBadValue;
}
