#include "drivers/mx100/Mx100RowCheck.h"

#include "acquisition/engine/CRangeInfo.h"
#include "drivers/common/RowCheckRules.h"
#include "drivers/mx100/CMx100.h"

#include <algorithm>
#include <utility>

namespace {

using namespace Mx100Models;
using RowCheckRules::SameText;

} // namespace

Mx100RowCheck::Mx100RowCheck(CMx100& driver, CRangeInfo& row, const std::vector<std::string>& relays)
    : ChannelRowCheck(driver, row, relays)
{
}

void Mx100RowCheck::ListKinds(std::vector<std::string>& kinds)
{
    CMx100::GetInputKinds(m_row.ModuleType, kinds);
}

void Mx100RowCheck::ListRanges(std::vector<std::string>& names)
{
    CMx100::GetRangeNames(m_row.ModuleType, m_row.Mode, names);
}

// The names come for the mode as the row has it; a universal module then
// measures digital inputs in its own mode.
Mx100RowCheck::Step Mx100RowCheck::Range(const std::string& text)
{
    if (text.empty())
        return Next;
    std::vector<std::string> names;
    ListRanges(names);
    if (m_row.Mode == "DI" && (m_row.ModuleType == kUniversalM10 || m_row.ModuleType == kVtd))
        m_row.Mode = "ADI";
    else if (m_row.Mode == "DI" && m_row.ModuleType == kUniversalH04)
        m_row.Mode = "A4DI";
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameText(text, n); });
    if (found != names.end()) {
        m_row.Range = *found;
        return Next;
    }
    for (auto [contact, mode] : { std::pair { "CONTACT(SC)", "ADI" }, std::pair { "CONTACT(HS)", "A4DI" } })
        if (SameText(text, contact)) {
            m_row.Mode = mode;
            m_row.Range = contact;
            return Next;
        }
    return Refuse("レンジの設定に誤りがあります。[%s]", text);
}

bool Mx100RowCheck::IsWithinLimits(double value, double lower, double upper) const
{
    return value >= lower && value <= upper;
}

// An empty cell keeps the relay; "OFF" is stored in its own spelling.
Mx100RowCheck::Step Mx100RowCheck::Relay(int level, const std::string& text)
{
    if (text.empty())
        return Next;
    if (SameText(text, "OFF")) {
        m_row.AlarmRelayNo[level] = "OFF";
        return Next;
    }
    if (!IsOfferedRelay(text))
        return Refuse("警報リレーの設定に誤りがあります。[%s]", text);
    m_row.AlarmRelayNo[level] = text;
    return Next;
}

const char* Mx100RowCheck::AlarmValueMessage() const
{
    return "警報の設定に誤りがあります。[%s]";
}
