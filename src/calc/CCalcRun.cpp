// Running: one evaluation per scan over the compiled statements, variables
// as slots and channel references read from the working copy of the scan.

#include "calc/CCalc.h"

#include "acquisition/files/CDataMem.h"
#include "calc/CalcText.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Values truncated to 32 bits as the integer operators take them.
std::int32_t ToInt32(double value)
{
    if (!(std::fabs(value) < 9.0e18))
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

double AwayFromZero(double value)
{
    return std::trunc(value >= 0 ? value + 0.05 : value - 0.05);
}

bool IsChannelName(const std::string& name)
{
    if (name.size() < 3 || name.compare(0, 2, "CH") != 0 || name[2] == '0')
        return false;
    for (std::size_t i = 2; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return name.size() < 8;
}

double PowerOfTen(int decimals)
{
    static const double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    return decimals >= 0 && decimals <= 22 ? kPowers[decimals] : std::pow(10.0, decimals);
}

} // namespace

double CCalc::RoundLikeText(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value == 0 || std::fabs(value) >= 1e-13)
        return value;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.30f", value);
    return std::strtod(buffer, nullptr);
}

int CCalc::SlotOf(const std::string& name)
{
    const auto found = m_slotByName.find(name);
    if (found != m_slotByName.end())
        return found->second;
    const int slot = static_cast<int>(m_values.size());
    m_slotByName.emplace(name, slot);
    m_slotNames.push_back(name);
    m_values.push_back(0);
    m_exists.push_back(0);
    if (IsChannelName(name)) {
        const std::size_t n = static_cast<std::size_t>(std::atoi(name.c_str() + 2));
        if (m_channelSlots.size() <= n)
            m_channelSlots.resize(n + 1, -1);
        m_channelSlots[n] = slot;
    }
    return slot;
}

std::string CCalc::MapVariableName(const std::string& name) const
{
    const std::string upper = calctext::UpperCase(name);
    for (const auto& [identifier, hidden] : m_hiddenNames) {
        if (identifier == upper)
            return hidden;
    }
    return upper;
}

void CCalc::AssignSlot(int slot, double value)
{
    m_values[static_cast<std::size_t>(slot)] = value;
    m_exists[static_cast<std::size_t>(slot)] = 1;
}

void CCalc::SetVariable(const std::string& name, double value)
{
    if (name.empty())
        return;
    AssignSlot(SlotOf(MapVariableName(name)), value);
}

double CCalc::GetVariable(const std::string& name)
{
    if (name.empty())
        return 0;
    const int slot = SlotOf(MapVariableName(name));
    if (!m_exists[static_cast<std::size_t>(slot)])
        AssignSlot(slot, 0);
    return m_values[static_cast<std::size_t>(slot)];
}

int CCalc::TotalChannelCount() const
{
    return m_store ? m_store->GetTemplate().GetChannelCount() : m_workingScan.GetChannelCount();
}

int CCalc::ChannelPosition(double number) const
{
    const int position = m_workingScan.GetChannelIndexByNumber(static_cast<int>(number) - 1);
    return position >= 0 && position < TotalChannelCount() ? position : -1;
}

void CCalc::ResolveChannelReferences()
{
    m_referenceAt.assign(static_cast<std::size_t>(m_workingScan.GetChannelCount()), -1);
    for (std::size_t i = 0; i < m_references.size(); ++i) {
        ChannelReference& reference = m_references[i];
        reference.position = ChannelPosition(reference.number);
        reference.decimals = reference.position < 0 ? 0 : m_workingScan.GetChannelDecimals(reference.position);
        reference.scale = PowerOfTen(reference.decimals);
        reference.value = ReadChannel(reference);
        if (reference.position >= 0)
            m_referenceAt[static_cast<std::size_t>(reference.position)] = static_cast<int>(i);
    }
}

// Later references to a channel the run wrote read the new value.
void CCalc::WriteWorkingChannel(int position, double value)
{
    m_workingScan.SetChannelValue(position, value);
    if (position < 0 || position >= static_cast<int>(m_referenceAt.size()))
        return;
    const int index = m_referenceAt[static_cast<std::size_t>(position)];
    if (index < 0)
        return;
    ChannelReference& reference = m_references[static_cast<std::size_t>(index)];
    reference.value = ReadChannel(reference);
}

// The value as "%.*f" with the channel's decimals would give it back.
double CCalc::ReadChannel(const ChannelReference& reference) const
{
    if (reference.position < 0)
        return 0;
    const int status = m_workingScan.GetChannelStatus(reference.position);
    if (status == 1 || status == 3)
        return 32000;
    if (status != 0)
        return -32000;
    const double value = m_workingScan.GetChannelValue(reference.position);
    if (!std::isfinite(value))
        return 0;
    const double scaled = value * reference.scale;
    if (std::fabs(scaled) >= 1e15)
        return value;
    return std::nearbyint(scaled) / reference.scale;
}

double CCalc::ExecuteCode(const std::vector<CalcOp>& code)
{
    double* stack = m_stack.data();
    int top = 0;
    for (const CalcOp& op : code) {
        switch (op.code) {
        case CalcOpCode::Constant:
            stack[top++] = op.constant;
            break;
        case CalcOpCode::Variable: {
            const std::size_t slot = static_cast<std::size_t>(op.index);
            const double value = m_exists[slot] ? m_values[slot] : 0;
            stack[top++] = std::isfinite(value) ? value : 0;
            break;
        }
        case CalcOpCode::Channel:
            stack[top++] = m_references[static_cast<std::size_t>(op.index)].value;
            break;
        case CalcOpCode::Negate:
            stack[top - 1] = -stack[top - 1];
            break;
        case CalcOpCode::Call: {
            top -= op.count;
            m_lastCallResult = EvaluateBuiltin(op.index, stack + top, op.count);
            stack[top++] = RoundLikeText(m_lastCallResult);
            break;
        }
        case CalcOpCode::TextCall: {
            std::vector<std::string> texts = m_textArguments[static_cast<std::size_t>(op.count)];
            for (std::string& text : texts)
                SubstituteChannelReferences(text);
            m_lastCallResult = EvaluateTextFunction(op.index, texts);
            stack[top++] = RoundLikeText(m_lastCallResult);
            break;
        }
        default: {
            const double b = stack[--top];
            const double a = stack[top - 1];
            double result = 0;
            switch (op.code) {
            case CalcOpCode::Power: result = std::pow(a, b); break;
            case CalcOpCode::Multiply: result = a * b; break;
            case CalcOpCode::Divide: result = b == 0 ? 0 : a / b; break;
            case CalcOpCode::Add: result = a + b; break;
            case CalcOpCode::Subtract: result = a - b; break;
            case CalcOpCode::Less: result = a < b; break;
            case CalcOpCode::Greater: result = a > b; break;
            case CalcOpCode::LessEqual: result = a <= b; break;
            case CalcOpCode::GreaterEqual: result = a >= b; break;
            case CalcOpCode::Equal: result = std::trunc(a) == std::trunc(b); break;
            case CalcOpCode::NotEqual: result = AwayFromZero(a) != AwayFromZero(b); break;
            case CalcOpCode::And: result = (ToInt32(a) & ToInt32(b)) != 0; break;
            default: result = (ToInt32(a) | ToInt32(b)) != 0; break;
            }
            stack[top - 1] = RoundLikeText(result);
            break;
        }
        }
    }
    return top > 0 ? stack[top - 1] : 0;
}

// The whole right-hand side as one variable, the over-range word or one call
// keeps the over-range marker; everything else reads it as 0.
double CCalc::PlainValue(const CalcStatement& statement, double value) const
{
    if (!statement.plain)
        return value;
    const CalcOp& first = statement.code.front();
    if (statement.code.size() == 1 && first.code == CalcOpCode::Variable) {
        const std::size_t slot = static_cast<std::size_t>(first.index);
        if (m_exists[slot])
            return m_values[slot] == HUGE_VAL ? HUGE_VAL : RoundLikeText(m_values[slot]);
        const std::string& name = m_slotNames[slot];
        return name == "OVER_VALUE" || name == "OVER_VALU" ? HUGE_VAL : 0;
    }
    return m_lastCallResult == HUGE_VAL ? HUGE_VAL : value;
}

void CCalc::Assign(const CalcStatement& statement, double value)
{
    const bool marker = value == HUGE_VAL;
    switch (statement.target) {
    case CalcTargetKind::ComputationChannel:
        if (statement.targetChannel >= 1 && statement.targetChannel <= m_computedCount) {
            WriteWorkingChannel(m_firstComputation + statement.targetChannel - 1, value);
            AssignSlot(statement.targetSlot, value);
            return;
        }
        AssignSlot(statement.targetSlot, marker ? 0 : value);
        return;
    case CalcTargetKind::Variable:
        AssignSlot(statement.targetSlot, marker ? 0 : value);
        return;
    case CalcTargetKind::ScanChannel:
        if (statement.targetChannel < m_firstComputation)
            WriteWorkingChannel(statement.targetChannel, marker ? 0 : value);
        return;
    default:
        return;
    }
}

int CCalc::Run()
{
    const int count = std::min(m_statementCount, static_cast<int>(m_code.size()));
    int returnIndex = -1;
    int gotos = 0;
    int gosubs = 0;
    m_runState = 0;
    for (int b = 0; b < count;) {
        const CalcStatement& statement = m_code[static_cast<std::size_t>(b)];
        switch (statement.kind) {
        case CalcStatementKind::Exit:
            return 0;
        case CalcStatementKind::Else:
            if (statement.branchEnd < 0)
                break;
            b = m_noBranch ? b + 1 : statement.branchEnd + 1;
            continue;
        case CalcStatementKind::Endif:
            ++b;
            continue;
        case CalcStatementKind::Goto:
            if (statement.jump < 0)
                break;
            b = !m_checkMode && ++gotos <= kMaxJumps ? statement.jump : b + 1;
            continue;
        case CalcStatementKind::Gosub:
            if (statement.jump < 0)
                break;
            // A subroutine that calls itself would never end the run.
            if (++gosubs > kMaxJumps) {
                ++b;
                continue;
            }
            returnIndex = b;
            b = statement.jump;
            continue;
        case CalcStatementKind::Return:
            b = returnIndex >= 0 ? returnIndex + 1 : b + 1;
            returnIndex = -1;
            continue;
        case CalcStatementKind::Invalid:
            break;
        case CalcStatementKind::Condition:
        case CalcStatementKind::Expression: {
            const double value = PlainValue(statement, ExecuteCode(statement.code));
            if (statement.kind == CalcStatementKind::Condition && std::trunc(value + 0.5) == 0) {
                if (statement.branchEnd < 0)
                    break;
                if (!m_noBranch) {
                    b = statement.branchEnd + 1;
                    continue;
                }
            }
            if (m_userFunctionMissing)
                break;
            Assign(statement, value);
            ++b;
            continue;
        }
        }
        m_runState = -1;
        return b;
    }
    return 0;
}

int CCalc::Evaluate(CGetBuffer* scan, int, int computedCount, DWORD recordLow, DWORD recordHigh, BOOL noBranch)
{
    m_doRequests.clear();
    m_aoRequests.clear();
    m_computedCount = computedCount;
    m_recordNumber = static_cast<INT64>((static_cast<UINT64>(recordHigh) << 32) | recordLow);
    m_noBranch = noBranch ? 1 : 0;
    if (scan)
        m_workingScan.Assign(*scan);
    else
        m_workingScan.BuildLayout({});
    m_runState = 0;
    m_userFunctionMissing = false;
    ResolveChannelReferences();
    const int failed = Run();
    if (m_runState == -1) {
        m_errorIndex = failed;
        return failed + 1;
    }
    if (scan)
        StoreResults(scan);
    return 0;
}

int CCalc::StoreResults(CGetBuffer* scan)
{
    for (int n = 1; n <= m_computedCount && n < static_cast<int>(m_channelSlots.size()); ++n) {
        const int slot = m_channelSlots[static_cast<std::size_t>(n)];
        if (slot >= 0 && m_exists[static_cast<std::size_t>(slot)])
            scan->SetChannelValue(m_firstComputation + n - 1, m_values[static_cast<std::size_t>(slot)]);
    }
    return 0;
}

int CCalc::SubstituteChannelReferences(std::string& text)
{
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        std::size_t end = at + 1;
        while (end < text.size() && !calctext::IsOperatorChar(text[end]))
            ++end;
        const int position = ChannelPosition(std::atoi(text.c_str() + at + 1));
        std::string value = "0";
        if (end < text.size() && text[end] == '=') {
            text.replace(at, end - at, std::string(end - at, ' '));
            text[at] = '0';
            return 0;
        }
        if (position >= 0) {
            const int status = m_workingScan.GetChannelStatus(position);
            if (status == 1 || status == 3)
                value = "32000";
            else if (status != 0)
                value = "-32000";
            else
                value = FormatText(
                    "%.*f", m_workingScan.GetChannelDecimals(position), m_workingScan.GetChannelValue(position));
        }
        text.replace(at, end - at, value);
        at += value.size();
    }
    return 0;
}
