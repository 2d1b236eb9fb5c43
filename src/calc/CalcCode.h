#pragma once
// The compiled form of one normalised statement: its expression as postfix
// operations over variable slots, channel references and table rows, so a
// run never writes and re-reads text.

#include <string>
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
};

struct CalcOp {
    CalcOpCode code = CalcOpCode::Constant;
    // Variable: slot; Channel: reference; Call and TextCall: function id.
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
    // Text the translator could not read; the statement fails when it runs.
    Invalid,
};

enum class CalcTargetKind : unsigned char {
    None,
    Variable,
    ComputationChannel,
    ScanChannel,
};

struct CalcStatement {
    CalcStatementKind kind = CalcStatementKind::Expression;
    std::vector<CalcOp> code;
    // The whole expression is one variable, the over-range word or one call:
    // the forms through which the over-range marker may reach a channel.
    bool plain = false;
    int jump = -1;
    // Condition: the matching ELSE or ENDIF; Else: the matching ENDIF; -1 none.
    int branchEnd = -1;
    CalcTargetKind target = CalcTargetKind::None;
    int targetSlot = -1;
    int targetChannel = 0;
};
