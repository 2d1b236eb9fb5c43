// The function list as the motor and harmonics options shape it, the unit
// prefixes and the count choices of the unit dialog.

#include "drivers/wt/CWtSeries.h"

#include <algorithm>
#include <set>

namespace {

// The smallest item count offered; GetNumOfItemChoices doubles it from here.
constexpr int kFirstItemChoice = 12;

// Keys are compared with the Command of a row, not its display text. The set is built once, on
// first use.
const std::set<std::string>& Wt1600MotorKeys()
{
    static const std::set<std::string> keys { "SPE", "TORQ", "SYNC", "SLIP", "PM", "MAET", "MBET" };
    return keys;
}

const std::set<std::string>& Wt1800MotorKeys()
{
    static const std::set<std::string> keys { "SPE", "TORQ", "SYNC", "SLIP", "PM", "EAU", "EAI" };
    return keys;
}

// Matching is exact, with case and blanks counting, so a key has to be spelled as in the function
// table.
const std::set<std::string>& Wt1800HarmonicKeys()
{
    static const std::set<std::string> keys { "UK", "IK", "PK", "SK", "QK", "LAMBDAK", "PHIK", "PHIU", "PHII", "Zk",
        "RS", "XS", "RP", "XP", "UHDF", "IHDF", "PHDF", "UTHD", "ITHD", "PTHD", "UTHF", "ITHF", "UTIF", "ITIF", "HVF ",
        "HCF ", "KFAC", "PHI_U1U2", "PHI_U1U3", "PHI_U1I1", "PHI_U2I2", "PHI_U3I3", "FPLL1", "FPLL2" };
    return keys;
}

// Motor rows take the motor settings' units when the motor is on, else go.
void ShapeMotorRows(WtTableList& list, bool motorOn, const std::set<std::string>& motorKeys,
    const std::string& speedUnit, const std::string& torqueUnit, const std::string& powerUnit)
{
    // With the rows gone, lookups by key or text also stop finding these functions, and the
    // channel limits fall back to their defaults.
    if (!motorOn) {
        std::erase_if(list, [&](const WtTableEntry& e) { return motorKeys.count(e.Command) != 0; });
        return;
    }
    // Only speed, synchronous speed, torque and motor power take a unit from the settings; the
    // other motor rows keep the one from the table.
    for (WtTableEntry& entry : list) {
        if (entry.Command == "SPE" || entry.Command == "SYNC")
            entry.Unit = speedUnit;
        else if (entry.Command == "TORQ")
            entry.Unit = torqueUnit;
        else if (entry.Command == "PM")
            entry.Unit = powerUnit;
    }
}

// The first match wins. The pointer leads into the list passed in, so it is valid only while that
// list lives and is unchanged; the callers below keep their local list until they have read the
// row.
const WtTableEntry* FindFunction(const WtTableList& list, const std::string& name, bool byDisplay)
{
    for (const WtTableEntry& entry : list) {
        if ((byDisplay ? entry.Display : entry.Command) == name)
            return &entry;
    }
    return nullptr;
}

} // namespace

// Starts from the model's table and shapes the caller's list, so a change of the motor or
// harmonics settings shows at the next call. Only the WT1600 and WT1800 are shaped; other models
// get their table as it is.
void CWtSeries::GetFunctionList(WtTableList& list)
{
    const WtSeriesContext& c = *m_context;
    list = WtModels::Functions(c.Equipment);
    if (c.Equipment == "WT1600") {
        ShapeMotorRows(list, c.MtrEnableWT1600 != 0, Wt1600MotorKeys(), c.MtrSpeUnit, c.MtrTorqUnit, c.MtrPmUnit);
    } else if (c.Equipment == "WT1800") {
        ShapeMotorRows(list, c.Motor.Enable != 0, Wt1800MotorKeys(), c.Motor.SpeUnit, c.Motor.TorqUnit,
            c.Motor.PmUnit);
        if (!c.Harmonics.Enable)
            std::erase_if(list, [](const WtTableEntry& e) { return Wt1800HarmonicKeys().count(e.Command) != 0; });
    }
}

void CWtSeries::GetFunctionTexts(std::vector<std::string>& texts)
{
    WtTableList list;
    GetFunctionList(list);
    texts.clear();
    for (const WtTableEntry& entry : list)
        texts.push_back(entry.Display);
}

// Goes from command to display text, and GetFunctionKey goes back. Both give an empty text for a
// name not in the current list.
std::string CWtSeries::GetFunctionText(const std::string& key)
{
    WtTableList list;
    GetFunctionList(list);
    const WtTableEntry* found = FindFunction(list, key, false);
    return found != nullptr ? found->Display : std::string();
}

std::string CWtSeries::GetFunctionKey(const std::string& text)
{
    WtTableList list;
    GetFunctionList(list);
    const WtTableEntry* found = FindFunction(list, text, true);
    return found != nullptr ? found->Command : std::string();
}

// False means either that the function takes no element or that the name is not in the current
// list, for example a motor function while the motor is off.
bool CWtSeries::FunctionHasElement(const std::string& name, bool byDisplay)
{
    WtTableList list;
    GetFunctionList(list);
    const WtTableEntry* found = FindFunction(list, name, byDisplay);
    return found != nullptr && found->TakesElement;
}

// Gives false for an unknown name too, as FunctionHasElement does.
bool CWtSeries::FunctionHasOrder(const std::string& name, bool byDisplay)
{
    WtTableList list;
    GetFunctionList(list);
    const WtTableEntry* found = FindFunction(list, name, byDisplay);
    return found != nullptr && found->TakesOrder;
}

void CWtSeries::GetUnitPrefixTexts(std::vector<std::string>& texts)
{
    texts.clear();
    for (const WtUnitPrefix& prefix : WtModels::UnitPrefixes())
        texts.push_back(prefix.Display);
}

// An empty result stands for an unknown key; GetUnitPrefixKey treats an unknown text alike.
std::string CWtSeries::GetUnitPrefixText(const std::string& key)
{
    for (const WtUnitPrefix& prefix : WtModels::UnitPrefixes()) {
        if (prefix.Key == key)
            return prefix.Display;
    }
    return std::string();
}

std::string CWtSeries::GetUnitPrefixKey(const std::string& text)
{
    for (const WtUnitPrefix& prefix : WtModels::UnitPrefixes()) {
        if (prefix.Display == text)
            return prefix.Key;
    }
    return std::string();
}

// An unknown name gives 1.0, so a value multiplied or divided by the factor stays as it is.
double CWtSeries::GetUnitPrefixFactor(const std::string& name, bool byDisplay)
{
    for (const WtUnitPrefix& prefix : WtModels::UnitPrefixes()) {
        if ((byDisplay ? prefix.Display : prefix.Key) == name)
            return static_cast<double>(prefix.Factor);
    }
    return 1.0;
}

// Offers 12 and its doublings below the model's maximum, then the maximum. A maximum of 100 gives
// 12, 24, 48, 96 and 100. The list stays empty for the four models named and when the maximum is
// 0.
void CWtSeries::GetNumOfItemChoices(std::vector<std::string>& texts)
{
    texts.clear();
    const std::string& model = m_context->Equipment;
    const int most = GetMaxNumOfItem();
    if (most == 0 || model == "WT110" || model == "WT130" || model == "WT210" || model == "WT230")
        return;
    // The strict comparison keeps the maximum from appearing twice: with 48 the loop adds 12 and
    // 24, and 48 follows once. A maximum of 12 or less is offered alone.
    for (int count = kFirstItemChoice; count < most; count *= 2)
        texts.push_back(std::to_string(count));
    texts.push_back(std::to_string(most));
}

int CWtSeries::GetMaxNumOfItem()
{
    return WtModels::MaxItems(m_context->Equipment);
}

// The three models named start at 2 elements, the others at 1. With a maximum of 3 that gives "2"
// and "3", or "1" to "3".
void CWtSeries::GetNumOfElementChoices(std::vector<std::string>& texts)
{
    texts.clear();
    const std::string& model = m_context->Equipment;
    const bool fromTwo = model == "WT130" || model == "WT230" || model == "WT330";
    for (int count = fromTwo ? 2 : 1; count <= GetMaxNumOfElement(); ++count)
        texts.push_back(std::to_string(count));
}

int CWtSeries::GetMaxNumOfElement()
{
    return WtModels::MaxElements(m_context->Equipment);
}
