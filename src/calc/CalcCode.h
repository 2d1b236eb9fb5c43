#pragma once
// The compiled form of the normalised statements. The translator reads each
// expression into postfix operations over variable slots, channel references
// and table rows; the assembler lowers them into one flat array of
// accumulator instructions, with an operator and its right operand fused, so
// a run never writes and re-reads text.

#include <cstdint>
#include <vector>

enum class CalcOpCode : unsigned char {
    Constant,
    Variable,
    Channel,
    Negate,
    Power,
    Multiply,
    Divide,
    Add,
    Subtract,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Call,
    TextCall,
    // The value into a variable slot: a call's result kept for the expression that uses it.
    Store,
};

// Postfix, as the translator reads a statement.
struct CalcOp {
    CalcOpCode code = CalcOpCode::Constant;
    // Variable and Store: slot; Channel: reference; Call and TextCall: function id.
    int index = 0;
    // Call: argument count (values on the stack); TextCall: text argument list.
    int count = 0;
    double constant = 0;
};

enum class CalcStatementKind : unsigned char {
    Expression,
    Condition,
    Else,
    Endif,
    Goto,
    Gosub,
    Return,
    Exit,
};

enum class CalcTargetKind : unsigned char {
    None,
    Variable,
    ComputationChannel,
    ScanChannel,
};

// Where an operator's operands come from. The first four take the left
// operand from the accumulator, Stack popping it and taking the right one from
// the accumulator; the others name both operands.
enum class CalcOperand : unsigned char {
    Constant,
    Variable,
    Channel,
    Stack,
    ChannelConstant,
    ChannelVariable,
    ChannelChannel,
    VariableConstant,
    VariableVariable,
    VariableChannel,
};

enum class CalcInstrCode : unsigned char {
    LoadConstant,
    LoadVariable,
    LoadChannel,
    Push,
    // Push the accumulator, then load.
    PushConstant,
    PushVariable,
    PushChannel,
    Negate,
    // A mathematical function of the accumulator (and, for two arguments, of the popped value first).
    UnaryMath,
    BinaryMath,
    // Arguments on the stack.
    Call,
    TextCall,
    // The accumulator into a variable slot.
    StoreVariable,
    // A straight statement's end: the accumulator into its target, as an
    // assignment statement gives it.
    AssignVariable,
    AssignComputationChannel,
    AssignScanChannel,
    // Then each operator from Power to Or with each operand kind, then the assigning operators.
    FirstOperator,
};

constexpr int kCalcOperandKinds = 10;

constexpr unsigned char CalcOperatorCode(CalcOpCode op, CalcOperand operand)
{
    return static_cast<unsigned char>(static_cast<int>(CalcInstrCode::FirstOperator)
        + (static_cast<int>(op) - static_cast<int>(CalcOpCode::Power)) * kCalcOperandKinds + static_cast<int>(operand));
}

constexpr int kCalcOperatorCount = static_cast<int>(CalcOpCode::Or) - static_cast<int>(CalcOpCode::Power) + 1;

// After those, each operator with each of the first four operand kinds and
// then the assignment to a computation channel: a straight statement's last
// operator and its assignment in one instruction. The channel is in count,
// the target slot in index, or in right where index names the operand.
constexpr int kCalcAssigningOperandKinds = static_cast<int>(CalcOperand::Stack) + 1;

constexpr unsigned char CalcAssigningOperatorCode(CalcOpCode op, CalcOperand operand)
{
    return static_cast<unsigned char>(static_cast<int>(CalcInstrCode::FirstOperator)
        + kCalcOperatorCount * kCalcOperandKinds
        + (static_cast<int>(op) - static_cast<int>(CalcOpCode::Power)) * kCalcAssigningOperandKinds
        + static_cast<int>(operand));
}

static_assert(static_cast<int>(CalcInstrCode::FirstOperator)
        + kCalcOperatorCount * (kCalcOperandKinds + kCalcAssigningOperandKinds)
    <= 256);

struct CalcInstr {
    unsigned char code = 0;
    // Call: argument count; TextCall: function id; an assigning operator: the channel.
    std::uint16_t count = 0;
    // Variable slot, channel reference (the left one of two), Call: function id; TextCall: the text argument
    // list; AssignScanChannel: the channel.
    int index = 0;
    union {
        double constant = 0;
        // The right operand's slot or reference where both are named; AssignComputationChannel: the channel.
        int right;
        double (*unary)(double);
        double (*binary)(double, double);
    };
};

struct CalcStatement {
    CalcStatementKind kind = CalcStatementKind::Expression;
    // The whole expression is one variable, the over-range word or one call:
    // the forms through which the over-range marker may reach a channel.
    bool plain = false;
    // A plain statement's variable, -1 for a call.
    int plainSlot = -1;
    // The statement's instructions in the program.
    int begin = 0;
    int end = 0;
    // An expression with no call and no over-range form whose code ends with
    // its own assignment, so that it runs together with the straight
    // statements after it, up to straightEnd, in one stretch of code.
    bool straight = false;
    int straightEnd = -1;
    int jump = -1;
    // Condition: the matching ELSE or ENDIF; Else: the matching ENDIF; -1 none.
    int branchEnd = -1;
    CalcTargetKind target = CalcTargetKind::None;
    int targetSlot = -1;
    int targetChannel = 0;
    // The tokens the text rules run on, for an expression the translator could not read; -1 none.
    int text = -1;
};

// One character of a statement run by the text rules, a value spliced in
// (kept whole, so it never reads again as text) or a channel reference.
struct CalcTextToken {
    // ExponentSign: the sign of an exponent number left whole, part of its number.
    enum class Kind : unsigned char { Char, Value, Channel, ExponentSign };
    Kind kind = Kind::Char;
    char c = 0;
    // Channel: the reference.
    int reference = -1;
    double value = 0;
};
