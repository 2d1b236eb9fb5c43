/*
 * Answers the shared column walk's questions about one row, taking kinds and ranges from the
 * driver and the unit rule from Mw100Transfer.
 */
#include "drivers/mw100/Mw100RowCheck.h"

#include "drivers/common/RowCheckRules.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Transfer.h"

Mw100RowCheck::Mw100RowCheck(CMw100& driver, CRangeInfo& row, const std::vector<std::string>& relays)
    : ChannelRowCheck(driver, row, relays)
    , m_mw100(driver)
{
}

void Mw100RowCheck::ListKinds(std::vector<std::string>& kinds)
{
    m_mw100.GetInputKinds(m_row.ModuleType, kinds);
}

void Mw100RowCheck::ListRanges(std::vector<std::string>& names)
{
    // The list depends on Mode as well as the module, so the row's kind must be set before its
    // ranges are asked for.
    m_mw100.GetRangeList(m_row.ModuleType, m_row.Mode, names);
}

bool Mw100RowCheck::IsSafeUnit(const std::string& text) const
{
    return !Mw100Transfer::IsUnsafeUnit(text);
}

// Empty text leaves the stored relay as it was, while "OFF" clears it. A refused text changes
// nothing in the row.
Mw100RowCheck::Step Mw100RowCheck::Relay(int level, const std::string& text)
{
    if (text.empty())
        return Next;
    if (IsOfferedRelay(text))
        m_row.AlarmRelayNo[level] = text;
    else if (RowCheckRules::SameText(text, "OFF"))
        m_row.AlarmRelayNo[level].clear();
    else
        return Refuse("警報リレーの設定に誤りがあります。[%s]", text);
    return Next;
}
