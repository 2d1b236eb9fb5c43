// Running: one evaluation per scan over the compiled statements, variables
// as slots and channel references read from the scan.

#include "calc/CCalc.h"

#include "acquisition/record/RecordValues.h"
#include "calc/CCalcTextForm.h"
#include "calc/CalcMath.h"
#include "calc/CalcText.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <bit>
#include <cfloat>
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

// Results the text form writes with 30 decimals read back as themselves from
// 1e-13 up; a range check first, the text only below. The magnitude's bits
// order as the magnitudes do, so one unsigned compare checks both ends.
inline double Rounded(double value)
{
    constexpr std::uint64_t kMagnitude = ~(std::uint64_t { 1 } << 63);
    constexpr std::uint64_t kLow = std::bit_cast<std::uint64_t>(1e-13);
    constexpr std::uint64_t kHigh = std::bit_cast<std::uint64_t>(DBL_MAX);
    const std::uint64_t magnitude = std::bit_cast<std::uint64_t>(value) & kMagnitude;
    return magnitude - kLow <= kHigh - kLow ? value : CCalc::RoundLikeText(value);
}

template <CalcOpCode op> double Apply(double a, double b)
{
    if constexpr (op == CalcOpCode::Power)
        return Rounded(calcmath::Power(a, b));
    else if constexpr (op == CalcOpCode::Multiply)
        return Rounded(a * b);
    else if constexpr (op == CalcOpCode::Divide)
        return b == 0 ? 0 : Rounded(a / b);
    else if constexpr (op == CalcOpCode::Add)
        return Rounded(a + b);
    else if constexpr (op == CalcOpCode::Subtract)
        return Rounded(a - b);
    else if constexpr (op == CalcOpCode::Less)
        return a < b ? 1 : 0;
    else if constexpr (op == CalcOpCode::Greater)
        return a > b ? 1 : 0;
    else if constexpr (op == CalcOpCode::LessEqual)
        return a <= b ? 1 : 0;
    else if constexpr (op == CalcOpCode::GreaterEqual)
        return a >= b ? 1 : 0;
    else if constexpr (op == CalcOpCode::Equal)
        return std::trunc(a) == std::trunc(b) ? 1 : 0;
    else if constexpr (op == CalcOpCode::NotEqual)
        return AwayFromZero(a) != AwayFromZero(b) ? 1 : 0;
    else if constexpr (op == CalcOpCode::And)
        return (ToInt32(a) & ToInt32(b)) != 0 ? 1 : 0;
    else
        return (ToInt32(a) | ToInt32(b)) != 0 ? 1 : 0;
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
    m_arithmetic.push_back(0);
    if (IsChannelName(name)) {
        // Its target is resolved with the references, on the next reading.
        m_layoutSerial = 0;
        ChannelResult result;
        result.channel = std::atoi(name.c_str() + 2);
        result.slot = slot;
        m_channelResults.insert(std::upper_bound(m_channelResults.begin(), m_channelResults.end(), result,
                                    [](const ChannelResult& a, const ChannelResult& b) { return a.channel < b.channel; }),
            result);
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
    m_arithmetic[static_cast<std::size_t>(slot)] = std::isfinite(value) ? value : 0;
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

void CCalc::NoteProgramNeeds()
{
    m_callsReadScan = std::any_of(m_program.begin(), m_program.end(), [](const CalcInstr& instr) {
        return instr.code == static_cast<unsigned char>(CalcInstrCode::Call)
            || instr.code == static_cast<unsigned char>(CalcInstrCode::TextCall);
    });
    for (const std::vector<CalcTextToken>& tokens : m_textStatements) {
        m_callsReadScan = m_callsReadScan || std::any_of(tokens.begin(), tokens.end(), [](const CalcTextToken& token) {
            return token.kind == CalcTextToken::Kind::Char && token.c == kCallMark;
        });
    }
}

double CCalc::ApplyOperator(CalcOpCode op, double a, double b)
{
    switch (op) {
    case CalcOpCode::Power:
        return Apply<CalcOpCode::Power>(a, b);
    case CalcOpCode::Multiply:
        return Apply<CalcOpCode::Multiply>(a, b);
    case CalcOpCode::Divide:
        return Apply<CalcOpCode::Divide>(a, b);
    case CalcOpCode::Add:
        return Apply<CalcOpCode::Add>(a, b);
    case CalcOpCode::Subtract:
        return Apply<CalcOpCode::Subtract>(a, b);
    case CalcOpCode::Less:
        return Apply<CalcOpCode::Less>(a, b);
    case CalcOpCode::Greater:
        return Apply<CalcOpCode::Greater>(a, b);
    case CalcOpCode::LessEqual:
        return Apply<CalcOpCode::LessEqual>(a, b);
    case CalcOpCode::GreaterEqual:
        return Apply<CalcOpCode::GreaterEqual>(a, b);
    case CalcOpCode::Equal:
        return Apply<CalcOpCode::Equal>(a, b);
    case CalcOpCode::NotEqual:
        return Apply<CalcOpCode::NotEqual>(a, b);
    case CalcOpCode::And:
        return Apply<CalcOpCode::And>(a, b);
    default:
        return Apply<CalcOpCode::Or>(a, b);
    }
}

#define CALC_OPERATOR_CASES(OP)                                                                                        \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::Constant):                                                      \
        acc = Apply<CalcOpCode::OP>(acc, ip->constant);                                                                \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::Variable):                                                      \
        acc = Apply<CalcOpCode::OP>(acc, variables[ip->index]);                                                        \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::Channel):                                                       \
        acc = Apply<CalcOpCode::OP>(acc, channels[ip->index]);                                                         \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::Stack):                                                         \
        acc = Apply<CalcOpCode::OP>(stack[--top], acc);                                                                \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::ChannelConstant):                                               \
        acc = Apply<CalcOpCode::OP>(channels[ip->index], ip->constant);                                                \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::ChannelVariable):                                               \
        acc = Apply<CalcOpCode::OP>(channels[ip->index], variables[ip->right]);                                        \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::ChannelChannel):                                                \
        acc = Apply<CalcOpCode::OP>(channels[ip->index], channels[ip->right]);                                         \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::VariableConstant):                                              \
        acc = Apply<CalcOpCode::OP>(variables[ip->index], ip->constant);                                               \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::VariableVariable):                                              \
        acc = Apply<CalcOpCode::OP>(variables[ip->index], variables[ip->right]);                                       \
        break;                                                                                                         \
    case CalcOperatorCode(CalcOpCode::OP, CalcOperand::VariableChannel):                                               \
        acc = Apply<CalcOpCode::OP>(variables[ip->index], channels[ip->right]);                                        \
        break;                                                                                                         \
    case CalcAssigningOperatorCode(CalcOpCode::OP, CalcOperand::Constant):                                             \
        acc = Apply<CalcOpCode::OP>(acc, ip->constant);                                                                \
        AssignComputationChannel(ip->index, ip->count, acc);                                                           \
        break;                                                                                                         \
    case CalcAssigningOperatorCode(CalcOpCode::OP, CalcOperand::Variable):                                             \
        acc = Apply<CalcOpCode::OP>(acc, variables[ip->index]);                                                        \
        AssignComputationChannel(ip->right, ip->count, acc);                                                           \
        break;                                                                                                         \
    case CalcAssigningOperatorCode(CalcOpCode::OP, CalcOperand::Channel):                                              \
        acc = Apply<CalcOpCode::OP>(acc, channels[ip->index]);                                                         \
        AssignComputationChannel(ip->right, ip->count, acc);                                                           \
        break;                                                                                                         \
    case CalcAssigningOperatorCode(CalcOpCode::OP, CalcOperand::Stack):                                                \
        acc = Apply<CalcOpCode::OP>(stack[--top], acc);                                                                \
        AssignComputationChannel(ip->index, ip->count, acc);                                                           \
        break;

// Apart from the instruction loop, which then needs no frame for the texts.
double CCalc::CallTextFunction(const CalcInstr& instr)
{
    std::vector<std::string> texts = m_textArguments[static_cast<std::size_t>(instr.index)];
    for (std::string& text : texts)
        SubstituteChannelReferences(text);
    return EvaluateTextFunction(instr.count, texts);
}

double CCalc::ExecuteCode(int begin, int end)
{
    const CalcInstr* ip = m_program.data() + begin;
    const CalcInstr* const last = m_program.data() + end;
    double* variables = m_arithmetic.data();
    const double* channels = m_channelValues.data();
    double* stack = m_stack.data();
    int top = 0;
    double acc = 0;
    for (; ip != last; ++ip) {
        switch (ip->code) {
        case static_cast<unsigned char>(CalcInstrCode::LoadConstant):
            acc = ip->constant;
            break;
        case static_cast<unsigned char>(CalcInstrCode::LoadVariable):
            acc = variables[ip->index];
            break;
        case static_cast<unsigned char>(CalcInstrCode::LoadChannel):
            acc = channels[ip->index];
            break;
        case static_cast<unsigned char>(CalcInstrCode::Push):
            stack[top++] = acc;
            break;
        case static_cast<unsigned char>(CalcInstrCode::PushConstant):
            stack[top++] = acc;
            acc = ip->constant;
            break;
        case static_cast<unsigned char>(CalcInstrCode::PushVariable):
            stack[top++] = acc;
            acc = variables[ip->index];
            break;
        case static_cast<unsigned char>(CalcInstrCode::PushChannel):
            stack[top++] = acc;
            acc = channels[ip->index];
            break;
        case static_cast<unsigned char>(CalcInstrCode::Negate):
            acc = -acc;
            break;
        case static_cast<unsigned char>(CalcInstrCode::UnaryMath):
            m_lastCallResult = ip->unary(acc);
            acc = Rounded(m_lastCallResult);
            break;
        case static_cast<unsigned char>(CalcInstrCode::BinaryMath):
            m_lastCallResult = ip->binary(stack[--top], acc);
            acc = Rounded(m_lastCallResult);
            break;
        case static_cast<unsigned char>(CalcInstrCode::Call):
            top -= ip->count;
            m_lastCallResult = EvaluateBuiltin(ip->index, stack + top, ip->count);
            acc = Rounded(m_lastCallResult);
            // A call may have created variables.
            variables = m_arithmetic.data();
            break;
        case static_cast<unsigned char>(CalcInstrCode::TextCall):
            m_lastCallResult = CallTextFunction(*ip);
            acc = Rounded(m_lastCallResult);
            variables = m_arithmetic.data();
            break;
        case static_cast<unsigned char>(CalcInstrCode::StoreVariable):
            variables[ip->index] = acc;
            break;
        case static_cast<unsigned char>(CalcInstrCode::AssignVariable):
            AssignVariable(ip->index, acc);
            break;
        case static_cast<unsigned char>(CalcInstrCode::AssignComputationChannel):
            AssignComputationChannel(ip->index, ip->right, acc);
            break;
        case static_cast<unsigned char>(CalcInstrCode::AssignScanChannel):
            AssignScanChannel(ip->index, acc);
            break;
            CALC_OPERATOR_CASES(Power)
            CALC_OPERATOR_CASES(Multiply)
            CALC_OPERATOR_CASES(Divide)
            CALC_OPERATOR_CASES(Add)
            CALC_OPERATOR_CASES(Subtract)
            CALC_OPERATOR_CASES(Less)
            CALC_OPERATOR_CASES(Greater)
            CALC_OPERATOR_CASES(LessEqual)
            CALC_OPERATOR_CASES(GreaterEqual)
            CALC_OPERATOR_CASES(Equal)
            CALC_OPERATOR_CASES(NotEqual)
            CALC_OPERATOR_CASES(And)
            CALC_OPERATOR_CASES(Or)
        default:
            break;
        }
    }
    return acc;
}

#undef CALC_OPERATOR_CASES

// The whole right-hand side as one variable, the over-range word or one call
// keeps the over-range marker; everything else reads it as 0.
double CCalc::PlainValue(const CalcStatement& statement, double value) const
{
    if (!statement.plain)
        return value;
    if (statement.plainSlot >= 0) {
        const std::size_t slot = static_cast<std::size_t>(statement.plainSlot);
        if (m_exists[slot])
            return m_values[slot] == HUGE_VAL ? HUGE_VAL : RoundLikeText(m_values[slot]);
        return calctext::IsOverRangeWord(m_slotNames[slot]) ? HUGE_VAL : 0;
    }
    return m_lastCallResult == HUGE_VAL ? HUGE_VAL : value;
}

// Later references to a channel the run wrote read the new value.
inline void CCalc::WriteWorkingChannel(int position, double value)
{
    if (m_fullCopy)
        m_workingScan.SetChannelValue(position, value);
    // Unsigned, so a negative position is out of range as well.
    const std::size_t at = static_cast<std::size_t>(position);
    if (at >= m_referenceAt.size())
        return;
    const int index = m_referenceAt[at];
    if (index >= 0)
        RereadWrittenChannel(index, value);
}

// A computation channel in range takes the over-range marker; every other target reads it as 0.
inline void CCalc::AssignVariable(int slot, double value)
{
    AssignSlot(slot, value == HUGE_VAL ? 0 : value);
}

inline void CCalc::AssignComputationChannel(int slot, int channel, double value)
{
    if (channel < 1 || channel > m_computedCount)
        return AssignVariable(slot, value);
    WriteWorkingChannel(m_firstComputation + channel - 1, value);
    AssignSlot(slot, value);
}

inline void CCalc::AssignScanChannel(int channel, double value)
{
    if (channel < m_firstComputation)
        WriteWorkingChannel(channel, value == HUGE_VAL ? 0 : value);
}

void CCalc::Assign(const CalcStatement& statement, double value)
{
    switch (statement.target) {
    case CalcTargetKind::ComputationChannel:
        return AssignComputationChannel(statement.targetSlot, statement.targetChannel, value);
    case CalcTargetKind::Variable:
        return AssignVariable(statement.targetSlot, value);
    case CalcTargetKind::ScanChannel:
        return AssignScanChannel(statement.targetChannel, value);
    default:
        return;
    }
}

// A program that is one straight stretch needs none of the statement walk.
int CCalc::Run()
{
    m_runState = 0;
    const int count = std::min(m_statementCount, static_cast<int>(m_code.size()));
    if (count > 0 && m_code[0].straight && m_code[0].straightEnd >= count - 1 && !m_userFunctionMissing) {
        ExecuteCode(m_code[0].begin, m_code[static_cast<std::size_t>(count) - 1].end);
        return 0;
    }
    return RunStatements(count);
}

int CCalc::RunStatements(int count)
{
    int returnIndex = -1;
    int gotos = 0;
    int gosubs = 0;
    for (int b = 0; b < count;) {
        const CalcStatement& statement = m_code[static_cast<std::size_t>(b)];
        // Nothing in a straight stretch can set the flag, but a run may start with it set.
        if (statement.straight && !m_userFunctionMissing) {
            const int straightEnd = std::min(statement.straightEnd, count - 1);
            ExecuteCode(statement.begin, m_code[static_cast<std::size_t>(straightEnd)].end);
            b = straightEnd + 1;
            continue;
        }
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
        case CalcStatementKind::Condition:
        case CalcStatementKind::Expression: {
            double value = 0;
            if (statement.text < 0)
                value = PlainValue(statement, ExecuteCode(statement.begin, statement.end));
            else if (!CCalcTextForm(*this).Run(m_textStatements[static_cast<std::size_t>(statement.text)], value))
                break;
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
    // Without calls that read it, the working scan lives in the references alone.
    const bool throughScan = CGetBuffer::GetGetValueHook() != nullptr;
    m_fullCopy = !scan || m_callsReadScan || throughScan;
    if (scan && m_fullCopy)
        m_workingScan.Assign(*scan);
    else if (!scan)
        m_workingScan.BuildLayout({});
    m_runState = 0;
    m_userFunctionMissing = false;
    ReadChannelReferences(scan ? *scan : m_workingScan, throughScan);
    const int failed = Run();
    if (m_runState == -1) {
        m_errorIndex = failed;
        return failed + 1;
    }
    if (scan)
        StoreResults(scan);
    return 0;
}

// Into the offsets resolved with the references when the scan has their
// layout. A double, as most computation channels are, is copied: until the
// first result of another type the loop makes no call, and needs no frame.
int CCalc::StoreResults(CGetBuffer* scan)
{
    if (m_layoutSerial == 0 || scan->GetLayoutSerial() != m_layoutSerial) {
        StoreResultsThroughScan(scan);
        return 0;
    }
    BYTE* bytes = scan->GetValueBytes();
    const auto end = m_channelResults.cend();
    // Local: the copies could alias the member.
    const int computed = m_computedCount;
    for (auto result = m_channelResults.cbegin(); result != end && result->channel <= computed; ++result) {
        if (!StoresIntoScan(*result))
            continue;
        if (!result->targetIsDouble)
            return EncodeResults(result, bytes);
        std::memcpy(bytes + result->target.Offset, &m_values[static_cast<std::size_t>(result->slot)], sizeof(double));
    }
    return 0;
}

int CCalc::EncodeResults(std::vector<ChannelResult>::const_iterator from, BYTE* bytes) const
{
    for (auto result = from; result != m_channelResults.cend() && result->channel <= m_computedCount; ++result) {
        if (StoresIntoScan(*result))
            EncodeRecordValue(result->target, bytes, m_values[static_cast<std::size_t>(result->slot)]);
    }
    return 0;
}

void CCalc::StoreResultsThroughScan(CGetBuffer* scan) const
{
    const int before = m_firstComputation - 1;
    for (const ChannelResult& result : m_channelResults) {
        if (result.channel > m_computedCount)
            break;
        if (m_exists[static_cast<std::size_t>(result.slot)])
            scan->SetChannelValue(before + result.channel, m_values[static_cast<std::size_t>(result.slot)]);
    }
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
