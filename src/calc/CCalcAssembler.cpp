/*
 * Turns one statement's operations, listed with operands before their operator, into instructions
 * for a machine with one accumulator and a stack, and appends them to m_program. Assemble rebuilds
 * the expression as a tree and generates code from each root, choosing instruction forms that read
 * simple operands directly so that fewer values go through the stack. A statement that qualifies
 * as straight also gets its assignment as an instruction. LinkStraightRuns needs begin, end and
 * straight already set in the statements, and joins neighbouring straight ones into runs.
 */
#include "calc/CCalcAssembler.h"

#include "calc/CalcMath.h"

#include <algorithm>

namespace {

// How many pending results the operation consumes. Only Call carries its own number; a TextCall
// takes nothing from the pending results.
int Arity(const CalcOp& op)
{
    switch (op.code) {
    case CalcOpCode::Constant:
    case CalcOpCode::Variable:
    case CalcOpCode::Channel:
    case CalcOpCode::TextCall:
        return 0;
    case CalcOpCode::Negate:
    case CalcOpCode::Store:
        return 1;
    case CalcOpCode::Call:
        return op.count;
    default:
        return 2;
    }
}

// The operator that gives the same result with its operands exchanged, or
// the operator itself when there is none.
CalcOpCode Mirrored(CalcOpCode op, bool& exists)
{
    exists = true;
    switch (op) {
    case CalcOpCode::Multiply:
    case CalcOpCode::Add:
    case CalcOpCode::Equal:
    case CalcOpCode::NotEqual:
    case CalcOpCode::And:
    case CalcOpCode::Or:
        return op;
    // Exchanging operands turns the comparison round: 2 < x holds exactly when x > 2.
    case CalcOpCode::Less:
        return CalcOpCode::Greater;
    case CalcOpCode::Greater:
        return CalcOpCode::Less;
    case CalcOpCode::LessEqual:
        return CalcOpCode::GreaterEqual;
    case CalcOpCode::GreaterEqual:
        return CalcOpCode::LessEqual;
    default:
        exists = false;
        return op;
    }
}

} // namespace

// The caller must have set the statement's kind, plain, text and target fields, since they decide
// whether the assignment is emitted here.
void CCalcAssembler::Assemble(const std::vector<CalcOp>& code, CalcStatement& statement)
{
    statement.begin = static_cast<int>(m_program.size());
    m_begin = statement.begin;
    BuildTree(code);
    m_depth = 0;
    for (int root : m_roots)
        Generate(root);
    // Decided on the instructions just generated. A statement that is not straight gets no
    // assigning instruction, so its code ends with the value in the accumulator.
    statement.straight = CanRunStraight(statement);
    if (statement.straight)
        EmitAssignment(statement);
    statement.end = static_cast<int>(m_program.size());
}

// Calls may fail the run or change what the run state checks after each statement.
bool CCalcAssembler::CanRunStraight(const CalcStatement& statement) const
{
    if (statement.kind != CalcStatementKind::Expression || statement.plain || statement.text >= 0)
        return false;
    // Looks at emitted instructions, not at the tree: a function emitted as UnaryMath or
    // BinaryMath does not count as a call here and leaves the statement straight.
    return std::none_of(m_program.begin() + m_begin, m_program.end(), [](const CalcInstr& instr) {
        return instr.code == static_cast<unsigned char>(CalcInstrCode::Call)
            || instr.code == static_cast<unsigned char>(CalcInstrCode::TextCall);
    });
}

void CCalcAssembler::EmitAssignment(const CalcStatement& statement)
{
    switch (statement.target) {
    case CalcTargetKind::Variable:
        return Emit(CalcInstrCode::AssignVariable, statement.targetSlot);
    case CalcTargetKind::ComputationChannel:
        if (FuseAssignment(statement))
            return;
        Emit(CalcInstrCode::AssignComputationChannel, statement.targetSlot);
        m_program.back().right = statement.targetChannel;
        return;
    case CalcTargetKind::ScanChannel:
        return Emit(CalcInstrCode::AssignScanChannel, statement.targetChannel);
    default:
        return;
    }
}

// The statement's last operator, when it takes its right operand from the
// accumulator's side, assigns its result itself.
bool CCalcAssembler::FuseAssignment(const CalcStatement& statement)
{
    // The first test keeps an empty statement from altering the previous statement's last
    // instruction. The channel limit comes from the 16-bit count field that will hold it.
    if (static_cast<int>(m_program.size()) <= m_begin || statement.targetChannel < 0
        || statement.targetChannel > 0xFFFF)
        return false;
    CalcInstr& last = m_program.back();
    // Operator codes are laid out as operator times kCalcOperandKinds plus operand kind. An offset
    // of 3 * kCalcOperandKinds + 1 is thus the third operator after Power with operand kind 1. The
    // kinds that can assign must come first in CalcOperand for the remainder test to work.
    const int code = last.code - static_cast<int>(CalcInstrCode::FirstOperator);
    if (code < 0 || code >= kCalcOperatorCount * kCalcOperandKinds
        || code % kCalcOperandKinds >= kCalcAssigningOperandKinds)
        return false;
    const auto op = static_cast<CalcOpCode>(static_cast<int>(CalcOpCode::Power) + code / kCalcOperandKinds);
    const auto operand = static_cast<CalcOperand>(code % kCalcOperandKinds);
    last.code = CalcAssigningOperatorCode(op, operand);
    last.count = static_cast<std::uint16_t>(statement.targetChannel);
    // The slot goes into the field the operand leaves free: a variable or channel operand already
    // occupies index, so its slot goes into right.
    if (operand == CalcOperand::Variable || operand == CalcOperand::Channel)
        last.right = statement.targetSlot;
    else
        last.index = statement.targetSlot;
    return true;
}

// Sets straightEnd to the index of the last statement in the run. Walking backwards means the next
// statement's value is already final. For straight, straight, not straight the results are 1, 1,
// -1. The begin and end comparison ensures that a run's instructions are contiguous.
void CCalcAssembler::LinkStraightRuns(std::vector<CalcStatement>& code)
{
    for (std::size_t k = code.size(); k-- > 0;) {
        CalcStatement& statement = code[k];
        const bool joins = k + 1 < code.size() && code[k + 1].straight && code[k + 1].begin == statement.end;
        statement.straightEnd = !statement.straight ? -1 : joins ? code[k + 1].straightEnd : static_cast<int>(k);
    }
}

// A stored call result is a tree of its own, before the expression's.
void CCalcAssembler::BuildTree(const std::vector<CalcOp>& code)
{
    // pending holds the nodes whose results no operator has taken yet. For a b c Multiply Add,
    // Multiply becomes node 3 with operands 1 and 2, pending shrinks to 0 and 3, and Add becomes
    // node 4 over those two, the root.
    m_nodes.clear();
    m_roots.clear();
    std::vector<int> pending;
    for (const CalcOp& op : code) {
        Node node;
        node.op = op;
        node.calls = op.code == CalcOpCode::Call || op.code == CalcOpCode::TextCall;
        const int arity = Arity(op);
        node.operands.assign(pending.end() - arity, pending.end());
        pending.resize(pending.size() - static_cast<std::size_t>(arity));
        // Carries the flag up the tree, so a call nested at any depth marks every node above it.
        for (int operand : node.operands)
            node.calls = node.calls || m_nodes[static_cast<std::size_t>(operand)].calls;
        // A Store leaves no result for later operators, so it becomes a root instead of going to
        // pending. Roots keep the order of the code, which puts the stored value in place before
        // the expression reads it.
        if (op.code == CalcOpCode::Store)
            m_roots.push_back(static_cast<int>(m_nodes.size()));
        else
            pending.push_back(static_cast<int>(m_nodes.size()));
        m_nodes.push_back(node);
    }
    if (!pending.empty())
        m_roots.push_back(pending.back());
}

bool CCalcAssembler::IsLeaf(int node) const
{
    const CalcOpCode code = m_nodes[static_cast<std::size_t>(node)].op.code;
    return code == CalcOpCode::Constant || code == CalcOpCode::Variable || code == CalcOpCode::Channel;
}

// Leaves the node's value in the accumulator. Operands are generated first, by recursion.
void CCalcAssembler::Generate(int index)
{
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    switch (node.op.code) {
    case CalcOpCode::Constant:
        return Emit(CalcInstrCode::LoadConstant, 0, node.op.constant);
    case CalcOpCode::Variable:
        return Emit(CalcInstrCode::LoadVariable, node.op.index);
    case CalcOpCode::Channel:
        return Emit(CalcInstrCode::LoadChannel, node.op.index);
    case CalcOpCode::Negate:
        Generate(node.operands[0]);
        return Emit(CalcInstrCode::Negate);
    case CalcOpCode::Store:
        Generate(node.operands[0]);
        return Emit(CalcInstrCode::StoreVariable, node.op.index);
    case CalcOpCode::Call:
    case CalcOpCode::TextCall:
        return GenerateCall(node);
    default:
        return GenerateOperator(node);
    }
}

void CCalcAssembler::GenerateOperator(const Node& node)
{
    const int left = node.operands[0];
    const int right = node.operands[1];
    // A constant on the left has no pair form; 2 - a therefore loads 2 and then subtracts the
    // variable.
    if (IsLeaf(right) && IsLeaf(left) && m_nodes[static_cast<std::size_t>(left)].op.code != CalcOpCode::Constant)
        return EmitPair(node.op.code, left, right);
    if (IsLeaf(right)) {
        Generate(left);
        return EmitOperator(node.op.code, right);
    }
    bool mirrored = false;
    const CalcOpCode swapped = Mirrored(node.op.code, mirrored);
    const Node& leaf = m_nodes[static_cast<std::size_t>(left)];
    // The left operand is then read after the right side ran.
    if (mirrored && IsLeaf(left)
        && (leaf.op.code != CalcOpCode::Variable || !m_nodes[static_cast<std::size_t>(right)].calls)) {
        Generate(right);
        return EmitOperator(swapped, left);
    }
    // The general case: the left value waits on the stack while the right side uses the
    // accumulator, as in 2 - (a * b).
    Generate(left);
    Push();
    Generate(right);
    Pop(1);
    Emit(static_cast<CalcInstrCode>(CalcOperatorCode(node.op.code, CalcOperand::Stack)));
}

void CCalcAssembler::EmitOperator(CalcOpCode op, int leaf)
{
    const CalcOp& operand = m_nodes[static_cast<std::size_t>(leaf)].op;
    switch (operand.code) {
    case CalcOpCode::Constant:
        return Emit(static_cast<CalcInstrCode>(CalcOperatorCode(op, CalcOperand::Constant)), 0, operand.constant);
    case CalcOpCode::Variable:
        return Emit(static_cast<CalcInstrCode>(CalcOperatorCode(op, CalcOperand::Variable)), operand.index);
    default:
        return Emit(static_cast<CalcInstrCode>(CalcOperatorCode(op, CalcOperand::Channel)), operand.index);
    }
}

// The left leaf must be a variable or channel, as GenerateOperator ensures; a constant would be
// encoded as a variable here.
void CCalcAssembler::EmitPair(CalcOpCode op, int left, int right)
{
    const CalcOp& a = m_nodes[static_cast<std::size_t>(left)].op;
    const CalcOp& b = m_nodes[static_cast<std::size_t>(right)].op;
    const bool channel = a.code == CalcOpCode::Channel;
    CalcOperand operand = channel ? CalcOperand::ChannelConstant : CalcOperand::VariableConstant;
    if (b.code == CalcOpCode::Variable)
        operand = channel ? CalcOperand::ChannelVariable : CalcOperand::VariableVariable;
    else if (b.code == CalcOpCode::Channel)
        operand = channel ? CalcOperand::ChannelChannel : CalcOperand::VariableChannel;
    Emit(static_cast<CalcInstrCode>(CalcOperatorCode(op, operand)), a.index, b.constant);
    if (b.code != CalcOpCode::Constant)
        m_program.back().right = b.index;
}

void CCalcAssembler::GenerateCall(const Node& node)
{
    // The two numbers change places: op.count goes into index and op.index into the 16-bit count.
    if (node.op.code == CalcOpCode::TextCall) {
        Emit(CalcInstrCode::TextCall, node.op.count);
        m_program.back().count = static_cast<std::uint16_t>(node.op.index);
        return;
    }
    const int count = static_cast<int>(node.operands.size());
    // Without direct math, or when the lookup gives null for this function, the general call below
    // is used.
    const calcmath::Unary unary = m_directMath && count == 1 ? calcmath::UnaryFunction(node.op.index) : nullptr;
    const calcmath::Binary binary = m_directMath && count == 2 ? calcmath::BinaryFunction(node.op.index) : nullptr;
    if (unary) {
        Generate(node.operands[0]);
        Emit(CalcInstrCode::UnaryMath);
        m_program.back().unary = unary;
        return;
    }
    if (binary) {
        Generate(node.operands[0]);
        Push();
        Generate(node.operands[1]);
        Pop(1);
        Emit(CalcInstrCode::BinaryMath);
        m_program.back().binary = binary;
        return;
    }
    // Every argument is pushed, the last one too. For f(a, 2) the code is LoadVariable, Push,
    // PushConstant, Push, Call with a count of 2, the third being a push and a load merged by
    // Emit.
    for (int operand : node.operands) {
        Generate(operand);
        Push();
    }
    Pop(count);
    Emit(CalcInstrCode::Call, node.op.index);
    m_program.back().count = static_cast<std::uint16_t>(count);
}

void CCalcAssembler::Emit(CalcInstrCode code, int index, double constant)
{
    // A load right after a push of the same statement joins it.
    if (static_cast<int>(m_program.size()) > m_begin
        && m_program.back().code == static_cast<unsigned char>(CalcInstrCode::Push)) {
        // Relies on the constant, variable and channel loads being consecutive codes, with the
        // push forms in the same order.
        const int load = static_cast<int>(code) - static_cast<int>(CalcInstrCode::LoadConstant);
        if (load >= 0 && load <= 2) {
            m_program.pop_back();
            code = static_cast<CalcInstrCode>(static_cast<int>(CalcInstrCode::PushConstant) + load);
        }
    }
    CalcInstr instr;
    instr.code = static_cast<unsigned char>(code);
    instr.index = index;
    instr.constant = constant;
    m_program.push_back(instr);
}

void CCalcAssembler::Push()
{
    Emit(CalcInstrCode::Push);
    // m_depth restarts with each statement, but m_maxDepth does not, so it ends as the deepest
    // stack use over all statements assembled.
    m_maxDepth = std::max(m_maxDepth, ++m_depth);
}

// Only lowers the depth count and emits nothing; the instruction that follows is the one that uses
// the stacked values.
void CCalcAssembler::Pop(int count)
{
    m_depth -= count;
}
